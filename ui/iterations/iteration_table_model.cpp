#include "ui/iterations/iteration_table_model.h"

#include "solve/iteration_record.h"
#include "solve/iteration_text.h"

namespace {

QString columnToolTip(itertext::Column column) {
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
            return QString::fromUtf8("iloraz różnicowy w x_(n-1), z którego powstał x_n");
    }
    return {};
}

}  // namespace

IterationTableModel::IterationTableModel(const IterationRecord& record, ResultRow method,
                                         char decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), record_(record), method_(method), separator_(decimalSeparator) {
    rows_ = static_cast<int>(record_.steps(method_).size());
}

void IterationTableModel::refresh() {
    beginResetModel();
    rows_ = static_cast<int>(record_.steps(method_).size());
    endResetModel();
}

int IterationTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int IterationTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(itertext::columns(method_).size());
}

QVariant IterationTableModel::data(const QModelIndex& index, int role) const {
    const auto& steps = record_.steps(method_);
    // A command may be running (a modal box of it painting this view): the
    // record can hold fewer steps than this model last counted.
    if (!index.isValid() || index.row() >= static_cast<int>(steps.size())) return {};
    const itertext::Column column = itertext::columns(method_).at(static_cast<std::size_t>(index.column()));
    if (role == Qt::DisplayRole)
        return QString::fromStdString(
            itertext::cellText(steps[static_cast<std::size_t>(index.row())], column, separator_));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant IterationTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const itertext::Column column = itertext::columns(method_).at(static_cast<std::size_t>(section));
    if (role == Qt::DisplayRole) return QString::fromLatin1(itertext::columnTitle(column));
    if (role == Qt::ToolTipRole) return columnToolTip(column);
    return {};
}
