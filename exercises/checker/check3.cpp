/*
 * Checks exercises 3.1 to 3.3, which turn on how a change of the model reaches the windows. Each
 * check builds a Program, types colours with apply and judges both what the windows show and by
 * which calls it got there. The calls come from the Program's trace, cut at its length before the
 * click, or from the recorder's newest block of steps, whose parent indices lead back to the
 * cause. The keys a check reads from Expected must stand in the block of the exercise being run.
 */
#include "checker.h"
#include "recorder.h"

using namespace check;

namespace {

using Lorvan3 = Program;

// Needs three entries, in the order red, green, blue; an entry that is no number counts as 0.
QColor colourOf(const QStringList& c) { return QColor(c[0].toInt(), c[1].toInt(), c[2].toInt()); }

// Both refreshes come after the model's change: one from its notification, one from the
// handler. A refresh before setRGB would show the old colour, so order is judged, not only count.
void anzeigenTwice()
{
    const Lorvan3 p;
    QWidget* mixer = window("farbForm");
    const QString times = Expected::text("times");
    for (const QStringList& typed : {Expected::numbers("typed"), QStringList{"18", "52", "86"},
                                     QStringList{"255", "255", "0"}}) {
        // The trace keeps growing over all rounds, so its length before the click marks where this
        // round's calls begin.
        const qsizetype before = p.trace().size();
        apply(mixer, typed);
        // This list hides the function click() until the end of the loop body; a button has to be
        // clicked before this line or outside the loop.
        const QStringList click = p.trace().mid(before);
        const QString change = QStringLiteral("modell.setRGB(%1)").arg(describe(typed));
        // Splits the click's calls in two: a step found before this index ran on the old colour,
        // one found after it on the new.
        const qsizetype changed = click.indexOf(change);
        expect(changed >= 0, QStringLiteral("after %1 and \"übernehmen\" the trace shows no %2")
                                 .arg(describe(typed), change));
        for (const QString& step : {Expected::text("step1"), Expected::text("step2")}) {
            const qsizetype early = click.mid(0, changed).count(step);
            expect(early == 0,
                   QStringLiteral("one click on \"übernehmen\" with %1 runs %2 before %3, while "
                                  "the model still holds the old colour; the exercise expects it "
                                  "%4 after the model's change")
                       .arg(describe(typed), step, change, times));
            const qsizetype after = click.mid(changed).count(step);
            // The count is compared as a word, so the expected value must be spelled as howOften
            // spells it: 2 calls match "twice", not "2".
            expect(howOften(after) == times,
                   QStringLiteral("one click on \"übernehmen\" with %1 runs %2 %3 after %4; the "
                                  "exercise expects %5")
                       .arg(describe(typed), step, howOften(after), change, times));
        }
        const QColor shown = shownColour(control(mixer, "FarbBox"));
        expect(shown == colourOf(typed), QStringLiteral("after %1 the mixer shows %2; the "
                                                        "exercise expects %1")
                                             .arg(describe(typed), describe(shown)));
    }
}

// Gives the bar positions as text, in the same order as the typed components, so that the list
// compares directly with one from Expected.
QStringList barValues(const QWidget* adder)
{
    return {QString::number(control<QScrollBar>(adder, "ScrollBar1")->value()),
            QString::number(control<QScrollBar>(adder, "ScrollBar2")->value()),
            QString::number(control<QScrollBar>(adder, "ScrollBar3")->value())};
}

// The adder's bars, once moved by the program, fire their handler, which sends the bars not yet
// moved along. Which bar moves first decides what is lost, so each bar gets a colour of its own:
// one where red moves, then one where only green, then only blue changes.
void adderMovesBars()
{
    const Lorvan3 p;
    QWidget* mixer = window("farbForm");
    QWidget* adder = window("AddForm");
    click(mixer, "addBtn");
    // Each row starts from the colour the row before left, so the order of rows is part of the
    // test. Typing 20, 30, 40 over 0, 10, 255 moves red first; its handler sends 20 with the old
    // 10 and 255, and the typed 30 and 40 are lost. In the last row red and green already stand at
    // 20 and 10, so only blue moves and nothing is lost.
    const std::vector<std::pair<QStringList, QStringList>> rows{
        {Expected::numbers("typed"), Expected::numbers("ends")},
        {{"0", "10", "255"}, {"0", "10", "255"}},
        {{"20", "30", "40"}, {"20", "10", "255"}},
        {{"20", "10", "0"}, {"20", "10", "0"}},
    };
    for (const auto& [typed, ends] : rows) {
        const qsizetype before = p.trace().size();
        apply(mixer, typed);
        const QColor shown = shownColour(control(mixer, "FarbBox"));
        expect(shown == colourOf(ends),
               QStringLiteral("after %1 the mixer shows %2; the exercise expects %3")
                   .arg(describe(typed), describe(shown), describe(ends)));
        expect(numberTexts(adder) == ends,
               QStringLiteral("after %1 the adder shows %2; the exercise expects %3")
                   .arg(describe(typed), describe(numberTexts(adder)), describe(ends)));
        expect(barValues(adder) == ends,
               QStringLiteral("after %1 the adder's bars stand at %2; the exercise expects its "
                              "Anzeigen to move all three, to %3")
                   .arg(describe(typed), describe(barValues(adder)), describe(ends)));
        // Where nothing was lost there is no overriding call to look for in the trace.
        if (typed == ends)
            continue;
        const QStringList click = p.trace().mid(before);
        // The call that overrides the typed colour: for 20, 30, 40 it is modell.setRGB(20, 10,
        // 255).
        const QString untyped = QStringLiteral("modell.setRGB(%1)").arg(describe(ends));
        const qsizetype anzeigen = click.indexOf(QStringLiteral("AddForm.Anzeigen"));
        // Looks for the red bar's handler only, so a row whose typed and end colours differ must
        // be one in which the red bar moves.
        const qsizetype change = click.indexOf(QStringLiteral("AddForm.ScrollBar1Change"));
        // indexOf gives -1 for a missing entry. As the first index must be 0 or more and each
        // later one greater than the one before, this also proves that all three calls are there.
        expect(anzeigen >= 0 && change > anzeigen && click.indexOf(untyped) > change,
               QStringLiteral("after %1 the trace shows no AddForm.ScrollBar1Change from inside "
                              "AddForm.Anzeigen followed by %2")
                   .arg(describe(typed), untyped));
    }
}

// The third window: by its object name, or else the one new window that holds HTMLLbl, so that a
// student who left the name out hears what to add.
QWidget* thirdWindow(const QWidget* mixer, const QWidget* adder)
{
    // The name is tried on all windows before anything else, so a correctly named window is found
    // even if another one holds an HTMLLbl as well.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("HTMLForm"))
            return top;
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != mixer && top != adder && top->findChild<QLabel*>(QStringLiteral("HTMLLbl")))
            throw NotYet{QStringLiteral("the window that holds HTMLLbl has no name; the exercise "
                                        "expects HTMLForm: "
                                        "HTMLForm->setObjectName(QStringLiteral(\"HTMLForm\"))")};
    }
    // The first loop has already failed to find this name, so this call ends in window's own
    // NotYet, which tells how a window gets its name.
    return window("HTMLForm");
}

// The step of the newest action that put text on the control of that name, or null.
const ereignisweg::Step* stepSetting(const ereignisweg::Block& block, const QString& control)
{
    // Takes the first such step in recorded order. The pointer leads into the block's own list and
    // is good only as long as that block stays as it is.
    for (const ereignisweg::Step& step : block.steps) {
        for (const ereignisweg::StepValue& value : step.values) {
            if (value.kind == ereignisweg::StepValue::Kind::Set && value.name == control)
                return &step;
        }
    }
    return nullptr;
}

// On the road the third window is refreshed by the mixer's Anzeigen, which the model's
// notification calls, whatever function of the mixer's it is put in.
void refreshedThroughTheMixer(const QStringList& typed)
{
    // Reads the newest block, so the call has to follow the apply it judges before any other
    // action is recorded.
    const ereignisweg::Block* block = ereignisweg::Recorder::instance().newest();
    const ereignisweg::Step* step = block ? stepSetting(*block, QStringLiteral("HTMLLbl")) : nullptr;
    // The code below dereferences step and block, so it relies on expect not returning when step
    // is null.
    expect(step, QStringLiteral("after %1 the road shows no step that sets HTMLLbl; the exercise "
                                "expects the mixer's Anzeigen to")
                     .arg(describe(typed)));
    // Climbs from the step that set the label to its callers; a negative parent marks the
    // outermost step and ends the climb.
    for (const ereignisweg::Step* at = step; at;
         at = at->parent >= 0 ? &block->steps[std::size_t(at->parent)] : nullptr) {
        const bool anzeigen = at->kind == ereignisweg::StepKind::Function &&
                              qstrcmp(at->name, "Anzeigen") == 0 &&
                              at->object == QLatin1String("farbForm");
        // The notification must be the direct caller of Anzeigen. A chain of notification,
        // Anzeigen, helper, label passes; an Anzeigen called straight from a button's handler does
        // not, and the climb goes on above it.
        const bool notified = anzeigen && at->parent >= 0 &&
                              block->steps[std::size_t(at->parent)].kind ==
                                  ereignisweg::StepKind::Notification;
        if (notified)
            return;
    }
    throw NotYet{QStringLiteral("after %1 HTMLLbl is set by %2.%3, which the model's notification "
                                "does not reach through the mixer's Anzeigen; the exercise "
                                "expects the mixer's Anzeigen to set it")
                     .arg(describe(typed), step->object, step->call())};
}

// Whoever changes the model, the notification brings the third window along.
void htmlWindow()
{
    const Lorvan3 p;
    QWidget* mixer = window("farbForm");
    QWidget* adder = window("AddForm");
    QWidget* third = thirdWindow(mixer, adder);
    expect(third->isVisible(),
           QStringLiteral("the window HTMLForm is not shown at start; the exercise expects it to "
                          "be"));
    auto* label = control<QLabel>(third, "HTMLLbl");
    const QString start = Expected::text("start");
    expect(label->text() == start, QStringLiteral("at start HTMLLbl shows %1; the exercise "
                                                  "expects %2")
                                       .arg(quoted(label->text()), quoted(start)));
    // Passing the label's own position makes the place test hold wherever the label stands, and
    // false leaves its size open. What remains is that it is visible, large enough for its text,
    // free of other controls and really drawn.
    expectLabelShown(label, label->pos(), false, QStringLiteral("at start"));
    const QStringList typed = Expected::numbers("typed");
    apply(mixer, typed);
    const QString applied = Expected::text("applied");
    expect(label->text() == applied,
           QStringLiteral("after %1 in the mixer HTMLLbl shows %2; the exercise expects %3")
               .arg(describe(typed), quoted(label->text()), quoted(applied)));
    expectLabelShown(label, label->pos(), false,
                     QStringLiteral("after %1 in the mixer").arg(describe(typed)));
    // Has to come before the next click, which would put a newer block in place of the one for
    // this apply.
    refreshedThroughTheMixer(typed);
    click(mixer, "addBtn");
    // The change now comes from the adder, not the mixer, so a label that is refreshed only by the
    // mixer's button handler fails here.
    stepLeft(control<QScrollBar>(adder, "ScrollBar1"));
    const QString stepped = Expected::text("stepped");
    expect(label->text() == stepped,
           QStringLiteral("after a step left of the adder's red bar HTMLLbl shows %1; the "
                          "exercise expects %2")
               .arg(quoted(label->text()), quoted(stepped)));
    // In hex 18 is 12, 52 is 34 and 86 is 56, which gives #123456.
    apply(mixer, {"18", "52", "86"});
    expect(label->text() == QStringLiteral("#123456"),
           QStringLiteral("after 18, 52, 86 in the mixer HTMLLbl shows %1; the exercise expects "
                          "\"#123456\"")
               .arg(quoted(label->text())));
}

} // namespace

int main(int argc, char* argv[])
{
    return run(argc, argv, {{"3.1", anzeigenTwice}, {"3.2", adderMovesBars}, {"3.3", htmlWindow}});
}
