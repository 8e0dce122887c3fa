#pragma once

#include "ereignisweg.h"
#include "firstpaint.h"
#include "formapplication.h"
#include "plainwindows.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <memory>

// What the benchmarks of every stage share: the two rows of each figure, the run of a program's
// windows to their first paint, and a user's step on a bar, painted.
namespace bench {

// Every figure has a row for our windows and one for the plain-Qt windows of the same controls;
// a step also one for our windows with the Ereignisweg open beside them.
inline void addRows(bool withEreignisweg = false)
{
    QTest::addColumn<bool>("ours");
    QTest::addColumn<bool>("ereignisweg");
    QTest::newRow("ours") << true << false;
    QTest::newRow("plain") << false << false;
    if (withEreignisweg)
        QTest::newRow("ereignisweg") << true << true;
}

// The Ereignisweg beside a program's windows, as F12 opens it, or nothing.
inline std::unique_ptr<ereignisweg::EreigniswegWindow> openEreignisweg(bool open, QWidget* main)
{
    if (!open)
        return nullptr;
    auto window = std::make_unique<ereignisweg::EreigniswegWindow>(main);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("Ereignisweg not shown");
    return window;
}

// The Ereignisweg that the program opened itself (started with --ereignisweg), once shown; or
// nothing.
inline ereignisweg::EreigniswegWindow* shownEreignisweg()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* road = qobject_cast<ereignisweg::EreigniswegWindow*>(w)) {
            if (!QTest::qWaitForWindowExposed(road))
                qFatal("Ereignisweg not shown");
            return road;
        }
    }
    return nullptr;
}

// With the Ereignisweg open, a step also adds its rows there at once, instead of with the next
// frame, and paints them: the whole cost of the step.
inline void flushEreignisweg(ereignisweg::EreigniswegWindow* window)
{
    if (!window)
        return;
    window->flush();
    QCoreApplication::processEvents();
}

// A control by its object name, as the window tests find it; a missing one ends the run.
using testsupport::control;

// The program's windows made by its createForms(), shown and run as the program runs them
// until they are all painted, then destroyed.
inline void runToFirstPaint(void (*createForms)(toolkit::FormApplication&))
{
    toolkit::FormApplication forms;
    createForms(forms);
    const FirstPaint firstPaint([] { QCoreApplication::exit(0); });
    forms.run();
}

inline void runPlainToFirstPaint(int stage)
{
    const plain::Program program = plain::createForms(stage);
    for (QWidget* w : program.shownAtStart)
        w->show();
    const FirstPaint firstPaint([] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// A stage's windows, either ours from the program's createForms() or the plain ones.
struct Windows {
    toolkit::FormApplication forms;
    plain::Program program;
    QWidget* main = nullptr;
};

inline std::unique_ptr<Windows>
makeWindows(bool ours, void (*createForms)(toolkit::FormApplication&), int stage)
{
    auto windows = std::make_unique<Windows>();
    if (ours) {
        createForms(windows->forms);
        windows->main = windows->forms.mainForm();
    } else {
        windows->program = plain::createForms(stage);
        windows->main = windows->program.windows.front().get();
    }
    return windows;
}

// A top-level window by its object name.
inline QWidget* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name))
            return w;
    }
    qFatal("no window %s", name);
}

// Shows a window and waits until it has the keyboard; one that never gets there ends the run.
inline void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("window not active");
}

// Counts the paints of one control.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int count() const { return count_; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// One user step on the focused bar of a window: an arrow key pressed and released through the
// window, as the keyboard sends it, then the event loop's pass in which Qt paints what the step
// changed and puts it on the screen. Steps alternate down and up, so every one moves the bar.
class BarStepper {
public:
    BarStepper(QWidget* window, QScrollBar* bar, Qt::Key down, Qt::Key up)
        : window_(window), bar_(bar), down_(down), up_(up)
    {
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [this] { ++changes_; });
        bar->setFocus();
    }

    // Out of line, so that a profiler can count exactly the steps:
    // valgrind --tool=callgrind --collect-atstart=no --toggle-collect='bench::BarStepper::step()'
    Q_NEVER_INLINE void step()
    {
        QTest::keyClick(window_->windowHandle(), steps_ % 2 == 0 ? down_ : up_);
        QCoreApplication::processEvents();
        ++steps_;
    }

    int steps() const { return steps_; }
    int changes() const { return changes_; }
    QScrollBar* bar() const { return bar_; }

private:
    QWidget* window_;
    QScrollBar* bar_;
    Qt::Key down_;
    Qt::Key up_;
    int steps_ = 0;
    int changes_ = 0;
};

// A plain QScrollBar steps the other way on Left and Right; ours goes down on Left.
constexpr Qt::Key oursDown = Qt::Key_Left;
constexpr Qt::Key oursUp = Qt::Key_Right;
constexpr Qt::Key plainDown = Qt::Key_Right;
constexpr Qt::Key plainUp = Qt::Key_Left;

} // namespace bench
