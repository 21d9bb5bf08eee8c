/*
 * Gives Qt's system decimal point as one plain character.
 */
#include "platform/system_locale.h"

#include <QLocale>
#include <QString>

char SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    // A space, a control character or a non-ASCII mark falls back to ','.
    if (point.size() == 1 && point.at(0).unicode() > 0x20 && point.at(0).unicode() < 0x7F)
        return static_cast<char>(point.at(0).unicode());
    return ',';
}
