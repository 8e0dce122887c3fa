#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>

namespace toolkit {

// A filled rectangle or circle with a 1-pixel outline. Every pixel of it is either fill or
// outline; with OR mixing each is combined once, channel by channel, with what lies beneath.
class ColourShape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };

    ColourShape(Kind kind, QWidget* parent);

    // Packed colour: red in bits 0-7, green 8-15, blue 16-23; higher bits are ignored.
    void setFill(std::int32_t packed);
    std::int32_t fill() const { return fill_; }
    void setOutline(const QColor& colour);
    void setOrMixing(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void repaintArea();
    const QImage& pixels();
    void describeFill();

    Kind kind_;
    std::int32_t fill_ = 0xFFFFFF;
    QColor outline_{0, 0, 0};
    bool orMixing_ = false;
    QImage pixels_; // the shape's own pixels, transparent outside; rebuilt when stale
};

// A panel with a black background and a raised 1-pixel bevel. It paints its background first;
// its shapes then paint over it in creation order.
class MixPanel : public QWidget {
    Q_OBJECT
public:
    explicit MixPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace toolkit
