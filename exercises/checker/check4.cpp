/*
 * Checks exercises 4.1 to 4.4, which ask what follows a change and what stays behind: bars, edits,
 * boxes, numbers or a window's title. Each check builds a Program, changes a colour by typing or
 * by a step on a bar, and compares the windows with values from Expected. The actions build on one
 * another, since a bar's position or an earlier hand-over decides what the next action yields, so
 * they can't be reordered without new expected values. Only 4.1 also reads the trace.
 */
#include "checker.h"

using namespace check;

namespace {

using Lorvan4 = Program;

QColor colourOf(const QStringList& c) { return QColor(c[0].toInt(), c[1].toInt(), c[2].toInt()); }

// Builds the text by which a call is found in the trace, for example modell.setRGB(18, 52, 86).
// The match is exact, so the separator that describe puts in matters here.
QString setRGB(const QStringList& c)
{
    return QStringLiteral("modell.setRGB(%1)").arg(describe(c));
}

// The typed colour reaches the model first and is then overridden by a second call that a moving
// bar sends; the check wants both calls in that order, and the second colour on show.
void valueChangedConnected()
{
    const Lorvan4 p;
    QWidget* mixer = window("farbForm");
    const QStringList typed = Expected::numbers("typed");
    const QStringList ends = Expected::numbers("ends");
    const qsizetype before = p.trace().size();
    apply(mixer, typed);
    // Named like the function click(), which it hides for the rest of this check.
    const QStringList click = p.trace().mid(before);
    const qsizetype first = click.indexOf(setRGB(typed));
    // Searches behind the first hit, so one and the same call can't serve as both. If the first is
    // missing, the search starts at 0, and the test on first below still fails.
    const qsizetype second = click.indexOf(setRGB(ends), first + 1);
    expect(first >= 0 && second > first,
           QStringLiteral("after %1 the trace shows no second %2 after %3")
               .arg(describe(typed), setRGB(ends), setRGB(typed)));
    const QColor shown = shownColour(control(mixer, "FarbBox"));
    expect(shown == colourOf(ends), QStringLiteral("after %1 the mixer shows %2; the exercise "
                                                   "expects %3")
                                        .arg(describe(typed), describe(shown), describe(ends)));
    // The bars still control the model: each of them, not only the one Anzeigen moved first.
    stepLeft(control<QScrollBar>(mixer, "gruenBar"));
    // One step left takes 1 from green and leaves the others, so the expected end colour must have
    // a green above 0.
    const QStringList stepped{ends[0], QString::number(ends[1].toInt() - 1), ends[2]};
    const QColor after = shownColour(control(mixer, "FarbBox"));
    expect(after == colourOf(stepped),
           QStringLiteral("after that a step left of the green bar the mixer shows %1; the "
                          "exercise expects %2")
               .arg(describe(after), describe(stepped)));
}

// The edits set the model but leave the bars where they are. The next step on a bar therefore
// sends the bars' old positions and overwrites what was typed.
void barsLeftOut()
{
    const Lorvan4 p;
    QWidget* mixer = window("farbForm");
    const QStringList typed = Expected::numbers("typed");
    apply(mixer, typed);
    const QColor applied = shownColour(control(mixer, "FarbBox"));
    // Shows that the typed colour did arrive, so that its loss after the step can be put down to
    // the bar and not to the button.
    expect(applied == colourOf(typed), QStringLiteral("after %1 the mixer shows %2; the exercise "
                                                      "expects %1 first")
                                           .arg(describe(typed), describe(applied)));
    stepLeft(control<QScrollBar>(mixer, "rotBar"));
    const QStringList stepped = Expected::numbers("stepped");
    const QColor shown = shownColour(control(mixer, "FarbBox"));
    expect(shown == colourOf(stepped),
           QStringLiteral("after %1 and a step left of the red bar the mixer shows %2; the "
                          "exercise expects %3")
               .arg(describe(typed), describe(shown), describe(stepped)));
    expect(editTexts(mixer) == stepped,
           QStringLiteral("after %1 and a step left of the red bar the edits show %2; the exercise "
                          "expects %3")
               .arg(describe(typed), describe(editTexts(mixer)), describe(stepped)));
    // Again from another colour: the bars still stand where the step left them, so the step
    // sends 253 and what they showed before, whatever was typed.
    const QStringList again{"100", "50", "25"};
    apply(mixer, again);
    stepLeft(control<QScrollBar>(mixer, "rotBar"));
    // The red bar goes one further down from where the first step left it, and green and blue come
    // from bars that have not moved. Nothing of 100, 50, 25 may survive in the box or the edits.
    const QStringList stale{QString::number(stepped[0].toInt() - 1), stepped[1], stepped[2]};
    const QColor later = shownColour(control(mixer, "FarbBox"));
    expect(later == colourOf(stale) && editTexts(mixer) == stale,
           QStringLiteral("after %1 and another step left of the red bar the mixer shows %2 and "
                          "its edits %3; the exercise expects %4")
               .arg(describe(again), describe(later), describe(editTexts(mixer)), describe(stale)));
}

void slotTwoLeftOut()
{
    const Lorvan4 p;
    QWidget* mixer = window("farbForm");
    QWidget* adder = window("AddForm");
    click(mixer, "uebergebBtn");
    auto* rot = control<QScrollBar>(adder, "rotBar");
    // Numbers and circles are read after the hand-over and before the step, because the check is
    // about what the step leaves unchanged.
    const QStringList numbers = numberTexts(adder);
    const QColor circles = shownColour(control(adder, "Panel1"));
    stepLeft(rot);
    const QStringList mixerShows = Expected::numbers("mixer");
    const QColor shown = shownColour(control(mixer, "FarbBox"));
    expect(shown == colourOf(mixerShows),
           QStringLiteral("after the hand-over and a step left of the adder's red bar the mixer "
                          "shows %1; the exercise expects %2")
               .arg(describe(shown), describe(mixerShows)));
    const QStringList adderShows = Expected::numbers("adder");
    // Both readings must equal the expected numbers: the one before the step shows that they were
    // right, the one after that they stayed.
    expect(numberTexts(adder) == adderShows && numbers == adderShows,
           QStringLiteral("after the hand-over and a step left of the adder's red bar the adder's "
                          "numbers show %1; the exercise expects them to stay at %2")
               .arg(describe(numberTexts(adder)), describe(adderShows)));
    expect(shownColour(control(adder, "Panel1")) == circles,
           QStringLiteral("after the hand-over and a step left of the adder's red bar the adder's "
                          "circles changed; the exercise expects them to stay"));
    // The bar itself did move, and its value is the red the mixer shows; only the adder's numbers
    // and circles stay behind.
    expect(rot->value() == mixerShows[0].toInt(),
           QStringLiteral("the adder's red bar stands at %1; the exercise expects it at %2")
               .arg(rot->value())
               .arg(mixerShows[0]));
}

// The adder's title is a view like its circles: it shows the adder's model, whichever window
// changed it, its own model before the hand-over and the shared one after.
void colourInTitle()
{
    const Lorvan4 p;
    QWidget* mixer = window("farbForm");
    QWidget* adder = window("AddForm");
    const QString word = Expected::text("word");
    // Composes the whole title, for instance the word followed by (255, 255, 255), so spaces and
    // brackets have to match as well.
    auto title = [&](const QStringList& c) {
        return QStringLiteral("%1 (%2)").arg(word, describe(c));
    };
    auto verify = [&](const QString& when, const QStringList& colour) {
        expect(adder->windowTitle() == title(colour),
               QStringLiteral("%1 the adder's title is %2; the exercise expects %3")
                   .arg(when, quoted(adder->windowTitle()), quoted(title(colour))));
    };
    verify(QStringLiteral("at start"), {"255", "255", "255"});
    apply(mixer, {"1", "2", "3"});
    // The mixer has changed its colour by now, but the title must still show the adder's own
    // white.
    verify(QStringLiteral("after 1, 2, 3 in the mixer, before the hand-over,"),
           {"255", "255", "255"});
    stepLeft(control<QScrollBar>(adder, "rotBar"));
    verify(QStringLiteral("after a step left of its red bar"), Expected::numbers("stepped"));
    click(mixer, "uebergebBtn");
    // The title has to take the mixer's 1, 2, 3 at the click itself, without waiting for the next
    // change, and drop the colour the adder had stepped to.
    verify(QStringLiteral("after the hand-over"), {"1", "2", "3"});
    const QStringList typed = Expected::numbers("typed");
    apply(mixer, typed);
    expect(
        adder->windowTitle() == Expected::text("shared"),
        QStringLiteral("after the hand-over and %1 in the mixer the adder's title is %2; the "
                       "exercise expects %3")
            .arg(describe(typed), quoted(adder->windowTitle()), quoted(Expected::text("shared"))));
    // Compares the same title as the test above, this time put together from its parts. Word,
    // typed and shared must therefore agree in the file of expected values, or no title can pass
    // both.
    verify(QStringLiteral("after the hand-over and %1 in the mixer").arg(describe(typed)), typed);
}

} // namespace

int main(int argc, char* argv[])
{
    return run(argc, argv,
               {{"4.1", valueChangedConnected},
                {"4.2", barsLeftOut},
                {"4.3", slotTwoLeftOut},
                {"4.4", colourInTitle}});
}
