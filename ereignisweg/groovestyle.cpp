#include "groovestyle.h"

#include <QApplication>
#include <QPalette>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>

namespace ereignisweg {

// The application's style by its name: a proxy of the application's own object would take it
// over and delete it with the bar.
GrooveStyle::GrooveStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())),
      fusion_(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
{
}

void GrooveStyle::install(QWidget* widget)
{
    auto* style = new GrooveStyle;
    style->setParent(widget);
    widget->setStyle(style);
}

void GrooveStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const
{
    // Fusion passes a row's panel to the common style, which fills it only where the row is
    // selected or alternate, and draws no branch for a row without children.
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (fusion_ && element == PE_PanelItemViewRow && item) {
        QPalette::ColorGroup group =
            (widget ? widget->isEnabled() : bool(item->state & State_Enabled)) ? QPalette::Normal
                                                                                : QPalette::Disabled;
        if (group == QPalette::Normal && !(item->state & State_Active))
            group = QPalette::Inactive;
        if ((item->state & State_Selected) &&
            proxy()->styleHint(SH_ItemView_ShowDecorationSelected, option, widget))
            painter->fillRect(item->rect, item->palette.brush(group, QPalette::Highlight));
        else if (item->features & QStyleOptionViewItem::Alternate)
            painter->fillRect(item->rect, item->palette.brush(group, QPalette::AlternateBase));
        return;
    }
    if (fusion_ && element == PE_IndicatorBranch && !(option->state & State_Children))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void GrooveStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove) ||
        styleHint(SH_ScrollBar_Transient, option, widget) || !painter->device()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The groove's look follows the bar's size, orientation, palette and whether it is enabled
    // or its window active; which part is pressed or hovered shows on the parts drawn on it.
    const qreal dpr = painter->device()->devicePixelRatioF();
    // The palette by its colours: an option's palette is often a copy of its own, with another
    // key each time.
    const QPalette& pal = option->palette;
    const Key key{option->rect.size(),
                  dpr,
                  {pal.color(QPalette::Button).rgba(), pal.color(QPalette::Window).rgba(),
                   pal.color(QPalette::WindowText).rgba(), pal.color(QPalette::Base).rgba(),
                   pal.color(QPalette::Highlight).rgba(), pal.color(QPalette::Light).rgba(),
                   pal.color(QPalette::Dark).rgba(), pal.color(QPalette::Shadow).rgba()},
                  int(option->state & (State_Horizontal | State_Enabled | State_Active))};
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
        return !k.groove.isNull() && k.key == key;
    });
    if (found == kept_.end()) {
        found = kept_.begin() + older_;
        older_ = 1 - older_;
        found->key = key;
        found->groove = drawn(*bar, SC_ScrollBarGroove, dpr, widget, {});
        // The arrows drawn on a copy of the groove, as the style draws them after it.
        found->withArrows =
            drawn(*bar, SC_ScrollBarSubLine | SC_ScrollBarAddLine, dpr, widget, found->groove);
    }
    const QImage& groove = found->groove;
    const QImage& withArrows = found->withArrows;
    // An arrow as it is drawn on the groove alone, unless it is pressed or hovered, or the
    // thumb's edge reaches it: the style draws the thumb first and the arrows over it.
    const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget)
                            .adjusted(-1, -1, 1, 1)
                            .translated(-option->rect.topLeft());
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~(SC_ScrollBarGroove | SC_ScrollBarSubLine | SC_ScrollBarAddLine);
    QList<QRect> drawnAgain;
    for (const SubControl arrow : {SC_ScrollBarSubLine, SC_ScrollBarAddLine}) {
        const QRect at =
            subControlRect(CC_ScrollBar, bar, arrow, widget).translated(-option->rect.topLeft());
        if ((bar->subControls & arrow) &&
            ((bar->activeSubControls & arrow) || at.intersects(thumb))) {
            rest.subControls |= arrow;
            drawnAgain << at;
        }
    }
    const QPoint origin = option->rect.topLeft();
    painter->drawImage(origin, withArrows);
    for (const QRect& at : std::as_const(drawnAgain))
        painter->drawImage(QRectF(at.translated(origin)), groove,
                           QRectF(QPointF(at.topLeft()) * dpr, QSizeF(at.size()) * dpr));
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

QImage GrooveStyle::drawn(const QStyleOptionSlider& bar, SubControls parts, qreal dpr,
                          const QWidget* widget, const QImage& on) const
{
    QStyleOptionSlider alone = bar;
    alone.rect = QRect(QPoint(0, 0), bar.rect.size());
    alone.subControls = parts;
    alone.activeSubControls = SC_None;
    alone.state &= ~(State_Sunken | State_MouseOver);
    QImage image = on.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        image = QImage(bar.rect.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
    }
    QPainter p(&image);
    QProxyStyle::drawComplexControl(CC_ScrollBar, &alone, &p, widget);
    p.end();
    // Opaque, it is copied at a paint rather than blended pixel by pixel.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace ereignisweg
