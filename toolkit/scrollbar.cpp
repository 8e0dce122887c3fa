#include "scrollbar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScopedValueRollback>

namespace toolkit {

namespace {

// Qt sizes the thumb by the page step but never below this metric; without a page the thumb
// should be as small as the bar can still grab.
class SmallThumbStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_ScrollBarSliderMin)
            return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* smallThumbStyle()
{
    static QStyle* style = [] {
        auto* s = new SmallThumbStyle;
        s->setParent(qApp); // lives as long as the application, like the default style
        return s;
    }();
    return style;
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Timer: // auto-repeat of a held arrow or trough
        return true;
    default:
        return false;
    }
}

} // namespace

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setStyle(smallThumbStyle());
    setRange(0, 255);
    setSingleStep(1);
    setPageStep(1);
    setValue(255);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::valueChanged, this, &ScrollBar::onValueChanged);
}

bool ScrollBar::event(QEvent* event)
{
    if (!isUserInput(event->type()))
        return QScrollBar::event(event);
    const QScopedValueRollback guard(userInput_, userInput_ + 1);
    return QScrollBar::event(event);
}

void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    // Qt's horizontal bar steps the wrong way on Left and Right; here Left and Up go down.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}

void ScrollBar::onValueChanged(int value)
{
    const bool byUser = userInput_ > 0;
    // Whatever the handlers set on this bar is the program's doing, not the user's.
    const QScopedValueRollback guard(userInput_, 0);
    emit positionChanged(value);
    if (byUser)
        emit userScrolled(value);
}

} // namespace toolkit
