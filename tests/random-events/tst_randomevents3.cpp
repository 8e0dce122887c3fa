// Lorvan3 under random events. After every event:
// - the model's components lie in 0..255: negative entries are refused, the rest reduced;
// - the mixer's boxes show the model and its complement;
// - the adder, once lent the model by "Addierer", shows it in its circles and numbers, hidden or
//   not; before that it shows its designed white;
// - the adder's bars are not moved by the model; they drive it: after a change of an adder bar
//   the model holds the three bar positions, and the model changes only through an applied
//   entry or a change of an adder bar (an action at a bound, which moves no bar, changes nothing);
// - one user action makes at most one setRGB (a dragged thumb: one per move);
// - okBtn with a bad or negative entry brings exactly one bad-number box and changes nothing;
//   with good entries no box, and the model holds them reduced; the edits are never rewritten.

#include "Lorvan3.h"
#include "engine.h"
#include "mixpanelpoints.h"
#include "modelsteps.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace randomevents;

namespace {

const QStringList adderBars{"ScrollBar1", "ScrollBar2", "ScrollBar3"};
const QStringList numbers{"rotLbl", "gruenLbl", "blauLbl"};
const QList<int> white{255, 255, 255};

class Lorvan3Events : public StageProgram<createForms> {
public:
    QString name() const override { return QStringLiteral("Lorvan3"); }

    QList<QWidget*> windows() const override { return {mixer, adder}; }

    void beforeEvent() override { steps->clear(); }

    void check(Checks& checks, const Record& record, bool pixels) override
    {
        // The model holds what it was last given, each component reduced to its remainder.
        const int sets = steps->setRGBCount();
        const QList<int> given = steps->lastSetRGB();
        if (sets > 0) {
            checks.expect(std::none_of(given.begin(), given.end(), [](int c) { return c < 0; }),
                          QStringLiteral("a negative component reached the model"), listed(given));
            rgb = {given[0] % 256, given[1] % 256, given[2] % 256};
        }
        checks.expect(sets <= record.actions,
                      QStringLiteral("one user action made more than one setRGB"),
                      QStringLiteral("%1 for %2").arg(sets).arg(record.actions));
        lent = lent || record.clicks(0, QStringLiteral("addBtn")) > 0;

        const auto typed = checkOkBtn(checks, record, true, mixer, "the mixer");
        const bool applied = typed.has_value();
        if (typed) {
            checks.expect(sets == 1 && given == *typed,
                          QStringLiteral("the model was not given the entries"),
                          record.pressedEntries(0).join(", ") + " gave " + listed(given));
        }
        const bool barsMoved = record.valueChanges(1) > 0;
        checks.expect(sets == 0 || applied || barsMoved,
                      QStringLiteral("the model changed with no entry and no moved adder bar"));
        checks.expect(!barsMoved || sets > 0,
                      QStringLiteral("an adder bar moved; the model did not hear"));
        const QList<int> positions = positionsOf(adder, adderBars);
        if (barsMoved && !applied)
            checks.expect(given == positions,
                          QStringLiteral("the model was not given the adder's bar positions"),
                          listed(given) + " for bars at " + listed(positions));

        const QList<int> adderShows = lent ? rgb : white;
        const QStringList shownNumbers = textsOf(adder, numbers);
        checks.expect(shownNumbers == decimals(adderShows),
                      QStringLiteral("the adder's numbers do not show the model"),
                      shownNumbers.join(", ") + " for " + listed(adderShows));
        if (!pixels || checks.failed())
            return;

        checkBoxes(checks, mixer->grab().toImage(), mixer, rgb, "KompFarbBox", "the model");
        const QImage adderImage = adder->grab().toImage();
        const auto* panel = adder->findChild<QWidget*>(QStringLiteral("Panel1"));
        const QString mismatch =
            mixpanel::panelMismatch(adderImage, panel, adderShows[0], adderShows[1], adderShows[2]);
        checks.expect(mismatch.isEmpty(),
                      QStringLiteral("the adder's circles do not show the model"), mismatch);
    }

private:
    void started(QWidget* main) override
    {
        mixer = static_cast<TfarbForm*>(main);
        adder = AddForm;
        steps = std::make_unique<testsupport::ModelSteps>();
        rgb = white;
        lent = false;
    }
    void ended() override { steps.reset(); }

    TfarbForm* mixer = nullptr;
    TAddForm* adder = nullptr;
    std::unique_ptr<testsupport::ModelSteps> steps;
    QList<int> rgb = white; // what the model holds
    bool lent = false;      // the adder has been handed the model
};

} // namespace

class tst_RandomEvents3 : public StageTest {
    Q_OBJECT
    std::unique_ptr<Program> program() const override { return std::make_unique<Lorvan3Events>(); }
};

QTEST_MAIN(tst_RandomEvents3)
#include "tst_randomevents3.moc"
