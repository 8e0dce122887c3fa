#pragma once

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

// Drives a horizontal scroll bar with the mouse as a user would: clicks on its parts, thumb drags
// and wheel turns.
namespace bardriver {

inline QStyleOptionSlider styleOption(const QScrollBar* bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    return opt;
}

inline QRect partRect(const QScrollBar* bar, QStyle::SubControl part)
{
    const QStyleOptionSlider opt = styleOption(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

inline void clickPart(QScrollBar* bar, QStyle::SubControl part)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, partRect(bar, part).center());
}

// Presses the thumb, moves it through the given points and lets go.
inline void dragThumb(QScrollBar* bar, std::initializer_list<QPoint> path)
{
    const QPoint start = partRect(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    QPoint last = start;
    for (const QPoint& p : path) {
        QTest::mouseMove(bar, p);
        last = p;
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, last);
}

// One notch of the mouse wheel; positive turns it away from the user.
inline void turnWheel(QScrollBar* bar, int notches)
{
    const QPoint pos = bar->rect().center();
    QWheelEvent event(pos, bar->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &event);
}

// The entries of a horizontal bar's context menu, top to bottom.
inline const QStringList contextMenuEntries{"Scroll here", "Left edge",  "Right edge",
                                            "Page left",   "Page right", "Scroll left",
                                            "Scroll right"};

// Moves the pointer onto a point of a widget and clicks there, through the widget's window as the
// window system delivers a click, so that Qt itself makes what follows from it (a right click's
// context menu, a menu's choice).
inline void pointAndClick(QWidget* widget, const QPoint& at, Qt::MouseButton button)
{
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    QTest::mouseMove(window->windowHandle(), inWindow);
    QTest::mouseClick(window->windowHandle(), button, {}, inWindow);
}

// Right-clicks the bar at the given point and chooses the entry as a user does: the pointer moves
// onto it, then clicks; an empty entry closes the menu with Escape. (On Qt 6.8 a menu opened by a
// context-menu event sent to the bar takes no click on an entry, so a test that opens it that way
// finds a fault that is not there.) The menu runs an event loop of its own, so a timer acts in it;
// returns whether the menu showed with every entry and was left as asked.
inline bool chooseFromContextMenu(QScrollBar* bar, const QPoint& at, const QString& entry)
{
    bool shown = false;
    bool complete = false;
    bool stuck = false;
    QPointer<QMenu> seen;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (menu == seen) {
            // Still open after the click: leave it so that the test goes on and fails.
            stuck = true;
            menu->close();
            return;
        }
        seen = menu;
        shown = true;
        QStringList texts;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            texts << action->text();
            if (action->text() == entry)
                chosen = action;
        }
        complete = texts == contextMenuEntries;
        if (chosen)
            pointAndClick(menu, menu->actionGeometry(chosen).center(), Qt::LeftButton);
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    });
    poll.start();
    pointAndClick(bar, at, Qt::RightButton);
    return shown && complete && !stuck;
}

// What a screen reader does to set a bar's value.
inline void setThroughAccessibility(QScrollBar* bar, int value)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
    if (!accessible || !accessible->valueInterface())
        qFatal("the scroll bar offers no accessible value");
    accessible->valueInterface()->setCurrentValue(value);
}

// How a user steps a bar down by one: its left arrow, the trough left of the thumb, or Left.
enum class BarAction { Arrow, Trough, Key };

inline void stepDown(QScrollBar* bar, BarAction action)
{
    if (action == BarAction::Key) {
        QTest::keyClick(bar, Qt::Key_Left);
        return;
    }
    clickPart(bar, action == BarAction::Arrow ? QStyle::SC_ScrollBarSubLine
                                              : QStyle::SC_ScrollBarSubPage);
}

} // namespace bardriver
