#include "windowplacement.h"

#include <QTest>

using ereignisweg::arrangeInRow;
using ereignisweg::placeBeside;

namespace {

using Rects = QList<QRect>;

// The windows' frames where the programs put them.
const QRect mixer0(366, 163, 386, 461); // Lorvan0 and Lorvan2
const QRect adder1(259, 113, 301, 435);
const QRect mixer3(206, 113, 386, 461);
const QRect adder3(666, 135, 305, 468);
const QRect mixer4(274, 189, 386, 457);
const QRect adder4(347, 140, 297, 457);

const QSize wanted(480, 560);
const QSize smallest(300, 360);

qint64 covered(const QRect& r, const Rects& windows)
{
    qint64 sum = 0;
    for (const QRect& w : windows) {
        const QRect both = r & w;
        if (!both.isEmpty())
            sum += qint64(both.width()) * both.height();
    }
    return sum;
}

QString text(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class tst_Placement : public QObject {
    Q_OBJECT
private slots:
    void besideTheWindows_data();
    void besideTheWindows();
    void leastCoverWhereNothingFits_data();
    void leastCoverWhereNothingFits();
    void screenSmallerThanTheWindow();
    void staysWhereItCoversNothing_data();
    void staysWhereItCoversNothing();
    void windowsInARow_data();
    void windowsInARow();
    void noRowWhereEvenTheDesignLacksRoom();
};

void tst_Placement::besideTheWindows_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<Rects>("windows");
    QTest::addColumn<QRect>("expected");

    const QRect wide(0, 0, 1280, 800);
    const QRect small(0, 0, 1024, 768);
    // To the right of the windows, tops aligned, a gap between.
    QTest::newRow("Lorvan0 at 1280×800") << wide << Rects{mixer0} << QRect(760, 163, 480, 560);
    QTest::newRow("Lorvan1 at 1280×800") << wide << Rects{adder1} << QRect(568, 113, 480, 560);
    QTest::newRow("Lorvan3 mixer alone at 1280×800")
        << wide << Rects{mixer3} << QRect(600, 113, 480, 560);
    // Right of the adder is 301 pixels free: narrower, but on no window.
    QTest::newRow("Lorvan3 with its adder at 1280×800")
        << wide << Rects{mixer3, adder3} << QRect(979, 113, 301, 560);
    // The adder stands on its mixer by design; the Ereignisweg keeps off both.
    QTest::newRow("Lorvan4 at 1280×800")
        << wide << Rects{mixer4, adder4} << QRect(668, 140, 480, 560);
    // Too narrow on the right: the left, shrunk to what is free there.
    QTest::newRow("Lorvan0 at 1024×768") << small << Rects{mixer0} << QRect(0, 163, 358, 560);
    QTest::newRow("Lorvan1 at 1024×768") << small << Rects{adder1} << QRect(568, 113, 456, 560);
    QTest::newRow("Lorvan4 at 1024×768")
        << small << Rects{mixer4, adder4} << QRect(668, 140, 356, 560);
    QTest::newRow("Lorvan0 moved right by the user")
        << wide << Rects{QRect(880, 163, 386, 461)} << QRect(392, 163, 480, 560);
    QTest::newRow("Lorvan0 moved down by the user")
        << wide << Rects{QRect(366, 330, 386, 461)} << QRect(760, 240, 480, 560);
    QTest::newRow("Lorvan3 adder moved onto the right edge")
        << wide << Rects{mixer3, QRect(975, 135, 305, 468)} << QRect(600, 113, 367, 560);
    // A panel at the top and the windows below it: the available area, not the screen.
    QTest::newRow("below a panel")
        << QRect(0, 32, 1280, 768) << Rects{QRect(366, 20, 386, 461)} << QRect(760, 32, 480, 560);
    // On a second screen, windows of the first one do not count.
    QTest::newRow("second screen")
        << QRect(1280, 0, 1280, 800) << Rects{mixer0} << QRect(1280, 0, 480, 560);
    QTest::newRow("no window shown") << wide << Rects{} << QRect(0, 0, 480, 560);
}

void tst_Placement::besideTheWindows()
{
    QFETCH(QRect, screen);
    QFETCH(Rects, windows);
    QFETCH(QRect, expected);
    const QRect placed = placeBeside(screen, windows, wanted, smallest);
    QVERIFY2(screen.contains(placed), qPrintable(text(placed)));
    QCOMPARE(covered(placed, windows), 0);
    QCOMPARE(text(placed), text(expected));
}

void tst_Placement::leastCoverWhereNothingFits_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<Rects>("windows");

    QTest::newRow("Lorvan3 with its adder at 1024×768")
        << QRect(0, 0, 1024, 768) << Rects{mixer3, adder3};
    QTest::newRow("Lorvan4 at 800×600") << QRect(0, 0, 800, 600) << Rects{mixer4, adder4};
    QTest::newRow("a maximised window") << QRect(0, 0, 1280, 800) << Rects{QRect(0, 0, 1280, 800)};
    QTest::newRow("a window larger than the screen")
        << QRect(0, 0, 1024, 768) << Rects{QRect(-50, -20, 1200, 900)};
}

// At its minimum size, where it covers the least of the windows that any place on the screen
// allows, as a search of every pixel position finds.
void tst_Placement::leastCoverWhereNothingFits()
{
    QFETCH(QRect, screen);
    QFETCH(Rects, windows);
    const QRect placed = placeBeside(screen, windows, wanted, smallest);
    QVERIFY2(screen.contains(placed), qPrintable(text(placed)));
    QCOMPARE(placed.size(), smallest);
    qint64 least = covered(placed, windows);
    for (int y = screen.top(); y + smallest.height() <= screen.bottom() + 1; ++y)
        for (int x = screen.left(); x + smallest.width() <= screen.right() + 1; x += 2)
            least = std::min(least, covered(QRect(QPoint(x, y), smallest), windows));
    QCOMPARE(covered(placed, windows), least);
}

void tst_Placement::screenSmallerThanTheWindow()
{
    const QRect screen(0, 0, 280, 300);
    const QRect placed = placeBeside(screen, {QRect(10, 10, 100, 100)}, wanted, smallest);
    QCOMPARE(text(placed), text(screen));
}

void tst_Placement::staysWhereItCoversNothing_data()
{
    QTest::addColumn<QRect>("current");
    QTest::addColumn<QRect>("expected");
    // Lorvan3 at 1280×800 as its adder opens.
    QTest::newRow("moved down by the user, clear of both")
        << QRect(979, 200, 301, 500) << QRect(979, 200, 301, 500);
    QTest::newRow("right of the mixer, where the adder opens")
        << QRect(600, 113, 480, 560) << QRect(979, 113, 301, 560);
    QTest::newRow("partly off the screen")
        << QRect(1100, 113, 480, 560) << QRect(979, 113, 301, 560);
    QTest::newRow("not placed yet") << QRect() << QRect(979, 113, 301, 560);
}

void tst_Placement::staysWhereItCoversNothing()
{
    QFETCH(QRect, current);
    QFETCH(QRect, expected);
    const QRect placed =
        placeBeside(QRect(0, 0, 1280, 800), {mixer3, adder3}, wanted, smallest, current);
    QCOMPARE(text(placed), text(expected));
}

void tst_Placement::windowsInARow_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<Rects>("windows");
    QTest::addColumn<qreal>("wished");
    QTest::addColumn<qreal>("least");

    const QRect projector(0, 0, 1280, 800);
    const QRect wide(0, 0, 1920, 1080);
    // At the design's size the windows stand apart, where by design they lie close or overlap.
    QTest::newRow("Lorvan3 with its adder at 1280×800")
        << projector << Rects{mixer3, adder3} << 1.0 << 1.0;
    QTest::newRow("Lorvan4 at 1280×800") << projector << Rects{mixer4, adder4} << 1.0 << 1.0;
    // No room for a larger size: the design's.
    QTest::newRow("Lorvan3 at 2× on 1280×800") << projector << Rects{mixer3, adder3} << 2.0 << 1.0;
    QTest::newRow("Lorvan3 at 1.5× on 1920×1080") << wide << Rects{mixer3, adder3} << 1.5 << 1.5;
    QTest::newRow("Lorvan4 at 1.5× on 1920×1080") << wide << Rects{mixer4, adder4} << 1.5 << 1.5;
    // Two windows twice as wide and the Ereignisweg's least width are 40 pixels too many for
    // the screen: a little less than twice.
    QTest::newRow("Lorvan3 at 2× on 1920×1080") << wide << Rects{mixer3, adder3} << 2.0 << 1.9;
    QTest::newRow("Lorvan4 at 2× on 1920×1080") << wide << Rects{mixer4, adder4} << 2.0 << 1.9;
    QTest::newRow("Lorvan1 at 2× on 1920×1080") << wide << Rects{adder1} << 2.0 << 2.0;
    QTest::newRow("Lorvan0 at 2× on 1920×1080") << wide << Rects{mixer0} << 2.0 << 2.0;
    QTest::newRow("below a panel at 2×")
        << QRect(0, 32, 1920, 1048) << Rects{mixer3, adder3} << 2.0 << 1.9;
}

// None covers another, all are on the screen, the Ereignisweg keeps its room to teach, and the
// windows keep their designed proportions at the largest scale up to the wished one that allows
// that.
void tst_Placement::windowsInARow()
{
    QFETCH(QRect, screen);
    QFETCH(Rects, windows);
    QFETCH(qreal, wished);
    QFETCH(qreal, least);
    const QSize companion(680, 640);
    const QSize teaching(ereignisweg::roomToTeach, 360);
    const ereignisweg::Arrangement row = arrangeInRow(screen, windows, wished, companion, teaching);
    QVERIFY(!row.isEmpty());
    QVERIFY2(row.scale >= least && row.scale <= wished, qPrintable(QString::number(row.scale)));
    QCOMPARE(row.windows.size(), windows.size());
    Rects all = row.windows;
    all << row.companion;
    for (qsizetype i = 0; i < all.size(); ++i) {
        QVERIFY2(screen.contains(all[i]), qPrintable(text(all[i])));
        for (qsizetype j = i + 1; j < all.size(); ++j)
            QVERIFY2(!all[i].intersects(all[j]), qPrintable(text(all[i]) + " " + text(all[j])));
    }
    QVERIFY2(row.companion.width() >= ereignisweg::roomToTeach, qPrintable(text(row.companion)));
    QVERIFY(row.companion.height() >= teaching.height());
    for (qsizetype i = 0; i < windows.size(); ++i)
        QCOMPARE(row.windows[i].size(), QSize(qRound(windows[i].width() * row.scale),
                                              qRound(windows[i].height() * row.scale)));
    // In the windows' order, the Ereignisweg last, as they read from left to right.
    for (qsizetype i = 0; i + 1 < all.size(); ++i)
        QVERIFY(all[i].right() < all[i + 1].left());
    // Not shrunk below what it asks for where the screen has room.
    if (qFuzzyCompare(row.scale, 1) && screen.width() >= 1920)
        QCOMPARE(row.companion.size(), companion);
}

void tst_Placement::noRowWhereEvenTheDesignLacksRoom()
{
    const QSize teaching(ereignisweg::roomToTeach, 360);
    QVERIFY(
        arrangeInRow(QRect(0, 0, 1024, 768), {mixer3, adder3}, 1, {680, 640}, teaching).isEmpty());
    QVERIFY(arrangeInRow(QRect(0, 0, 1280, 800), {}, 1, {680, 640}, teaching).isEmpty());
}

QTEST_APPLESS_MAIN(tst_Placement)
#include "tst_placement.moc"
