#pragma once

#include <QAbstractProxyModel>

#include <vector>

namespace ereignisweg {

// A two-level model (headings with their rows) as one list: each heading, then its rows. A view
// of it has nothing to expand or collapse, so a screen reader hears no such state; it follows
// inserts at the end and removals at the front row by row.
class FlatSteps : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit FlatSteps(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QModelIndex mapFromSource(const QModelIndex& source) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Whether a row of the list is a heading.
    bool isHeading(int row) const;

private:
    // What an index of the list carries besides its row and column.
    static constexpr quintptr stepId = 0;
    static constexpr quintptr headingId = 1;

    void rebuild();
    // The list row of each heading, and one past the last row at the end.
    std::vector<int> starts_;
    int columns_ = 0;              // the source's, which keeps its columns
    mutable int lastHeading_ = -1; // the heading headingAt() found last
    int headingAt(int row) const;
};

} // namespace ereignisweg
