#pragma once

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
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
