#include "rowdelegate.h"
#include "rowdelegate_p.h"

#include "parts.h"
#include "steproles.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

#include <algorithm>
#include <limits>

namespace ereignisweg {

RowDelegate::RowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

RowDelegate* RowDelegate::install(QAbstractItemView* view)
{
    auto* delegate = new RowDelegate(view);
    view->setItemDelegate(delegate);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Highlight, selectionBandColour());
    pal.setColor(QPalette::HighlightedText, partTextColour());
    view->setPalette(pal);
    return delegate;
}

// The view's font, so that its size follows Ctrl++ and Ctrl+-: bold on a block row, and as bold
// or italic as the model's font for the cell says, never its size.
QFont RowDelegate::fontOf(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    return fontOf(option, index, index.data(PartRole).isValid());
}

QFont RowDelegate::fontOf(const QStyleOptionViewItem& option, const QModelIndex& index,
                          bool hasPart)
{
    QFont font = option.font;
    // A block's heading has no part, whether the view shows the blocks as a tree or as a list.
    if (!hasPart)
        font.setBold(true);
    if (const QVariant f = index.data(Qt::FontRole); f.isValid()) {
        const QFont given = f.value<QFont>();
        font.setBold(given.bold());
        font.setItalic(given.italic());
    }
    return font;
}

int RowDelegate::textMargin(const QFont& font)
{
    return std::max(4, QFontMetrics(font).averageCharWidth() / 2);
}

int RowDelegate::frameWidth(const QFont& font)
{
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return std::max(2, (selectionFrameWidth * pixels + defaultPixelSize / 2) / defaultPixelSize);
}

RowDelegate::Layouts& RowDelegate::layoutsFor(const QFont& font) const
{
    // Lines of another font would be measured and drawn at its size: Ctrl++ and Ctrl+- wrap
    // the texts anew.
    auto kept = std::find_if(layouts_.begin(), layouts_.end(),
                             [&](const Layouts& l) { return l.font == font; });
    if (kept == layouts_.end()) {
        if (int(layouts_.size()) >= maxCachedFonts)
            layouts_.erase(layouts_.begin());
        const QFontMetrics metrics(font);
        layouts_.push_back({font,
                            textMargin(font),
                            textInset(font),
                            std::max(metrics.height(), metrics.lineSpacing()),
                            metrics.averageCharWidth(),
                            {}});
        kept = layouts_.end() - 1;
    }
    return *kept;
}

namespace {

// Where a line may end: after a space, a bracket, a comma, a slash, a colon or a dot (between
// a call's arguments, a path's folders, a file and its line), and before the next word of a
// name written in camel case ("OnAenderung|Rot"), never inside a word or a number.
bool breaksBefore(const QString& text, qsizetype i)
{
    const QChar before = text[i - 1];
    const QChar here = text[i];
    if (here.isSpace())
        return false;
    if (before.isSpace() || before == u'(' || before == u',' || before == u'/' || before == u':' ||
        before == u'.' || before == u'–')
        return true;
    return here.isUpper() && before.isLower();
}

} // namespace

QStringList RowDelegate::wrapped(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (breaksBefore(text, i)) {
            pieces << text.mid(from, i - from);
            from = i;
        }
    }
    pieces << text.mid(from);
    QStringList lines;
    QString line;
    auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s.trimmed()) <= width; };
    for (const QString& piece : std::as_const(pieces)) {
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
        line = piece;
        // Wider than the cell on its own: broken between characters, as little as needed.
        while (!fits(line) && line.trimmed().size() > 1) {
            qsizetype n = line.size() - 1;
            while (n > 1 && !fits(line.left(n)))
                --n;
            lines << line.left(n).trimmed();
            line = line.mid(n);
        }
    }
    if (!line.trimmed().isEmpty())
        lines << line.trimmed();
    return lines;
}

RowDelegate::Shown& RowDelegate::shownFor(const QString& text, Layouts& layouts, int width) const
{
    auto& shown = layouts.shown;
    auto found = shown.find({width, text});
    if (found == shown.end()) {
        if (shown.size() >= maxCachedTexts)
            shown.clear();
        const QFontMetrics metrics(layouts.font);
        Shown s;
        s.lines = wrapped(text, metrics, width);
        for (const QString& line : std::as_const(s.lines))
            s.width = std::max(s.width, metrics.horizontalAdvance(line));
        found = shown.insert({width, text}, s);
    }
    return *found;
}

QStringList RowDelegate::shownLines(const QString& text, const QFont& font, int width) const
{
    return shownFor(text, layoutsFor(font), width).lines;
}

// A cell's lines drawn once into an image on the cell's background and then copied at each
// paint: the same few words fill most rows, and drawing their glyphs one by one, or blending
// them, was most of a row's cost.
const QImage& RowDelegate::imageOf(Shown& shown, const Layouts& layouts, const QColor& colour,
                                   const QColor& background, qreal dpr) const
{
    const std::pair<QRgb, QRgb> colours{colour.rgba(), background.rgba()};
    for (int i = 0; i < 2; ++i) {
        QImage& image = shown.images[i];
        if (!image.isNull() && shown.colours[i] == colours && image.devicePixelRatio() == dpr)
            return image;
    }
    // The slot of other colours or scale; a cell shows on at most two backgrounds.
    const int slot = shown.images[0].isNull() || shown.colours[0] == colours ? 0 : 1;
    QImage image(QSize(std::max(1, shown.width),
                       std::max(1, int(shown.lines.size())) * layouts.lineSpacing) *
                     dpr,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(layouts.font);
    painter.setPen(colour);
    const int ascent = QFontMetrics(layouts.font).ascent();
    for (int i = 0; i < shown.lines.size(); ++i)
        painter.drawText(QPoint(0, i * layouts.lineSpacing + ascent), shown.lines[i]);
    painter.end();
    shown.images[slot] = image;
    shown.colours[slot] = colours;
    return shown.images[slot];
}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QVariant part = index.data(PartRole);
    const bool partCell = part.isValid() && index.column() == PartColumn;
    const QFont font = fontOf(option, index, part.isValid());

    QColor textColour = option.palette.color(QPalette::Text);
    QColor background = option.palette.color(QPalette::Base);
    if (partCell) {
        background = partColour(Part(part.toInt()));
        painter->fillRect(option.rect, background);
        textColour = partTextColour();
    } else if (selected) {
        background = selectionBandColour();
        painter->fillRect(option.rect, background);
        textColour = partTextColour();
    }

    Layouts& layouts = layoutsFor(font);
    QString text = index.data(Qt::DisplayRole).toString();
    QRect cell = option.rect.adjusted(layouts.inset, 0, -layouts.inset, 0);
    QRect clip = cell;
    // A heading is one line however long: it has the row to itself.
    int width = cell.width();
    // A block's heading runs on over the row's empty cells, each cell drawing its own piece:
    // spanning it in the view would make the view check every row for a span at each new one.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!part.isValid() && view && option.viewItemPosition != QStyleOptionViewItem::OnlyOne) {
        const QModelIndex first = index.siblingAtColumn(0);
        if (index.column() != 0)
            text = first.data(Qt::DisplayRole).toString();
        const int left = index.column() == 0 ? option.rect.left() : view->visualRect(first).left();
        cell.setLeft(left + layouts.inset);
        cell.setRight(view->viewport()->width() - 1 - layouts.inset);
        clip = option.rect & cell;
        width = std::numeric_limits<int>::max();
    }
    if (!text.isEmpty() && !clip.isEmpty()) {
        Shown& shown = shownFor(text, layouts, width);
        // Cells right of where the heading ends draw nothing of it.
        if (cell.left() + shown.width >= option.rect.left()) {
            const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
            const QImage& image = imageOf(shown, layouts, textColour, background, dpr);
            const QSize size = image.deviceIndependentSize().toSize();
            const Qt::Alignment align =
                Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
            const int x = align & Qt::AlignRight ? cell.right() + 1 - shown.width : cell.left();
            const int y = cell.top() + (cell.height() - size.height()) / 2;
            // Clipped only where it would reach out of its cell: a clip costs more than the
            // copy of a row's few words.
            const QRect at(QPoint(x, y), size);
            if (clip.contains(at)) {
                painter->drawImage(at.topLeft(), image);
            } else {
                painter->save();
                painter->setClipRect(clip, Qt::IntersectClip);
                painter->drawImage(at.topLeft(), image);
                painter->restore();
            }
        }
    }
    if (selected)
        paintFrame(painter, option, index);
    else if (option.state & QStyle::State_HasFocus) {
        // The keyboard's row when nothing is selected: a thin frame of the selection's colour.
        painter->save();
        painter->setPen(QPen(selectionFrameColour(), 1, Qt::DashLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

// The frame runs round the whole row: top and bottom on every cell, the sides on the first and
// last cell shown.
void RowDelegate::paintFrame(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const int w = frameWidth(option.font);
    const QRect r = option.rect;
    const QColor frame = selectionFrameColour();
    painter->fillRect(QRect(r.left(), r.top(), r.width(), w), frame);
    painter->fillRect(QRect(r.left(), r.bottom() + 1 - w, r.width(), w), frame);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool spanned = option.viewItemPosition == QStyleOptionViewItem::OnlyOne;
    const bool first = spanned || option.viewItemPosition == QStyleOptionViewItem::Beginning ||
                       (!view && index.column() == 0);
    const bool last = spanned || option.viewItemPosition == QStyleOptionViewItem::End ||
                      (!view && index.column() == index.model()->columnCount(index.parent()) - 1);
    if (first)
        painter->fillRect(QRect(r.left(), r.top(), w, r.height()), frame);
    if (last)
        painter->fillRect(QRect(r.right() + 1 - w, r.top(), w, r.height()), frame);
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // As high as the cell's lines at its column's width, and as wide as the text by its length;
    // the lines come from what paint() keeps, so a row is wrapped once, when it comes or its
    // column's width changes.
    // The number and the part never wrap: their height is a line's, asked of no data, since a
    // view asks every visible row's cells at each new row.
    if (index.column() == NumberColumn || index.column() == PartColumn) {
        const Layouts& layouts = layoutsFor(option.font);
        return {0, layouts.lineSpacing + 2 * frameWidth(option.font) + 2};
    }
    // A heading is one line: its text has the row to itself.
    if (!index.data(PartRole).isValid()) {
        const Layouts& layouts = layoutsFor(option.font);
        return {0, layouts.lineSpacing + 2 * frameWidth(option.font) + 2};
    }
    const QFont font = fontOf(option, index, true);
    Layouts& layouts = layoutsFor(font);
    const QString text = index.data(Qt::DisplayRole).toString();
    const int frame = frameWidth(font);
    int lines = 1;
    const auto* tree = qobject_cast<const QTreeView*>(option.widget);
    if (tree && !text.isEmpty()) {
        const int width = tree->header()->sectionSize(index.column()) - 2 * layouts.inset;
        lines = std::max(1, int(shownFor(text, layouts, width).lines.size()));
    }
    // Room for the frame above and below the text.
    return {int(text.size()) * layouts.charWidth + 2 * layouts.inset,
            lines * layouts.lineSpacing + 2 * frame + 2};
}

int RowDelegateInspector::cachedTexts() const
{
    int count = 0;
    for (const RowDelegate::Layouts& l : delegate.layouts_)
        count += int(l.shown.size());
    return count;
}

} // namespace ereignisweg
