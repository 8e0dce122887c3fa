/*
 * Checks that a scroll bar tells the user's acts from the program's moves: valueChanged reports a
 * new value, userScrolled an act of the user, even one against a bound that moves nothing. Actions
 * are wrapped as Step functions, so that one table can list them with a start value, the expected
 * position and the expected signal counts, and one test can run every row. init() builds a fresh
 * window and bar before each row or single test, and cleanup() destroys them. The other tests
 * cover a held arrow, a program's move inside the user's handler and the thumb's size.
 */
#include "scrollbar.h"
#include "scrollbardriver.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using toolkit::ScrollBar;

// Something done to a bar: by the user through mouse, keys or wheel, or by the program.
using Step = std::function<void(ScrollBar*)>;
// Lets a Step be a column of a test table, which keeps its values by meta type. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)

namespace {

// The table is filled before init() has made the bar for a row, so this and the helpers below only
// capture their arguments and are given the bar when the Step runs.
Step click(QStyle::SubControl part)
{
    return [part](ScrollBar* bar) { bardriver::clickPart(bar, part); };
}

Step key(Qt::Key k)
{
    return [k](ScrollBar* bar) { QTest::keyClick(bar, k); };
}

Step wheel(int notches)
{
    return [notches](ScrollBar* bar) { bardriver::turnWheel(bar, notches); };
}

// Drags the thumb to the middle of the groove, past the left end, and further on.
Step dragToStart()
{
    return [](ScrollBar* bar) {
        // From 255 the first move stops midway, the second reaches 0 and the third finds the bar
        // there already, so only two of the three moves give events.
        const int y = bar->height() / 2;
        const QPoint middle(bardriver::partRect(bar, QStyle::SC_ScrollBarGroove).center().x(), y);
        bardriver::dragThumb(bar, {middle, {-50, y}, {-80, y}});
    };
}

Step programSets(int position)
{
    return [position](ScrollBar* bar) { bar->setValueQuietly(position); };
}

// Qt's own setValue, reached through the base class as any Qt code would reach it.
Step qtSets(int position)
{
    return [position](ScrollBar* bar) { static_cast<QAbstractSlider*>(bar)->setValue(position); };
}

// A right click where the bar stands at the given fraction of its groove (0 its left end), then
// the entry of the context menu.
Step menuEntry(const QString& entry, double where = 0.5)
{
    return [entry, where](ScrollBar* bar) {
        const QRect groove = bardriver::partRect(bar, QStyle::SC_ScrollBarGroove);
        // The last pixel is left + width - 1: in a groove that starts at 20 and is 50 wide, 0
        // gives 20, 0.5 gives 44 and 1 gives 69, still inside.
        const QPoint at(groove.left() + int(where * (groove.width() - 1)), groove.center().y());
        // A failing QVERIFY leaves only this lambda; the failure is recorded and the test goes on
        // to its comparisons.
        QVERIFY(bardriver::chooseFromContextMenu(bar, at, entry));
    };
}

// A screen reader setting the value through the accessibility interface.
Step accessibilitySets(int position)
{
    return [position](ScrollBar* bar) { bardriver::setThroughAccessibility(bar, position); };
}

// Records each userScrolled with where the bar stood when it arrived.
struct UserScrollLog {
    explicit UserScrollLog(ScrollBar* bar)
    {
        QObject::connect(bar, &ScrollBar::userScrolled, &context, [this, bar](int delivered) {
            deliveredValues.append(delivered);
            barPositions.append(bar->value());
        });
    }
    QList<int> deliveredValues;
    QList<int> barPositions;
    // Declared last and so destroyed first, while the lists that the lambda writes to still exist.
    QObject context; // ends the connection with the log
};

const auto subLine = QStyle::SC_ScrollBarSubLine;
const auto addLine = QStyle::SC_ScrollBarAddLine;
const auto subPage = QStyle::SC_ScrollBarSubPage;
const auto addPage = QStyle::SC_ScrollBarAddPage;

} // namespace

class tst_ScrollBar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eventsOfEachAction_data();
    void eventsOfEachAction();
    void heldArrowRepeatsAsUser();
    void programMoveInsideUserHandlerIsNotUser();
    void thumbIsSmall();

private:
    std::unique_ptr<QWidget> host;
    // Owned by host as its child; it dangles from cleanup() until the next init().
    ScrollBar* bar = nullptr;
};

// The tests that set no start value count on a new bar standing at 255.
void tst_ScrollBar::init()
{
    host = std::make_unique<QWidget>();
    host->resize(120, 40);
    bar = new ScrollBar(host.get());
    bar->setGeometry(10, 10, 98, 16);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
}

void tst_ScrollBar::cleanup() { host.reset(); }

// The last two columns count valueChanged and userScrolled. They vary apart: an act against a
// bound gives 0 and 1, a move by the program 1 and 0.
void tst_ScrollBar::eventsOfEachAction_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("positionChanges");
    QTest::addColumn<int>("userScrolls");

    QTest::newRow("left arrow") << 128 << click(subLine) << 127 << 1 << 1;
    QTest::newRow("right arrow") << 128 << click(addLine) << 129 << 1 << 1;
    // A page is one unit here, the same as an arrow's step.
    QTest::newRow("trough left") << 128 << click(subPage) << 127 << 1 << 1;
    QTest::newRow("trough right") << 128 << click(addPage) << 129 << 1 << 1;
    QTest::newRow("Left key") << 128 << key(Qt::Key_Left) << 127 << 1 << 1;
    QTest::newRow("Right key") << 128 << key(Qt::Key_Right) << 129 << 1 << 1;
    QTest::newRow("Up key") << 128 << key(Qt::Key_Up) << 127 << 1 << 1;
    QTest::newRow("Down key") << 128 << key(Qt::Key_Down) << 129 << 1 << 1;
    QTest::newRow("Home key") << 128 << key(Qt::Key_Home) << 0 << 1 << 1;
    QTest::newRow("End key") << 128 << key(Qt::Key_End) << 255 << 1 << 1;
    QTest::newRow("wheel away") << 128 << wheel(1) << 127 << 1 << 1;
    QTest::newRow("wheel toward") << 128 << wheel(-1) << 129 << 1 << 1;
    QTest::newRow("thumb dragged, once per move") << 255 << dragToStart() << 0 << 2 << 2;
    // Against a bound the bar stays, yet the user did act.
    QTest::newRow("right arrow at 255") << 255 << click(addLine) << 255 << 0 << 1;
    QTest::newRow("Left key at 0") << 0 << key(Qt::Key_Left) << 0 << 0 << 1;
    // The context menu: "Scroll here" moves the bar with no action of Qt's, the others act.
    QTest::newRow("menu: Scroll here at the left end")
        << 128 << menuEntry("Scroll here", 0) << 0 << 1 << 1;
    QTest::newRow("menu: Scroll here at the right end")
        << 128 << menuEntry("Scroll here", 1) << 255 << 1 << 1;
    QTest::newRow("menu: Scroll here where it stands")
        << 0 << menuEntry("Scroll here", 0) << 0 << 0 << 1;
    QTest::newRow("menu: Left edge") << 128 << menuEntry("Left edge") << 0 << 1 << 1;
    QTest::newRow("menu: Right edge") << 128 << menuEntry("Right edge") << 255 << 1 << 1;
    QTest::newRow("menu: Right edge at 255") << 255 << menuEntry("Right edge") << 255 << 0 << 1;
    QTest::newRow("menu: Page left") << 128 << menuEntry("Page left") << 127 << 1 << 1;
    QTest::newRow("menu: Page right") << 128 << menuEntry("Page right") << 129 << 1 << 1;
    QTest::newRow("menu: Scroll left") << 128 << menuEntry("Scroll left") << 127 << 1 << 1;
    QTest::newRow("menu: Scroll right") << 128 << menuEntry("Scroll right") << 129 << 1 << 1;
    QTest::newRow("menu: Scroll left at 0") << 0 << menuEntry("Scroll left") << 0 << 0 << 1;
    QTest::newRow("menu left with Escape") << 128 << menuEntry(QString()) << 128 << 0 << 0;
    QTest::newRow("screen reader sets 100") << 255 << accessibilitySets(100) << 100 << 1 << 1;
    QTest::newRow("screen reader sets 300, clamped")
        << 100 << accessibilitySets(300) << 255 << 1 << 1;
    QTest::newRow("program sets 100") << 255 << programSets(100) << 100 << 1 << 0;
    QTest::newRow("program sets 300, clamped") << 100 << programSets(300) << 255 << 1 << 0;
    QTest::newRow("program sets -1, clamped") << 100 << programSets(-1) << 0 << 1 << 0;
    QTest::newRow("program sets the same") << 255 << programSets(255) << 255 << 0 << 0;
    // 300 is clamped to 255, where the bar already stands, so neither signal is sent.
    QTest::newRow("program sets 300 at 255") << 255 << programSets(300) << 255 << 0 << 0;
    QTest::newRow("Qt's setValue counts as the user's") << 100 << qtSets(50) << 50 << 1 << 1;
}

void tst_ScrollBar::eventsOfEachAction()
{
    QFETCH(int, start);
    QFETCH(Step, step);
    QFETCH(int, position);
    QFETCH(int, positionChanges);
    QFETCH(int, userScrolls);

    // Done before the spies are attached, so that the move to the start is not counted.
    bar->setValueQuietly(start);
    QSignalSpy changes(bar, &QScrollBar::valueChanged);
    UserScrollLog scrolls(bar);

    step(bar);

    QCOMPARE(bar->value(), position);
    QCOMPARE(changes.count(), positionChanges);
    // last() needs a list that is not empty.
    if (positionChanges > 0)
        QCOMPARE(changes.last().at(0).toInt(), position);
    QCOMPARE(scrolls.deliveredValues.count(), userScrolls);
    // The bar stands where it says when its user event arrives.
    QCOMPARE(scrolls.deliveredValues, scrolls.barPositions);
    if (userScrolls > 0)
        QCOMPARE(scrolls.deliveredValues.last(), position);
}

void tst_ScrollBar::heldArrowRepeatsAsUser()
{
    QSignalSpy changes(bar, &QScrollBar::valueChanged);
    UserScrollLog scrolls(bar);
    const QPoint arrow = bardriver::partRect(bar, QStyle::SC_ScrollBarSubLine).center();

    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
    // The press steps once and the repeat timer, which runs while QTRY_VERIFY handles events, does
    // the rest. The test is <= because several repeats may pass between two looks at the value.
    QTRY_VERIFY(bar->value() <= 252);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);

    // However far the bar got, each step must have moved it by one and sent each signal once: a
    // stop at 251 means 4 and 4.
    const int steps = 255 - bar->value();
    QCOMPARE(changes.count(), steps);
    QCOMPARE(scrolls.deliveredValues.count(), steps);
    QCOMPARE(scrolls.deliveredValues, scrolls.barPositions);
}

// A refresh that moves the bar from inside the user's handler must not look like the user.
void tst_ScrollBar::programMoveInsideUserHandlerIsNotUser()
{
    connect(bar, &ScrollBar::userScrolled, bar, [this] { bar->setValueQuietly(0); });
    QSignalSpy changes(bar, &QScrollBar::valueChanged);
    QSignalSpy scrolls(bar, &ScrollBar::userScrolled);

    // The key moves 255 to 254, which is sent as the user's; the handler then sets 0, which adds a
    // second valueChanged but no userScrolled.
    QTest::keyClick(bar, Qt::Key_Left);

    QCOMPARE(bar->value(), 0);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(scrolls.count(), 1);
    QCOMPARE(scrolls.first().at(0).toInt(), 254);
}

// Compares the thumb's length along a new bar with that of an arrow.
void tst_ScrollBar::thumbIsSmall()
{
    const QRect thumb = bardriver::partRect(bar, QStyle::SC_ScrollBarSlider);
    const QRect arrow = bardriver::partRect(bar, QStyle::SC_ScrollBarAddLine);
    QVERIFY2(thumb.width() < arrow.width(),
             qPrintable(
                 QStringLiteral("thumb %1 px, arrow %2 px").arg(thumb.width()).arg(arrow.width())));
}

QTEST_MAIN(tst_ScrollBar)
#include "tst_scrollbar.moc"
