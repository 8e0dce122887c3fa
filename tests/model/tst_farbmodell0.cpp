/*
 * Checks the colour edition that hands out finished values: the packed colour, its complement and
 * an HTML text. Compile-time assertions fix which operations it offers, and a data table feeds
 * setRGB and compares all three results.
 */
#include "operations.h"
#include "uFarbModell.h"

#include <QTest>

static_assert(HasGetFarbe<TFarbe> && HasSetRGB<TFarbe> && HasGetHTML<TFarbe> &&
              HasGetKomplement<TFarbe>);
// Copying is refused as well, so a form cannot end up with a colour of its own by accident.
static_assert(!HasGetters<TFarbe> && !HasPublicComponents<TFarbe> && !HasOneSlot<TFarbe> &&
              !HasTwoSlots<TFarbe> && !Copyable<TFarbe>);

class tst_FarbModell0 : public QObject {
    Q_OBJECT
private slots:
    void newModelIsWhite();
    void setRGB_data();
    void setRGB();
};

void tst_FarbModell0::newModelIsWhite()
{
    const TFarbe f;
    QCOMPARE(f.getFarbe(), 0xFFFFFF);
    QCOMPARE(f.getKomplement(), 0);
    QCOMPARE(f.getHTML(), std::string("#FFFFFF"));
}

void tst_FarbModell0::setRGB_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("farbe");
    QTest::addColumn<int>("komplement");
    QTest::addColumn<QString>("html");

    QTest::newRow("black") << 0 << 0 << 0 << 0 << 0xFFFFFF << "#000000";
    QTest::newRow("red") << 255 << 0 << 0 << 255 << 0xFFFF00 << "#FF0000";
    QTest::newRow("blue") << 0 << 0 << 255 << 0xFF0000 << 0x00FFFF << "#0000FF";
    // Red is the lowest byte: 255 + 128 * 256 + 0 gives 0x0080FF, while the HTML text puts red
    // first.
    QTest::newRow("orange") << 255 << 128 << 0 << 0x0080FF << 0xFF7F00 << "#FF8000";
    QTest::newRow("small values keep two digits")
        << 1 << 10 << 15 << 0x0F0A01 << 0xF0F5FE << "#010A0F";
    // Remainders by 256: 256 gives 0, 300 gives 44 (0x2C) and 511 gives 255.
    QTest::newRow("256, 300, 511 wrap to 0, 44, 255")
        << 256 << 300 << 511 << 0xFF2C00 << 0x00D3FF << "#002CFF";
    QTest::newRow("300 red wraps to 44") << 300 << 255 << 255 << 0xFFFF2C << 0x0000D3 << "#2CFFFF";
    // The remainder keeps the sign: -1 stays -1 and -300 becomes -44.
    QTest::newRow("-1 red stays -1") << -1 << 0 << 0 << -1 << 0x1000000 << "#FFFFFFFF0000";
    // The colour is a sum, so a negative part makes it negative, and the complement, 0xFFFFFF
    // minus the colour, exceeds 0xFFFFFF. In the HTML text -44 takes eight digits, FFFFFFD4.
    QTest::newRow("-300 blue becomes -44")
        << 0 << 0 << -300 << -44 * 65536 << 0xFFFFFF + 44 * 65536 << "#0000FFFFFFD4";
    // INT32_MIN leaves remainder 0 and INT32_MAX leaves 255, so only green is set.
    QTest::newRow("int32 extremes")
        << INT32_MIN << INT32_MAX << 0 << 0x00FF00 << 0xFF00FF << "#00FF00";
}

void tst_FarbModell0::setRGB()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    TFarbe f;
    f.setRGB(r, g, b);
    QTEST(f.getFarbe(), "farbe");
    QTEST(f.getKomplement(), "komplement");
    QTEST(QString::fromStdString(f.getHTML()), "html");
}

QTEST_APPLESS_MAIN(tst_FarbModell0)
#include "tst_farbmodell0.moc"
