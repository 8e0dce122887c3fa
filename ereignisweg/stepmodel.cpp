/*
 * Presents the recorder's blocks and their steps to Qt's views as a tree of two levels. The rows
 * follow shown_, the block numbers and step counts the views have been told of, and not the
 * recorder directly; sync() brings shown_ level with the recorder and announces each difference. A
 * step's index carries its block's number instead of a row, so it still finds its block after
 * older ones have gone from the top. Contents are read from the recorder when asked for, while the
 * composed texts are kept per step until sync() marks them stale.
 */
#include "stepmodel.h"

#include <QBrush>
#include <QColor>

#include <cstring>

namespace ereignisweg {

namespace {
// A step row's internal id: its block's number + 1; a block row's is 0.
constexpr quintptr blockRowId = 0;
} // namespace

// The recorder is held by reference and called again in the destructor, so it must outlive the
// model.
StepModel::StepModel(Recorder& recorder, QObject* parent)
    : QAbstractItemModel(parent), recorder_(recorder)
{
    recorder_.follow(true);
    // Emptied, or numbered anew: the rows go at once, before any view asks for a gone step.
    connect(&recorder_, &Recorder::cleared, this, [this] {
        // The pending changes are taken and dropped, since they name steps whose rows go here.
        // With shown_ empty, the next sync() starts from the recorder's oldest block.
        beginResetModel();
        shown_.clear();
        recorder_.takeChanged();
        endResetModel();
    });
}

StepModel::~StepModel() { recorder_.follow(false); }

QString StepModel::blockTitle(int number, const QString& input)
{
    if (number == 0)
        return QStringLiteral("Aktion 0: Programmstart");
    // The number goes in first and the input last, so a "%2" within the input is not filled in.
    return input.isEmpty() ? QStringLiteral("Aktion %1").arg(number)
                           : QStringLiteral("Aktion %1: %2").arg(number).arg(input);
}

const Block* StepModel::recorded(int number) const
{
    const auto& blocks = recorder_.blocks();
    if (blocks.empty())
        return nullptr;
    // Block numbers run on without gaps, so the distance from the oldest is the position: with 7
    // in front, block 9 is at 2. A block already dropped gives a negative distance and one not yet
    // recorded lies past the end; both yield null.
    const int at = number - blocks.front().number;
    return at >= 0 && std::size_t(at) < blocks.size() ? &blocks[std::size_t(at)] : nullptr;
}

// The order counts: blocks gone from the top are removed first, so that the rows worked out
// afterwards from shown_ are right; then the last block grows, new blocks follow, and changed
// steps are reported once their rows exist.
void StepModel::sync()
{
    const auto& blocks = recorder_.blocks();
    // What had rows before: only those need telling of a change.
    const int oldLast = shown_.empty() ? -1 : shown_.back().number;
    // Read before shown_ changes below. With no rows before, -1 makes each block count as new, so
    // no change is reported for it.
    const int oldLastSteps = shown_.empty() ? 0 : shown_.back().steps;
    // The oldest blocks went beyond the limit.
    int gone = 0;
    // With blocks 3 to 7 shown and 5 now the oldest recorded, two rows go. An empty recorder takes
    // them all.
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
            // Four steps shown and six recorded insert rows 4 and 5. The count is raised between
            // the begin and end calls because rowCount() answers from it.
            beginInsertRows(parent, last.steps, int(block->steps.size()) - 1);
            last.steps = int(block->steps.size());
            endInsertRows();
        }
    }
    // New blocks, each with the steps it has by now.
    const int firstNew = shown_.empty() ? blocks.front().number : shown_.back().number + 1;
    // With 7 shown last and 9 recorded last, two blocks are new, 8 and 9.
    const int newCount = blocks.back().number - firstNew + 1;
    if (newCount > 0) {
        const int row = int(shown_.size());
        beginInsertRows({}, row, row + newCount - 1);
        // After the removal above these numbers all lie within the recorder's range, so recorded()
        // finds each of them. The steps a block arrives with need no insertion of their own.
        for (int number = firstNew; number <= blocks.back().number; ++number)
            shown_.push_back({number, int(recorded(number)->steps.size()), {}});
        endInsertRows();
    }
    // Steps that learnt more after their rows came: their values, part, or whom a notification
    // reached.
    // Each cell on its own: a view repaints a single changed cell, but the whole of itself for
    // a range.
    for (const auto& [number, step] : recorder_.takeChanged()) {
        // Rows new in this pass were read as they are now.
        if (number > oldLast || (number == oldLast && step >= oldLastSteps))
            continue;
        const QModelIndex block = blockIndex(number);
        // A change may name a block that has since gone, or a step without a row.
        if (!block.isValid() || step >= rowCount(block))
            continue;
        // Marked stale before dataChanged goes out, as a view may ask for the text at once. A step
        // beyond the list has had no text made yet.
        if (auto& texts = shown_[std::size_t(block.row())].texts; std::size_t(step) < texts.size())
            texts[std::size_t(step)].known = false;
        for (int column = 0; column < ColumnCount; ++column) {
            const QModelIndex cell = index(step, column, block);
            emit dataChanged(cell, cell);
        }
    }
}

// Null for a block row. The id less 1 is the block's number, and the row is the step's place in
// that block.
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
    // Counted from the first block shown, not the first recorded: the two can differ until the
    // next sync().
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
    // Only the first column of a block row has children; a step row has none.
    if (parent.internalId() != blockRowId || parent.column() != 0 ||
        std::size_t(parent.row()) >= shown_.size())
        return {};
    const Shown& block = shown_[std::size_t(parent.row())];
    // The added 1 keeps the steps of block 0, with id 1, apart from block rows, whose id is 0.
    return row < block.steps ? createIndex(row, column, quintptr(block.number) + 1)
                             : QModelIndex();
}

QModelIndex StepModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == blockRowId)
        return {};
    // A step with id 8 belongs to block 7, whatever row that block has by now. If the block is no
    // longer shown, the parent is invalid.
    return blockIndex(int(child.internalId()) - 1);
}

int StepModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(shown_.size());
    if (parent.internalId() != blockRowId || parent.column() != 0 ||
        std::size_t(parent.row()) >= shown_.size())
        return 0;
    // The number announced to the views, which may lag behind the recorder until sync() runs.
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
        case SpokenRole: {
            if (index.column() != 0)
                return QString();
            // The recorder may have dropped the block before sync() removes its row; the title
            // then holds the number alone.
            const Block* block = recorded(number);
            return blockTitle(number, block ? block->input : QString());
        }
        case BlockNumberRole:
            return number;
        default:
            return {};
        }
    }
    const Step* step = stepAt(index);
    return step ? stepData(index, *step, index.column(), role) : QVariant();
}

// Makes a step's texts at the first request and returns the kept ones after that. Use the
// reference before the next call, which may enlarge the list or refill scratch_.
const StepModel::Texts& StepModel::textsOf(const QModelIndex& index, const Step& step) const
{
    // A step row's index carries its block's number + 1.
    const int row = shown_.empty() ? -1 : int(index.internalId()) - 1 - shown_.front().number;
    Texts* kept = &scratch_;
    if (row >= 0 && std::size_t(row) < shown_.size()) {
        auto& texts = shown_[std::size_t(row)].texts;
        // Grows only as far as the highest row asked for, which is why sync() checks the size
        // before it touches an entry.
        if (texts.size() <= std::size_t(index.row()))
            texts.resize(std::size_t(index.row()) + 1);
        kept = &texts[std::size_t(index.row())];
    } else {
        scratch_.known = false; // a block the rows no longer show: nothing kept
    }
    Texts& t = *kept;
    if (!t.known) {
        // The shown call is indented by two spaces for each level beyond the first: depth 1 gets
        // the arrow alone, depth 3 four spaces and the arrow, depth 0 neither.
        t.call = step.call();
        t.values = step.valuesText();
        // Nested under the step that called it, as a debugger's call stack is; a screen
        // reader hears the depth in the row's whole text instead of the marks.
        t.shownCall = step.depth > 0 ? QString(2 * (step.depth - 1), QLatin1Char(' ')) +
                                           QStringLiteral("↳ ") + t.call
                                     : t.call;
        if (!t.values.isEmpty())
            t.shownCall += QStringLiteral(" – ") + t.values;
        t.place = shortPlace(step);
        t.known = true;
    }
    return t;
}

// The file's base name with the line ("uFarbModell.cpp:13"), and the calling line where the
// caller is another function's: the whole paths are in the tooltip and in what is heard.
QString StepModel::shortPlace(const Step& step)
{
    if (step.place.line == 0)
        return {};
    auto base = [](const char* file) {
        const char* slash = std::strrchr(file, '/');
        return QString::fromUtf8(slash ? slash + 1 : file);
    };
    return base(step.place.file) + QLatin1Char(':') + QString::number(step.place.line);
}

QVariant StepModel::stepData(const QModelIndex& index, const Step& step, int column,
                             int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (column) {
        case NumberColumn:
            return QString::number(step.number);
        case PartColumn:
            return partName(step.part);
        case ObjectColumn:
            return step.objectName();
        case CallColumn: {
            const Texts& t = textsOf(index, step);
            if (role == Qt::DisplayRole)
                return t.shownCall;
            // The call without indent and arrow, since this is the text for screen readers.
            return t.values.isEmpty() ? t.call : t.call + QStringLiteral(" – ") + t.values;
        }
        case PlaceColumn:
            return role == Qt::DisplayRole ? textsOf(index, step).place : step.placeText();
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        return column == NumberColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::BackgroundRole:
        return column == PartColumn ? QVariant(QBrush(partColour(step.part))) : QVariant();
    case Qt::ForegroundRole:
        // Fixed to black, as the part's colour behind it does not follow the view's palette.
        return column == PartColumn ? QVariant(QBrush(Qt::black)) : QVariant();
    case Qt::ToolTipRole:
        return step.spokenWhole();
    case PartRole:
        return int(step.part);
    case CallerRole:
        return step.caller;
    case CalleeRole:
        // A step that names no callee falls back to its object's name.
        return step.callee.isEmpty() ? step.objectName() : step.callee;
    case CalleeClassRole:
        return step.objectClass;
    case CallRole:
        return textsOf(index, step).call;
    case ValuesRole:
        return textsOf(index, step).values;
    case PlaceRole:
        return step.placeText();
    case FileRole:
        return QString::fromUtf8(step.place.file);
    case LineRole:
        return int(step.place.line);
    case CallFileRole:
        // Together with CallLineRole this gives SourcePane the calling statement; an empty path or
        // a line of 0 makes it leave the caller out.
        return QString::fromUtf8(step.from.file);
    case CallLineRole:
        return int(step.from.line);
    case FromRole:
        return step.fromText();
    case DepthRole:
        return step.depth;
    case SpokenRole:
        return step.spokenWhole();
    default:
        return {};
    }
}

} // namespace ereignisweg
