#pragma once
// The pictures of the window's two picture buttons, drawn in the program's
// 16-colour palette.
#include <QIcon>
#include <QPixmap>

// 32 × 32: a framed three-by-three grid of red balls on white.
QPixmap ballGridGlyph();

// 16 × 16: a black arrow leading from a cyan square at the top left down to a
// red square at the bottom right, on a transparent ground.
QPixmap arrowGlyph();
// The same picture greyed, for the disabled button.
QPixmap arrowGlyphDisabled();

QIcon ballGridIcon();
QIcon arrowIcon();  // normal and disabled forms
