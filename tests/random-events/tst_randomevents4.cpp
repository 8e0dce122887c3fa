// Lorvan4 under random events. After every event:
// - each window shows its own model everywhere: the mixer's boxes the components' low 8 bits and
//   their complement, its bars the components clamped into 0..255, and, after every notification,
//   its edits the components in decimal (typed text stays until then); the adder's circles the
//   low 8 bits, its numbers the components, its bars the components clamped;
// - the hand-over happens once and for good: then both windows are on the mixer's model and show
//   one colour, and "übergeben" is greyed out; before it, it is not;
// - one user action makes at most one setRGB (a dragged thumb: one per move);
// - a model changes only through an applied entry or a user action on the bars of a window on
//   it, and every such action reaches it, at a bound too;
// - okBtn with a bad entry brings exactly one bad-number box and changes no model; with good
//   entries no box, and the mixer's model holds them as typed, unreduced.

#include "Lorvan4.h"
#include "engine.h"
#include "mixpanelpoints.h"
#include "modelsteps.h"

#include <QPushButton>
#include <QTest>

#include <memory>

using namespace randomevents;

namespace {

const QStringList bars{"rotBar", "gruenBar", "blauBar"};
const QStringList edits{"rotEd", "gruenEd", "blauEd"};
const QStringList numbers{"rotLbl", "gruenLbl", "blauLbl"};

class Lorvan4Events : public StageProgram<createForms> {
public:
    QString name() const override { return QStringLiteral("Lorvan4"); }

    QList<QWidget*> windows() const override { return {mixer, adder}; }

    void beforeEvent() override { steps->clear(); }

    void check(Checks& checks, const Record& record, bool pixels) override
    {
        const bool shared =
            !mixer->findChild<QPushButton*>(QStringLiteral("uebergebBtn"))->isEnabled();
        checks.expect(shared || !handedOver, QStringLiteral("the hand-over was undone"));
        // The adder adopts the mixer's model as it stands.
        if (shared && !handedOver)
            adderRgb = mixerRgb;
        handedOver = shared;

        const int sets = steps->setRGBCount();
        checks.expect(sets <= record.actions,
                      QStringLiteral("one user action made more than one setRGB"),
                      QStringLiteral("%1 for %2").arg(sets).arg(record.actions));
        const auto typed = checkOkBtn(checks, record, false);
        const bool applied = typed.has_value();
        const bool mixerBarsByUser = record.userScrolls(0) > 0;
        const bool adderBarsByUser = record.userScrolls(1) > 0;
        checks.expect(sets == 0 || applied || mixerBarsByUser || adderBarsByUser,
                      QStringLiteral("a model changed with no entry and no bar of the user"));
        checks.expect(!(mixerBarsByUser || adderBarsByUser) || sets > 0,
                      QStringLiteral("the user moved a bar; no model heard"));
        if (typed) {
            checks.expect(sets == 1 && steps->lastSetRGB() == *typed,
                          QStringLiteral("the model was not given the entries as typed"),
                          record.pressedEntries(0).join(", ") + " gave " +
                              listed(steps->lastSetRGB()));
        }
        // Which model the step went to: the one of the window the user acted on, which is the
        // mixer's for both after the hand-over. A step that reached the other model shows there.
        const bool mixerSet = sets > 0 && (shared || !adderBarsByUser);
        const bool adderSet = sets > 0 && (shared || adderBarsByUser);
        if (mixerSet)
            mixerRgb = steps->lastSetRGB();
        if (adderSet)
            adderRgb = steps->lastSetRGB();

        const QList<int> mixerBars = positionsOf(mixer, bars);
        checks.expect(mixerBars == clamped(mixerRgb),
                      QStringLiteral("the mixer's bars do not show its model"),
                      listed(mixerBars) + " for " + listed(mixerRgb));
        const QList<int> adderBars = positionsOf(adder, bars);
        checks.expect(adderBars == clamped(adderRgb),
                      QStringLiteral("the adder's bars do not show its model"),
                      listed(adderBars) + " for " + listed(adderRgb));
        const QStringList shownNumbers = textsOf(adder, numbers);
        checks.expect(shownNumbers == decimals(adderRgb),
                      QStringLiteral("the adder's numbers do not show its model"),
                      shownNumbers.join(", ") + " for " + listed(adderRgb));
        if (mixerSet) {
            const QStringList entries = textsOf(mixer, edits);
            checks.expect(entries == decimals(mixerRgb),
                          QStringLiteral("the mixer's edits were not rewritten from its model"),
                          entries.join(", ") + " for " + listed(mixerRgb));
        }
        if (!pixels || checks.failed())
            return;

        const QColor box = checkBoxes(checks, mixer->grab().toImage(), mixer, mixerRgb,
                                      "KompFarbBox", "the model");

        const QImage adderImage = adder->grab().toImage();
        const auto* panel = adder->findChild<QWidget*>(QStringLiteral("Panel1"));
        const QString mismatch =
            mixpanel::panelMismatch(adderImage, panel, adderRgb[0], adderRgb[1], adderRgb[2]);
        checks.expect(mismatch.isEmpty(),
                      QStringLiteral("the adder's circles do not show its model"), mismatch);
        if (shared) {
            const QColor centre = colourAt(adderImage, panel, mixpanel::allThree().point);
            checks.expect(centre == box,
                          QStringLiteral("after the hand-over the windows show two colours"),
                          box.name() + " and " + centre.name());
        }
    }

private:
    void started(QWidget* main) override
    {
        mixer = static_cast<TfarbForm*>(main);
        adder = AddForm;
        steps = std::make_unique<testsupport::ModelSteps>();
        mixerRgb = adderRgb = {255, 255, 255};
        handedOver = false;
    }
    void ended() override { steps.reset(); }

    TfarbForm* mixer = nullptr;
    TAddForm* adder = nullptr;
    std::unique_ptr<testsupport::ModelSteps> steps;
    // What each window's model holds: the mixer's, and the adder's own or, after the hand-over,
    // again the mixer's.
    QList<int> mixerRgb;
    QList<int> adderRgb;
    bool handedOver = false;
};

} // namespace

class tst_RandomEvents4 : public StageTest {
    Q_OBJECT
    std::unique_ptr<Program> program() const override { return std::make_unique<Lorvan4Events>(); }
};

QTEST_MAIN(tst_RandomEvents4)
#include "tst_randomevents4.moc"
