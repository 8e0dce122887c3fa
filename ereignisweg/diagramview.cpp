#include "diagramview.h"
#include "diagramview_p.h"

#include "parts.h"
#include "rowdelegate.h"
#include "steproles.h"

#include "announcer.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <optional>

namespace ereignisweg {

namespace {

// The sizes of the drawing, all from the font, so that Ctrl++ enlarges the whole diagram.
struct Metrics {
    explicit Metrics(const QFont& font)
        : text(font), bold([&] {
              QFont b = font;
              b.setBold(true);
              return b;
          }()),
          line(text.height()), pad(std::max(4, text.averageCharWidth())), gap(2 * pad),
          head(std::max(6, pad * 3 / 2)), loop(5 * pad)
    {
    }
    QFontMetrics text;
    QFontMetrics bold;
    int line;
    int pad;
    int gap;
    int head; // an arrow head's length
    int loop; // how far a call of an object on itself reaches out
};

// The sizes for the font last asked: a layout and a paint ask them many times, each time for
// the same font, and measuring them anew was a good part of a step's diagram.
const Metrics& metricsOf(const QFont& font)
{
    static std::optional<Metrics> kept;
    static QFont keptFor;
    if (!kept || keptFor != font) {
        kept.emplace(font);
        keptFor = font;
    }
    return *kept;
}

// A text laid out once, drawn at every paint without a new layout.
QStaticText laidOut(const QString& text, const QFont& font, int width = -1)
{
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setTextWidth(width);
    laid.prepare(QTransform(), font);
    return laid;
}

} // namespace

// The window's font, but never smaller than can be read from the back of a room.
QFont DiagramView::drawingFont() const
{
    // Resolved once a font: asked at every paint and layout.
    if (drawingFont_.second != font()) {
        QFont f = font();
        if (QFontInfo(f).pixelSize() < smallestPixelSize)
            f.setPixelSize(smallestPixelSize);
        drawingFont_ = {f, font()};
    }
    return drawingFont_.first;
}

DiagramView::DiagramView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("diagramm"));
    setAccessibleName(QStringLiteral("Diagramm"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    updateDescription();
}

void DiagramView::setModel(QAbstractItemModel* model)
{
    if (model == model_)
        return;
    for (const auto& c : std::as_const(modelConnections_))
        disconnect(c);
    modelConnections_.clear();
    model_ = model;
    block_ = QPersistentModelIndex();
    selected_ = -1;
    selectedIndex_ = QPersistentModelIndex();
    if (model) {
        modelConnections_ << connect(model, &QAbstractItemModel::rowsInserted, this,
                                     [this](const QModelIndex& parent, int first, int last) {
                                         // A new action is shown as it comes, unless a step
                                         // of another one is selected.
                                         if (!parent.isValid()) {
                                             if (selected_ < 0)
                                                 setBlock(model_->index(last, 0));
                                             return;
                                         }
                                         if (!block_.isValid() || parent != block_)
                                             return;
                                         if (first == int(arrows_.size())) {
                                             measureRows(first, last);
                                             place();
                                         } else {
                                             relayout();
                                         }
                                         // The newest step in sight while the action runs.
                                         if (selected_ < 0)
                                             verticalScrollBar()->setValue(
                                                 verticalScrollBar()->maximum());
                                     });
        modelConnections_ << connect(
            model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
                // A block gone while shown leaves its drawing behind.
                if (block_.isValid() ? parent == block_ : !participants_.empty())
                    relayout();
            });
        modelConnections_ << connect(
            model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
                if (block_.isValid() &&
                    (topLeft.parent() == block_ || topLeft.siblingAtColumn(0) == block_))
                    relayout();
            });
        modelConnections_ << connect(model, &QAbstractItemModel::modelReset, this, [this] {
            block_ = QPersistentModelIndex();
            selected_ = -1;
            selectedIndex_ = QPersistentModelIndex();
            relayout();
        });
        modelConnections_ << connect(model, &QAbstractItemModel::layoutChanged, this,
                                     &DiagramView::relayout);
    }
    relayout();
}

void DiagramView::setSelectionModel(QItemSelectionModel* selection)
{
    for (const auto& c : std::as_const(selectionConnections_))
        disconnect(c);
    selectionConnections_.clear();
    selection_ = selection;
    proxy_ = nullptr;
    if (!selection)
        return;
    auto* proxy = qobject_cast<QAbstractProxyModel*>(selection->model());
    QAbstractItemModel* steps =
        proxy && proxy->sourceModel() ? proxy->sourceModel() : selection->model();
    if (steps != selection->model())
        proxy_ = proxy;
    if (steps != model_)
        setModel(steps);
    auto follow = [this] {
        const QModelIndexList chosen = selection_->selectedIndexes();
        const QModelIndex index =
            toSteps(chosen.isEmpty() ? selection_->currentIndex() : chosen.first());
        if (!index.isValid())
            return;
        if (index.parent().isValid()) {
            setSelectedStep(index);
        } else {
            setBlock(index);
            setSelectedStep({});
        }
    };
    selectionConnections_ << connect(selection, &QItemSelectionModel::currentChanged, this, follow);
    selectionConnections_ << connect(selection, &QItemSelectionModel::selectionChanged, this,
                                     [this, follow] {
                                         if (!selection_->hasSelection())
                                             setSelectedStep({});
                                         else
                                             follow();
                                     });
    follow();
}

void DiagramView::setBlock(const QModelIndex& index)
{
    QModelIndex block = index;
    if (block.isValid() && block.parent().isValid())
        block = block.parent();
    if (block.isValid())
        block = block.siblingAtColumn(0);
    if (block == block_)
        return;
    block_ = block;
    selected_ = -1;
    selectedIndex_ = QPersistentModelIndex();
    relayout();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void DiagramView::setSelectedStep(const QModelIndex& step)
{
    int row = -1;
    if (step.isValid() && step.parent().isValid()) {
        setBlock(step.parent());
        row = step.row();
    }
    if (row >= int(arrows_.size()))
        row = -1;
    if (row == selected_)
        return;
    selected_ = row;
    selectedIndex_ =
        row >= 0 ? QPersistentModelIndex(step.siblingAtColumn(0)) : QPersistentModelIndex();
    viewport()->update();
    scrollToSelected();
    updateDescription();
}

QModelIndex DiagramView::selectedStep() const
{
    return model_ && selected_ >= 0 ? model_->index(selected_, 0, block_) : QModelIndex();
}

QPoint DiagramView::toDiagram(const QPoint& viewportPoint) const
{
    return viewportPoint + QPoint(horizontalScrollBar()->value(), yOffset());
}

int DiagramView::findParticipant(const QString& name) const
{
    for (std::size_t i = 0; i < participants_.size(); ++i)
        if (participants_[i].name == name)
            return int(i);
    return -1;
}

int DiagramView::headHeight() const
{
    if (heads_ >= 0)
        return heads_;
    const Metrics& m = metricsOf(drawingFont());
    const bool classes = std::any_of(participants_.begin(), participants_.end(),
                                     [](const Participant& p) { return !p.className.isEmpty(); });
    return 2 * m.pad + m.bold.height() + (classes ? m.line : 0) + m.pad;
}

// A text laid out once for its font and width: the next action's calls are mostly this one's.
QStaticText DiagramView::textOf(const QString& text, const QFont& font, int width) const
{
    if (textsFont_ != drawingFont() || texts_.size() >= maxKeptTexts) {
        texts_.clear();
        images_.clear();
        widths_.clear();
        textsFont_ = drawingFont();
    }
    const TextKey key{text, width, font.italic()};
    auto found = texts_.find(key);
    if (found == texts_.end())
        found = texts_.insert(key, laidOut(text, font, width));
    return *found;
}

// A name's width, measured once a font: the next action has mostly the same participants.
int DiagramView::widthOf(const QString& name, const QFontMetrics& metrics, bool bold) const
{
    if (textsFont_ != drawingFont())
        textOf(QString(), drawingFont(), -1); // forgets what was measured in the old font
    const QString key = name + (bold ? u'b' : u'r');
    auto found = widths_.find(key);
    if (found == widths_.end())
        found = widths_.insert(key, metrics.horizontalAdvance(name));
    return *found;
}

// Everything anew: a new block, a new font, changed or removed rows. Where the new drawing has
// the same participants and steps in the same places as the old one (the next action of the
// same kind), only what differs is painted.
void DiagramView::relayout()
{
    const std::vector<Participant> oldParticipants = std::move(participants_);
    const std::vector<Arrow> oldArrows = std::move(arrows_);
    const QSize oldContent = content_;
    const int oldSelected = selected_;
    participants_.clear();
    arrows_.clear();
    const Metrics& m = metricsOf(drawingFont());
    int partLabels = 0;
    for (Part p : {Part::Steuerung, Part::Modell, Part::Ansicht})
        partLabels = std::max(partLabels, widthOf(partName(p), m.text, false));
    left_ = partLabels + 2 * m.pad;
    if (model_ && block_.isValid())
        measureRows(0, model_->rowCount(block_) - 1);
    place(false);
    updateDescription();
    const bool sameHeads =
        oldParticipants.size() == participants_.size() &&
        std::equal(oldParticipants.begin(), oldParticipants.end(), participants_.begin(),
                   [](const Participant& a, const Participant& b) {
                       return a.name == b.name && a.className == b.className && a.x == b.x &&
                              a.width == b.width;
                   });
    if (!sameHeads || oldContent != content_ || oldArrows.size() != arrows_.size()) {
        viewport()->update();
        return;
    }
    QRegion dirty;
    for (std::size_t i = 0; i < arrows_.size(); ++i) {
        const Arrow& was = oldArrows[i];
        const Arrow& now = arrows_[i];
        if (was.band != now.band || was.lineY != now.lineY || was.from != now.from ||
            was.to != now.to || was.part != now.part || was.wrapWidth != now.wrapWidth ||
            int(i) == oldSelected || int(i) == selected_) {
            dirty += now.band;
            continue;
        }
        // The same arrow with other arguments or another note: only its words.
        const auto [wasCall, wasValues] = wordsOf(was);
        const auto [nowCall, nowValues] = wordsOf(now);
        if (was.call != now.call)
            dirty += wasCall.united(nowCall).toAlignedRect().adjusted(-1, -1, 1, 1);
        if (was.values != now.values)
            dirty += wasValues.united(nowValues).toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    viewport()->update(dirty.translated(-horizontalScrollBar()->value(), -yOffset()));
}

// Participants in the order they first take part, as a sequence diagram introduces them; each
// text measured once, when its row comes, so that a growing block costs only its new rows.
void DiagramView::measureRows(int first, int last)
{
    const Metrics& m = metricsOf(drawingFont());
    QFont italic = drawingFont();
    italic.setItalic(true);
    for (int r = first; r <= last; ++r) {
        const QModelIndex step = model_->index(r, 0, block_);
        const QString caller = step.data(CallerRole).toString();
        const QString callee = step.data(CalleeRole).toString();
        const QString className = step.data(CalleeClassRole).toString();
        for (const QString& name : {caller, callee})
            if (findParticipant(name) < 0)
                participants_.push_back({name, {}, 0, widthOf(name, m.bold, true) + 2 * m.pad});
        Participant& target = participants_[std::size_t(findParticipant(callee))];
        if (target.className.isEmpty() && !className.isEmpty()) {
            target.className = className;
            target.width = std::max(target.width, widthOf(className, m.text, false) + 2 * m.pad);
        }
        const QVariant part = step.data(PartRole);
        Arrow a;
        a.from = findParticipant(caller);
        a.to = findParticipant(callee);
        a.call = step.data(CallRole).toString();
        a.values = step.data(ValuesRole).toString();
        a.part = part.isValid() ? part.toInt() : -1;
        a.callText = textOf(a.call, drawingFont(), -1);
        a.valuesText = textOf(a.values, italic, -1);
        a.natural = qCeil(std::max(a.callText.size().width(), a.valuesText.size().width()));
        a.words = a.natural;
        a.callHeight = m.line;
        a.valuesHeight = a.values.isEmpty() ? 0 : m.line;
        arrows_.push_back(a);
    }
}

// Columns far enough apart for each arrow's words, rows one below the other: arithmetic on
// what measureRows() found.
void DiagramView::placeAt(int cap)
{
    const Metrics& m = metricsOf(drawingFont());
    const int left = left_;
    int x = left;
    for (std::size_t i = 0; i < participants_.size(); ++i) {
        Participant& p = participants_[i];
        x += i == 0 ? p.width / 2 : (participants_[i - 1].width + p.width) / 2 + m.gap;
        p.x = x;
    }
    auto shiftFrom = [&](int first, int by) {
        for (std::size_t i = std::size_t(first); i < participants_.size(); ++i)
            participants_[i].x += by;
    };
    int right = left;
    for (const Arrow& a : arrows_) {
        const int from = std::min(a.from, a.to);
        const int to = std::max(a.from, a.to);
        if (from == to) {
            const int reach = participants_[std::size_t(from)].x + m.loop + m.pad +
                              std::min(a.natural, cap) + m.pad;
            if (std::size_t(to + 1) < participants_.size()) {
                const int deficit = reach - participants_[std::size_t(to + 1)].x;
                if (deficit > 0)
                    shiftFrom(to + 1, deficit);
            }
            right = std::max(right, reach);
            continue;
        }
        const int deficit = std::min(a.natural, cap) + 2 * m.pad + 2 * m.head -
                            (participants_[std::size_t(to)].x - participants_[std::size_t(from)].x);
        if (deficit > 0)
            shiftFrom(to, deficit);
    }
    if (!participants_.empty())
        right = std::max(right, participants_.back().x + participants_.back().width / 2);
    const int width = right + m.pad;

    int y = participants_.empty() ? 0 : headHeight() + m.pad;
    for (Arrow& a : arrows_) {
        const int top = y;
        // Wrapped at this width, a text takes as many lines as its width needs, at least.
        const int lines = a.natural > cap ? (a.natural + cap - 1) / cap : 1;
        const bool wrapped = a.wrapWidth == cap || (a.wrapWidth < 0 && a.natural <= cap);
        const int call = wrapped ? a.callHeight : lines * m.line;
        const int values = a.values.isEmpty() ? 0 : wrapped ? a.valuesHeight : lines * m.line;
        a.lineY = top + m.pad + call + m.pad / 2;
        int bottom = a.lineY + (a.from == a.to ? m.line : 0) + m.pad / 2 + values + m.pad;
        a.band = QRect(0, top, width, bottom - top);
        y = bottom;
    }
    content_ = participants_.empty() ? QSize() : QSize(width, y + m.pad);
}

// The action fitted to the pane's width: where its arrows' words would make it wider, they wrap
// at the widest width at which it fits (never narrower than a few words), so that no arrow needs
// a horizontal scroll bar.
void DiagramView::place(bool repaint)
{
    // The heads' height follows the participants, which are known now.
    heads_ = -1;
    heads_ = headHeight();
    const Metrics& m = metricsOf(drawingFont());
    const int room = viewport()->width();
    const int least = 8 * m.text.averageCharWidth();
    int widest = least;
    for (const Arrow& a : arrows_)
        widest = std::max(widest, a.natural);
    int cap = widest;
    placeAt(cap);
    const bool tooWide = content_.width() > room;
    auto fits = [&](int c) {
        placeAt(c);
        return content_.width() <= room;
    };
    // The next action of the same kind mostly fits at the width the last one did.
    if (tooWide && lastCap_ > least && lastCap_ < widest && fits(lastCap_) && !fits(lastCap_ + 1)) {
        cap = lastCap_;
    } else if (tooWide) {
        int lo = least;
        int hi = widest;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            placeAt(mid);
            if (content_.width() <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        cap = lo;
    }
    lastCap_ = cap;
    // The texts laid out at that width, once, and the rows placed on their real heights.
    QFont italic = drawingFont();
    italic.setItalic(true);
    for (Arrow& a : arrows_) {
        const int width = a.natural > cap ? cap : -1;
        if (a.wrapWidth != width) {
            a.wrapWidth = width;
            a.callText = textOf(a.call, drawingFont(), width);
            a.valuesText = textOf(a.values, italic, width);
            a.callHeight = std::max(m.line, qCeil(a.callText.size().height()));
            a.valuesHeight =
                a.values.isEmpty() ? 0 : std::max(m.line, qCeil(a.valuesText.size().height()));
        }
        a.words = width < 0 ? a.natural : cap;
    }
    placeAt(cap);

    // The selected step where the model's changes moved it.
    selected_ = selectedIndex_.isValid() && selectedIndex_.parent() == block_ &&
                        selectedIndex_.row() < int(arrows_.size())
                    ? selectedIndex_.row()
                    : -1;
    updateScrollBars();
    if (repaint)
        viewport()->update();
    // Told once the rows of a step have come, not at each row.
    if (!describing_) {
        describing_ = true;
        QMetaObject::invokeMethod(this, &DiagramView::updateDescription, Qt::QueuedConnection);
    }
}

void DiagramView::updateScrollBars()
{
    const QSize view = viewport()->size();
    const Metrics& m = metricsOf(drawingFont());
    horizontalScrollBar()->setRange(0, std::max(0, content_.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(m.pad * 2);
    verticalScrollBar()->setRange(0, std::max(0, content_.height() - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height() - headHeight()));
    verticalScrollBar()->setSingleStep(m.line);
}

// The steps scroll by whole steps: the first one shown starts right under the heads, so that no
// note lies half under them.
int DiagramView::yOffset() const
{
    const int value = verticalScrollBar()->value();
    if (value <= 0 || arrows_.empty())
        return 0;
    const int heads = headHeight();
    for (const Arrow& a : arrows_) {
        if (a.band.top() - heads >= value)
            return a.band.top() - heads;
    }
    return arrows_.back().band.top() - heads;
}

// The selected step's band in sight below the heads, and its arrow from end to end.
void DiagramView::scrollToSelected()
{
    if (selected_ < 0)
        return;
    const Arrow& chosen = arrows_[std::size_t(selected_)];
    const QRect band = chosen.band;
    const int first = headHeight();
    const int room = viewport()->height() - first;
    const int shown = yOffset();
    QScrollBar* bar = verticalScrollBar();
    if (band.top() - first < shown) {
        bar->setValue(selected_ == 0 ? 0 : band.top() - first);
    } else if (band.bottom() + 1 - first - shown > room) {
        // The first step from which on it fits, or itself if it is taller than the room.
        for (std::size_t i = 0; i <= std::size_t(selected_); ++i) {
            const int offset = arrows_[i].band.top() - first;
            if (band.bottom() + 1 - first - offset <= room || int(i) == selected_) {
                bar->setValue(offset);
                break;
            }
        }
    }
    const Metrics& m = metricsOf(drawingFont());
    const int from = participants_[std::size_t(std::min(chosen.from, chosen.to))].x;
    const int to = participants_[std::size_t(std::max(chosen.from, chosen.to))].x;
    const int left = std::max(0, from - m.pad);
    const int right = (chosen.from == chosen.to ? to + m.loop + m.pad + chosen.words : to) + m.pad;
    QScrollBar* across = horizontalScrollBar();
    if (left < across->value())
        across->setValue(left);
    else if (right > across->value() + viewport()->width())
        across->setValue(std::min(left, right - viewport()->width()));
}

// What the diagram shows, said in words: the block, its participants and the selected arrow.
void DiagramView::updateDescription()
{
    describing_ = false;
    QString text;
    if (!block_.isValid() || participants_.empty()) {
        text =
            block_.isValid()
                ? QStringLiteral("%1: keine Schritte.").arg(block_.data(Qt::DisplayRole).toString())
                : QStringLiteral("Keine Aktion gewählt.");
    } else {
        QStringList names;
        for (const Participant& p : participants_)
            names << p.name;
        const QString last = names.takeLast();
        const int n = int(arrows_.size());
        text = QStringLiteral("%1: %2 %3 zwischen %4%5.")
                   .arg(block_.data(Qt::DisplayRole).toString())
                   .arg(n)
                   .arg(n == 1 ? QStringLiteral("Pfeil") : QStringLiteral("Pfeile"))
                   .arg(names.join(QStringLiteral(", ")),
                        names.isEmpty() ? last : QStringLiteral(" und ") + last);
        if (selected_ >= 0)
            text += QStringLiteral(" Ausgewählt: ") + arrowSentence(selected_);
    }
    setAccessibleDescription(text);
}

// "Pfeil 2 von 4, Modell, von win an model: set(1, 2, 3), hält 1, 2, 3."
QString DiagramView::arrowSentence(int row) const
{
    const Arrow& a = arrows_[std::size_t(row)];
    QString text = QStringLiteral("Pfeil %1 von %2").arg(row + 1).arg(arrows_.size());
    if (a.part >= 0)
        text += QStringLiteral(", ") + partName(Part(a.part));
    text += QStringLiteral(", von %1 an %2: %3")
                .arg(participants_[std::size_t(a.from)].name, participants_[std::size_t(a.to)].name,
                     a.call);
    if (!a.values.isEmpty())
        text += QStringLiteral(", ") + a.values;
    return text + u'.';
}

QSize DiagramView::sizeHint() const
{
    const Metrics& m = metricsOf(drawingFont());
    const QSize wanted = content_.isEmpty() ? QSize(40 * m.pad, 12 * m.line) : content_;
    return wanted.boundedTo(QSize(80 * m.pad, 30 * m.line)) +
           QSize(2 * frameWidth(), 2 * frameWidth());
}

QSize DiagramView::minimumSizeHint() const
{
    const Metrics& m = metricsOf(drawingFont());
    return {16 * m.pad, 6 * m.line};
}

void DiagramView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Fitted anew to the pane's width.
    if (event->size().width() != event->oldSize().width() && !arrows_.empty()) {
        place();
        scrollToSelected();
    } else {
        updateScrollBars();
    }
}

void DiagramView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        relayout();
        updateGeometry();
        scrollToSelected();
    }
}

void DiagramView::chooseStep(int row)
{
    if (!model_ || arrows_.empty())
        return;
    row = std::clamp(row, 0, int(arrows_.size()) - 1);
    const QModelIndex step = model_->index(row, 0, block_);
    // The selection only, not the current index: a view of the same selection model tells a
    // screen reader that its current item is focused, while the keys stay here.
    if (selection_)
        selection_->select(toSelection(step),
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setSelectedStep(step);
    emit stepChosen(step);
}

QModelIndex DiagramView::toSteps(const QModelIndex& selected) const
{
    return proxy_ && selected.isValid() ? proxy_->mapToSource(selected) : selected;
}

QModelIndex DiagramView::toSelection(const QModelIndex& step) const
{
    return proxy_ ? proxy_->mapFromSource(step) : step;
}

void DiagramView::walkTo(int row)
{
    const int before = selected_;
    chooseStep(row);
    // A screen reader does not speak a changed description of the focused object: the arrow is
    // told.
    if (selected_ != before && selected_ >= 0)
        accessibility::announce(window(), arrowSentence(selected_));
}

void DiagramView::keyPressEvent(QKeyEvent* event)
{
    if (!arrows_.empty() && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
            walkTo(selected_ < 0 ? int(arrows_.size()) - 1 : selected_ - 1);
            return;
        case Qt::Key_Down:
            walkTo(selected_ + 1);
            return;
        case Qt::Key_Home:
            walkTo(0);
            return;
        case Qt::Key_End:
            walkTo(int(arrows_.size()) - 1);
            return;
        default:
            break;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void DiagramView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && at.y() >= headHeight()) {
        const QPoint point = toDiagram(at);
        for (std::size_t i = 0; i < arrows_.size(); ++i) {
            if (arrows_[i].band.contains(point)) {
                chooseStep(int(i));
                break;
            }
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void DiagramView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    if (participants_.empty()) {
        drawEmpty(painter);
        return;
    }
    painter.save();
    painter.translate(-horizontalScrollBar()->value(), -yOffset());
    // Only the rows in sight and asked for: a long block costs no more to paint than a short
    // one, and a changed note only itself.
    const QRect asked = event->rect();
    const QRect seen(toDiagram(asked.topLeft()), asked.size());
    const QRegion region = event->region().translated(horizontalScrollBar()->value(), yOffset());
    drawBands(painter, seen, region);
    drawLifelines(painter, std::max(headHeight(), seen.top()),
                  std::min(content_.height(), seen.bottom()));
    drawArrows(painter, seen, region);
    painter.restore();
    // The headings stay at the top while a long block scrolls under them.
    if (asked.top() < headHeight()) {
        painter.translate(-horizontalScrollBar()->value(), 0);
        drawHeads(painter);
    }
}

void DiagramView::drawEmpty(QPainter& painter) const
{
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     block_.isValid() ? QStringLiteral("Keine Schritte.")
                                      : QStringLiteral("Keine Aktion gewählt."));
}

// Each step's band in its part's colour, the part named where a run of its steps begins, so
// that the colour is never the only sign; the selected step framed.
void DiagramView::drawBands(QPainter& painter, const QRect& seen, const QRegion& asked) const
{
    const Metrics& m = metricsOf(drawingFont());
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    int lastPart = -2;
    for (const Arrow& a : arrows_) {
        if (!a.band.intersects(seen) || !asked.intersects(a.band)) {
            lastPart = a.part;
            continue;
        }
        if (a.part >= 0)
            painter.fillRect(a.band, partColour(Part(a.part)));
        if (a.part >= 0 && a.part != lastPart) {
            const QString name = partName(Part(a.part));
            const QStaticText laid = textOf(name, drawingFont(), -1);
            painter.drawImage(QPointF(a.band.left() + m.pad,
                                      a.band.top() + m.pad / 2 +
                                          std::max(0.0, (m.line - laid.size().height()) / 2)),
                              wordsImage(name, laid, false, partTextColour(), dpr));
        }
        lastPart = a.part;
    }
    if (selected_ >= 0) {
        const QRect band = arrows_[std::size_t(selected_)].band;
        const int w = RowDelegate::frameWidth(drawingFont());
        const QColor frame = selectionFrameColour();
        painter.fillRect(QRect(band.left(), band.top(), band.width(), w), frame);
        painter.fillRect(QRect(band.left(), band.bottom() + 1 - w, band.width(), w), frame);
        painter.fillRect(QRect(band.left(), band.top(), w, band.height()), frame);
        painter.fillRect(QRect(band.right() + 1 - w, band.top(), w, band.height()), frame);
    }
}

void DiagramView::drawLifelines(QPainter& painter, int top, int bottom) const
{
    QPen pen(QColor(64, 64, 64), 1, Qt::DashLine);
    painter.setPen(pen);
    for (const Participant& p : participants_)
        painter.drawLine(p.x, top, p.x, bottom);
}

// A laid-out text drawn once into an image and then blended at each paint: drawing its glyphs
// anew was most of a new action's cost.
const QImage& DiagramView::wordsImage(const QString& text, const QStaticText& laid, bool italic,
                                      const QColor& ink, qreal dpr) const
{
    if (images_.size() >= maxKeptTexts)
        images_.clear();
    const ImageKey key{{text, int(laid.textWidth()), italic}, ink.rgba(), dpr};
    auto found = images_.find(key);
    if (found == images_.end()) {
        const QSize size(qCeil(laid.size().width()), qCeil(laid.size().height()));
        QImage image(size.expandedTo(QSize(1, 1)) * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QFont font = drawingFont();
        font.setItalic(italic);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawStaticText(QPointF(0, 0), laid);
        painter.end();
        found = images_.insert(key, image);
    }
    return *found;
}

// Where an arrow's call and its note are drawn: the call above the arrow, the note below it,
// centred between the lifelines, or right of a call's loop on its own lifeline.
std::pair<QRectF, QRectF> DiagramView::wordsOf(const Arrow& a) const
{
    const Metrics& m = metricsOf(drawingFont());
    const int from = participants_[std::size_t(a.from)].x;
    const int to = participants_[std::size_t(a.to)].x;
    const int y = a.lineY;
    const QSizeF call = a.callText.size();
    const QSizeF values = a.valuesText.size();
    auto left = [&](const QSizeF& size) {
        return a.from == a.to ? qreal(from + m.loop + m.pad)
                              : std::min(from, to) + (std::abs(to - from) - size.width()) / 2;
    };
    const qreal callTop =
        y - a.callHeight - m.pad / 2 + std::max(0.0, (m.line - call.height()) / 2);
    const qreal valuesTop = (a.from == a.to ? y + m.line + m.pad / 2 : y + m.pad / 2) +
                            std::max(0.0, (m.line - values.height()) / 2);
    return {QRectF(QPointF(left(call), callTop), call),
            a.values.isEmpty() ? QRectF() : QRectF(QPointF(left(values), valuesTop), values)};
}

void DiagramView::drawArrows(QPainter& painter, const QRect& seen, const QRegion& asked) const
{
    const Metrics& m = metricsOf(drawingFont());
    // Thick enough to be seen from the back of a room.
    const int thin = std::max(2, m.line / 9);
    QFont italic = drawingFont();
    italic.setItalic(true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t i = 0; i < arrows_.size(); ++i) {
        const Arrow& a = arrows_[i];
        // Only what the paint was asked for: at the next action often just a note.
        if (!a.band.intersects(seen) || !asked.intersects(a.band))
            continue;
        const bool chosen = int(i) == selected_;
        const QColor ink = partTextColour();
        painter.setPen(QPen(ink, chosen ? 2 * thin + 1 : thin, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(ink);
        const int from = participants_[std::size_t(a.from)].x;
        const int to = participants_[std::size_t(a.to)].x;
        const int y = a.lineY;
        const int reach = a.from == a.to ? m.loop : 0;
        const QRect lineBox =
            QRect(QPoint(std::min(from, to) - m.head, y - m.head),
                  QPoint(std::max(from, to) + reach + m.head, y + m.line + m.head));
        if (!asked.intersects(lineBox)) {
            // Only its words were asked for.
        } else if (a.from == a.to) {
            const int out = from + m.loop;
            const int back = y + m.line;
            painter.drawPolyline(QPolygon{{from, y}, {out, y}, {out, back}, {from + m.head, back}});
            painter.drawPolygon(QPolygon{{from, back},
                                         {from + m.head, back - m.head / 2},
                                         {from + m.head, back + m.head / 2}});
        } else {
            const int dir = to > from ? 1 : -1;
            const int tip = to - dir;
            painter.drawLine(from, y, tip - dir * m.head, y);
            painter.drawPolygon(QPolygon{{tip, y},
                                         {tip - dir * m.head, y - m.head / 2},
                                         {tip - dir * m.head, y + m.head / 2}});
        }
        const auto [call, values] = wordsOf(a);
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        if (asked.intersects(call.toAlignedRect()))
            painter.drawImage(call.topLeft(), wordsImage(a.call, a.callText, false, ink, dpr));
        if (!a.values.isEmpty() && asked.intersects(values.toAlignedRect()))
            painter.drawImage(values.topLeft(), wordsImage(a.values, a.valuesText, true, ink, dpr));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
}

void DiagramView::drawHeads(QPainter& painter) const
{
    const Metrics& m = metricsOf(drawingFont());
    const int height = headHeight();
    QFont bold = drawingFont();
    bold.setBold(true);
    painter.fillRect(QRect(0, 0, std::max(content_.width(), viewport()->width()), height),
                     palette().color(QPalette::Base));
    for (const Participant& p : participants_) {
        const QRect box(p.x - p.width / 2, m.pad, p.width, height - 2 * m.pad);
        painter.fillRect(box, palette().color(QPalette::Button));
        painter.setPen(QPen(QColor(64, 64, 64), 1));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.setFont(bold);
        const QRect name(box.left(), box.top() + m.pad / 2, box.width(), m.bold.height());
        painter.drawText(name, Qt::AlignCenter, p.name);
        if (!p.className.isEmpty()) {
            painter.setFont(drawingFont());
            painter.drawText(name.translated(0, m.bold.height()), Qt::AlignCenter, p.className);
        }
    }
}

int DiagramViewInspector::participantCount() const { return int(view.participants_.size()); }

QString DiagramViewInspector::participantName(int i) const
{
    return view.participants_[std::size_t(i)].name;
}

int DiagramViewInspector::participantX(int i) const { return view.participants_[std::size_t(i)].x; }

int DiagramViewInspector::arrowCount() const { return int(view.arrows_.size()); }

QRect DiagramViewInspector::bandRect(int row) const { return view.arrows_[std::size_t(row)].band; }

QLine DiagramViewInspector::arrowLine(int row) const
{
    const DiagramView::Arrow& a = view.arrows_[std::size_t(row)];
    return {view.participants_[std::size_t(a.from)].x, a.lineY,
            view.participants_[std::size_t(a.to)].x, a.lineY};
}

QRect DiagramViewInspector::wordsRect(int row) const
{
    const auto [call, values] = view.wordsOf(view.arrows_[std::size_t(row)]);
    return (values.isNull() ? call : call.united(values)).toAlignedRect();
}

int DiagramViewInspector::headHeight() const { return view.headHeight(); }

int DiagramViewInspector::textPixelSize() const
{
    return QFontInfo(view.drawingFont()).pixelSize();
}

QPoint DiagramViewInspector::toDiagram(const QPoint& viewportPoint) const
{
    return view.toDiagram(viewportPoint);
}

} // namespace ereignisweg
