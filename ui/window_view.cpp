/*
 * Serves as the solve command's view of the main window. Inputs are read straight from the line
 * edits, the spin box and the radio group, and result texts go to the nine fields. Samples collect
 * in pending_ until flushSamples hands them to the series in one replace. Writing any field of a
 * row marks all three of its fields current and records the row in written_, which forgetCommand
 * clears before each command.
 */
#include "ui/window_view.h"

#include <QChartView>
#include <QLineEdit>
#include <QLineSeries>

#include "platform/message_box.h"
#include "platform/spin_edit.h"
#include "ui/formularz.h"
#include "ui/function_chart.h"
#include "ui/stale_result_rows.h"

char FormularzView::decimalSeparator() const { return window_.decimalSeparator(); }

std::string FormularzView::intervalStartText() { return window_.LE1->text().toStdString(); }
std::string FormularzView::intervalEndText() { return window_.LE2->text().toStdString(); }
std::string FormularzView::toleranceText() { return window_.LE3->text().toStdString(); }

std::int32_t FormularzView::readP() { return window_.CSpinEdit1->Value(); }

int FormularzView::functionIndex() { return window_.RadioGroup1ItemIndex(); }

void FormularzView::clearSeries() {
    pending_.clear();
    window_.Series1->clear();
}

// NaN and infinities stay out of the series: the chart cannot draw them.
void FormularzView::addSample(double x, double y) {
    if (isDrawableSample(x, y)) pending_.append(QPointF(x, y));
}

// Appends the pending samples as one replacement of the whole list: the
// series' own append of a list adds the points one by one.
void FormularzView::flushSamples() {
    if (pending_.isEmpty()) return;
    // The series' current points are copied and extended, so samples flushed earlier stay ahead of
    // the new ones.
    QList<QPointF> points = window_.Series1->points();
    points.append(pending_);
    pending_.clear();
    window_.Series1->replace(points);
}

void FormularzView::repaintSeries() {
    flushSamples();
    window_.Chart1->update();
}

QLineEdit* FormularzView::resultField(ResultRow row, ResultColumn column) const {
    QLineEdit* const fields[3][3] = {
        {window_.ME1, window_.ME2, window_.ME3},
        {window_.Edit1, window_.Edit2, window_.Edit3},
        {window_.Edit4, window_.Edit5, window_.Edit6},
    };
    // The enumerators are used directly as indices, so their values must run 0..2 in the grid's
    // order.
    return fields[static_cast<int>(row)][static_cast<int>(column)];
}

void FormularzView::setResultText(ResultRow row, ResultColumn column, const std::string& text) {
    QLineEdit* field = resultField(row, column);
    field->setText(QString::fromStdString(text));
    field->setCursorPosition(0);  // show the start of a text longer than the field
    // Writing one column turns all three fields of its row current.
    for (const ResultColumn c : {ResultColumn::Root, ResultColumn::Iterations, ResultColumn::Residual})
        showResultFieldStale(resultField(row, c), false);
    WrittenRow& written = written_[static_cast<std::size_t>(row)];
    written.written = true;
    // Only the root and iteration texts are kept; the residual is not recorded.
    if (column == ResultColumn::Root) written.root = text;
    if (column == ResultColumn::Iterations) written.iterations = text;
}

void FormularzView::showInputError(const std::string& text) {
    inputRejected_ = true;
    msgbox::showUntitledError(text);
}

void FormularzView::focusIntervalStart() { window_.LE1->setFocus(); }
