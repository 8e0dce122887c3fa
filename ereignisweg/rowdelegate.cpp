#include "rowdelegate.h"
#include "rowdelegate_p.h"

#include "parts.h"
#include "steproles.h"

#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>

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
    QFont font = option.font;
    // A block's heading has no part, whether the view shows the blocks as a tree or as a list.
    if (!index.data(PartRole).isValid())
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
    // Layouts of another font would draw at its size: Ctrl++ and Ctrl+- lay the texts out anew.
    auto kept = std::find_if(layouts_.begin(), layouts_.end(),
                             [&](const Layouts& l) { return l.font == font; });
    if (kept == layouts_.end()) {
        if (int(layouts_.size()) >= maxCachedFonts)
            layouts_.erase(layouts_.begin());
        layouts_.push_back({font, textMargin(font), {}, {}, {}});
        kept = layouts_.end() - 1;
    }
    return *kept;
}

const QStaticText& RowDelegate::laidOut(const QString& text, const QFont& font) const
{
    return laidOut(text, layoutsFor(font));
}

const QStaticText& RowDelegate::laidOut(const QString& text, Layouts& layouts) const
{
    const QFont& font = layouts.font;
    auto& texts = layouts.texts;
    if (texts.size() >= maxCachedTexts)
        texts.clear();
    auto found = texts.find(text);
    if (found == texts.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        found = texts.insert(text, laid);
    }
    return *found;
}

// A text as a cell shows it, drawn once into an image and then blended at each paint: the same
// few words fill most rows, and drawing their glyphs one by one was most of a row's cost.
const QImage& RowDelegate::textImage(const QString& shown, Layouts& layouts, const QColor& colour,
                                     qreal dpr) const
{
    const QString key = shown + QChar(0) + QString::number(colour.rgba(), 16) + QChar(0) +
                        QString::number(dpr);
    auto found = layouts.images.find(key);
    if (found == layouts.images.end()) {
        if (layouts.images.size() >= maxCachedImages)
            layouts.images.clear();
        const QStaticText& laid = laidOut(shown, layouts);
        const QSize size(qCeil(laid.size().width()), qCeil(laid.size().height()));
        QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(layouts.font);
        painter.setPen(colour);
        painter.drawStaticText(QPointF(0, 0), laid);
        painter.end();
        found = layouts.images.insert(key, image);
    }
    return *found;
}

QString RowDelegate::fittedText(const QString& text, const QFont& font, int width) const
{
    return fittedText(text, layoutsFor(font), width);
}

QString RowDelegate::fittedText(const QString& text, Layouts& layouts, int width) const
{
    const QFont& font = layouts.font;
    if (laidOut(text, layouts).size().width() <= width)
        return text;
    auto& fitted = layouts.fitted;
    if (fitted.size() >= maxCachedTexts)
        fitted.clear();
    auto found = fitted.find(text);
    if (found == fitted.end() || found->first != width)
        found = fitted.insert(text,
                              {width, QFontMetrics(font).elidedText(text, Qt::ElideRight, width)});
    return found->second;
}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QVariant part = index.data(PartRole);
    const bool partCell = part.isValid() && index.column() == PartColumn;
    const QFont font = fontOf(option, index);

    painter->save();
    QColor textColour = option.palette.color(QPalette::Text);
    if (partCell) {
        painter->fillRect(option.rect, partColour(Part(part.toInt())));
        textColour = partTextColour();
    } else if (selected) {
        painter->fillRect(option.rect, selectionBandColour());
        textColour = partTextColour();
    }

    Layouts& layouts = layoutsFor(font);
    QString text = index.data(Qt::DisplayRole).toString();
    const int margin = layouts.margin + (selected ? frameWidth(font) : 0);
    QRect cell = option.rect.adjusted(margin, 0, -margin, 0);
    QRect clip = cell;
    // A block's heading runs on over the row's empty cells, each cell drawing its own piece:
    // spanning it in the view would make the view check every row for a span at each new one.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!part.isValid() && view && option.viewItemPosition != QStyleOptionViewItem::OnlyOne) {
        const QModelIndex first = index.siblingAtColumn(0);
        if (index.column() != 0)
            text = first.data(Qt::DisplayRole).toString();
        const int left = index.column() == 0 ? option.rect.left() : view->visualRect(first).left();
        cell.setLeft(left + margin);
        cell.setRight(view->viewport()->width() - 1 - margin);
        clip = option.rect & cell;
        // Cells right of where the heading ends draw nothing of it.
        if (index.column() != 0 && !text.isEmpty() &&
            cell.left() + laidOut(text, layouts).size().width() < option.rect.left())
            text.clear();
    }
    if (!text.isEmpty() && !clip.isEmpty()) {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QImage& image =
            textImage(fittedText(text, layouts, cell.width()), layouts, textColour, dpr);
        const QSize size = image.deviceIndependentSize().toSize();
        const Qt::Alignment align =
            Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
        const int x = align & Qt::AlignRight ? cell.right() + 1 - size.width() : cell.left();
        const int y = cell.top() + (cell.height() - size.height()) / 2;
        painter->setClipRect(clip);
        painter->drawImage(QPoint(x, y), image);
        painter->setClipping(false);
    }
    if (selected)
        paintFrame(painter, option, index);
    else if (option.state & QStyle::State_HasFocus) {
        // The keyboard's row when nothing is selected: a thin frame of the selection's colour.
        painter->setPen(QPen(selectionFrameColour(), 1, Qt::DashLine));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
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
    // As high as the font's line, and as wide as the text by its length, measured from the font
    // alone: neither the style nor a layout of the text is asked, since a view asks at new rows.
    const QFont font = fontOf(option, index);
    const QFontMetrics metrics(font);
    const int margin = textMargin(font) + frameWidth(font);
    const int width = int(index.data(Qt::DisplayRole).toString().size()) * metrics.averageCharWidth();
    // Room for the frame above and below the text.
    return {width + 2 * margin, metrics.height() + 2 * frameWidth(font) + 2};
}

int RowDelegateInspector::cachedTexts() const
{
    int count = 0;
    for (const RowDelegate::Layouts& l : delegate.layouts_)
        count += int(l.texts.size());
    return count;
}

} // namespace ereignisweg
