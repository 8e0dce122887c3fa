#include "Lorvan0.h"
#include "benchsupport.h"

#include <QLineEdit>

// Lorvan0: its window to the first paint, and one "übernehmen" with changed entries.
class bench_Stage0 : public QObject {
    Q_OBJECT
private slots:
    void windowsToFirstPaint_data() { bench::addRows(); }
    void windowsToFirstPaint();
    void apply_data() { bench::addRows(); }
    void apply();
};

void bench_Stage0::windowsToFirstPaint()
{
    QFETCH(bool, ours);
    if (ours) {
        QBENCHMARK { bench::runToFirstPaint(createForms); }
    } else {
        QBENCHMARK { bench::runPlainToFirstPaint(0); }
    }
}

// One apply: the entries replaced by the program (alternately two colours, so that every apply
// changes the colour), a click on "übernehmen", and the pass that paints the result.
void bench_Stage0::apply()
{
    QFETCH(bool, ours);
    const auto windows = bench::makeWindows(ours, createForms, 0);
    QWidget* window = windows->main;
    bench::showActive(window);
    QLineEdit* edits[] = {bench::control<QLineEdit>(window, "rotEd"),
                          bench::control<QLineEdit>(window, "gruenEd"),
                          bench::control<QLineEdit>(window, "blauEd")};
    auto* ok = bench::control<QAbstractButton>(window, "okBtn");
    auto* html = bench::control<QLabel>(window, "HTMLLB");
    const bench::PaintCounter paints(bench::control(window, "FarbBox"));
    const QString entries[2][3] = {{"10", "20", "30"}, {"200", "100", "50"}};

    int applies = 0;
    QBENCHMARK
    {
        for (int i = 0; i < 3; ++i)
            edits[i]->setText(entries[applies % 2][i]);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCoreApplication::processEvents();
        ++applies;
    }
    QCOMPARE(paints.count(), applies);
    QCOMPARE(html->text(), applies % 2 ? QStringLiteral("#0A141E") : QStringLiteral("#C86432"));
}

QTEST_MAIN(bench_Stage0)
#include "bench_stage0.moc"
