#include "groovestyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace ereignisweg {

// The application's style by its name: a proxy of the application's own object would take it
// over and delete it with the bar.
GrooveStyle::GrooveStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void GrooveStyle::install(QWidget* scrollBar)
{
    auto* style = new GrooveStyle;
    style->setParent(scrollBar);
    scrollBar->setStyle(style);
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
    const Key key{option->rect.size(), dpr, option->palette.cacheKey(),
                  int(option->state & (State_Horizontal | State_Enabled | State_Active))};
    if (groove_.isNull() || !(key == key_)) {
        QStyleOptionSlider alone = *bar;
        alone.rect = QRect(QPoint(0, 0), option->rect.size());
        alone.subControls = SC_ScrollBarGroove;
        alone.activeSubControls = SC_None;
        alone.state &= ~(State_Sunken | State_MouseOver);
        QImage image(option->rect.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter p(&image);
        QProxyStyle::drawComplexControl(control, &alone, &p, widget);
        p.end();
        groove_ = image;
        key_ = key;
    }
    painter->drawImage(option->rect.topLeft(), groove_);
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

} // namespace ereignisweg
