#pragma once

#include <QImage>
#include <QProxyStyle>

namespace ereignisweg {

// The application's style, but a scroll bar's groove is drawn once for its size and colours and
// copied at later paints: the list's bar changes with each new row, and Fusion's groove, a
// gradient over the whole bar, cost as much as the rows painted with it. What is drawn on the
// groove (thumb, arrows, their pressed and hovered looks) is the style's own, in its order.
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
    mutable Key key_;
    mutable QImage groove_;
};

} // namespace ereignisweg
