/*
 * Runs the program with both its windows, the mixer with edits and the adder with bars, and checks
 * how a change in one reaches the other. Until addBtn is first pressed the adder keeps its start
 * state; after that it follows the mixer even while hidden. Values pass from the bars to both
 * windows, but typed values never move the bars, so bar positions and the numbers beside them may
 * differ. Lorvan3 gives access to both windows, and the verify functions check boxes, circles,
 * numbers, edits and bars separately for that reason.
 */
#include "Lorvan3.h"
#include "mixpanelpoints.h"
#include "programs.h"
#include "scrollbar.h"
#include "scrollbardriver.h"
#include "testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

using bardriver::BarAction;
using bardriver::stepDown;
using testsupport::centreColour;
using testsupport::control;

// Something the user does to a bar.
using Step = std::function<void(QScrollBar*)>;
// Lets a function be a test data column; it must come before the first addColumn<Step>().
Q_DECLARE_METATYPE(Step)

namespace {

// Both windows as the program makes them; the adder as the mixer reaches it. The members read the
// windows that the base class has just made, so they must come after it.
struct Lorvan3 : testsupport::Program<createForms> {

    QPushButton* button(const char* name) const
    {
        // The search covers both windows, so tests can press addBtn in the mixer and schliessBtn
        // in the adder through the same call.
        return control<QPushButton>({mixer, adder}, name);
    }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Typing alone applies nothing; the click on okBtn at the end makes the colour take effect.
    void enter(const QString& r, const QString& g, const QString& b) const
    {
        testsupport::typeComponents(mixer, r, g, b);
        click("okBtn");
    }
    // The index must be 0, 1 or 2, for red, green and blue.
    toolkit::ScrollBar* bar(int index) const
    {
        const char* names[] = {"ScrollBar1", "ScrollBar2", "ScrollBar3"};
        return control<toolkit::ScrollBar>(adder, names[index]);
    }

    TfarbForm* mixer = static_cast<TfarbForm*>(main());
    // A plain copy of the pointer, which keeps its value when the window is deleted. To learn
    // whether the adder is gone, ask AddForm, as shutdown() does.
    TAddForm* adder = AddForm;
};

// Mixer boxes for a colour of components in 0..255.
void verifyBoxes(const TfarbForm* mixer, int r, int g, int b)
{
    // A failed comparison here ends only this function. The calling test goes on, though it
    // already counts as failed.
    QCOMPARE(centreColour(control(mixer, "FarbBox")), QColor(r, g, b));
    QCOMPARE(centreColour(control(mixer, "KompFarbBox")), QColor(255 - r, 255 - g, 255 - b));
}

// The mixing panel in each region of the circles and on their rims.
void verifyCircles(const TAddForm* adder, int r, int g, int b)
{
    mixpanel::verifyPanel(control(adder, "Panel1"), r, g, b);
}

void verifyNumbers(const TAddForm* adder, const QStringList& texts)
{
    QCOMPARE(testsupport::numberTexts(adder), texts);
}

void verifyEdits(const TfarbForm* mixer, const QStringList& texts)
{
    QCOMPARE(testsupport::editTexts(mixer), texts);
}

void verifyBars(const Lorvan3& p, int r, int g, int b)
{
    // The inner parentheses keep the commas between the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE((QList<int>{p.bar(0)->value(), p.bar(1)->value(), p.bar(2)->value()}),
             (QList<int>{r, g, b}));
}

} // namespace

class tst_Stage3 : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void tabOrder_data();
    void tabOrder();
    void hiddenAdderCatchesUpWhenShown();
    void adderBarStepReplacesAllComponents_data();
    void adderBarStepReplacesAllComponents();
    void adderBarAtBoundChangesNothing_data();
    void adderBarAtBoundChangesNothing();
    void addBtnTogglesAndLendsAgain();
    void badEntryChangesNothing_data();
    void badEntryChangesNothing();
    void commandKeysTypeNothing_data();
    void commandKeysTypeNothing();
    void closingAdderKeepsBars_data();
    void closingAdderKeepsBars();
    void shutdown_data();
    void shutdown();
};

void tst_Stage3::startState()
{
    Lorvan3 p;
    // The size of the window frame may be known only once the window is on screen, so this wait
    // comes before frameGeometry() is read.
    QVERIFY(QTest::qWaitForWindowExposed(p.mixer));
    QCOMPARE(p.mixer->windowTitle(), QStringLiteral("MVC_Lorvanmischer"));
    QCOMPARE(p.mixer->frameGeometry(), QRect(206, 113, 386, 461));
    verifyBoxes(p.mixer, 255, 255, 255);
    verifyEdits(p.mixer, {"255", "255", "255"});

    // The mixer reaches the program's second window, the one named AddForm.
    QVERIFY(AddForm);
    QCOMPARE(AddForm->objectName(), QStringLiteral("AddForm"));
    QVERIFY(AddForm != p.main());
    QVERIFY(!p.adder->isVisible());
    QCOMPARE(p.adder->windowTitle(), QStringLiteral("MVC_Farbaddierer"));
    QVERIFY(p.adder->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The title is read as a property by name, so the test needs no knowledge of the control's
    // class.
    QCOMPARE(control(p.adder, "FarbControler")->property("title").toString(),
             QStringLiteral("FarbControler"));
    verifyCircles(p.adder, 255, 255, 255);
    verifyNumbers(p.adder, {"255", "255", "255"});
    verifyBars(p, 255, 255, 255);

    p.click("addBtn");
    QVERIFY(QTest::qWaitForWindowExposed(p.adder));
    QCOMPARE(p.adder->frameGeometry(), QRect(666, 135, 305, 468));
}

void tst_Stage3::tabOrder_data()
{
    QTest::addColumn<bool>("adder");
    QTest::addColumn<QStringList>("chain");

    QTest::newRow("mixer") << false << QStringList{"rotEd", "gruenEd", "blauEd",
                                                   "okBtn", "endBtn",  "addBtn"};
    QTest::newRow("adder") << true
                           << QStringList{"ScrollBar1", "ScrollBar2", "ScrollBar3", "schliessBtn"};
}

void tst_Stage3::tabOrder()
{
    QFETCH(bool, adder);
    QFETCH(QStringList, chain);

    Lorvan3 p;
    // The adder starts hidden, and a hidden window cannot take the focus, so it has to be shown
    // before its tab chain is walked.
    if (adder)
        p.click("addBtn");
    // The two window types have no common pointer type for the conditional operator, so one side
    // is cast to QWidget* and the other follows.
    testsupport::verifyTabChain(adder ? static_cast<QWidget*>(p.adder) : p.mixer, chain);
}

void tst_Stage3::hiddenAdderCatchesUpWhenShown()
{
    Lorvan3 p;
    p.enter("0", "0", "255");
    verifyBoxes(p.mixer, 0, 0, 255);
    // Not lent a model yet, so the hidden adder still shows its designed state.
    QVERIFY(!p.adder->isVisible());
    verifyNumbers(p.adder, {"255", "255", "255"});

    p.click("addBtn");
    QVERIFY(p.adder->isVisible());
    verifyCircles(p.adder, 0, 0, 255);
    verifyNumbers(p.adder, {"0", "0", "255"});
    // The bars stay at 255, 255, 255 although the numbers now read 0, 0, 255: showing the adder
    // updates its display, not its bars.
    verifyBars(p, 255, 255, 255);
}

void tst_Stage3::adderBarStepReplacesAllComponents_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<BarAction>("action");
    QTest::addColumn<QList<int>>("rgb");

    // One step sends the positions of all three bars. After 0, 0, 0 was typed, a step of the first
    // bar gives 254, 255, 255, not 254, 0, 0.
    QTest::newRow("ScrollBar1 arrow") << 0 << BarAction::Arrow << QList<int>{254, 255, 255};
    QTest::newRow("ScrollBar2 trough") << 1 << BarAction::Trough << QList<int>{255, 254, 255};
    QTest::newRow("ScrollBar3 Left key") << 2 << BarAction::Key << QList<int>{255, 255, 254};
}

void tst_Stage3::adderBarStepReplacesAllComponents()
{
    QFETCH(int, bar);
    QFETCH(BarAction, action);
    QFETCH(QList<int>, rgb);

    Lorvan3 p;
    p.enter("0", "0", "0");
    p.click("addBtn");
    verifyCircles(p.adder, 0, 0, 0);

    stepDown(p.bar(bar), action);
    verifyBars(p, rgb[0], rgb[1], rgb[2]);
    verifyBoxes(p.mixer, rgb[0], rgb[1], rgb[2]);
    verifyCircles(p.adder, rgb[0], rgb[1], rgb[2]);
    verifyNumbers(p.adder,
                  {QString::number(rgb[0]), QString::number(rgb[1]), QString::number(rgb[2])});
    // The edits keep the typed zeros although the boxes beside them now show the bars' colour.
    verifyEdits(p.mixer, {"0", "0", "0"});
}

void tst_Stage3::adderBarAtBoundChangesNothing_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<Step>("step");

    // Sent straight to the bar, the key needs no focus there.
    QTest::newRow("Right key on ScrollBar1")
        << 0 << Step([](QScrollBar* b) { QTest::keyClick(b, Qt::Key_Right); });
    QTest::newRow("right arrow of ScrollBar2")
        << 1 << Step([](QScrollBar* b) { bardriver::clickPart(b, QStyle::SC_ScrollBarAddLine); });
    QTest::newRow("End key on ScrollBar3")
        << 2 << Step([](QScrollBar* b) { QTest::keyClick(b, Qt::Key_End); });
    // This entry of Qt's own scroll bar menu jumps to the maximum, where the bar already stands.
    // The menu is searched by its English text, so a translated one would fail the check.
    QTest::newRow("Right edge from ScrollBar1's menu") << 0 << Step([](QScrollBar* b) {
        QVERIFY(bardriver::chooseFromContextMenu(b, b->rect().center(), "Right edge"));
    });
}

// The bars still stand at 255 after 0, 0, 0 was typed. A step against the bound moves no bar, so
// nothing reaches the model: both windows stay black.
void tst_Stage3::adderBarAtBoundChangesNothing()
{
    QFETCH(int, bar);
    QFETCH(Step, step);

    Lorvan3 p;
    p.enter("0", "0", "0");
    p.click("addBtn");
    verifyBars(p, 255, 255, 255);

    step(p.bar(bar));
    verifyBars(p, 255, 255, 255);
    verifyBoxes(p.mixer, 0, 0, 0);
    verifyCircles(p.adder, 0, 0, 0);
    verifyNumbers(p.adder, {"0", "0", "0"});
}

void tst_Stage3::addBtnTogglesAndLendsAgain()
{
    Lorvan3 p;
    p.click("addBtn");
    QVERIFY(p.adder->isVisible());
    // The same button hides the adder when it is visible.
    p.click("addBtn");
    QVERIFY(!p.adder->isVisible());

    // The lent model keeps the hidden adder up to date.
    p.enter("255", "0", "128");
    verifyNumbers(p.adder, {"255", "0", "128"});
    p.click("addBtn");
    QVERIFY(p.adder->isVisible());
    verifyCircles(p.adder, 255, 0, 128);
    verifyNumbers(p.adder, {"255", "0", "128"});
}

void tst_Stage3::badEntryChangesNothing_data() { testsupport::addBadEntryRows(); }

// Neither window changes: the adder, lent the model, still shows what was applied before.
void tst_Stage3::badEntryChangesNothing()
{
    Lorvan3 p;
    p.click("addBtn");
    // The braces build a Mixer for this one call, reading the complement from KompFarbBox. The
    // adder was shown first, so it has followed the good entry that comes before the bad one.
    testsupport::verifyBadEntryChangesNothing({p.mixer, "KompFarbBox"});
    if (QTest::currentTestFailed())
        return;
    verifyNumbers(p.adder, {"10", "20", "30"});
    verifyCircles(p.adder, 10, 20, 30);
}

void tst_Stage3::closingAdderKeepsBars_data()
{
    QTest::addColumn<bool>("titleBar");

    QTest::newRow("schliessBtn") << false;
    QTest::newRow("title bar") << true;
}

void tst_Stage3::closingAdderKeepsBars()
{
    QFETCH(bool, titleBar);

    Lorvan3 p;
    p.click("addBtn");
    QVERIFY(QTest::qWaitForWindowExposed(p.adder));
    // Two steps take the second bar from 255 to 253, a value that a newly made adder would not
    // show.
    stepDown(p.bar(1), BarAction::Key);
    stepDown(p.bar(1), BarAction::Key);

    // Closing the window handle takes the path of a close from the title bar, while schliessBtn
    // goes through the program's own click handler. Both must end alike.
    if (titleBar)
        p.adder->windowHandle()->close();
    else
        p.click("schliessBtn");
    QVERIFY(!p.adder->isVisible());
    QVERIFY(p.mixer->isVisible());
    // The adder is only hidden: AddForm still points to the same window, so the bars keep their
    // positions for the next showing.
    QCOMPARE(AddForm, p.adder);

    p.click("addBtn");
    QVERIFY(p.adder->isVisible());
    verifyBars(p, 255, 253, 255);
    verifyNumbers(p.adder, {"255", "253", "255"});
    verifyBoxes(p.mixer, 255, 253, 255);
}

void tst_Stage3::shutdown_data()
{
    QTest::addColumn<bool>("titleBar");

    QTest::newRow("endBtn") << false;
    QTest::newRow("title bar") << true;
}

void tst_Stage3::shutdown()
{
    QFETCH(bool, titleBar);

    Lorvan3 p;
    // The first lambda shows the adder, and the second tells whether AddForm has become null,
    // which the copy in p.adder could never show. Both refer to things outside themselves, p and
    // the global AddForm, so they report the state at the moment they are called.
    testsupport::verifyShutdown(p.forms, {p.mixer, p.adder, "addBtn", [&p] { p.click("addBtn"); },
                                          [] { return AddForm.isNull(); }, titleBar});
}

void tst_Stage3::commandKeysTypeNothing_data() { testsupport::addCommandKeyRows(); }

// Also with the adder shown, which takes no keys of the mixer.
void tst_Stage3::commandKeysTypeNothing()
{
    Lorvan3 p;
    p.click("addBtn");
    testsupport::verifyCommandKeysTypeNothing(p.mixer);
}

QTEST_MAIN(tst_Stage3)
#include "tst_stage3.moc"
