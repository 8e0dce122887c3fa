// Lorvan1 under random events. Only its bars change its model, which tells no one and is read
// through the window: after every event the numbers show the three bar positions, and the
// circles, OR-mixed on black with olive rims, show them too. Its model has no notification, so
// no event's count of setRGB can be seen here; the stages with notification count it.

#include "Lorvan1.h"
#include "engine.h"
#include "mixpanelpoints.h"

#include <QTest>

#include <memory>

using namespace randomevents;

namespace {

const QStringList bars{"rotBar", "gruenBar", "blauBar"};
const QStringList numbers{"rotLbl", "gruenLbl", "blauLbl"};

class Lorvan1Events : public StageProgram<createForms> {
public:
    QString name() const override { return QStringLiteral("Lorvan1"); }

    QList<QWidget*> windows() const override { return {window}; }

    void check(Checks& checks, const Record& record, bool pixels) override
    {
        checks.expect(record.boxes == 0, QStringLiteral("a modal box came up"));
        const QList<int> positions = positionsOf(window, bars);
        const QStringList shown = textsOf(window, numbers);
        checks.expect(shown == decimals(positions),
                      QStringLiteral("the numbers do not follow the bars"),
                      shown.join(", ") + " for bars at " + listed(positions));
        if (!pixels || checks.failed())
            return;
        const auto* panel = window->findChild<QWidget*>(QStringLiteral("Panel1"));
        const QString mismatch = mixpanel::panelMismatch(window->grab().toImage(), panel,
                                                         positions[0], positions[1], positions[2]);
        checks.expect(mismatch.isEmpty(), QStringLiteral("the circles do not follow the bars"),
                      mismatch);
    }

private:
    void started(QWidget* main) override { window = main; }

    QWidget* window = nullptr;
};

} // namespace

class tst_RandomEvents1 : public StageTest {
    Q_OBJECT
    std::unique_ptr<Program> program() const override { return std::make_unique<Lorvan1Events>(); }
};

QTEST_MAIN(tst_RandomEvents1)
#include "tst_randomevents1.moc"
