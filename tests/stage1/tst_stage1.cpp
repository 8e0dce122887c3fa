/*
 * Moves the three scroll bars of the stage 1 window by code, mouse and keyboard, and checks that
 * bar positions, number labels and the overlapping circles agree afterwards. Lorvan1 opens the
 * window, finds its controls and turns an Input value into a real click or key press. Each test
 * starts with a fresh window whose bars stand at 255, so tests that need room on both sides move
 * them first. Further tests count signals and paint events, so that a step which does its work
 * twice, or redraws too much, fails as well.
 */
#include "Lorvan1.h"
#include "mixpanelpoints.h"
#include "programs.h"
#include "scrollbar.h"
#include "scrollbardriver.h"
#include "testsupport.h"

#include <QFontInfo>
#include <QLabel>
#include <QSignalSpy>

using toolkit::ScrollBar;

namespace {

// One step of the user on a bar.
enum class Input { LeftArrow, RightArrow, TroughLeft, TroughRight, LeftKey, RightKey };

// The program's window, read and driven through its controls.
struct Lorvan1 : testsupport::Program<createForms> {
    template <typename T = QWidget>
    T* get(const char* name) const
    {
        return testsupport::control<T>(main(), name);
    }
    ScrollBar* bar(const char* name) const { return get<ScrollBar>(name); }
    // The texts come in the order red, green, blue; eachStepFiresOnce() relies on that when it
    // indexes them.
    QStringList numbers() const { return testsupport::numberTexts(main()); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // The trough is the stretch between thumb and arrow, so a trough click needs a bar that is not
    // at that end: at 255 there is nothing to the right of the thumb to click.
    void perform(ScrollBar* bar, Input input) const
    {
        switch (input) {
        case Input::LeftArrow:
            return bardriver::clickPart(bar, QStyle::SC_ScrollBarSubLine);
        case Input::RightArrow:
            return bardriver::clickPart(bar, QStyle::SC_ScrollBarAddLine);
        case Input::TroughLeft:
            return bardriver::clickPart(bar, QStyle::SC_ScrollBarSubPage);
        case Input::TroughRight:
            return bardriver::clickPart(bar, QStyle::SC_ScrollBarAddPage);
        case Input::LeftKey:
        case Input::RightKey:
            // The key goes to the window and from there to the control with the focus, so without
            // this line another bar could take the step.
            bar->setFocus();
            QTest::keyClick(main()->windowHandle(),
                            input == Input::LeftKey ? Qt::Key_Left : Qt::Key_Right);
            return;
        }
    }

    // Every region shows its circles' channels, the rims are outlines.
    void verifyPanel(int r, int g, int b) const { mixpanel::verifyPanel(get("Panel1"), r, g, b); }
};

// Counts the paints of the controls it watches.
class PaintCounter : public QObject {
public:
    // Keyed by control. One that was never painted has no entry, and value() then gives 0.
    QHash<QObject*, int> paints;

    // Returning false lets the event go on to the control, which still paints; true would swallow
    // it and leave the control blank.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

} // namespace

// Lets Input be a test data column. It must stand outside the unnamed namespace and before the
// first addColumn<Input>().
Q_DECLARE_METATYPE(Input)

class tst_Stage1 : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void layout_data();
    void layout();
    void barsDriveCircles_data();
    void barsDriveCircles();
    void acceleratorsDrawn_data();
    void acceleratorsDrawn();
    void eachStepFiresOnce_data();
    void eachStepFiresOnce();
    void dragRedThumbToZero();
    void keyboard();
    void stepRepaintsOnlyWhatChanged();
    void closingEndsProgram();
};

void tst_Stage1::startState()
{
    const Lorvan1 w;
    QCOMPARE(w.main()->objectName(), QStringLiteral("FarbForm2"));
    QCOMPARE(w.main()->windowTitle(), QStringLiteral("MVC_Lorvan_1"));
    QCOMPARE(w.main()->frameGeometry(), QRect(259, 113, 301, 435));
    w.verifyPanel(255, 255, 255);
    QCOMPARE(w.numbers(), (QStringList{"255", "255", "255"}));
    for (const char* name : {"rotBar", "gruenBar", "blauBar"}) {
        QCOMPARE(w.bar(name)->value(), 255);
        QCOMPARE(w.bar(name)->minimum(), 0);
        QCOMPARE(w.bar(name)->maximum(), 255);
    }
    QCOMPARE(w.focus(), w.get("rotBar"));

    // QFontInfo tells which font is really in use, while QFont would only repeat what was asked
    // for.
    const QFontInfo heading(w.get("Label4")->font());
    QVERIFY(!heading.family().isEmpty());
    QVERIFY(heading.bold());
    QCOMPARE(heading.pixelSize(), 16);
    // The heading has a serif face of its own, not the window's.
    QVERIFY(heading.family() != QFontInfo(w.get("rotLbl")->font()).family());
}

void tst_Stage1::layout_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");

    QTest::newRow("Label4") << QByteArray("Label4") << QRect(16, 128, -1, -1)
                            << "Additive Mischung";
    QTest::newRow("Panel1") << QByteArray("Panel1") << QRect(16, 152, 257, 241) << "";
    // The circles are 150 wide with centres at (105, 105), (153, 105) and (129, 137). These lie at
    // most 48 apart, less than the radius of 75, so each pair overlaps and all three share a
    // region in the middle.
    QTest::newRow("rotShape") << QByteArray("rotShape") << QRect(30, 30, 150, 150) << "";
    QTest::newRow("blauShape") << QByteArray("blauShape") << QRect(78, 30, 150, 150) << "";
    QTest::newRow("gruenShape") << QByteArray("gruenShape") << QRect(54, 62, 150, 150) << "";
    QTest::newRow("FarbControler")
        << QByteArray("FarbControler") << QRect(16, 16, 257, 105) << "Farbmischer";
    QTest::newRow("Label1") << QByteArray("Label1") << QRect(16, 20, 33, 20) << "&rot";
    QTest::newRow("Label2") << QByteArray("Label2") << QRect(16, 44, 33, 20) << "&grün";
    QTest::newRow("Label3") << QByteArray("Label3") << QRect(16, 68, 33, 20) << "&blau";
    QTest::newRow("rotLbl") << QByteArray("rotLbl") << QRect(186, 24, 40, 16) << "255";
    QTest::newRow("gruenLbl") << QByteArray("gruenLbl") << QRect(186, 48, 40, 16) << "255";
    QTest::newRow("blauLbl") << QByteArray("blauLbl") << QRect(186, 72, 40, 16) << "255";
    QTest::newRow("rotBar") << QByteArray("rotBar") << QRect(55, 24, 98, 16) << "";
    QTest::newRow("gruenBar") << QByteArray("gruenBar") << QRect(55, 48, 98, 16) << "";
    QTest::newRow("blauBar") << QByteArray("blauBar") << QRect(55, 72, 98, 16) << "";
}

void tst_Stage1::layout()
{
    QFETCH(QByteArray, name);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    const Lorvan1 w;
    testsupport::verifyPlacement(w.get(name.constData()), rect, text);
}

// Whoever moves a bar, the window follows: here the test program sets the positions.
void tst_Stage1::barsDriveCircles_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");

    QTest::newRow("red bar to 0") << 0 << 255 << 255;
    QTest::newRow("all bars at 0: three olive rings") << 0 << 0 << 0;
    // Where all three circles meet, red 255 and green 255 with blue 0 make yellow.
    QTest::newRow("blue at 0: centre yellow") << 255 << 255 << 0;
    // Three different values reveal swapped channels, which rows with equal values could hide.
    QTest::newRow("uneven 200, 100, 50") << 200 << 100 << 50;
    // Where the olive rim crosses it, OR keeps (200, 128, 0); adding would give (255, 128, 0).
    QTest::newRow("red 200 under the olive rim") << 200 << 0 << 0;
}

void tst_Stage1::barsDriveCircles()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    const Lorvan1 w;

    // setValue() signals only a real change. A bar left at 255 stays silent, and its circle and
    // number must be right from the start.
    w.bar("rotBar")->setValue(r);
    w.bar("gruenBar")->setValue(g);
    w.bar("blauBar")->setValue(b);

    w.verifyPanel(r, g, b);
    QCOMPARE(w.numbers(),
             (QStringList{QString::number(r), QString::number(g), QString::number(b)}));
}

void tst_Stage1::acceleratorsDrawn_data()
{
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("Label1") << QByteArray("Label1");
    QTest::newRow("Label2") << QByteArray("Label2");
    QTest::newRow("Label3") << QByteArray("Label3");
}

void tst_Stage1::acceleratorsDrawn()
{
    QFETCH(QByteArray, name);
    const Lorvan1 w;
    testsupport::verifyAcceleratorDrawn(w.get<QLabel>(name.constData()));
}

// Every row starts from 128, so a step down ends at 127 and a step up at 129.
void tst_Stage1::eachStepFiresOnce_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("position");

    QTest::newRow("red left arrow") << QByteArray("rotBar") << Input::LeftArrow << 127;
    QTest::newRow("red right arrow") << QByteArray("rotBar") << Input::RightArrow << 129;
    // A trough click moves by one as well, so the page step of these bars equals their single
    // step.
    QTest::newRow("green trough left") << QByteArray("gruenBar") << Input::TroughLeft << 127;
    QTest::newRow("green trough right") << QByteArray("gruenBar") << Input::TroughRight << 129;
    QTest::newRow("blue Left key") << QByteArray("blauBar") << Input::LeftKey << 127;
    QTest::newRow("blue Right key") << QByteArray("blauBar") << Input::RightKey << 129;
}

void tst_Stage1::eachStepFiresOnce()
{
    QFETCH(QByteArray, name);
    QFETCH(Input, input);
    QFETCH(int, position);
    const Lorvan1 w;
    // 128 leaves a trough on both sides of the thumb and keeps every step clear of the bounds,
    // where no signal would come.
    for (const char* b : {"rotBar", "gruenBar", "blauBar"})
        w.bar(b)->setValue(128);
    ScrollBar* bar = w.bar(name.constData());
    // Created after the bars were set to 128, so those changes are not counted.
    QSignalSpy changes(bar, &QScrollBar::valueChanged);

    w.perform(bar, input);

    // A second signal would mean that the window's reaction moved the bar again.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(bar->value(), position);
    QStringList expected{"128", "128", "128"};
    // Turns the bar's name into its place in the red, green, blue list; the two other channels
    // must stay at 128.
    const int channel = name == "rotBar" ? 0 : name == "gruenBar" ? 1 : 2;
    expected[channel] = QString::number(position);
    QCOMPARE(w.numbers(), expected);
    w.verifyPanel(expected[0].toInt(), expected[1].toInt(), expected[2].toInt());
}

void tst_Stage1::dragRedThumbToZero()
{
    const Lorvan1 w;
    ScrollBar* bar = w.bar("rotBar");
    QSignalSpy changes(bar, &QScrollBar::valueChanged);
    const int y = bar->height() / 2;
    // The middle of the groove lies well away from both ends, so the first stop of the drag gives
    // a value between 0 and 255.
    const int middle = bardriver::partRect(bar, QStyle::SC_ScrollBarGroove).center().x();

    // The drag halts in the middle and then 40 pixels left of the bar, where the value stops at 0.
    // That makes two changes, one for each stop.
    bardriver::dragThumb(bar, {{middle, y}, {-40, y}});

    // The numbers follow the thumb while it moves.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(w.numbers(), (QStringList{"0", "255", "255"}));
    w.verifyPanel(0, 255, 255);
}

void tst_Stage1::keyboard()
{
    const Lorvan1 w;
    testsupport::verifyTabChain(w.main(), {"rotBar", "gruenBar", "blauBar"});
    QWindow* handle = w.main()->windowHandle();

    // These accelerators move the focus to their bars, whereas the labels in stage 0 do nothing.
    // The Left key that follows proves it by changing only that bar's number.
    QTest::keyClick(handle, Qt::Key_G, Qt::AltModifier);
    QCOMPARE(w.focus(), w.get("gruenBar"));
    QTest::keyClick(handle, Qt::Key_Left);
    QCOMPARE(w.numbers(), (QStringList{"255", "254", "255"}));

    QTest::keyClick(handle, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(w.focus(), w.get("blauBar"));
    // Blue goes from 255 to 254, then 253, and back to 254.
    QTest::keyClick(handle, Qt::Key_Left);
    QTest::keyClick(handle, Qt::Key_Left);
    QTest::keyClick(handle, Qt::Key_Right);
    QCOMPARE(w.numbers(), (QStringList{"255", "254", "254"}));

    QTest::keyClick(handle, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(w.focus(), w.get("rotBar"));
    QTest::keyClick(handle, Qt::Key_Left);
    QCOMPARE(w.numbers(), (QStringList{"254", "254", "254"}));
    w.verifyPanel(254, 254, 254);
}

// A step of the red bar changes its number and its circle; the other numbers and bars keep
// their pictures.
void tst_Stage1::stepRepaintsOnlyWhatChanged()
{
    const Lorvan1 w;
    // Declared after the window, so it is destroyed first; Qt then drops it from the controls'
    // event filters.
    PaintCounter counter;
    const QByteArrayList names{"rotLbl", "gruenLbl", "blauLbl", "rotBar", "gruenBar", "blauBar"};
    // The filters go in once the window exists, so paints made while it was being built are not
    // counted.
    for (const QByteArray& name : names)
        w.get(name.constData())->installEventFilter(&counter);

    // rotBar has the focus from the start, so perform() moves no focus here. A focus change could
    // repaint bars on its own and spoil the counts.
    w.perform(w.bar("rotBar"), Input::LeftKey);
    // Repaint requests only wait in the queue, and several for one control are merged. Running the
    // events carries them out, so the counts are complete when they are read.
    QCoreApplication::processEvents();

    for (const QByteArray& name : names) {
        // Of the names watched, only rotLbl and rotBar begin with "rot"; each must be painted
        // exactly once and the other four not at all.
        const int expected = name.startsWith("rot") ? 1 : 0;
        QVERIFY2(counter.paints.value(w.get(name.constData())) == expected, name.constData());
    }
}

void tst_Stage1::closingEndsProgram()
{
    Lorvan1 p;
    // Closing the window is the whole action here: it alone must end the run with exit code 0.
    const int code = testsupport::runProgram(p.forms, [&p] { p.main()->close(); });
    QCOMPARE(code, 0);
}

QTEST_MAIN(tst_Stage1)
#include "tst_stage1.moc"
