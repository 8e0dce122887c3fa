#include "Lorvan3.h"
#include "checker.h"

using namespace check;

namespace {

using Lorvan3 = Program<createForms>;

QColor colourOf(const QStringList& c) { return QColor(c[0].toInt(), c[1].toInt(), c[2].toInt()); }

void anzeigenTwice()
{
    const Lorvan3 p;
    QWidget* mixer = window("farbForm");
    const QStringList typed = Expected::numbers("typed");
    const qsizetype before = p.trace().size();
    apply(mixer, typed);
    const QStringList click = p.trace().mid(before);
    const QString times = Expected::text("times");
    for (const QString& step : {Expected::text("step1"), Expected::text("step2")}) {
        expect(howOften(click.count(step)) == times,
               QStringLiteral("one click on \"übernehmen\" with %1 runs %2 %3; the exercise "
                              "expects %4")
                   .arg(describe(typed), step, howOften(click.count(step)), times));
    }
    const QColor shown = shownColour(control(mixer, "FarbBox"));
    expect(shown == colourOf(typed), QStringLiteral("after %1 the mixer shows %2; the exercise "
                                                    "expects %1")
                                         .arg(describe(typed), describe(shown)));
}

// The adder's bars, once moved by the program, fire their handler, which sends the bars not yet
// moved along: whatever was typed, red stays and green and blue come back at 255.
void adderMovesBars()
{
    const Lorvan3 p;
    QWidget* mixer = window("farbForm");
    QWidget* adder = window("AddForm");
    click(mixer, "addBtn");
    const std::vector<std::pair<QStringList, QStringList>> rows{
        {Expected::numbers("typed"), Expected::numbers("ends")},
        {{"10", "20", "30"}, {"10", "255", "255"}},
    };
    for (const auto& [typed, ends] : rows) {
        // The bars stand at 255 again before each colour, as at start.
        for (const char* bar : {"ScrollBar2", "ScrollBar3"})
            control<QScrollBar>(adder, bar)->setValue(255);
        const qsizetype before = p.trace().size();
        apply(mixer, typed);
        const QColor shown = shownColour(control(mixer, "FarbBox"));
        expect(shown == colourOf(ends),
               QStringLiteral("after %1 the mixer shows %2; the exercise expects %3")
                   .arg(describe(typed), describe(shown), describe(ends)));
        expect(numberTexts(adder) == ends,
               QStringLiteral("after %1 the adder shows %2; the exercise expects %3")
                   .arg(describe(typed), describe(numberTexts(adder)), describe(ends)));
        const QStringList click = p.trace().mid(before);
        const QString untyped = QStringLiteral("modell.setRGB(%1)").arg(describe(ends));
        const qsizetype anzeigen = click.indexOf(QStringLiteral("AddForm.Anzeigen"));
        const qsizetype change = click.indexOf(QStringLiteral("AddForm.ScrollBar1Change"));
        expect(anzeigen >= 0 && change > anzeigen && click.indexOf(untyped) > change,
               QStringLiteral("after %1 the trace shows no AddForm.ScrollBar1Change from inside "
                              "AddForm.Anzeigen followed by %2")
                   .arg(describe(typed), untyped));
    }
}

// Whoever changes the model, the notification brings the third window along.
void thirdWindow()
{
    const Lorvan3 p;
    QWidget* mixer = window("farbForm");
    QWidget* adder = window("AddForm");
    QWidget* third = window("HTMLForm");
    expect(third->isVisible(),
           QStringLiteral("the window HTMLForm is not shown at start; the exercise expects it to "
                          "be"));
    auto* label = control<QLabel>(third, "HTMLLbl");
    const QString start = Expected::text("start");
    expect(label->text() == start, QStringLiteral("at start HTMLLbl shows %1; the exercise "
                                                  "expects %2")
                                       .arg(quoted(label->text()), quoted(start)));
    const QStringList typed = Expected::numbers("typed");
    apply(mixer, typed);
    const QString applied = Expected::text("applied");
    expect(label->text() == applied,
           QStringLiteral("after %1 in the mixer HTMLLbl shows %2; the exercise expects %3")
               .arg(describe(typed), quoted(label->text()), quoted(applied)));
    click(mixer, "addBtn");
    stepLeft(control<QScrollBar>(adder, "ScrollBar1"));
    const QString stepped = Expected::text("stepped");
    expect(label->text() == stepped,
           QStringLiteral("after a step left of the adder's red bar HTMLLbl shows %1; the "
                          "exercise expects %2")
               .arg(quoted(label->text()), quoted(stepped)));
    apply(mixer, {"18", "52", "86"});
    expect(label->text() == QStringLiteral("#123456"),
           QStringLiteral("after 18, 52, 86 in the mixer HTMLLbl shows %1; the exercise expects "
                          "\"#123456\"")
               .arg(quoted(label->text())));
}

} // namespace

int main(int argc, char* argv[])
{
    return run(argc, argv, {{"3.1", anzeigenTwice}, {"3.2", adderMovesBars}, {"3.3", thirdWindow}});
}
