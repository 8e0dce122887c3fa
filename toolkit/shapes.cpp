#include "shapes.h"

#include "accessible.h"
#include "colours.h"

#include <QPainter>

#include <algorithm>

namespace toolkit {

namespace {

enum Pixel { Outside, Fill, Outline };

// Which pixels of a w x h box belong to the inscribed circle, judged at the pixel centres;
// the outline is the circle's pixels that have a neighbour outside it.
Pixel circlePixel(int x, int y, int w, int h)
{
    const int d = std::min(w, h);
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double r2 = (d / 2.0) * (d / 2.0);
    auto inside = [&](int px, int py) {
        const double dx = px + 0.5 - cx;
        const double dy = py + 0.5 - cy;
        return dx * dx + dy * dy <= r2;
    };
    if (!inside(x, y))
        return Outside;
    if (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1))
        return Outline;
    return Fill;
}

Pixel rectanglePixel(int x, int y, int w, int h)
{
    return (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? Outline : Fill;
}

} // namespace

ColourShape::ColourShape(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    describeFill();
}

void ColourShape::setFill(std::int32_t packed)
{
    if (packed == fill_)
        return;
    fill_ = packed;
    pixels_ = QImage();
    describeFill();
    repaintArea();
}

// Screen readers hear the fill in numbers; Qt announces each new description.
void ColourShape::describeFill() { updateAccessibleDescription(this, describeColour(fill_)); }

void ColourShape::setOutline(const QColor& colour)
{
    outline_ = colour;
    pixels_ = QImage();
    repaintArea();
}

void ColourShape::setOrMixing(bool on)
{
    orMixing_ = on;
    repaintArea();
}

void ColourShape::resizeEvent(QResizeEvent* event)
{
    pixels_ = QImage();
    QWidget::resizeEvent(event);
}

// An OR-mixed shape depends on what lies beneath it, so its area is painted again from the
// parent's background up, never over its own last picture.
void ColourShape::repaintArea()
{
    if (orMixing_ && parentWidget())
        parentWidget()->update(geometry());
    else
        update();
}

const QImage& ColourShape::pixels()
{
    if (!pixels_.isNull())
        return pixels_;
    const int w = width();
    const int h = height();
    pixels_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    pixels_.fill(Qt::transparent);
    const QRgb fill = fromPacked(fill_).rgb();
    const QRgb outline = outline_.rgb();
    const int d = std::min(w, h);
    const int ox = kind_ == Kind::Circle ? (w - d) / 2 : 0;
    const int oy = kind_ == Kind::Circle ? (h - d) / 2 : 0;
    const int sw = kind_ == Kind::Circle ? d : w;
    const int sh = kind_ == Kind::Circle ? d : h;
    for (int y = 0; y < sh; ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels_.scanLine(y + oy));
        for (int x = 0; x < sw; ++x) {
            const Pixel p =
                kind_ == Kind::Circle ? circlePixel(x, y, sw, sh) : rectanglePixel(x, y, sw, sh);
            if (p != Outside)
                line[x + ox] = p == Fill ? fill : outline;
        }
    }
    return pixels_;
}

void ColourShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (orMixing_)
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(0, 0, pixels());
}

MixPanel::MixPanel(QWidget* parent) : QWidget(parent) {}

void MixPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), clBlack);
    const QRect r = rect();
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

} // namespace toolkit
