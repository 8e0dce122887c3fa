// Lorvan0 under random events. Its model tells no one of changes and offers no components but in
// its displays, so the checks hold the window to what the user last applied:
// - okBtn with a bad or negative entry brings exactly one bad-number box and changes nothing;
//   with good entries no box, and the window shows them reduced; the edits are never rewritten;
// - the HTML code always reads "#" and six hexadecimal digits of the last applied colour, and
//   the label is sized to it;
// - the boxes show that colour and its complement.
// No event's count of setRGB can be seen here; the stages with notification count it.

#include "Lorvan0.h"
#include "engine.h"

#include <QLabel>
#include <QTest>

#include <memory>

using namespace randomevents;

namespace {

class Lorvan0Events : public ApplyingProgram<createForms> {
public:
    Lorvan0Events() : ApplyingProgram(QStringLiteral("Lorvan0")) {}

private:
    void checkShown(Checks& checks) override
    {
        const auto* html = window->findChild<QLabel*>(QStringLiteral("HTMLLB"));
        const QString expected = QStringLiteral("#%1%2%3")
                                     .arg(applied[0], 2, 16, QLatin1Char('0'))
                                     .arg(applied[1], 2, 16, QLatin1Char('0'))
                                     .arg(applied[2], 2, 16, QLatin1Char('0'))
                                     .toUpper();
        checks.expect(html->text() == expected,
                      QStringLiteral("the HTML code is not that of the applied colour"),
                      html->text() + " for " + listed(applied));
        checks.expect(html->size() == html->sizeHint(),
                      QStringLiteral("the HTML code's label is not sized to its text"));
    }
};

} // namespace

class tst_RandomEvents0 : public StageTest {
    Q_OBJECT
    std::unique_ptr<Program> program() const override { return std::make_unique<Lorvan0Events>(); }
};

QTEST_MAIN(tst_RandomEvents0)
#include "tst_randomevents0.moc"
