#pragma once
// The program's icon (the one installed for the menu entry) for its windows,
// so that window managers that do not read the desktop entry show it too.
#include <QIcon>

// The icon drawn at the sizes window managers ask for, 16 to 256 pixels.
QIcon programIcon();
