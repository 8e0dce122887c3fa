/*
 * Makes, paints and destroys the windows in each iteration, so creation counts too; the plain set
 * shows only its mixer, its adder stays hidden.
 */
#include "Lorvan3.h"
#include "benchsupport.h"

// Lorvan3: its windows to the first paint.
class bench_Stage3 : public QObject {
    Q_OBJECT
private slots:
    void windowsToFirstPaint_data() { bench::addRows(); }
    void windowsToFirstPaint();
};

void bench_Stage3::windowsToFirstPaint()
{
    QFETCH(bool, ours);
    if (ours) {
        QBENCHMARK { bench::runToFirstPaint(createForms); }
    } else {
        QBENCHMARK { bench::runPlainToFirstPaint(3); }
    }
}

QTEST_MAIN(bench_Stage3)
#include "bench_stage3.moc"
