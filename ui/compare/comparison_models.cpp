/*
 * A read-only Qt table model over a compare::Comparison held by pointer. setComparison formats
 * every row's cell texts and tooltips once, with the given decimal separator, and caches them as
 * QStrings. After that, data serves only the cache and headerData only compare::columnTitles. The
 * pointer itself is consulted only to tell whether a comparison is shown.
 */
#include "ui/compare/comparison_models.h"

ComparisonTableModel::ComparisonTableModel(char decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), separator_(decimalSeparator) {}

void ComparisonTableModel::setComparison(const compare::Comparison* comparison) {
    // The reset brackets the swap of pointer and caches, so attached views discard old indexes
    // before the row count changes.
    beginResetModel();
    comparison_ = comparison;
    texts_.clear();
    tooltips_.clear();
    // A null comparison leaves both caches empty: zero rows, and data returns nothing.
    if (comparison_)
        for (const compare::MethodRow& row : comparison_->rows) {
            std::vector<QString> cells, tips;
            for (const std::string& text : compare::rowTexts(row, comparison_->problem.nmax, separator_))
                cells.push_back(QString::fromStdString(text));
            for (const std::string& text : compare::rowTooltips(row, comparison_->problem.nmax, separator_))
                tips.push_back(QString::fromStdString(text));
            texts_.push_back(std::move(cells));
            tooltips_.push_back(std::move(tips));
        }
    endResetModel();
}

int ComparisonTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

int ComparisonTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(compare::columnTitles().size());
}

QVariant ComparisonTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !comparison_) return {};
    const auto r = static_cast<std::size_t>(index.row());
    const auto c = static_cast<std::size_t>(index.column());
    // A row that formatted fewer cells than there are columns shows the missing cells empty
    // instead of reading past its vector.
    if (r >= texts_.size() || c >= texts_[r].size()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return texts_[r][c];
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            // An empty tooltip returns an invalid QVariant, so no blank tooltip is shown and no
            // empty description is read out.
            if (c < tooltips_[r].size() && !tooltips_[r][c].isEmpty()) return tooltips_[r][c];
            return {};
        case Qt::TextAlignmentRole:
            // the method and its status are words; the rest numbers
            return QVariant::fromValue(c <= compare::kStatusColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                                   : Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant ComparisonTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Headers exist only for columns, for display and for screen readers; rows have none.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const auto& titles = compare::columnTitles();
    if (section < 0 || static_cast<std::size_t>(section) >= titles.size()) return {};
    return QString::fromStdString(titles[static_cast<std::size_t>(section)]);
}
