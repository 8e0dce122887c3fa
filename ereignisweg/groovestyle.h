#pragma once

#include <QImage>
#include <QProxyStyle>

class QStyleOptionSlider;

namespace ereignisweg {

// The application's style, but a scroll bar's groove and arrows are drawn once for its size and
// colours and copied at later paints: the list's bar changes with each new row, and Fusion's
// gradients over the whole bar cost as much as the rows painted with it. The thumb, and an arrow
// pressed, hovered or touched by the thumb, are the style's own, in its order. On a list, a
// row's panel under Fusion is drawn as Fusion has it drawn, without the colours Fusion works out
// at every element for the elements that need them.
class GrooveStyle : public QProxyStyle {
public:
    GrooveStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

    // Gives a scroll bar, or a list, this style; the style goes with it.
    static void install(QWidget* widget);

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

    bool fusion_ = false; // the application's style is Fusion
    mutable Key key_;
    mutable QImage groove_;     // the groove alone
    mutable QImage withArrows_; // and its arrows on it, neither pressed nor hovered
};

} // namespace ereignisweg
