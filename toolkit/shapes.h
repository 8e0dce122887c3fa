#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <source_location>
#include <vector>

namespace toolkit {

// A filled rectangle or circle with a 1-pixel outline. Every pixel of it is either fill or
// outline; with OR mixing each is combined once, channel by channel, with what lies beneath.
// Which device pixels are fill and which outline is worked out once per device size and
// outline thickness, as rectangles; a new colour paints the same rectangles with a new brush,
// straight onto the parent, with no picture of the shape kept.
class ColourShape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };

    ColourShape(Kind kind, QWidget* parent);

    // Packed colour: red in bits 0-7, green 8-15, blue 16-23; higher bits are ignored.
    // A step's setFill is reported to the trace with the statement that made it.
    void setFill(std::int32_t packed,
                 std::source_location where = std::source_location::current());
    QColor fill() const { return fill_; }
    void setOutline(const QColor& colour);
    QColor outline() const { return outline_; }
    void setOrMixing(bool on);
    bool orMixing() const { return orMixing_; }
    Kind kind() const { return kind_; }
    // What screen readers hear of the fill, in the program's words: the shape's description
    // follows every new fill. Without one the shape has no description.
    using Describer = QString (*)(const QColor& fill);
    void setDescriber(Describer describer);
    Describer describer() const { return describer_; }

signals:
    // After every change of the fill.
    void fillChanged(const QColor& fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The shape's pixels at one device resolution, as rectangles in device pixels relative to
    // its top-left device pixel; fill and outline are disjoint and together make the shape.
    struct Geometry {
        QSize size;
        int rim = 0;
        std::vector<QRect> fill;
        std::vector<QRect> outline;
    };

    void repaintArea();
    void buildGeometry(const QSize& deviceSize, int rim);
    const Geometry& deviceGeometry(const QSize& deviceSize, int rim);
    void describeFill();

    Kind kind_;
    QColor fill_{255, 255, 255};
    QColor outline_{0, 0, 0};
    bool orMixing_ = false;
    Describer describer_ = nullptr;
    Geometry geometry_;
    int geometryBuilds_ = 0;

    friend int geometryBuilds(const ColourShape& shape);
};

// A panel with a black background and a raised 1-pixel bevel. It paints its background first;
// its shapes then paint over it in creation order.
class MixPanel : public QWidget {
    Q_OBJECT
public:
    explicit MixPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawBevel(QPainter& painter);
};

} // namespace toolkit
