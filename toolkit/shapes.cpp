#include "shapes.h"

#include "accessiblenames.h"
#include "colours.h"
#include "fixedform.h"
#include "probe.h"
#include "shapes_p.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// The device pixels [left, right) of one row of a shape; empty when left >= right.
struct Span {
    int left = 0;
    int right = 0;
};

Span intersect(Span a, Span b) { return {std::max(a.left, b.left), std::min(a.right, b.right)}; }

int isqrt(int n)
{
    int r = static_cast<int>(std::sqrt(static_cast<double>(n)));
    while (r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

// Row y of the circle inscribed in a d x d square, judged at the pixel centres: the x with
// (x + 1/2 - d/2)^2 + (y + 1/2 - d/2)^2 <= (d/2)^2, worked out in whole numbers.
Span circleRow(int y, int d)
{
    if (y < 0 || y >= d)
        return {};
    const int dy = 2 * y + 1 - d;
    const int reach = isqrt(d * d - dy * dy); // the largest |2x + 1 - d| inside
    return {(d - reach) / 2, (d - 1 + reach) / 2 + 1};
}

// Collects runs row by row into rectangles: a run with the same columns as one in the row
// above lengthens that rectangle.
class RectCollector {
public:
    void add(int y, Span run)
    {
        if (run.left >= run.right)
            return;
        for (std::size_t i : above_) {
            QRect& r = rects_[i];
            if (r.left() == run.left && r.right() == run.right - 1) {
                r.setBottom(y);
                current_.push_back(i);
                return;
            }
        }
        current_.push_back(rects_.size());
        rects_.emplace_back(QPoint(run.left, y), QPoint(run.right - 1, y));
    }
    void endRow()
    {
        above_.swap(current_);
        current_.clear();
    }
    std::vector<QRect> take() { return std::move(rects_); }

private:
    std::vector<QRect> rects_;
    std::vector<std::size_t> above_;
    std::vector<std::size_t> current_;
};

// Paints the rectangles, given in device pixels, in one colour. QPainter::drawRects() without a
// pen fills them straight, but moves them by the whole part of a translation only; fillRect()
// rounds, for a painter whose translation is not whole.
void fillRects(QPainter& painter, const std::vector<QRect>& rects, const QColor& colour)
{
    const QTransform& t = painter.deviceTransform();
    if (t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx()) &&
        t.dy() == std::trunc(t.dy())) {
        painter.setBrush(colour);
        painter.drawRects(rects.data(), static_cast<int>(rects.size()));
        return;
    }
    for (const QRect& r : rects)
        painter.fillRect(r, colour);
}

} // namespace

int geometryBuilds(const ColourShape& shape) { return shape.geometryBuilds_; }

ColourShape::ColourShape(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ColourShape::setFill(std::int32_t packed, std::source_location where)
{
    const QColor colour = fromPacked(packed);
    if (watch::listening())
        watch::touch(watch::Touch::Set, this, colour, where);
    if (colour == fill_)
        return;
    fill_ = colour;
    describeFill();
    repaintArea();
    emit fillChanged(fill_);
}

void ColourShape::setDescriber(Describer describer)
{
    describer_ = describer;
    describeFill();
}

// Qt announces each new description.
void ColourShape::describeFill()
{
    if (describer_)
        updateAccessibleDescription(this, describer_(fill_));
}

void ColourShape::setOutline(const QColor& colour)
{
    if (colour == outline_)
        return;
    outline_ = colour;
    repaintArea();
}

void ColourShape::setOrMixing(bool on)
{
    if (on == orMixing_)
        return;
    orMixing_ = on;
    repaintArea();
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

// A pixel is outline when it lies in the shape and a pixel rim steps away to the left, right,
// top or bottom does not; the rest of the shape is fill. With rim 1 that is the shape's own
// pixels that have a neighbour outside it.
void ColourShape::buildGeometry(const QSize& deviceSize, int rim)
{
    const int w = deviceSize.width();
    const int h = deviceSize.height();
    const int d = std::min(w, h);
    const int ox = (w - d) / 2;
    const int oy = (h - d) / 2;
    const auto row = [&](int y) -> Span {
        if (kind_ == Kind::Rectangle)
            return y >= 0 && y < h ? Span{0, w} : Span{};
        const Span s = circleRow(y - oy, d);
        return {s.left + ox, s.right + ox};
    };
    RectCollector fill;
    RectCollector outline;
    for (int y = 0; y < h; ++y) {
        const Span shape = row(y);
        const Span inner =
            intersect({shape.left + rim, shape.right - rim}, intersect(row(y - rim), row(y + rim)));
        if (inner.left < inner.right) {
            fill.add(y, inner);
            outline.add(y, {shape.left, inner.left});
            outline.add(y, {inner.right, shape.right});
        } else {
            outline.add(y, shape);
        }
        fill.endRow();
        outline.endRow();
    }
    geometry_ = {deviceSize, rim, fill.take(), outline.take()};
    ++geometryBuilds_;
}

// The geometry is kept while the device size and outline thickness stay; a new colour is only
// a new brush for the same rectangles.
const ColourShape::Geometry& ColourShape::deviceGeometry(const QSize& deviceSize, int rim)
{
    if (geometry_.size != deviceSize || geometry_.rim != rim)
        buildGeometry(deviceSize, rim);
    return geometry_;
}

void ColourShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The painter's scale is the device pixel ratio: devicePixelRatioF() on screen, the
    // target's own ratio when the widget is rendered into an image. Under any other transform
    // the shape is drawn at 1 and transformed.
    const QTransform& transform = painter.deviceTransform();
    const bool scaled = transform.type() <= QTransform::TxScale && transform.m11() > 0 &&
                        transform.m11() == transform.m22();
    const qreal ratio = scaled ? transform.m11() : 1.0;
    QSize deviceSize = size();
    if (scaled) {
        // Draw one to one in whole device pixels; at a fractional ratio the widget may begin
        // inside one.
        painter.scale(1 / ratio, 1 / ratio);
        const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
        const QPoint snapped(qRound(origin.x()), qRound(origin.y()));
        painter.translate(QPointF(snapped) - origin);
        deviceSize = QSize(qRound(origin.x() + width() * ratio) - snapped.x(),
                           qRound(origin.y() + height() * ratio) - snapped.y());
    }
    // The outline is one pixel of the design: as many device pixels as the ratio times the
    // window's presentation scale, rounded, so that it keeps one thickness all round.
    const Geometry& shape =
        deviceGeometry(deviceSize, std::max(1, qRound(ratio * FixedForm::scaleOf(this))));

    // The painter keeps to the exposed part by itself; fill and outline are disjoint, so each
    // pixel is combined once with what lies beneath.
    if (orMixing_)
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.setPen(Qt::NoPen);
    fillRects(painter, shape.fill, fill_);
    fillRects(painter, shape.outline, outline_);
}

MixPanel::MixPanel(QWidget* parent) : QWidget(parent)
{
    // The panel paints every pixel of what is exposed, so nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MixPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only the exposed part: a shape's change repaints its own box, not the whole panel.
    painter.fillRect(event->rect(), clBlack);
    drawBevel(painter);
}

// Light along the top and left, dark along the bottom and right, one pixel of the design wide;
// the dark edges take the corners they share with the light ones, except the top-left.
void MixPanel::drawBevel(QPainter& painter)
{
    const int w = width();
    const int h = height();
    const int t = std::max(1, qRound(FixedForm::scaleOf(this)));
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    painter.fillRect(0, 0, w, t, light);
    painter.fillRect(0, 0, t, h, light);
    painter.fillRect(0, h - t, w, t, dark);
    painter.fillRect(w - t, 0, t, h, dark);
}

} // namespace toolkit
