/*
 * Checks exercises 2.1 to 2.3: main hands run() a map from exercise name to function, and run
 * calls the one named on the command line. The two checks that drive windows build a Program
 * first, type colours into the mixer with apply and compare what it shows with known values. For
 * 2.2 the recorder also sends its steps to countQueries, which adds to farbeQueries, so the
 * counter has to be reset before an action and read after it.
 */
#include "checker.h"
#include "recorder.h"

using namespace check;

class TFarbe;

namespace {

using Lorvan2 = Program;

// The window's questions to the model, as the road records them.
int farbeQueries = 0;
void countQueries(const ereignisweg::Step& step)
{
    // Kind and name must both match: a step of another kind that happens to be called getFarbe
    // does not count as a question to the model.
    if (step.kind == ereignisweg::StepKind::ModelCall && qstrcmp(step.name, "getFarbe") == 0)
        ++farbeQueries;
}

// Only the build can show this one; scripts/check.sh judges its compiler's words.
void getKomplementBack()
{
    throw NotYet{QStringLiteral("stage 2 builds; the exercise expects the build to fail with %1")
                     .arg(quoted(Expected::text("error")))};
}

void verifyBoxes(QWidget* mixer, const QString& when, const QColor& colour)
{
    // The complement is taken per component: 18, 52, 86 has to appear beside 237, 203, 169.
    const QColor complement(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
    const QColor shown = shownColour(control(mixer, "FarbBox"));
    const QColor shownComplement = shownColour(control(mixer, "KFarbBox"));
    expect(shown == colour && shownComplement == complement,
           QStringLiteral("%1 the boxes show %2 and %3; the exercise expects the same pictures as "
                          "before: %4 and %5")
               .arg(when, describe(shown), describe(shownComplement), describe(colour),
                    describe(complement)));
}

void askOnce()
{
    const Lorvan2 p;
    auto& recorder = ereignisweg::Recorder::instance();
    recorder.install();
    const QMetaObject::Connection counting =
        QObject::connect(&recorder, &ereignisweg::Recorder::stepAdded, countQueries);
    QWidget* mixer = window("FarbForm");
    verifyBoxes(mixer, QStringLiteral("at start"), QColor(255, 255, 255));
    const QStringList typed = Expected::numbers("typed");
    for (const QStringList& colour :
         {typed, QStringList{"18", "52", "86"}, QStringList{"0", "0", "0"}}) {
        // Start-up and the round before have asked for the colour too, and so may the grabs in
        // verifyBoxes; the reset leaves only what this one apply causes.
        farbeQueries = 0;
        apply(mixer, colour);
        expect(farbeQueries == 1,
               QStringLiteral("after %1 the window asked the model for its colour %2; the "
                              "exercise expects once")
                   .arg(describe(colour), howOften(farbeQueries)));
        verifyBoxes(mixer, QStringLiteral("after %1").arg(describe(colour)),
                    QColor(colour[0].toInt(), colour[1].toInt(), colour[2].toInt()));
    }
    QObject::disconnect(counting);
}

// The model of this stage has no HTML code: the view works it out of the packed colour.
void htmlInView()
{
    const Lorvan2 p;
    QWidget* mixer = window("FarbForm");
    auto* label = control<QLabel>(mixer, "HTMLLB");
    const QString start = Expected::text("start");
    expect(label->isVisible() && label->text() == start,
           QStringLiteral("at start HTMLLB shows %1; the exercise expects %2")
               .arg(label->isVisible() ? quoted(label->text()) : QStringLiteral("nothing"),
                    quoted(start)));
    // A component above 255 keeps its low byte: 300 is 256 + 44, and 44 is 2C in hex, so 300, 0,
    // 10 becomes #2C000A. Small values keep their leading zero, as 10 does in 0A.
    const std::vector<std::pair<QStringList, QString>> rows{
        {Expected::numbers("typed"), Expected::text("shown")},
        {{"18", "52", "86"}, "#123456"},
        {{"300", "0", "10"}, "#2C000A"},
        {{"0", "0", "0"}, "#000000"},
    };
    const QPoint place(16, 400);
    expectLabelShown(label, place, true, QStringLiteral("at start"));
    for (const auto& [typed, text] : rows) {
        apply(mixer, typed);
        expect(label->text() == text,
               QStringLiteral("after %1 HTMLLB shows %2; the exercise expects %3")
                   .arg(describe(typed), quoted(label->text()), quoted(text)));
        // Asked again after each text, because a label that fitted the old text need not fit the
        // new one.
        expectLabelShown(label, place, true, QStringLiteral("after %1").arg(describe(typed)));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    return run(argc, argv, {{"2.1", getKomplementBack}, {"2.2", askOnce}, {"2.3", htmlInView}});
}
