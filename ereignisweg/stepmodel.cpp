#include "stepmodel.h"

#include <QBrush>
#include <QColor>

namespace ereignisweg {

namespace {
// A step row's internal id: its block's number + 1; a block row's is 0.
constexpr quintptr blockRowId = 0;
} // namespace

StepModel::StepModel(Recorder& recorder, QObject* parent)
    : QAbstractItemModel(parent), recorder_(recorder)
{
    // Emptied, or numbered anew: the rows go at once, before any view asks for a gone step.
    connect(&recorder_, &Recorder::cleared, this, [this] {
        beginResetModel();
        shown_.clear();
        recorder_.takeChanged();
        endResetModel();
    });
}

QString StepModel::blockTitle(int number)
{
    return number == 0 ? QStringLiteral("Aktion 0: Programmstart")
                       : QStringLiteral("Aktion %1").arg(number);
}

const Block* StepModel::recorded(int number) const
{
    const auto& blocks = recorder_.blocks();
    if (blocks.empty())
        return nullptr;
    const int at = number - blocks.front().number;
    return at >= 0 && std::size_t(at) < blocks.size() ? &blocks[std::size_t(at)] : nullptr;
}

void StepModel::sync()
{
    const auto& blocks = recorder_.blocks();
    // What had rows before: only those need telling of a change.
    const int oldLast = shown_.empty() ? -1 : shown_.back().number;
    const int oldLastSteps = shown_.empty() ? 0 : shown_.back().steps;
    // The oldest blocks went beyond the limit.
    int gone = 0;
    while (std::size_t(gone) < shown_.size() &&
           (blocks.empty() || shown_[std::size_t(gone)].number < blocks.front().number))
        ++gone;
    if (gone > 0) {
        beginRemoveRows({}, 0, gone - 1);
        shown_.erase(shown_.begin(), shown_.begin() + gone);
        endRemoveRows();
    }
    if (blocks.empty())
        return;
    // The newest block shown may have grown.
    if (!shown_.empty()) {
        Shown& last = shown_.back();
        if (const Block* block = recorded(last.number); block && int(block->steps.size()) > last.steps) {
            const QModelIndex parent = createIndex(int(shown_.size()) - 1, 0, blockRowId);
            beginInsertRows(parent, last.steps, int(block->steps.size()) - 1);
            last.steps = int(block->steps.size());
            endInsertRows();
        }
    }
    // New blocks, each with the steps it has by now.
    const int firstNew = shown_.empty() ? blocks.front().number : shown_.back().number + 1;
    const int newCount = blocks.back().number - firstNew + 1;
    if (newCount > 0) {
        const int row = int(shown_.size());
        beginInsertRows({}, row, row + newCount - 1);
        for (int number = firstNew; number <= blocks.back().number; ++number)
            shown_.push_back({number, int(recorded(number)->steps.size())});
        endInsertRows();
    }
    // Steps that learnt more after their rows came: their values, part, or whom a notification
    // reached.
    // Each cell on its own: a view repaints a single changed cell, but the whole of itself for
    // a range.
    for (const auto& [number, step] : recorder_.takeChanged()) {
        if (number > oldLast || (number == oldLast && step >= oldLastSteps))
            continue;
        const QModelIndex block = blockIndex(number);
        if (!block.isValid() || step >= rowCount(block))
            continue;
        for (int column = 0; column < ColumnCount; ++column) {
            const QModelIndex cell = index(step, column, block);
            emit dataChanged(cell, cell);
        }
    }
}

const Step* StepModel::stepAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == blockRowId)
        return nullptr;
    return recorder_.step(int(index.internalId()) - 1, index.row());
}

QModelIndex StepModel::blockIndex(int number) const
{
    if (shown_.empty())
        return {};
    const int row = number - shown_.front().number;
    return row >= 0 && std::size_t(row) < shown_.size() ? createIndex(row, 0, blockRowId)
                                                        : QModelIndex();
}

QModelIndex StepModel::newestBlock() const
{
    return shown_.empty() ? QModelIndex() : createIndex(int(shown_.size()) - 1, 0, blockRowId);
}

QModelIndex StepModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= ColumnCount)
        return {};
    if (!parent.isValid())
        return std::size_t(row) < shown_.size() ? createIndex(row, column, blockRowId)
                                                : QModelIndex();
    if (parent.internalId() != blockRowId || parent.column() != 0 ||
        std::size_t(parent.row()) >= shown_.size())
        return {};
    const Shown& block = shown_[std::size_t(parent.row())];
    return row < block.steps ? createIndex(row, column, quintptr(block.number) + 1)
                             : QModelIndex();
}

QModelIndex StepModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == blockRowId)
        return {};
    return blockIndex(int(child.internalId()) - 1);
}

int StepModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(shown_.size());
    if (parent.internalId() != blockRowId || parent.column() != 0 ||
        std::size_t(parent.row()) >= shown_.size())
        return 0;
    return shown_[std::size_t(parent.row())].steps;
}

int StepModel::columnCount(const QModelIndex&) const { return ColumnCount; }

Qt::ItemFlags StepModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A block row is a heading: it cannot be selected, only its steps.
    return index.internalId() == blockRowId ? Qt::ItemIsEnabled
                                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant StepModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NumberColumn:
        return QStringLiteral("Nr.");
    case PartColumn:
        return QStringLiteral("Teil");
    case ObjectColumn:
        return QStringLiteral("Objekt");
    case CallColumn:
        return QStringLiteral("Aufruf");
    case PlaceColumn:
        return QStringLiteral("Ort");
    default:
        return {};
    }
}

QVariant StepModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == blockRowId) {
        if (std::size_t(index.row()) >= shown_.size())
            return {};
        const int number = shown_[std::size_t(index.row())].number;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case SpokenRole:
            return index.column() == 0 ? blockTitle(number) : QString();
        case BlockNumberRole:
            return number;
        default:
            return {};
        }
    }
    const Step* step = stepAt(index);
    return step ? stepData(*step, index.column(), role) : QVariant();
}

QVariant StepModel::stepData(const Step& step, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The file's base name with its line, as a narrow column shows it whole; the path is
        // heard, and in the tooltip.
        if (column == PlaceColumn && role == Qt::DisplayRole) {
            const QString place = step.placeText();
            return place.mid(place.lastIndexOf(u'/') + 1);
        }
        switch (column) {
        case NumberColumn:
            return QString::number(step.number);
        case PartColumn:
            return partName(step.part);
        case ObjectColumn:
            return step.objectName();
        case CallColumn:
            return step.values.isEmpty() ? step.call()
                                         : step.call() + QStringLiteral(" – ") + step.valuesText();
        case PlaceColumn:
            return step.placeText();
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        return column == NumberColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::BackgroundRole:
        return column == PartColumn ? QVariant(QBrush(partColour(step.part))) : QVariant();
    case Qt::ForegroundRole:
        return column == PartColumn ? QVariant(QBrush(Qt::black)) : QVariant();
    case Qt::ToolTipRole:
        return step.spokenWhole();
    case PartRole:
        return int(step.part);
    case CallerRole:
        return step.caller;
    case CalleeRole:
        return step.callee.isEmpty() ? step.objectName() : step.callee;
    case CalleeClassRole:
        return step.objectClass;
    case CallRole:
        return step.call();
    case ValuesRole:
        return step.valuesText();
    case PlaceRole:
        return step.placeText();
    case FileRole:
        return QString::fromUtf8(step.place.file);
    case LineRole:
        return int(step.place.line);
    case SpokenRole:
        return step.spokenWhole();
    default:
        return {};
    }
}

} // namespace ereignisweg
