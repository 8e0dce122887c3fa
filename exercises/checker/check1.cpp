/*
 * Checks the exercises of stage 1 on the window FarbForm2, where three scroll bars set a colour
 * that is shown as numbers, as overlapping circles and, in one exercise, as a hexadecimal label.
 * Each check starts its own Program, moves the bars by steps or by value, and compares what the
 * window then shows with the exercise's values or with a value worked out from the bars.
 */
#include "checker.h"

using namespace check;

namespace {

using Lorvan1 = Program;

// Red, green, blue, in that order, and as text, so that the list can be compared with expected
// texts and put into a message by describe.
QStringList barValues(const QWidget* w)
{
    return {QString::number(control<QScrollBar>(w, "rotBar")->value()),
            QString::number(control<QScrollBar>(w, "gruenBar")->value()),
            QString::number(control<QScrollBar>(w, "blauBar")->value())};
}

// Everything about the start state is checked before the first step, because the step changes the
// numbers. The values expected after it count from that untouched start.
void blackAtStart()
{
    const Lorvan1 p;
    QWidget* adder = window("FarbForm2");
    const QStringList numbers = Expected::numbers("numbers");
    expect(numberTexts(adder) == numbers,
           QStringLiteral("at start the numbers show %1; the exercise expects %2")
               .arg(describe(numberTexts(adder)), describe(numbers)));
    // Where the three circles overlap, the mixed colour shows: black for a black model.
    const QColor middle = shownColour(control(adder, "Panel1"));
    expect(middle == QColor(0, 0, 0),
           QStringLiteral("at start the circles' middle shows %1; the exercise expects 0, 0, 0")
               .arg(describe(middle)));
    const QString bars = Expected::text("bars");
    expect(barValues(adder) == QStringList{bars, bars, bars},
           QStringLiteral("at start the bars stand at %1; the exercise expects them all at %2")
               .arg(describe(barValues(adder)), bars));
    stepLeft(control<QScrollBar>(adder, "rotBar"));
    const QStringList stepped = Expected::numbers("step");
    expect(numberTexts(adder) == stepped,
           QStringLiteral("after one step left on the red bar the numbers show %1; the exercise "
                          "expects %2")
               .arg(describe(numberTexts(adder)), describe(stepped)));
}

// The start is read from the window itself, so the first half asks only whether green and blue
// leave it alone. The circles' middle is compared as well as the numbers, since either could
// change without the other. Red moves last, to show that its bar still works and that the earlier
// steps left no trace in the numbers.
void onlyRedConnected()
{
    const Lorvan1 p;
    QWidget* adder = window("FarbForm2");
    const QStringList start = numberTexts(adder);
    const QColor middle = shownColour(control(adder, "Panel1"));
    stepLeft(control<QScrollBar>(adder, "gruenBar"));
    stepLeft(control<QScrollBar>(adder, "blauBar"));
    expect(numberTexts(adder) == start && shownColour(control(adder, "Panel1")) == middle,
           QStringLiteral("after a step of the green and of the blue bar the numbers show %1; the "
                          "exercise expects them to stay at %2")
               .arg(describe(numberTexts(adder)), describe(start)));
    stepLeft(control<QScrollBar>(adder, "rotBar"));
    const QStringList after = Expected::numbers("after");
    expect(numberTexts(adder) == after,
           QStringLiteral("after that a step of the red bar shows %1; the exercise expects %2")
               .arg(describe(numberTexts(adder)), describe(after)));
}

QString hexOf(int r, int g, int b)
{
    // Red takes the highest byte and zeros fill up to six digits: 0, 10, 200 gives #000AC8. Each
    // part must lie in 0 to 255, or it would spill into its neighbour's digits.
    return QStringLiteral("#%1").arg(r << 16 | g << 8 | b, 6, 16, QLatin1Char('0')).toUpper();
}

// Every bar goes through the one handler and its Anzeigen, so the label follows each of them.
void hexLabel()
{
    const Lorvan1 p;
    QWidget* adder = window("FarbForm2");
    auto* label = control<QLabel>(adder, "HexLbl");
    const QString start = Expected::text("start");
    expect(label->isVisible() && label->text() == start,
           QStringLiteral("at start HexLbl shows %1; the exercise expects %2")
               .arg(label->isVisible() ? quoted(label->text()) : QStringLiteral("nothing"),
                    quoted(start)));
    auto* rot = control<QScrollBar>(adder, "rotBar");
    auto* gruen = control<QScrollBar>(adder, "gruenBar");
    auto* blau = control<QScrollBar>(adder, "blauBar");
    const QStringList moved = Expected::numbers("moved");
    struct Move {
        QScrollBar* bar;
        int value;
    };
    // Each bar moves at least once, and red and blue move again after the others, so a label that
    // follows one bar or keeps old parts of the colour shows a wrong text.
    const std::vector<Move> moves{{gruen, moved[1].toInt()},
                                  {blau, moved[2].toInt()},
                                  {rot, moved[0].toInt()},
                                  {rot, 10},
                                  {blau, 200}};
    const QPoint place(200, 131);
    expectLabelShown(label, place, true, QStringLiteral("at start"));
    for (const Move& move : moves) {
        move.bar->setValue(move.value);
        // Lets posted events, such as repaints, be handled before the label is looked at.
        QApplication::processEvents();
        progressed();
        // Worked out from where the bars really stand, because setValue clamps to a bar's range.
        const QString expected = hexOf(rot->value(), gruen->value(), blau->value());
        expect(label->text() == expected,
               QStringLiteral("with the bars at %1 HexLbl shows %2; the exercise expects %3")
                   .arg(describe(barValues(adder)), quoted(label->text()), quoted(expected)));
        expectLabelShown(label, place, true,
                         QStringLiteral("with the bars at %1").arg(describe(barValues(adder))));
    }
    // Green has stood at its value since the first move. Only red and blue were moved on, to 10
    // and 200, and have to go back before the exercise's own text can be compared.
    rot->setValue(moved[0].toInt());
    blau->setValue(moved[2].toInt());
    const QString shown = Expected::text("shown");
    expect(label->text() == shown,
           QStringLiteral("with the bars at %1 HexLbl shows %2; the exercise expects %3")
               .arg(describe(barValues(adder)), quoted(label->text()), quoted(shown)));
}

} // namespace

// Each check is listed under its exercise number; one that is not in this list does not run.
int main(int argc, char* argv[])
{
    return run(argc, argv, {{"1.1", blackAtStart}, {"1.2", onlyRedConnected}, {"1.3", hexLabel}});
}
