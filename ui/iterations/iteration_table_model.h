#pragma once
// One method's iterations as a table: a model over the record, one row per
// step, no widget per row. The record changes under it while a command
// runs; refresh() after the command tells the views.
#include <QAbstractTableModel>
#include <QPixmap>

#include <cstddef>

class IterationRecord;
namespace roots {
struct Method;
}

// The d column's tooltip: what the slope a method's step divided by is, as
// its entry says.
QString slopeToolTip(const roots::Method& method);

class IterationTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    IterationTableModel(const IterationRecord& record, std::size_t method, char decimalSeparator,
                        QObject* parent = nullptr);

    const IterationRecord& record() const { return record_; }
    std::size_t method() const { return method_; }
    char decimalSeparator() const { return separator_; }
    void refresh();
    // Shows another method of the record (the comparison window's one table).
    void setMethod(std::size_t method);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The decoration of an x_n outside [a, b].
    static QPixmap outsideMark();

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const IterationRecord& record_;
    std::size_t method_;
    char separator_;
    int rows_ = 0;
};
