#include "ui/compare/comparison_models.h"

ComparisonTableModel::ComparisonTableModel(char decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), separator_(decimalSeparator) {}

void ComparisonTableModel::setComparison(const compare::Comparison* comparison) {
    beginResetModel();
    comparison_ = comparison;
    texts_.clear();
    if (comparison_)
        for (const compare::MethodRow& row : comparison_->rows) {
            std::vector<QString> cells;
            for (const std::string& text : compare::rowTexts(row, comparison_->problem.nmax, separator_))
                cells.push_back(QString::fromStdString(text));
            texts_.push_back(std::move(cells));
        }
    endResetModel();
}

int ComparisonTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

int ComparisonTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(compare::columnTitles().size());
}

QVariant ComparisonTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !comparison_) return {};
    const auto r = static_cast<std::size_t>(index.row());
    const auto c = static_cast<std::size_t>(index.column());
    if (r >= texts_.size() || c >= texts_[r].size()) return {};
    const compare::MethodRow& row = comparison_->rows[r];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return texts_[r][c];
        case Qt::ToolTipRole:
            if (c == 1 && row.end != compare::RowEnd::Converged)
                return QString::fromStdString(compare::endText(row, comparison_->problem.nmax));
            if (c == 2 && row.reports > 0)
                return QStringLiteral("Biblioteka matematyczna zgłosiła błąd %1 raz(y) (exp: OVERFLOW error)")
                    .arg(row.reports);
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c == 0 || (c == 1 && row.end != compare::RowEnd::Converged)
                                           ? Qt::AlignLeft | Qt::AlignVCenter
                                           : Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant ComparisonTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const auto& titles = compare::columnTitles();
    if (section < 0 || static_cast<std::size_t>(section) >= titles.size()) return {};
    return QString::fromStdString(titles[static_cast<std::size_t>(section)]);
}

MethodStepsModel::MethodStepsModel(char decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), separator_(decimalSeparator) {}

void MethodStepsModel::setRow(const compare::MethodRow* row) {
    beginResetModel();
    row_ = row;
    endResetModel();
}

int MethodStepsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !row_ ? 0 : static_cast<int>(row_->steps.size());
}

int MethodStepsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !row_ ? 0 : static_cast<int>(row_->method->columns.size());
}

QVariant MethodStepsModel::data(const QModelIndex& index, int role) const {
    if (!row_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    const auto r = static_cast<std::size_t>(index.row());
    const auto c = static_cast<std::size_t>(index.column());
    if (r >= row_->steps.size() || c >= row_->method->columns.size()) return {};
    return QString::fromStdString(
        compare::stepCellText(row_->steps[r], row_->method->columns[c], separator_));
}

QVariant MethodStepsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!row_ || orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    if (section < 0 || static_cast<std::size_t>(section) >= row_->method->columns.size()) return {};
    return QString::fromLatin1(
        compare::stepColumnTitle(row_->method->columns[static_cast<std::size_t>(section)]));
}
