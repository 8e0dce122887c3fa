/*
 * Runs the whole two-window program, a colour mixer and an adder, and checks that what the user
 * does in one window shows in the right windows. Each test builds a fresh Lorvan4, acts through
 * real controls, and compares both windows with the expected red, green and blue. The windows
 * start on separate models, so a step reaches one of them; clicking uebergebBtn puts both on the
 * mixer's model, and from then on a step reaches both. ModelSteps listens to the models' trace
 * hook and counts the setRGB calls, which the screen cannot show. It has to be created after the
 * set-up clicks, or their steps would be counted too.
 */
#include "Lorvan4.h"
#include "mixpanelpoints.h"
#include "modelsteps.h"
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

#include <algorithm>

using bardriver::BarAction;
using bardriver::stepDown;
using testsupport::centreColour;
using testsupport::control;
using testsupport::ModelSteps;

namespace {

// Both windows as the program makes them; the adder as the mixer reaches it. The members read the
// windows that the base class has just made, so they must come after it.
struct Lorvan4 : testsupport::Program<createForms> {

    // Searches both windows, so a caller need not say which one holds the button. The scroll bars
    // have the same names in both windows and therefore go through bar(), which takes the window.
    QPushButton* button(const char* name) const
    {
        return control<QPushButton>({mixer, adder}, name);
    }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Typing alone must not set the model: userStep() counts exactly one setRGB for the typing and
    // the click together.
    void enter(const QString& r, const QString& g, const QString& b) const
    {
        testsupport::typeComponents(mixer, r, g, b);
        click("okBtn");
    }

    // The cast is unchecked and relies on createForms making a TfarbForm as the main form.
    TfarbForm* mixer = static_cast<TfarbForm*>(main());
    // A plain pointer taken once. It does not become null when the window is destroyed, which is
    // why shutdown() asks AddForm itself.
    TAddForm* adder = AddForm;
};

// Index 0 is red, 1 green and 2 blue, the order of an Rgb; there is no range check.
toolkit::ScrollBar* bar(const QWidget* window, int index)
{
    const char* names[] = {"rotBar", "gruenBar", "blauBar"};
    return control<toolkit::ScrollBar>(window, names[index]);
}

using Rgb = QList<int>;
// The colour both models start with, and so the expected colour of a window that a step must not
// reach.
const Rgb white{255, 255, 255};

// Colours keep the low byte of a component: 300 gives 44 and -1 gives 255.
int low8(int component) { return component & 0xFF; }

Rgb barPositions(const QWidget* window)
{
    return {bar(window, 0)->value(), bar(window, 1)->value(), bar(window, 2)->value()};
}

// Bars stop at their ends where colours wrap: 300 puts a bar at 255 and -1 puts it at 0, unlike
// low8().
Rgb clamped(const Rgb& rgb)
{
    Rgb result;
    for (int c : rgb)
        result << std::clamp(c, 0, 255);
    return result;
}

// The components are not reduced here, because edits and labels show the model's full number: 300
// stays "300".
QStringList decimals(const Rgb& rgb)
{
    QStringList result;
    for (int c : rgb)
        result << QString::number(c);
    return result;
}

// Every display of the mixer window for the model's components.
void verifyMixer(const TfarbForm* mixer, const Rgb& rgb)
{
    // QColor is invalid for components outside 0 to 255, so they are reduced first.
    const QColor colour(low8(rgb[0]), low8(rgb[1]), low8(rgb[2]));
    QCOMPARE(centreColour(control(mixer, "FarbBox")), colour);
    // The complement is taken from the reduced colour: red 300 shows as 44, and its complement as
    // 255 - 44 = 211.
    QCOMPARE(centreColour(control(mixer, "KompFarbBox")),
             QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue()));
    QCOMPARE(testsupport::editTexts(mixer), decimals(rgb));
    QCOMPARE(barPositions(mixer), clamped(rgb));
}

// Every display of the adder window for the model's components: the mixing panel in each region
// of the circles and on their rims, the numbers and the bars.
void verifyAdder(const TAddForm* adder, const Rgb& rgb)
{
    // The components go in unreduced, since the panel check masks them itself.
    mixpanel::verifyPanel(control(adder, "Panel1"), rgb[0], rgb[1], rgb[2]);
    // A failed QVERIFY2 leaves only the helper it stands in, so the failure has to be asked for
    // here to stop this function as well.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(testsupport::numberTexts(adder), decimals(rgb));
    QCOMPARE(barPositions(adder), clamped(rgb));
}

enum class Source { Typing, MixerBar, AdderBar };

// How a bar is moved without an action of Qt's own.
enum class Move { ScrollHere, ScreenReader };

} // namespace

// QtTest runs a slot once for each row of its _data partner, and each run makes its own windows,
// so no hand-over or colour leaks into the next.
class tst_Stage4 : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void tabOrder_data();
    void tabOrder();
    void userStep_data();
    void userStep();
    void barMovedWithoutActionReachesModel_data();
    void barMovedWithoutActionReachesModel();
    void handOver();
    void entriesRewritten_data();
    void entriesRewritten();
    void badEntryChangesNothing();
    void commandKeysTypeNothing_data();
    void commandKeysTypeNothing();
    void addFormBtnOnlyToggles();
    void shutdown_data();
    void shutdown();
};

void tst_Stage4::startState()
{
    Lorvan4 p;
    QVERIFY(QTest::qWaitForWindowExposed(p.mixer));
    // The base class waits for the main window only; the adder has to be on screen too before its
    // frame and colours are read.
    QVERIFY(QTest::qWaitForWindowExposed(p.adder));

    QCOMPARE(p.mixer->windowTitle(), QStringLiteral("MVC_Lorvanmischer"));
    QCOMPARE(p.mixer->frameGeometry(), QRect(274, 189, 386, 457));
    verifyMixer(p.mixer, white);
    QVERIFY(p.button("uebergebBtn")->isEnabled());

    QCOMPARE(p.adder->windowTitle(), QStringLiteral("MVC_Farbaddierer"));
    QCOMPARE(p.adder->frameGeometry(), QRect(347, 140, 297, 457));
    QVERIFY(p.adder->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The control is fetched as a plain QWidget, so its title is read by property name.
    QCOMPARE(control(p.adder, "FarbControler")->property("title").toString(),
             QStringLiteral("Farbmischer"));
    verifyAdder(p.adder, white);
}

void tst_Stage4::tabOrder_data()
{
    QTest::addColumn<bool>("adder");
    QTest::addColumn<QStringList>("chain");

    // The walk takes one stop more than the chain has names: ten names here make eleven stops, the
    // last being rotEd again.
    QTest::newRow("mixer") << false << QStringList{"rotEd",      "gruenEd",    "blauEd",  "okBtn",
                                                   "rotBar",     "gruenBar",   "blauBar", "endBtn",
                                                   "addFormBtn", "uebergebBtn"};
    QTest::newRow("adder") << true << QStringList{"rotBar", "gruenBar", "blauBar", "schliessBtn"};
}

void tst_Stage4::tabOrder()
{
    QFETCH(bool, adder);
    QFETCH(QStringList, chain);

    Lorvan4 p;
    testsupport::verifyTabChain(adder ? static_cast<QWidget*>(p.adder) : p.mixer, chain);
}

void tst_Stage4::userStep_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<Rgb>("rgb");

    QTest::newRow("typing, own models") << Source::Typing << false << Rgb{0, 128, 255};
    // A bar step lowers one channel of the white start by one, 255 to 254. The mixer rows move
    // green and the adder rows blue, so a mixed-up channel would show.
    QTest::newRow("mixer bar, own models") << Source::MixerBar << false << Rgb{255, 254, 255};
    QTest::newRow("adder bar, own models") << Source::AdderBar << false << Rgb{255, 255, 254};
    QTest::newRow("typing, shared model") << Source::Typing << true << Rgb{0, 128, 255};
    QTest::newRow("mixer bar, shared model") << Source::MixerBar << true << Rgb{255, 254, 255};
    QTest::newRow("adder bar, shared model") << Source::AdderBar << true << Rgb{255, 255, 254};
}

// One user step sets the model once and reaches exactly the windows on that model; bars moved
// by the refresh never write back into it.
void tst_Stage4::userStep()
{
    QFETCH(Source, source);
    QFETCH(bool, handedOver);
    QFETCH(Rgb, rgb);

    Lorvan4 p;
    if (handedOver)
        p.click("uebergebBtn");
    // Created after the hand-over, so that only the step under test is counted.
    const ModelSteps steps;

    switch (source) {
    case Source::Typing:
        p.enter("0", "128", "255");
        break;
    case Source::MixerBar:
        stepDown(bar(p.mixer, 1), BarAction::Trough);
        break;
    case Source::AdderBar:
        stepDown(bar(p.adder, 2), BarAction::Key);
        break;
    }

    // With own models, typing gives mixerSees true and adderSees false, so the adder must still be
    // white. After a hand-over both are true whatever the source.
    const bool mixerSees = handedOver || source != Source::AdderBar;
    const bool adderSees = handedOver || source == Source::AdderBar;
    verifyMixer(p.mixer, mixerSees ? rgb : white);
    verifyAdder(p.adder, adderSees ? rgb : white);
    // The hook hears every model, so a refresh that wrote back into either one would make this
    // more than 1.
    QCOMPARE(steps.setRGBCount(), 1);
}

void tst_Stage4::barMovedWithoutActionReachesModel_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<bool>("onAdder");

    QTest::newRow("Scroll here on the mixer") << Move::ScrollHere << false;
    QTest::newRow("Scroll here on the adder") << Move::ScrollHere << true;
    QTest::newRow("screen reader on the mixer") << Move::ScreenReader << false;
    QTest::newRow("screen reader on the adder") << Move::ScreenReader << true;
}

// "Scroll here" and a screen reader move a bar with no scroll action: the colour must follow, and
// the next step on another bar must send the moved bar's position along.
void tst_Stage4::barMovedWithoutActionReachesModel()
{
    QFETCH(Move, move);
    QFETCH(bool, onAdder);

    Lorvan4 p;
    p.click("uebergebBtn");
    const ModelSteps steps;
    QWidget* window = onAdder ? static_cast<QWidget*>(p.adder) : p.mixer;
    QWidget* other = onAdder ? static_cast<QWidget*>(p.mixer) : p.adder;

    toolkit::ScrollBar* red = bar(window, 0);
    if (move == Move::ScrollHere) {
        // The left end of the groove stands for position 0, so this way ends at the same red value
        // as the accessibility call below.
        const QRect groove = bardriver::partRect(red, QStyle::SC_ScrollBarGroove);
        QVERIFY(bardriver::chooseFromContextMenu(red, {groove.left(), groove.center().y()},
                                                 "Scroll here"));
    } else {
        bardriver::setThroughAccessibility(red, 0);
    }
    QCOMPARE(steps.setRGBCount(), 1);
    verifyMixer(p.mixer, {0, 255, 255});
    verifyAdder(p.adder, {0, 255, 255});

    // Blue goes from 255 to 254 in the window that was not touched. If its red bar had stayed
    // behind at 255, this step would bring red back from 0 to 255.
    stepDown(bar(other, 2), BarAction::Arrow);
    QCOMPARE(steps.setRGBCount(), 2);
    verifyMixer(p.mixer, {0, 255, 254});
    verifyAdder(p.adder, {0, 255, 254});
}

void tst_Stage4::handOver()
{
    Lorvan4 p;
    p.enter("0", "128", "255");
    verifyAdder(p.adder, white);

    p.click("uebergebBtn");
    // The mixer's colour wins: the adder gives up its white, and the mixer keeps what it had.
    verifyAdder(p.adder, {0, 128, 255});
    verifyMixer(p.mixer, {0, 128, 255});
    QPushButton* uebergebBtn = p.button("uebergebBtn");
    QVERIFY(!uebergebBtn->isEnabled());

    // From now on one step of the user reaches each window once: the mixer through the first
    // slot, the adder through the second.
    {
        const ModelSteps steps;
        // Green falls from 128 to 127, which also shows that the adder's bar took over the handed
        // position.
        stepDown(bar(p.adder, 1), BarAction::Trough);
        QCOMPARE(steps.setRGBCount(), 1);
        QCOMPARE(steps.count("OnAenderung1"), 1);
        QCOMPARE(steps.count("OnAenderung2"), 1);
        verifyMixer(p.mixer, {0, 127, 255});
        verifyAdder(p.adder, {0, 127, 255});
    }

    // A second hand-over cannot be started: a click does nothing, and the keyboard passes the
    // greyed button by.
    p.click("uebergebBtn");
    QVERIFY(!uebergebBtn->isEnabled());
    // verifyTabChain() starts from whatever has the focus, and the clicks above may have moved it.
    control(p.mixer, "rotEd")->setFocus();
    testsupport::verifyTabChain(p.mixer, {"rotEd", "gruenEd", "blauEd", "okBtn", "rotBar",
                                          "gruenBar", "blauBar", "endBtn", "addFormBtn"});
    const ModelSteps steps;
    p.enter("1", "2", "3");
    QCOMPARE(steps.setRGBCount(), 1);
    QCOMPARE(steps.count("OnAenderung1"), 1);
    QCOMPARE(steps.count("OnAenderung2"), 1);
    verifyMixer(p.mixer, {1, 2, 3});
    verifyAdder(p.adder, {1, 2, 3});
}

void tst_Stage4::entriesRewritten_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("complementRed");
    QTest::addColumn<int>("position");

    // Each row follows one red value: 300 & 0xFF is 44, its complement is 255 - 44 = 211, and the
    // bar stops at 255.
    QTest::newRow("300 kept, low bits shown") << "300"
                                              << "300" << 44 << 211 << 255;
    QTest::newRow("-1 kept, low bits shown") << "-1"
                                             << "-1" << 255 << 0 << 0;
    QTest::newRow("leading blank dropped") << " 12"
                                           << "12" << 12 << 243 << 12;
    QTest::newRow("hexadecimal in decimal") << "$FF"
                                            << "255" << 255 << 0 << 255;
}

// The model keeps what was typed; each window shows it its own way.
void tst_Stage4::entriesRewritten()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, red);
    QFETCH(int, complementRed);
    QFETCH(int, position);

    Lorvan4 p;
    p.click("uebergebBtn");
    // Green and blue stay at 255, so only red can change the colours compared below.
    p.enter(typed, "255", "255");

    QCOMPARE(control<QLineEdit>(p.mixer, "rotEd")->text(), shown);
    QCOMPARE(centreColour(control(p.mixer, "FarbBox")), QColor(red, 255, 255));
    QCOMPARE(centreColour(control(p.mixer, "KompFarbBox")), QColor(complementRed, 0, 0));
    QCOMPARE(bar(p.mixer, 0)->value(), position);

    QCOMPARE(control<QLabel>(p.adder, "rotLbl")->text(), shown);
    // The point (45, 100) lies in the red circle alone, so the panel shows the red fill there
    // without green or blue.
    QCOMPARE(testsupport::renderedColour(control(p.adder, "Panel1"), {45, 100}), QColor(red, 0, 0));
    QCOMPARE(bar(p.adder, 0)->value(), position);
}

void tst_Stage4::badEntryChangesNothing()
{
    Lorvan4 p;
    p.click("uebergebBtn");
    const ModelSteps steps;

    // Must exist before the click in enter(), because that click is what opens the box.
    testsupport::ModalBoxWatcher box;
    // The valid 12 comes before the bad entry, so a model set field by field would already have
    // turned red to 12.
    p.enter("12", "12a", "7");

    testsupport::verifyBadNumberBox(box);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(steps.setRGBCount(), 0);
    QCOMPARE(control<QLineEdit>(p.mixer, "gruenEd")->text(), QStringLiteral("12a"));
    QCOMPARE(centreColour(control(p.mixer, "FarbBox")), QColor(255, 255, 255));
    verifyAdder(p.adder, white);
}

void tst_Stage4::addFormBtnOnlyToggles()
{
    Lorvan4 p;
    p.click("addFormBtn");
    QVERIFY(!p.adder->isVisible());
    // Changes the mixer to black while the adder is hidden; on a shared model the adder would come
    // back black.
    p.enter("0", "0", "0");
    p.click("addFormBtn");
    QVERIFY(p.adder->isVisible());
    // No hand-over happened: the adder still shows its own model.
    verifyAdder(p.adder, white);
    QVERIFY(p.button("uebergebBtn")->isEnabled());
}

void tst_Stage4::shutdown_data()
{
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<bool>("titleBars");

    // Two rows cover both ways of closing and both model states, though not every pairing of them.
    QTest::newRow("buttons, shared model") << true << false;
    QTest::newRow("title bars, own models") << false << true;
}

void tst_Stage4::shutdown()
{
    QFETCH(bool, handedOver);
    QFETCH(bool, titleBars);

    Lorvan4 p;
    // Runs inside the event loop, as the first step of the run. It holds p by reference, so p must
    // outlive verifyShutdown().
    const auto handOver = [&p, handedOver] {
        if (handedOver)
            p.click("uebergebBtn");
    };
    // The lambda is called while the mixer is being destroyed, and AddForm must be empty by then.
    // The run destroys both windows, so p.mixer and p.adder must not be used after it.
    testsupport::verifyShutdown(p.forms, {p.mixer, p.adder, "addFormBtn", handOver,
                                          [] { return AddForm.isNull(); }, titleBars});
}

void tst_Stage4::commandKeysTypeNothing_data() { testsupport::addCommandKeyRows(); }

// The adder stays on top, the mixer takes the keys.
void tst_Stage4::commandKeysTypeNothing()
{
    Lorvan4 p;
    testsupport::verifyCommandKeysTypeNothing(p.mixer);
}

// Supplies main() with the application object that the windows need. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Stage4)
#include "tst_stage4.moc"
