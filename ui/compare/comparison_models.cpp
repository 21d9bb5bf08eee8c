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
