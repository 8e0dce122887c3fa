#include "fixedform.h"

#include "fonts.h"

#include <QEvent>
#include <QWindow>

#include <cmath>

namespace toolkit {

namespace {

// Edges rather than sizes, so that controls that touch at scale 1 still touch.
QRect scaled(const QRect& r, qreal scale)
{
    const auto at = [scale](int v) { return int(std::lround(v * scale)); };
    return QRect(QPoint(at(r.left()), at(r.top())),
                 QPoint(at(r.right() + 1) - 1, at(r.bottom() + 1) - 1));
}

QFont scaled(QFont font, qreal scale)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

} // namespace

FixedForm::FixedForm(const QString& name, const QString& title, const QRect& outer) : outer_(outer)
{
    setObjectName(name);
    setWindowTitle(title);
    setFont(sansFont(10));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
    // move() places the frame; the client gets the outer size until the frame is known.
    move(outer.topLeft());
    resize(outer.size());
}

qreal FixedForm::scaleOf(const QWidget* widget)
{
    const auto* form = widget ? qobject_cast<const FixedForm*>(widget->window()) : nullptr;
    return form ? form->scale() : 1.0;
}

// The controls that the constructor made; what comes later (a screen reader's notification, a
// companion's outline) sizes itself.
void FixedForm::recordDesign()
{
    designedFont_ = font();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->isWindow())
            continue;
        Design d{w, w->geometry(), std::nullopt};
        if (w->testAttribute(Qt::WA_SetFont))
            d.font = w->font();
        design_.push_back(d);
    }
}

void FixedForm::setScale(qreal scale)
{
    if (scale <= 0 || qFuzzyCompare(scale, scale_))
        return;
    if (design_.empty())
        recordDesign();
    scale_ = scale;
    // Rectangles first: a label sized to its text sizes itself again when its font changes.
    for (const Design& d : design_) {
        if (d.widget)
            d.widget->setGeometry(scaled(d.geometry, scale));
    }
    setFont(scaled(designedFont_, scale));
    for (const Design& d : design_) {
        if (d.widget && d.font)
            d.widget->setFont(scaled(*d.font, scale));
    }
    const QMargins frame =
        frameFitted_ && windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(scaled(QRect(QPoint(0, 0), outer_.size()), scale).size().shrunkBy(frame));
    update();
}

void FixedForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!frameFitted_ && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool FixedForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
        fitFrame();
    return QWidget::eventFilter(watched, event);
}

// The window manager's frame is only known once the window is on screen; shrink the client so
// that frame and client together take the designed outer size.
void FixedForm::fitFrame()
{
    frameFitted_ = true;
    windowHandle()->removeEventFilter(this);
    const QMargins frame = windowHandle()->frameMargins();
    if (!frame.isNull())
        resize(scaled(QRect(QPoint(0, 0), outer_.size()), scale_).size().shrunkBy(frame));
}

} // namespace toolkit
