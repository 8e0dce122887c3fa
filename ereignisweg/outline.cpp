#include "outline.h"

#include <QEvent>
#include <QPainter>


namespace ereignisweg {

Outline::Outline(QWidget* window, const QList<QWidget*>& controls, const QColor& colour)
    : QWidget(window), colour_(colour)
{
    setObjectName(QStringLiteral("ereigniswegOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* control : controls)
        controls_ << control;
    setGeometry(window->rect());
    window->installEventFilter(this);
    raise();
    show();
}

bool Outline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

// A frame 3 pixels wide around each control, with a white line between, so that it shows on
// any colour, the control's own included; the control itself stays as it is.
void Outline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen frame(colour_, 3);
    frame.setJoinStyle(Qt::MiterJoin);
    QPen line(Qt::white, 1);
    line.setJoinStyle(Qt::MiterJoin);
    painter.setBrush(Qt::NoBrush);
    for (const QPointer<QWidget>& control : controls_) {
        if (!control || !control->isVisible())
            continue;
        const QRectF rect(control->mapTo(parentWidget(), QPoint(0, 0)), control->size());
        painter.setPen(line);
        painter.drawRect(rect.adjusted(-0.5, -0.5, 0.5, 0.5));
        painter.setPen(frame);
        painter.drawRect(rect.adjusted(-2.5, -2.5, 2.5, 2.5));
    }
}

} // namespace ereignisweg
