#include "Lorvan4.h"
#include "programs.h"
#include "scrollbar.h"
#include "scrollbardriver.h"
#include "tracecapture.h"

#include <QTest>

namespace {

enum class Step { HandOver, Typing, MixerBar, AdderBar };

struct Lorvan4 : testsupport::Program<createForms> {
    void click(const char* name) const
    {
        QTest::mouseClick(testsupport::control(mixer, name), Qt::LeftButton);
    }
    toolkit::ScrollBar* bar(QWidget* window, const char* name) const
    {
        return testsupport::control<toolkit::ScrollBar>(window, name);
    }
    void perform(Step step) const
    {
        switch (step) {
        case Step::HandOver:
            return click("uebergebBtn");
        case Step::Typing:
            return testsupport::Mixer{mixer, "KompFarbBox"}.apply("0", "128", "255");
        case Step::MixerBar:
            return bardriver::stepDown(bar(mixer, "gruenBar"), bardriver::BarAction::Trough);
        case Step::AdderBar:
            return bardriver::stepDown(bar(AddForm, "rotBar"), bardriver::BarAction::Key);
        }
    }

    QWidget* mixer = main();
};

} // namespace

Q_DECLARE_METATYPE(Step)

class tst_Trace : public QObject {
    Q_OBJECT
private slots:
    void traceOn_data() { addSteps(); }
    void traceOn();
    void offByDefault_data() { addSteps(); }
    void offByDefault();

private:
    static void addSteps();
};

// One user step of Lorvan4 each, with the trace it writes: the handler, the model's setRGB and
// slots, and each window's Anzeigen, in the order they run.
void tst_Trace::addSteps()
{
    // clang-format off
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<QStringList>("trace");

    QTest::newRow("adder's red bar, shared model")
        << Step::AdderBar << true
        << QStringList{"AddForm.BarScroll",   "modell.setRGB(254, 255, 255)",
                       "modell.OnAenderung1", "farbForm.Anzeigen",
                       "modell.OnAenderung2", "AddForm.Anzeigen"};
    QTest::newRow("typing, shared model")
        << Step::Typing << true
        << QStringList{"farbForm.okBtnClick", "modell.setRGB(0, 128, 255)",
                       "modell.OnAenderung1", "farbForm.Anzeigen",
                       "modell.OnAenderung2", "AddForm.Anzeigen"};
    QTest::newRow("mixer's green bar, own models")
        << Step::MixerBar << false
        << QStringList{"farbForm.BarScroll", "modell.setRGB(255, 254, 255)",
                       "modell.OnAenderung1", "farbForm.Anzeigen"};
    QTest::newRow("hand-over")
        << Step::HandOver << false
        << QStringList{"farbForm.uebergebBtnClick", "AddForm.setModell", "AddForm.Anzeigen"};
    // clang-format on
}

void tst_Trace::traceOn()
{
    QFETCH(Step, step);
    QFETCH(bool, handedOver);
    QFETCH(QStringList, trace);

    const Lorvan4 p;
    if (handedOver)
        p.perform(Step::HandOver);
    const testsupport::TraceCapture capture(true);
    p.perform(step);
    QCOMPARE(testsupport::TraceCapture::lines(), trace);
}

// Without a rule that turns it on, the trace writes nothing.
void tst_Trace::offByDefault()
{
    QFETCH(Step, step);
    QFETCH(bool, handedOver);

    const Lorvan4 p;
    if (handedOver)
        p.perform(Step::HandOver);
    const testsupport::TraceCapture capture(false);
    p.perform(step);
    QCOMPARE(testsupport::TraceCapture::lines(), QStringList{});
}

QTEST_MAIN(tst_Trace)
#include "tst_trace.moc"
