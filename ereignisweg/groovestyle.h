#pragma once

#include <QImage>
#include <QProxyStyle>

class QStyleOptionSlider;

namespace ereignisweg {

// The application's style, but a scroll bar's groove and arrows are drawn once for its size and
// colours and copied at later paints: the list's bar changes with each new row, and Fusion's
// gradients over the whole bar cost as much as the rows painted with it. The thumb, and an arrow
// pressed, hovered or touched by the thumb, are the style's own, in its order.
class GrooveStyle : public QProxyStyle {
public:
    GrooveStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

    // Gives a scroll bar this style; the style goes with the bar.
    static void install(QWidget* scrollBar);

private:
    struct Key {
        QSize size;
        qreal dpr = 0;
        qint64 palette = 0;
        int state = 0;
        bool operator==(const Key&) const = default;
    };
    QImage drawn(const QStyleOptionSlider& bar, SubControls parts, qreal dpr,
                 const QWidget* widget) const;

    mutable Key key_;
    mutable QImage groove_;     // the groove alone
    mutable QImage withArrows_; // and its arrows on it, neither pressed nor hovered
};

} // namespace ereignisweg
