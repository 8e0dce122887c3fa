/*
 * Measures one program's start-up and the cost of one arrow-key step, each for our window and its
 * plain-Qt counterpart. After the timed steps the counts are compared, so a step that moved no bar
 * or painted Panel1 more than once fails the benchmark.
 */
#include "Lorvan1.h"
#include "benchsupport.h"

// Lorvan1: its window to the first paint, and one step of the red bar.
class bench_Stage1 : public QObject {
    Q_OBJECT
private slots:
    void windowsToFirstPaint_data() { bench::addRows(); }
    void windowsToFirstPaint();
    void barStep_data() { bench::addRows(true); }
    void barStep();
};

void bench_Stage1::windowsToFirstPaint()
{
    QFETCH(bool, ours);
    if (ours) {
        QBENCHMARK { bench::runToFirstPaint(createForms); }
    } else {
        QBENCHMARK { bench::runPlainToFirstPaint(1); }
    }
}

void bench_Stage1::barStep()
{
    QFETCH(bool, ours);
    QFETCH(bool, ereignisweg);
    const auto windows = bench::makeWindows(ours, createForms, 1);
    QWidget* window = windows->main;
    // Opened before the main window is activated, so that the main window has the keyboard when
    // the steps begin.
    const auto road = bench::openEreignisweg(ereignisweg, window);
    bench::showActive(window);
    bench::BarStepper stepper(window, bench::control<QScrollBar>(window, "rotBar"),
                              ours ? bench::oursDown : bench::plainDown,
                              ours ? bench::oursUp : bench::plainUp);
    const bench::PaintCounter paints(bench::control(window, "Panel1"));
    auto* number = bench::control<QLabel>(window, "rotLbl");

    QBENCHMARK
    {
        stepper.step();
        bench::flushEreignisweg(road.get());
    }
    // Totals over all iterations of the loop: after 8 steps, 8 value changes and 8 paints.
    QCOMPARE(stepper.changes(), stepper.steps());
    QCOMPARE(paints.count(), stepper.steps());
    QCOMPARE(number->text(), QString::number(stepper.bar()->value()));
}

QTEST_MAIN(bench_Stage1)
#include "bench_stage1.moc"
