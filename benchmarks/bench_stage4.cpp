#include "Lorvan4.h"
#include "benchsupport.h"

// Lorvan4: its windows to the first paint, and one step of the mixer's red bar after the
// hand-over, when both windows follow it.
class bench_Stage4 : public QObject {
    Q_OBJECT
private slots:
    void windowsToFirstPaint_data() { bench::addRows(); }
    void windowsToFirstPaint();
    void stepAfterHandOver_data() { bench::addRows(true); }
    void stepAfterHandOver();
};

void bench_Stage4::windowsToFirstPaint()
{
    QFETCH(bool, ours);
    if (ours) {
        QBENCHMARK { bench::runToFirstPaint(createForms); }
    } else {
        QBENCHMARK { bench::runPlainToFirstPaint(4); }
    }
}

void bench_Stage4::stepAfterHandOver()
{
    QFETCH(bool, ours);
    QFETCH(bool, ereignisweg);
    const auto windows = bench::makeWindows(ours, createForms, 4);
    QWidget* mixer = windows->main;
    QWidget* adder = bench::topLevel("AddForm");
    const auto road = bench::openEreignisweg(ereignisweg, mixer);
    bench::showActive(adder);
    bench::showActive(mixer);
    // The plain windows share their colour from the start; their button does nothing.
    QTest::mouseClick(bench::control<QAbstractButton>(mixer, "uebergebBtn"), Qt::LeftButton);
    bench::BarStepper stepper(mixer, bench::control<QScrollBar>(mixer, "rotBar"),
                              ours ? bench::oursDown : bench::plainDown,
                              ours ? bench::oursUp : bench::plainUp);
    const bench::PaintCounter mixerPaints(bench::control(mixer, "FarbBox"));
    const bench::PaintCounter adderPaints(bench::control(adder, "Panel1"));
    auto* adderBar = bench::control<QScrollBar>(adder, "rotBar");

    QBENCHMARK
    {
        stepper.step();
        bench::flushEreignisweg(road.get());
    }
    QCOMPARE(stepper.changes(), stepper.steps());
    QCOMPARE(mixerPaints.count(), stepper.steps());
    QCOMPARE(adderPaints.count(), stepper.steps());
    QCOMPARE(adderBar->value(), stepper.bar()->value());
}

QTEST_MAIN(bench_Stage4)
#include "bench_stage4.moc"
