/*
 * Marks a result field as left over from an earlier command with a dynamic property, which
 * resultFieldStale reads back. Marking paints the text grey or black and rebuilds the tooltip and
 * accessible description from the field's current text.
 */
#include "ui/stale_result_rows.h"

#include <QLineEdit>
#include <QVariant>

namespace {

const char* const kStaleProperty = "staleResult";
// Grey that reads on the yellow and lime fields and on white (3.7:1 and more).
const QColor kStaleText(110, 110, 110);

}  // namespace

void showResultFieldStale(QLineEdit* field, bool stale) {
    // A call with the state the field already has returns before the palette or tooltip is
    // touched.
    if (resultFieldStale(field) == stale) return;
    field->setProperty(kStaleProperty, stale);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, stale ? kStaleText : QColor(Qt::black));
    field->setPalette(palette);
    const QString tip =
        stale ? QString::fromUtf8("wynik poprzedniego polecenia\n") + field->text() : field->text();
    field->setToolTip(tip);
    field->setAccessibleDescription(tip);
}

bool resultFieldStale(const QLineEdit* field) { return field->property(kStaleProperty).toBool(); }
