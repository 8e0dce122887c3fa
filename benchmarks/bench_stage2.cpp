/*
 * Times one program from making its windows to their first paint, through its own createForms() or
 * through the plain-Qt mixer of stage 2.
 */
#include "Lorvan2.h"
#include "benchsupport.h"

// Lorvan2: its windows to the first paint.
class bench_Stage2 : public QObject {
    Q_OBJECT
private slots:
    void windowsToFirstPaint_data() { bench::addRows(); }
    void windowsToFirstPaint();
};

void bench_Stage2::windowsToFirstPaint()
{
    QFETCH(bool, ours);
    if (ours) {
        QBENCHMARK { bench::runToFirstPaint(createForms); }
    } else {
        QBENCHMARK { bench::runPlainToFirstPaint(2); }
    }
}

QTEST_MAIN(bench_Stage2)
#include "bench_stage2.moc"
