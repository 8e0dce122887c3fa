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

const QStringList edits{"rotEd", "gruenEd", "blauEd"};

class Lorvan0Events : public Program {
public:
    QString name() const override { return QStringLiteral("Lorvan0"); }

    void create() override
    {
        forms = std::make_unique<toolkit::FormApplication>();
        createForms(*forms);
        forms->showForms();
        if (!QTest::qWaitForWindowExposed(forms->mainForm()))
            qFatal("main window not exposed");
        window = forms->mainForm();
        applied = {255, 255, 255};
    }

    void destroy() override { forms.reset(); }

    QList<QWidget*> windows() const override { return {window}; }

    void check(Checks& checks, const Record& record, bool pixels) override
    {
        if (record.clicks(0, QStringLiteral("okBtn")) > 0) {
            const QStringList entries = record.pressedEntries(0);
            checks.expect(textsOf(window, edits) == entries,
                          QStringLiteral("the window rewrote the edits"));
            if (const auto typed = accepted(entries, true)) {
                checks.expect(record.boxes == 0,
                              QStringLiteral("good entries brought the bad-number box"),
                              entries.join(", "));
                applied = {(*typed)[0] % 256, (*typed)[1] % 256, (*typed)[2] % 256};
            } else {
                checks.expect(record.boxes == 1,
                              QStringLiteral("a bad entry did not bring one bad-number box"),
                              QStringLiteral("%1 boxes").arg(record.boxes));
            }
        } else {
            checks.expect(record.boxes == 0, QStringLiteral("a bad-number box came without okBtn"));
        }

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
        if (!pixels || checks.failed())
            return;

        const QImage image = window->grab().toImage();
        const QColor colour = lowBytes(applied);
        const QColor box = centreColour(image, window->findChild<QWidget*>("FarbBox"));
        checks.expect(box == colour, QStringLiteral("FarbBox does not show the applied colour"),
                      box.name() + " for " + listed(applied));
        const QColor complement = centreColour(image, window->findChild<QWidget*>("KFarbBox"));
        checks.expect(complement == complementOf(colour),
                      QStringLiteral("KFarbBox does not show the complement"),
                      complement.name() + " for " + listed(applied));
    }

private:
    std::unique_ptr<toolkit::FormApplication> forms;
    QWidget* window = nullptr;
    QList<int> applied; // what the user last applied with success
};

} // namespace

class tst_RandomEvents0 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { quietPlatformNotes(); }
    void events_data() { addSeedRows(); }
    void events()
    {
        Lorvan0Events program;
        runSeedRow(program);
    }
};

QTEST_MAIN(tst_RandomEvents0)
#include "tst_randomevents0.moc"
