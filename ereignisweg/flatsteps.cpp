#include "flatsteps.h"

#include <algorithm>

namespace ereignisweg {

FlatSteps::FlatSteps(QObject* parent) : QAbstractProxyModel(parent) {}

void FlatSteps::rebuild()
{
    starts_.clear();
    QAbstractItemModel* source = sourceModel();
    columns_ = source ? source->columnCount() : 0;
    int row = 0;
    const int headings = source ? source->rowCount() : 0;
    for (int i = 0; i < headings; ++i) {
        starts_.push_back(row);
        row += 1 + source->rowCount(source->index(i, 0));
    }
    starts_.push_back(row);
}

void FlatSteps::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    rebuild();
    endResetModel();
    if (!source)
        return;

    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        rebuild();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::layoutChanged, this, [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid()) {
                    // The bare headings: rows already under them follow in inserts of their own
                    // once the headings are in (rowsInserted).
                    const int at = starts_[std::size_t(first)];
                    beginInsertRows({}, at, at + last - first);
                } else {
                    const int at = starts_[std::size_t(parent.row())] + 1 + first;
                    beginInsertRows({}, at, at + last - first);
                }
            });
    connect(source, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid()) {
                    // Rows already under a new heading cannot be told in the same insert; a
                    // second one brings them.
                    const std::vector<int> before = starts_;
                    int at = before[std::size_t(first)];
                    std::vector<int> headings;
                    for (int i = first; i <= last; ++i)
                        headings.push_back(at + (i - first));
                    // Insert the bare headings first.
                    starts_.insert(starts_.begin() + first, headings.begin(), headings.end());
                    for (std::size_t i = std::size_t(last) + 1; i < starts_.size(); ++i)
                        starts_[i] += last - first + 1;
                    endInsertRows();
                    // Then each heading's rows.
                    for (int i = first; i <= last; ++i) {
                        const int children = sourceModel()->rowCount(sourceModel()->index(i, 0));
                        if (children == 0)
                            continue;
                        const int row = starts_[std::size_t(i)] + 1;
                        beginInsertRows({}, row, row + children - 1);
                        for (std::size_t j = std::size_t(i) + 1; j < starts_.size(); ++j)
                            starts_[j] += children;
                        endInsertRows();
                    }
                } else {
                    for (std::size_t j = std::size_t(parent.row()) + 1; j < starts_.size(); ++j)
                        starts_[j] += last - first + 1;
                    endInsertRows();
                }
            });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    beginRemoveRows({}, starts_[std::size_t(first)],
                                    starts_[std::size_t(last) + 1] - 1);
                else {
                    const int at = starts_[std::size_t(parent.row())] + 1;
                    beginRemoveRows({}, at + first, at + last);
                }
            });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] {
        rebuild();
        endRemoveRows();
    });
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) {
                emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
            });
}

int FlatSteps::headingAt(int row) const
{
    // A view asks for the rows in order, at each layout all of them: the heading found last, or
    // the one after it, is nearly always the one.
    const auto within = [&](int heading) {
        return heading >= 0 && std::size_t(heading) + 1 < starts_.size() &&
               starts_[std::size_t(heading)] <= row && row < starts_[std::size_t(heading) + 1];
    };
    if (within(lastHeading_))
        return lastHeading_;
    if (within(lastHeading_ + 1))
        return ++lastHeading_;
    // The last heading whose start is at or before the row.
    auto it = std::upper_bound(starts_.begin(), starts_.end() - 1, row);
    lastHeading_ = int(it - starts_.begin()) - 1;
    return lastHeading_;
}

bool FlatSteps::isHeading(int row) const
{
    const int heading = headingAt(row);
    return heading >= 0 && starts_[std::size_t(heading)] == row;
}

QModelIndex FlatSteps::mapToSource(const QModelIndex& proxy) const
{
    // Asked at every data() of every cell: the source is looked up once.
    const QAbstractItemModel* source = sourceModel();
    if (!proxy.isValid() || !source || starts_.size() < 2)
        return {};
    const int heading = headingAt(proxy.row());
    if (heading < 0)
        return {};
    const int offset = proxy.row() - starts_[std::size_t(heading)];
    return offset == 0 ? source->index(heading, proxy.column())
                       : source->index(offset - 1, proxy.column(), source->index(heading, 0));
}

QModelIndex FlatSteps::mapFromSource(const QModelIndex& source) const
{
    if (!source.isValid())
        return {};
    const QModelIndex parent = source.parent();
    if (!parent.isValid()) {
        if (std::size_t(source.row()) + 1 >= starts_.size())
            return {};
        return createIndex(starts_[std::size_t(source.row())], source.column(), headingId);
    }
    if (std::size_t(parent.row()) + 1 >= starts_.size())
        return {};
    const int row = starts_[std::size_t(parent.row())] + 1 + source.row();
    return row < starts_.back() ? createIndex(row, source.column(), stepId) : QModelIndex();
}

QModelIndex FlatSteps::index(int row, int column, const QModelIndex& parent) const
{
    // Asked for every row at each layout of a list: what it needs is at hand.
    if (parent.isValid() || row < 0 || starts_.empty() || row >= starts_.back() || column < 0 ||
        column >= columns_)
        return {};
    return createIndex(row, column, isHeading(row) ? headingId : stepId);
}

QModelIndex FlatSteps::parent(const QModelIndex&) const { return {}; }

int FlatSteps::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || starts_.empty() ? 0 : starts_.back();
}

int FlatSteps::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool FlatSteps::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0;
}

// A list asks every row's flags at each layout, twice; through the source that cost a mapping per
// row, most of a step's cost once many actions are kept. The index knows whether it is a heading
// (a row keeps its kind while rows before it come and go), and the rule is the source's: a
// heading is not selectable. No row has children.
Qt::ItemFlags FlatSteps::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    const Qt::ItemFlags row = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return index.internalId() == headingId ? row : row | Qt::ItemIsSelectable;
}

} // namespace ereignisweg
