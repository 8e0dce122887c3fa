/*
 * Checks the colour edition whose only reading operation is the packed colour. Its operations are
 * fixed by assertions at compile time, its values by a table of setRGB inputs.
 */
#include "operations.h"
#include "uFarbModell.h"

#include <QTest>

static_assert(HasGetFarbe<TFarbe> && HasSetRGB<TFarbe>);
static_assert(!HasGetters<TFarbe> && !HasGetHTML<TFarbe> && !HasGetKomplement<TFarbe> &&
              !HasPublicComponents<TFarbe> && !HasOneSlot<TFarbe> && !HasTwoSlots<TFarbe> &&
              !Copyable<TFarbe>);

class tst_FarbModell2 : public QObject {
    Q_OBJECT
private slots:
    void newModelIsWhite() { QCOMPARE(TFarbe().getFarbe(), 0xFFFFFF); }
    void setRGB_data();
    void setRGB();
};

void tst_FarbModell2::setRGB_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("farbe");

    QTest::newRow("black") << 0 << 0 << 0 << 0;
    QTest::newRow("red") << 255 << 0 << 0 << 0x0000FF;
    QTest::newRow("blue") << 0 << 0 << 255 << 0xFF0000;
    // 511 leaves 255, so the result is full white and nothing spills past the blue byte.
    QTest::newRow("511 blue wraps to 255") << 255 << 255 << 511 << 0xFFFFFF;
    QTest::newRow("256, 300, 511 wrap") << 256 << 300 << 511 << 0xFF2C00;
    // Green counts 256-fold, so -1 gives -256 for the whole colour.
    QTest::newRow("-1 green stays -1") << 0 << -1 << 0 << -256;
}

void tst_FarbModell2::setRGB()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    TFarbe f;
    // A new model for each row, so no result depends on the one before.
    f.setRGB(r, g, b);
    QTEST(f.getFarbe(), "farbe");
}

QTEST_APPLESS_MAIN(tst_FarbModell2)
#include "tst_farbmodell2.moc"
