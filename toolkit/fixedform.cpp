#include "fixedform.h"

#include "fonts.h"

#include <QEvent>
#include <QWindow>

namespace toolkit {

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
        resize(outer_.size().shrunkBy(frame));
}

} // namespace toolkit
