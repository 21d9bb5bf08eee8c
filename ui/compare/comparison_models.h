#pragma once
// The comparison window's results table as a model: one row per method with
// the comparison's columns, and beside each cell what it rests on as its
// tooltip.
#include <QAbstractTableModel>

#include "solve/comparison.h"

class ComparisonTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ComparisonTableModel(char decimalSeparator, QObject* parent = nullptr);

    void setComparison(const compare::Comparison* comparison);
    const compare::Comparison* comparison() const { return comparison_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const compare::Comparison* comparison_ = nullptr;
    char separator_;
    std::vector<std::vector<QString>> texts_;
    std::vector<std::vector<QString>> tooltips_;
};
