// Lorvan2 under random events. Its model tells no one of changes and offers nothing but the packed
// colour, which the window shows; so the checks hold the window to what the user last applied:
// - okBtn with a bad or negative entry brings exactly one bad-number box and changes nothing;
//   with good entries no box, and the window shows them reduced; the edits are never rewritten;
// - the boxes show that colour and its complement.
// No event's count of setRGB can be seen here; the stages with notification count it.

#include "Lorvan2.h"
#include "engine.h"

#include <QTest>

#include <memory>

using namespace randomevents;

namespace {

class Lorvan2Events : public StageProgram<createForms> {
public:
    QString name() const override { return QStringLiteral("Lorvan2"); }

    QList<QWidget*> windows() const override { return {window}; }

    void check(Checks& checks, const Record& record, bool pixels) override
    {
        if (const auto typed = checkOkBtn(checks, record, true, window, "the window"))
            applied = {(*typed)[0] % 256, (*typed)[1] % 256, (*typed)[2] % 256};
        if (!pixels || checks.failed())
            return;
        checkBoxes(checks, window->grab().toImage(), window, applied, "KFarbBox",
                   "the applied colour");
    }

private:
    void started(QWidget* main) override
    {
        window = main;
        applied = {255, 255, 255};
    }

    QWidget* window = nullptr;
    QList<int> applied; // what the user last applied with success
};

} // namespace

class tst_RandomEvents2 : public StageTest {
    Q_OBJECT
    std::unique_ptr<Program> program() const override { return std::make_unique<Lorvan2Events>(); }
};

QTEST_MAIN(tst_RandomEvents2)
#include "tst_randomevents2.moc"
