#pragma once

#include <QImage>
#include <QProxyStyle>

#include <array>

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
        std::array<QRgb, 8> colours{}; // those of the palette's current group the style uses
        int state = 0;
        bool operator==(const Key&) const = default;
    };
    // A bar's pictures for one look; a bar shows two, in an active window and in another.
    struct Kept {
        Key key;
        QImage groove;     // the groove alone
        QImage withArrows; // and its arrows on it, neither pressed nor hovered
    };
    // The parts drawn at the bar's size, on a picture drawn before or on nothing.
    QImage drawn(const QStyleOptionSlider& bar, SubControls parts, qreal dpr,
                 const QWidget* widget, const QImage& on) const;

    bool fusion_ = false; // the application's style is Fusion
    mutable std::array<Kept, 2> kept_;
    mutable int older_ = 0; // the slot to fill next
};

} // namespace ereignisweg
