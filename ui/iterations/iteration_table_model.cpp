/*
 * Serves one method's iterations from the record to Qt views. The row count is cached in rows_ and
 * changes only in refresh() or setMethod(), each under a model reset. data() reads the record's
 * steps live and guards against the record holding fewer of them than rows_. Columns come from
 * itertext::columns for the current method. Cell texts, out-of-interval marks and tooltips are
 * computed on each request, and nothing per cell is stored.
 */
#include "ui/iterations/iteration_table_model.h"

#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include "core/roots/method.h"
#include "solve/iteration_notes.h"
#include "solve/iteration_record.h"
#include "solve/iteration_text.h"
#include "ui/iterations/method_style.h"

// LineSlope breaks out to the final return. Any value the switch does not list gets the line-slope
// text too.
QString slopeToolTip(const roots::Method& method) {
    switch (method.slope) {
        case roots::SlopeMeaning::DifferenceQuotient:
            return QString::fromUtf8("iloraz różnicowy w x_(n-1), z którego powstał x_n");
        case roots::SlopeMeaning::Derivative:
            return QString::fromUtf8("pochodna f′(x_(n-1)), z której powstał x_n");
        case roots::SlopeMeaning::LineSlope:
            break;
    }
    return QString::fromUtf8("nachylenie prostej z x_(n-1), z której powstał x_n");
}

namespace {

QString columnToolTip(itertext::Column column, std::size_t method) {
    switch (column) {
        case itertext::Column::N:
            return QString::fromUtf8("numer iteracji");
        case itertext::Column::X:
            return QString::fromUtf8("nowy punkt x_n");
        case itertext::Column::Fx:
            return QString::fromUtf8("wartość funkcji w x_n");
        case itertext::Column::A:
            return QString::fromUtf8("lewy koniec przedziału po kroku n");
        case itertext::Column::B:
            return QString::fromUtf8("prawy koniec przedziału po kroku n");
        case itertext::Column::D:
            // method is used directly as an index into roots::methods().
            return slopeToolTip(roots::methods()[method]);
    }
    return {};
}

}  // namespace

IterationTableModel::IterationTableModel(const IterationRecord& record, std::size_t method,
                                         char decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), record_(record), method_(method), separator_(decimalSeparator) {
    // Counted once here. Steps the record gains later stay unseen until refresh().
    rows_ = static_cast<int>(record_.steps(method_).size());
}

void IterationTableModel::refresh() {
    // A full reset, because a new command can shrink, grow or replace every row.
    beginResetModel();
    rows_ = static_cast<int>(record_.steps(method_).size());
    endResetModel();
}

void IterationTableModel::setMethod(std::size_t method) {
    // A reset covers both the new row count and the new columns of the other method.
    beginResetModel();
    method_ = method;
    rows_ = static_cast<int>(record_.steps(method_).size());
    endResetModel();
}

// A small red triangle with "!": the mark of x_n outside [a, b].
QPixmap IterationTableModel::outsideMark() {
    // Drawn on the first call and kept in a function-local static. That first call must come after
    // the application object exists, as QPixmap requires.
    static const QPixmap mark = [] {
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(176, 0, 0), 1));
        painter.setBrush(QColor(255, 210, 0));
        const QPointF corners[3] = {{6, 0.5}, {11.5, 11.5}, {0.5, 11.5}};
        painter.drawPolygon(corners, 3);
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(QPointF(6, 4), QPointF(6, 8));
        painter.drawPoint(QPointF(6, 10));
        return pixmap;
    }();
    return mark;
}

// A flat table: any valid parent has no children.
int IterationTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int IterationTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(itertext::columns(method_).size());
}

QVariant IterationTableModel::data(const QModelIndex& index, int role) const {
    const auto& steps = record_.steps(method_);
    // A command may be running (a modal box of it painting this view): the
    // record can hold fewer steps than this model last counted.
    if (!index.isValid() || index.row() >= static_cast<int>(steps.size())) return {};
    // Views ask only for columns below columnCount(), which uses the same column list.
    const itertext::Column column = itertext::columns(method_)[static_cast<std::size_t>(index.column())];
    if (role == Qt::DisplayRole)
        return QString::fromStdString(
            itertext::cellText(steps[static_cast<std::size_t>(index.row())], column, separator_));
    // Every cell is right-aligned, titles included in no way: this is data only.
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // A point outside [a, b]: its x_n marked, the row told in a tooltip.
    const roots::IterationStep& step = steps[static_cast<std::size_t>(index.row())];
    // Other roles end here. The remaining four apply only to steps outside [a, b].
    if (role != Qt::ToolTipRole && role != Qt::DecorationRole && role != Qt::ForegroundRole &&
        role != Qt::AccessibleDescriptionRole)
        return {};
    if (!LeftInterval(record_, step)) return {};
    // The tooltip and the accessible description cover the whole row; the colour and the icon go
    // on x_n alone.
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
        return QString::fromStdString(LeftIntervalNote(record_, step, separator_));
    if (column != itertext::Column::X) return {};
    // The fault colour is chosen against the palette's Base colour, the cell background.
    if (role == Qt::ForegroundRole) return faultTextColour(QGuiApplication::palette().color(QPalette::Base));
    return outsideMark();
}

QVariant IterationTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and out-of-range sections get nothing; the window's view hides the vertical
    // header.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const itertext::Column column = itertext::columns(method_)[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return QString::fromLatin1(itertext::columnTitle(column));
    if (role == Qt::ToolTipRole) return columnToolTip(column, method_);
    return {};
}
