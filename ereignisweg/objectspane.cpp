#include "objectspane.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace ereignisweg {

namespace {

// Dark enough on white for a projector; the arrows of calls in a hue of their own.
const QColor boxBorder(0x50, 0x50, 0x50);
const QColor windowTitleFill(0xdd, 0xe8, 0xf5);
const QColor modelTitleFill(0xf6, 0xec, 0xcf);
const QColor pointerColour(0x20, 0x20, 0x20);
const QColor callColour(0x1d, 0x5f, 0xb4);

const QString pointsText = QStringLiteral("●");
const QString emptyText = QStringLiteral("∅ (leer)");
const QString unknownText = QStringLiteral("?");

const ObjectLook* findLook(const std::vector<ObjectLook>* looks, const ObjectLook& like)
{
    if (!looks)
        return nullptr;
    for (const ObjectLook& look : *looks) {
        if (look.address == like.address && look.isModel == like.isModel && look.name == like.name)
            return &look;
    }
    return nullptr;
}

const FieldLook* findField(const ObjectLook* look, const QString& name)
{
    if (!look)
        return nullptr;
    for (const FieldLook& field : look->fields) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

// The component names as they are said, not as the code spells them.
QString spokenName(const QString& name)
{
    if (name == QLatin1String("gruen"))
        return QStringLiteral("grün");
    return name;
}

} // namespace

ObjectsPane::ObjectsPane(QWidget* parent) : QAbstractScrollArea(parent)
{
    setAccessibleName(QStringLiteral("Objekte"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

ObjectsPane::~ObjectsPane() = default;

void ObjectsPane::showObjects(std::shared_ptr<const std::vector<ObjectLook>> now,
                              std::shared_ptr<const std::vector<ObjectLook>> before,
                              const QColor& changed)
{
    if (now == now_ && before == before_ && changed == changed_ && nothing_.isEmpty())
        return;
    now_ = std::move(now);
    before_ = std::move(before);
    changed_ = changed;
    nothing_.clear();
    goneModels_.clear();
    if (before_) {
        for (const ObjectLook& look : *before_) {
            if (look.isModel && !findLook(now_.get(), look))
                goneModels_.push_back(look);
        }
    }
    relayout();
    tellScreenReaders();
}

void ObjectsPane::showNothing(const QString& why)
{
    if (!now_ && !before_ && nothing_ == why && !why.isEmpty())
        return;
    now_.reset();
    before_.reset();
    goneModels_.clear();
    nothing_ = why;
    relayout();
    tellScreenReaders();
}

QString ObjectsPane::spoken() const
{
    if (!now_)
        return nothing_;
    QHash<const void*, QString> models, windows;
    for (const ObjectLook& look : *now_)
        (look.isModel ? models : windows).insert(look.address, look.name);

    QStringList parts;
    for (const ObjectLook& look : *now_) {
        if (look.isModel)
            continue;
        for (const FieldLook& field : look.fields) {
            const bool owns = field.kind == FieldLook::Kind::Owns;
            if (!field.target)
                parts << QStringLiteral("%1 %2 kein Modell (%3 leer)")
                             .arg(look.name,
                                  owns ? QStringLiteral("besitzt") : QStringLiteral("leiht sich"),
                                  field.name);
            else if (models.contains(field.target))
                parts << QStringLiteral("%1 %2 %3")
                             .arg(look.name,
                                  owns ? QStringLiteral("besitzt") : QStringLiteral("leiht sich"),
                                  models.value(field.target));
            else
                parts << QStringLiteral("%1.%2 zeigt auf ein unbekanntes Objekt")
                             .arg(look.name, field.name);
        }
    }
    for (const ObjectLook& look : *now_) {
        if (!look.isModel)
            continue;
        QStringList values;
        QStringList calls;
        for (const FieldLook& field : look.fields) {
            if (field.kind == FieldLook::Kind::Value)
                values << spokenName(field.name) + u' ' + QString::number(field.value);
            else if (field.kind != FieldLook::Kind::Slot)
                continue;
            else if (field.target && windows.contains(field.target))
                calls << QStringLiteral("%1 ruft %2.%3")
                             .arg(field.name, windows.value(field.target), field.function);
            else if (field.value == 0)
                calls << field.name + QStringLiteral(" ist leer");
            else
                calls << field.name + QStringLiteral(" ruft etwas Unbekanntes");
        }
        parts << look.name + QStringLiteral(" hält ") + values.join(QStringLiteral(", "));
        parts << calls;
    }
    for (const ObjectLook& look : goneModels_)
        parts << look.name + QStringLiteral(" ist freigegeben");
    return parts.join(QStringLiteral("; "));
}

QSize ObjectsPane::sizeHint() const
{
    const int line = fontMetrics().height();
    return {35 * line, 24 * line};
}

QSize ObjectsPane::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {10 * line, 5 * line};
}

void ObjectsPane::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ObjectsPane::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        relayout();
}

void ObjectsPane::scrollContentsBy(int, int) { viewport()->update(); }

void ObjectsPane::tellScreenReaders() { setAccessibleDescription(spoken()); }

QFont ObjectsPane::fontOf(const Text& text) const
{
    QFont f = font();
    f.setBold(text.bold);
    f.setItalic(text.italic);
    return f;
}

void ObjectsPane::relayout()
{
    // The room as the scroll area will give its viewport, also before the pane is first shown
    // (when the viewport's own size is not yet set): narrower by the bar where the content needs
    // it.
    const QRect room = contentsRect();
    layoutFor(room.width());
    if (contentHeight_ > room.height())
        layoutFor(room.width() - verticalScrollBar()->sizeHint().width());
    updateScrollBar();
    viewport()->update();
}

void ObjectsPane::layoutFor(int width)
{
    boxes_.clear();
    arrows_.clear();
    legend_.clear();
    legendSamples_.clear();
    contentHeight_ = 0;
    width_ = width;
    if (now_)
        layoutBoxes(width);
    else if (!nothing_.isEmpty()) {
        const int margin = fontMetrics().height() / 2;
        const QRect room(margin, margin, std::max(1, width - 2 * margin), 10000);
        Text text{nothing_, {}, Qt::AlignLeft | Qt::AlignTop};
        text.wrap = true;
        text.rect =
            fontMetrics().boundingRect(room, int(text.alignment) | Qt::TextWordWrap, nothing_);
        text.rect.setWidth(room.width());
        legend_.push_back(text);
        contentHeight_ = text.rect.bottom() + margin;
    }
}

void ObjectsPane::updateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    const int height = contentsRect().height();
    bar->setRange(0, std::max(0, contentHeight_ - height));
    bar->setPageStep(height);
    bar->setSingleStep(fontMetrics().height());
}

void ObjectsPane::layoutBoxes(int width)
{
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    const int pad = std::max(4, line / 3);
    const int margin = line / 2;

    // The legend: a sample of each arrow, then its word, wrapped where the pane is narrow.
    int x = margin, y = margin;
    const int sample = 2 * line;
    for (const QString& word :
         {QStringLiteral("besitzt"), QStringLiteral("leiht sich"), QStringLiteral("ruft auf")}) {
        const int need = sample + pad + metrics.horizontalAdvance(word);
        if (x > margin && x + need > width - margin) {
            x = margin;
            y += line + pad;
        }
        legendSamples_.push_back(QRect(x, y, sample, line));
        legend_.push_back(
            {word, QRect(x + sample + pad, y, metrics.horizontalAdvance(word), line)});
        x += need + 2 * line;
    }
    contentHeight_ = y + line + line;

    QSet<const void*> shownModels, shownWindows;
    for (const ObjectLook& look : *now_)
        (look.isModel ? shownModels : shownWindows).insert(look.address);

    const auto makeBox = [&](const ObjectLook& look, bool gone) {
        Box box;
        box.look = &look;
        box.gone = gone;
        const ObjectLook* old = findLook(before_.get(), look);
        box.isNew = before_ && !gone && !old;
        box.title = {look.name, {}, Qt::AlignLeft | Qt::AlignVCenter, true};
        box.subtitle = {gone ? look.className + QStringLiteral(" · freigegeben") : look.className,
                        {},
                        Qt::AlignLeft | Qt::AlignVCenter,
                        false,
                        true};
        for (const FieldLook& field : look.fields) {
            Row row;
            row.name = {field.name, {}, Qt::AlignLeft | Qt::AlignVCenter};
            QString value;
            switch (field.kind) {
            case FieldLook::Kind::Value:
                value = QString::number(field.value);
                break;
            case FieldLook::Kind::Owns:
            case FieldLook::Kind::Borrows:
                value = !field.target                        ? emptyText
                        : shownModels.contains(field.target) ? pointsText
                                                             : unknownText;
                break;
            case FieldLook::Kind::Slot:
                value = shownWindows.contains(field.target) ? QStringLiteral("→ ") + field.function
                        : !field.target && field.value == 0 ? emptyText
                                                            : unknownText;
                break;
            }
            row.value = {
                value, {}, Qt::AlignRight | Qt::AlignVCenter, field.kind == FieldLook::Kind::Value};
            if (before_ && !gone && old) {
                const FieldLook* was = findField(old, field.name);
                row.changed = !was || !(*was == field);
            }
            box.rows.push_back(row);
        }
        return box;
    };
    for (const ObjectLook& look : *now_) {
        if (!look.isModel)
            boxes_.push_back(makeBox(look, false));
    }
    const std::size_t firstModel = boxes_.size();
    for (const ObjectLook& look : *now_) {
        if (look.isModel)
            boxes_.push_back(makeBox(look, false));
    }
    for (const ObjectLook& look : goneModels_)
        boxes_.push_back(makeBox(look, true));

    // Models in the order the windows' fields reach them, so that the arrows run short.
    std::vector<std::size_t> modelOrder;
    for (std::size_t i = 0; i < firstModel; ++i) {
        for (const FieldLook& field : boxes_[i].look->fields) {
            for (std::size_t m = firstModel; m < boxes_.size(); ++m) {
                if (!boxes_[m].gone && boxes_[m].look->address == field.target && field.target &&
                    std::find(modelOrder.begin(), modelOrder.end(), m) == modelOrder.end())
                    modelOrder.push_back(m);
            }
        }
    }
    for (std::size_t m = firstModel; m < boxes_.size(); ++m) {
        if (std::find(modelOrder.begin(), modelOrder.end(), m) == modelOrder.end())
            modelOrder.push_back(m);
    }
    std::vector<Box> ordered(boxes_.begin(), boxes_.begin() + std::ptrdiff_t(firstModel));
    for (std::size_t m : modelOrder)
        ordered.push_back(boxes_[m]);
    boxes_ = std::move(ordered);

    if (!layoutColumns(width))
        layoutStacked(width);
    routeArrows(columns_);
}

namespace {

struct Metrics {
    int line, pad, margin, rowHeight, nameGap;
};

Metrics metricsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    Metrics m{};
    m.line = metrics.height();
    m.pad = std::max(4, m.line / 3);
    m.margin = m.line / 2;
    m.rowHeight = m.line + m.pad;
    m.nameGap = m.line * 2 / 3;
    return m;
}

} // namespace

int ObjectsPane::textWidth(const Text& text) const
{
    return QFontMetrics(fontOf(text)).horizontalAdvance(text.text);
}

// Fits a text into the width: on one line, else wrapped at its words, else (a single word too
// wide) ended in an ellipsis. Answers its height.
int ObjectsPane::fitText(Text& text, int width) const
{
    const QFontMetrics metrics(fontOf(text));
    text.wrap = false;
    if (metrics.horizontalAdvance(text.text) <= width)
        return metrics.height();
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text.text);
    if (wrapped.width() <= width) {
        text.wrap = true;
        return wrapped.height();
    }
    text.text = metrics.elidedText(text.text, Qt::ElideRight, width);
    return metrics.height();
}

// Puts a box's texts into its rectangle at the width: the title band, then one row a field,
// whose value goes under its name where the two do not fit side by side.
void ObjectsPane::placeInBox(Box& box, QPoint at, int width) const
{
    const Metrics m = metricsOf(font());
    const int inner = width - 2 * m.pad;
    int y = at.y() + m.pad;
    for (Text* text : {&box.title, &box.subtitle}) {
        const int height = fitText(*text, inner);
        text->rect = QRect(at.x() + m.pad, y, inner, height);
        y += height;
    }
    y += m.pad;
    box.titleHeight = y - at.y();
    y += m.pad / 2;
    // The texts stand clear of the outline that marks a changed row.
    const int rowInner = inner - 4;
    const int left = at.x() + m.pad + 2;
    const int right = at.x() + width - m.pad - 2;
    for (Row& row : box.rows) {
        const bool oneLine = textWidth(row.name) + m.nameGap + textWidth(row.value) <= rowInner;
        if (oneLine) {
            const int valueWidth = textWidth(row.value);
            row.value.rect = QRect(right - valueWidth, y, valueWidth, m.rowHeight);
            row.name.rect = QRect(left, y, rowInner - valueWidth - m.nameGap, m.rowHeight);
        } else {
            fitText(row.name, rowInner);
            fitText(row.value, rowInner);
            row.name.wrap = row.value.wrap = false;
            row.name.rect = QRect(left, y, rowInner, m.rowHeight);
            const int valueWidth = std::min(rowInner, textWidth(row.value));
            row.value.rect = QRect(right - valueWidth, y + m.line, valueWidth, m.rowHeight);
        }
        const int height = oneLine ? m.rowHeight : m.line + m.rowHeight;
        row.rect = QRect(at.x() + 2, y, width - 4, height);
        y += height;
    }
    box.rect = QRect(at.x(), at.y(), width, y + m.pad / 2 - at.y());
}

bool ObjectsPane::layoutColumns(int width)
{
    const Metrics m = metricsOf(font());
    const auto need = [&](const Box& box) {
        int widest = std::max(textWidth(box.title), textWidth(box.subtitle));
        for (const Row& row : box.rows)
            widest = std::max(widest, textWidth(row.name) + m.nameGap + textWidth(row.value) + 4);
        return widest + 2 * m.pad;
    };
    int left = 0, right = 0, label = 0;
    for (const Box& box : boxes_) {
        (box.look->isModel ? right : left) = std::max(box.look->isModel ? right : left, need(box));
        for (const FieldLook& field : box.look->fields) {
            if (field.kind == FieldLook::Kind::Slot && field.target)
                label = std::max(label, QFontMetrics(font()).horizontalAdvance(field.function) +
                                            2 * m.pad);
        }
    }
    left = std::max(left, 6 * m.line);
    right = std::max(right, 6 * m.line);
    const int minGap = std::max(3 * m.line, label + m.line);
    const int room = width - 2 * m.margin;
    if (left + right + minGap > room)
        return false;
    columns_ = true;
    // Spare room widens the gap a little, then the boxes, so that the models stand at the right.
    int spare = room - left - right - minGap;
    const int roomier = std::min(spare / 4, 2 * m.line);
    left += roomier;
    right += roomier;
    spare -= 2 * roomier;
    spare -= std::min(spare, 6 * m.line);
    left += spare / 2;
    right += spare - spare / 2;
    const int rightX = width - m.margin - right;

    int y = contentHeight_;
    int top = y;
    // Where each window's field rows are, to put a model level with the first that reaches it.
    QHash<const void*, int> reachedAt;
    for (Box& box : boxes_) {
        if (box.look->isModel)
            continue;
        placeInBox(box, {m.margin, y}, left);
        for (std::size_t i = 0; i < box.rows.size(); ++i) {
            const void* target = box.look->fields[i].target;
            if (target && !reachedAt.contains(target))
                reachedAt.insert(target, box.rows[i].value.rect.center().y());
        }
        y = box.rect.bottom() + 1 + m.line;
    }
    int bottom = y;
    y = top;
    for (Box& box : boxes_) {
        if (!box.look->isModel)
            continue;
        placeInBox(box, {rightX, y}, right);
        if (!box.gone && reachedAt.contains(box.look->address)) {
            const int wanted = reachedAt.value(box.look->address) - box.titleHeight / 2;
            if (wanted > y)
                placeInBox(box, {rightX, wanted}, right);
        }
        y = box.rect.bottom() + 1 + m.line;
    }
    contentHeight_ = std::max(bottom, y);
    return true;
}

void ObjectsPane::layoutStacked(int width)
{
    columns_ = false;
    const Metrics m = metricsOf(font());
    int toModels = 0, toWindows = 0;
    for (const Box& box : boxes_) {
        for (const FieldLook& field : box.look->fields) {
            if (!field.target || box.gone)
                continue;
            (field.kind == FieldLook::Kind::Slot ? toWindows : toModels) += 1;
        }
    }
    // A lane each side, one track an arrow: pointers go down the right, calls up the left.
    const int track = std::max(6, m.line / 3);
    const int laneLeft = (toWindows + 1) * track;
    const int laneRight = (toModels + 1) * track;
    const int boxWidth = std::max(m.line, width - 2 * m.margin - laneLeft - laneRight);
    int y = contentHeight_;
    for (Box& box : boxes_) {
        placeInBox(box, {m.margin + laneLeft, y}, boxWidth);
        y = box.rect.bottom() + 1 + m.line;
    }
    contentHeight_ = y;
}

void ObjectsPane::routeArrows(bool columns)
{
    const Metrics m = metricsOf(font());
    const int head = std::max(8, m.line * 3 / 5);
    const auto boxOf = [this](const void* address, bool model) -> Box* {
        for (Box& box : boxes_) {
            if (!box.gone && box.look->isModel == model && box.look->address == address)
                return &box;
        }
        return nullptr;
    };

    struct Pending {
        Arrow arrow;
        QPointF from;
        const Box* fromBox;
        Box* to;
        int entry;
    };
    std::vector<Pending> pending;
    for (Box& box : boxes_) {
        if (box.gone)
            continue;
        for (std::size_t i = 0; i < box.rows.size(); ++i) {
            const FieldLook& field = box.look->fields[i];
            Row& row = box.rows[i];
            if (!field.target || field.kind == FieldLook::Kind::Value)
                continue;
            const bool call = field.kind == FieldLook::Kind::Slot;
            Box* to = boxOf(field.target, !call);
            if (!to)
                continue;
            Pending p{};
            p.arrow.kind = call                                  ? Arrow::Kind::Calls
                           : field.kind == FieldLook::Kind::Owns ? Arrow::Kind::Owns
                                                                 : Arrow::Kind::Borrows;
            p.arrow.from = box.look->name + u'.' + field.name;
            p.arrow.to = to->look->name;
            p.arrow.changed = row.changed;
            p.arrow.startDot = call;
            const int y = call ? row.name.rect.center().y() : row.value.rect.center().y();
            // A pointer leaves from its dot's edge; a call from the slot's edge, towards the
            // windows, with a dot of its own.
            p.from = call ? QPointF(box.rect.left(), y) : QPointF(row.value.rect.right() + 1, y);
            if (call)
                p.arrow.label = {field.function, {}, Qt::AlignCenter};
            p.fromBox = &box;
            p.to = to;
            p.entry = to->incoming++;
            pending.push_back(p);
        }
    }

    int trackLeft = 0, trackRight = 0;
    const int track = std::max(6, m.line / 3);
    std::vector<QRect> labels;
    for (Pending& p : pending) {
        Arrow& a = p.arrow;
        const Box& to = *p.to;
        const qreal entryY =
            to.rect.top() + qreal(to.titleHeight) * (p.entry + 1) / (to.incoming + 1);
        const bool call = a.kind == Arrow::Kind::Calls;
        QPainterPath path(p.from);
        if (columns) {
            // Into the target's near side, level with its title band.
            const qreal toX = call ? to.rect.right() + 1 : to.rect.left();
            const qreal sign = call ? 1 : -1;
            a.tip = {toX, entryY};
            a.tipDirection = {-sign, 0};
            const QPointF end(toX + sign * head, entryY);
            qreal startX = p.from.x();
            if (!call) {
                // Along the row to the window's edge first, clear of its text.
                startX = p.fromBox->rect.right() + 1;
                path.lineTo(startX, p.from.y());
            }
            const qreal reach = std::abs(end.x() - startX) / 2;
            path.cubicTo(QPointF(startX - sign * reach, p.from.y()),
                         QPointF(end.x() + sign * reach, end.y()), end);
        } else {
            // Round the column: pointers down the right lane, calls up the left one.
            const int edge = call ? p.fromBox->rect.left() : p.fromBox->rect.right() + 1;
            const qreal laneX = call ? edge - (++trackLeft) * track : edge + (++trackRight) * track;
            const qreal toX = call ? to.rect.left() : to.rect.right() + 1;
            const qreal sign = call ? -1 : 1;
            a.tip = {toX, entryY};
            a.tipDirection = {-sign, 0};
            path.lineTo(laneX, p.from.y());
            path.lineTo(laneX, entryY);
            path.lineTo(toX + sign * head, entryY);
        }
        a.start = p.from;
        a.path = path;
        if (columns && call) {
            // The function's name on the arrow where no other label stands.
            const QFontMetrics metrics(fontOf(a.label));
            const QSize size(metrics.horizontalAdvance(a.label.text) + 2 * m.pad, m.line);
            for (const qreal at : {0.5, 0.35, 0.65, 0.25, 0.75}) {
                const QPointF centre = path.pointAtPercent(at);
                QRect rect(QPoint(0, 0), size);
                rect.moveCenter(centre.toPoint());
                const bool free = std::none_of(labels.begin(), labels.end(),
                                               [&](const QRect& r) { return r.intersects(rect); });
                if (free || at == 0.75) {
                    a.label.rect = rect;
                    break;
                }
            }
            labels.push_back(a.label.rect);
        }
        arrows_.push_back(a);
    }
}

void ObjectsPane::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    painter.translate(0, -verticalScrollBar()->value());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!now_) {
        painter.setPen(palette().color(QPalette::Text));
        for (const Text& text : legend_)
            drawText(painter, text);
        return;
    }
    drawLegend(painter);
    for (const Box& box : boxes_)
        drawBox(painter, box);
    for (const Arrow& arrow : arrows_)
        drawArrow(painter, arrow);
}

void ObjectsPane::drawLegend(QPainter& painter) const
{
    const Arrow::Kind kinds[] = {Arrow::Kind::Owns, Arrow::Kind::Borrows, Arrow::Kind::Calls};
    for (std::size_t i = 0; i < legend_.size() && i < legendSamples_.size(); ++i) {
        const QRect sample = legendSamples_[i];
        Arrow arrow;
        arrow.kind = kinds[i];
        const qreal head = std::max(8, fontMetrics().height() * 3 / 5);
        const qreal y = sample.center().y() + 0.5;
        arrow.path = QPainterPath(QPointF(sample.left(), y));
        arrow.path.lineTo(sample.right() + 1 - head, y);
        arrow.start = {qreal(sample.left()), y};
        arrow.tip = {qreal(sample.right() + 1), y};
        arrow.tipDirection = {1, 0};
        arrow.startDot = false;
        drawArrow(painter, arrow);
        painter.setPen(palette().color(QPalette::Text));
        drawText(painter, legend_[i]);
    }
}

void ObjectsPane::drawBox(QPainter& painter, const Box& box) const
{
    painter.save();
    if (box.gone)
        painter.setOpacity(0.45);
    const QRectF rect = QRectF(box.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = fontMetrics().height() / 4.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(rect, radius, radius);
    // The title band in the box's kind's tint.
    QPainterPath band;
    band.addRoundedRect(rect, radius, radius);
    QPainterPath cut;
    cut.addRect(QRectF(rect.left(), rect.top(), rect.width(), box.titleHeight));
    painter.setBrush(box.look->isModel ? modelTitleFill : windowTitleFill);
    painter.drawPath(band.intersected(cut));
    QPen border(boxBorder, std::max(1.5, fontMetrics().height() / 14.0));
    if (box.gone)
        border.setStyle(Qt::DashLine);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, radius, radius);
    painter.drawLine(QPointF(rect.left(), box.rect.top() + box.titleHeight),
                     QPointF(rect.right(), box.rect.top() + box.titleHeight));

    painter.setPen(palette().color(QPalette::Text));
    drawText(painter, box.title);
    drawText(painter, box.subtitle);
    for (const Row& row : box.rows) {
        drawText(painter, row.name);
        drawText(painter, row.value);
    }

    if (changed_.isValid() && !box.gone) {
        QPen mark(changed_, std::max(3.0, fontMetrics().height() / 7.0));
        painter.setPen(mark);
        painter.setBrush(Qt::NoBrush);
        if (box.isNew)
            painter.drawRoundedRect(QRectF(box.rect).adjusted(-2, -2, 2, 2), radius + 2,
                                    radius + 2);
        for (const Row& row : box.rows) {
            if (row.changed)
                painter.drawRoundedRect(QRectF(row.rect).adjusted(1.5, 1.5, -1.5, -1.5), radius,
                                        radius);
        }
    }
    painter.restore();
}

void ObjectsPane::drawArrow(QPainter& painter, const Arrow& arrow) const
{
    const bool call = arrow.kind == Arrow::Kind::Calls;
    QColor colour = call ? callColour : pointerColour;
    // As thick as the text's strokes, so that it carries as far on a projector.
    qreal width = std::max(2.0, fontMetrics().height() / 10.0);
    if (arrow.changed && changed_.isValid()) {
        colour = changed_;
        width *= 1.5;
    }
    painter.save();
    QPen pen(colour, width, arrow.kind == Arrow::Kind::Borrows ? Qt::DashLine : Qt::SolidLine,
             Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow.path);
    // The start as a dot, as a pointer's value is drawn; the end as a filled head.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const qreal dot = std::max(3.0, fontMetrics().height() / 6.0);
    if (arrow.startDot)
        painter.drawEllipse(arrow.start, dot, dot);
    const qreal head = std::max(8, fontMetrics().height() * 3 / 5);
    const QPointF back = arrow.tip - arrow.tipDirection * head;
    const QPointF side(-arrow.tipDirection.y() * head * 0.45, arrow.tipDirection.x() * head * 0.45);
    painter.drawPolygon(QPolygonF{arrow.tip, back + side, back - side});
    if (!arrow.label.text.isEmpty() && arrow.label.rect.isValid()) {
        painter.setBrush(palette().color(QPalette::Base));
        painter.setPen(QPen(colour, 1));
        painter.drawRoundedRect(QRectF(arrow.label.rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.setPen(colour);
        drawText(painter, arrow.label);
    }
    painter.restore();
}

void ObjectsPane::drawText(QPainter& painter, const Text& text) const
{
    painter.setFont(fontOf(text));
    painter.drawText(text.rect, int(text.alignment) | (text.wrap ? Qt::TextWordWrap : 0),
                     text.text);
}

QList<QRect> ObjectsPaneInspector::boxes() const
{
    QList<QRect> rects;
    for (const auto& box : pane.boxes_)
        rects << box.rect;
    return rects;
}

QList<QPair<QString, bool>> ObjectsPaneInspector::boxNames() const
{
    QList<QPair<QString, bool>> names;
    for (const auto& box : pane.boxes_)
        names << qMakePair(box.look->name, box.gone);
    return names;
}

QList<QPair<QString, QString>> ObjectsPaneInspector::arrows() const
{
    QList<QPair<QString, QString>> drawn;
    for (const auto& arrow : pane.arrows_)
        drawn << qMakePair(arrow.from, arrow.to);
    return drawn;
}

QList<QPair<QString, QString>> ObjectsPaneInspector::changedArrows() const
{
    QList<QPair<QString, QString>> drawn;
    for (const auto& arrow : pane.arrows_) {
        if (arrow.changed)
            drawn << qMakePair(arrow.from, arrow.to);
    }
    return drawn;
}

QRect ObjectsPaneInspector::rowRect(const QString& field) const
{
    for (const auto& box : pane.boxes_) {
        for (std::size_t i = 0; i < box.rows.size(); ++i) {
            if (box.look->name + u'.' + box.look->fields[i].name == field)
                return box.rows[i].rect;
        }
    }
    return {};
}

QStringList ObjectsPaneInspector::changed() const
{
    QStringList names;
    for (const auto& box : pane.boxes_) {
        if (box.isNew)
            names << box.look->name;
        for (std::size_t i = 0; i < box.rows.size(); ++i) {
            if (box.rows[i].changed)
                names << box.look->name + u'.' + box.look->fields[i].name;
        }
    }
    return names;
}

QList<ObjectsPaneInspector::DrawnText> ObjectsPaneInspector::texts() const
{
    QList<DrawnText> texts;
    const QRect content(0, 0, pane.width_, pane.contentHeight_);
    for (const auto& text : pane.legend_)
        texts << DrawnText{text.text, text.rect, content, pane.fontOf(text), text.wrap};
    for (const auto& box : pane.boxes_) {
        for (const auto* text : {&box.title, &box.subtitle})
            texts << DrawnText{text->text, text->rect, box.rect, pane.fontOf(*text), text->wrap};
        for (const auto& row : box.rows) {
            texts << DrawnText{row.name.text, row.name.rect, box.rect, pane.fontOf(row.name)};
            texts << DrawnText{row.value.text, row.value.rect, box.rect, pane.fontOf(row.value)};
        }
    }
    for (const auto& arrow : pane.arrows_) {
        if (!arrow.label.text.isEmpty() && arrow.label.rect.isValid())
            texts << DrawnText{arrow.label.text, arrow.label.rect, content,
                               pane.fontOf(arrow.label)};
    }
    return texts;
}

bool ObjectsPaneInspector::twoColumns() const { return pane.columns_; }
int ObjectsPaneInspector::width() const { return pane.width_; }
int ObjectsPaneInspector::contentHeight() const { return pane.contentHeight_; }
QString ObjectsPaneInspector::nothing() const { return pane.nothing_; }

} // namespace ereignisweg
