#include "ui/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon programIcon() {
    Q_INIT_RESOURCE(program_icon);  // the resource lives in a static library
    // Drawn here rather than left to Qt's SVG icon plugin, which a system
    // need not have.
    QSvgRenderer renderer(QStringLiteral(":/rownania/program_icon.svg"));
    QIcon icon;
    if (!renderer.isValid()) return icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
