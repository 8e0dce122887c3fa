#include "scrollbar.h"

#include "probe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QStyleOptionFocusRect>
#include <QVariant>

namespace toolkit {

namespace {

// Qt sizes the thumb by the page step but never below this metric; without a page the thumb
// should be as small as the bar can still grab. The style's own thumb differs from its trough by
// little more than a shade (1.4:1); a dark outline inside the thumb's rectangle gives it the
// contrast of 3:1 that a low-vision user needs to find it, focused or not, in the same place.
class SmallThumbStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ScrollBar)
            return;
        const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
        if (thumb.isEmpty())
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(option->palette.color(QPalette::Window).darker(300));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(thumb.adjusted(0, 0, -1, -1));
        painter->restore();
    }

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
    {
        // Setting the bar up is the program's doing.
        const QScopedValueRollback guard(programChange_, programChange_ + 1);
        setRange(0, 255);
        setSingleStep(1);
        setPageStep(1);
        QScrollBar::setValue(255);
    }
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::actionTriggered, this, &ScrollBar::onActionTriggered);
    connect(this, &QScrollBar::valueChanged, this, &ScrollBar::onValueChanged);
}

void ScrollBar::setValueQuietly(int value, std::source_location where)
{
    if (watch::listening())
        watch::touch(watch::Touch::Set, this, value, where);
    const QScopedValueRollback guard(programChange_, programChange_ + 1);
    QScrollBar::setValue(value);
}

void ScrollBar::setValue(int value, std::source_location where)
{
    if (watch::listening())
        watch::touch(watch::Touch::Set, this, value, where);
    QScrollBar::setValue(value);
}

int ScrollBar::value(std::source_location where) const
{
    const int position = QScrollBar::value();
    if (watch::listening())
        watch::touch(watch::Touch::Read, this, position, where);
    return position;
}

bool ScrollBar::event(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        focusFrame_ = QPixmap();
    // The context menu is a child of the bar. "Scroll here" to where the bar already stands
    // triggers no action of the bar, so the menu's own says that the user chose an entry.
    if (event->type() == QEvent::ChildPolished) {
        if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child())) {
            connect(menu, &QMenu::triggered, this, [this] {
                if (userInput_ > 0)
                    actionWithoutChange_ = true;
            });
        }
    }
    if (!isUserInput(event->type()))
        return QScrollBar::event(event);
    bool handled = false;
    {
        const QScopedValueRollback guard(userInput_, userInput_ + 1);
        handled = QScrollBar::event(event);
    }
    // An action against a bound changes no value, yet the user did act.
    if (userInput_ == 0 && actionWithoutChange_) {
        actionWithoutChange_ = false;
        emit userScrolled(QScrollBar::value());
    }
    return handled;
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

void ScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusFrame(painter);
    }
}

// The style draws no focus on a scroll bar, so its own focus frame goes round the bar. It shows
// however the focus came, as an edit's does: a program may start with the focus in a bar.
void ScrollBar::drawFocusFrame(QPainter& painter)
{
    const qreal ratio = devicePixelRatioF();
    if (focusFrame_.isNull() || focusFrame_.deviceIndependentSize() != QSizeF(size()) ||
        focusFrame_.devicePixelRatio() != ratio) {
        focusFrame_ = QPixmap(size() * ratio);
        focusFrame_.setDevicePixelRatio(ratio);
        focusFrame_.fill(Qt::transparent);
        QPainter framePainter(&focusFrame_);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.state |= QStyle::State_KeyboardFocusChange;
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &framePainter, this);
    }
    painter.drawPixmap(0, 0, focusFrame_);
}

// Qt reports an action before the bar takes its new position, and reports it also when the
// position stays. Only the second case is left to event() to report.
void ScrollBar::onActionTriggered()
{
    if (userInput_ > 0 && programChange_ == 0)
        actionWithoutChange_ = true;
}

// "Scroll here" and the accessibility interface move the bar with no action at all, so the rule
// is turned around: every change that setValueQuietly did not make is the user's.
void ScrollBar::onValueChanged(int value)
{
    if (programChange_ > 0)
        return;
    actionWithoutChange_ = false;
    emit userScrolled(value);
}

} // namespace toolkit
