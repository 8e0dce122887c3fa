// One user step on the red bar, as callgrind counts it in the real program: its windows made by
// its createForms() and shown as it shows them, on whatever platform it runs (Xvfb for the
// figures), a few steps to settle, then steps with callgrind's instrumentation switched on
// around each step only. Every thread is counted while it is on, the painting threads too.
//
//   valgrind --tool=callgrind --instr-atstart=no stepcount_stage1 [--plain] [--steps N]
//       [--ereignisweg [--blocks N]]
//
// It prints "steps N"; the summary of callgrind's output divided by N is the cost of one step.
// With --ereignisweg the program opens the Ereignisweg beside its windows, as it does for a user
// who starts it so, and each counted step also adds its rows there and paints them; --blocks N
// records that many actions before the count, up to the Ereignisweg's limit.
// In Lorvan4 the step is the mixer's, after the hand-over, and both windows follow it.
#include LORVAN_PROGRAM_HEADER
#include "benchsupport.h"
#include "memory.h"
#include "ereignisweg.h"

#include <QApplication>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    bool ours = true;
    int steps = 10;
    int blocks = 1;
    // The steps keep no windows and objects for "Fenster" and "Objekte": what those cost.
    bool withoutMoments = false;
    bool withRoad = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plain") == 0)
            ours = false;
        else if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc)
            steps = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--ereignisweg") == 0)
            withRoad = true;
        else if (std::strcmp(argv[i], "--blocks") == 0 && i + 1 < argc)
            blocks = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--without-moments") == 0)
            withoutMoments = true;
    }
    const auto windows = bench::makeWindows(ours, createForms, LORVAN_STAGE);
    QWidget* window = windows->main;
    // As the program starts: its windows shown by its own start, which with --ereignisweg opens
    // the Ereignisweg beside them, the keyboard left in the main window.
    ereignisweg::EreigniswegWindow* road = nullptr;
    if (ours) {
        windows->forms.showForms();
        road = bench::shownEreignisweg();
        if (withRoad != (road != nullptr))
            qFatal("the Ereignisweg is %s", road ? "open without --ereignisweg" : "not open");
        if (road && withoutMoments)
            ereignisweg::Recorder::instance().look(false);
    }
    if (LORVAN_STAGE == 4) {
        bench::showActive(bench::topLevel("AddForm"));
        bench::showActive(window);
        // The plain windows share their colour from the start; their button does nothing.
        QTest::mouseClick(bench::control<QAbstractButton>(window, "uebergebBtn"), Qt::LeftButton);
    } else {
        bench::showActive(window);
    }
    bench::BarStepper stepper(window, bench::control<QScrollBar>(window, "rotBar"),
                              ours ? bench::oursDown : bench::plainDown,
                              ours ? bench::oursUp : bench::plainUp);
    // Settled: the first steps load what every later step finds ready; the steps before the
    // count fill the Ereignisweg to the asked number of actions.
    for (int i = 0; i < std::max(4, blocks - steps); ++i) {
        stepper.step();
        bench::flushEreignisweg(road);
        if (i < 4)
            QTest::qWait(20);
    }
    for (int i = 0; i < steps; ++i) {
        CALLGRIND_START_INSTRUMENTATION;
        stepper.step();
        bench::flushEreignisweg(road);
        CALLGRIND_STOP_INSTRUMENTATION;
        // Whatever the step left for later (the X server's answers) arrives outside the count.
        QTest::qWait(20);
    }
    if (stepper.changes() != stepper.steps()) {
        std::fprintf(stderr, "the bar moved %d times in %d steps\n", stepper.changes(),
                     stepper.steps());
        return 1;
    }
    std::printf("steps %d\n", steps);
    if (road)
        std::printf("actions recorded %d\n",
                    int(ereignisweg::Recorder::instance().blocks().size()));
    std::printf("private memory %ld kB\n", bench::privateMemoryKb());
    return 0;
}
