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

class tst_RandomEvents2 : public StageTest {
    Q_OBJECT
    std::unique_ptr<Program> program() const override
    {
        return std::make_unique<ApplyingProgram<createForms>>(QStringLiteral("Lorvan2"));
    }
};

QTEST_MAIN(tst_RandomEvents2)
#include "tst_randomevents2.moc"
