/*
 * Checks the colour edition that is read through three getters, one for each component, and offers
 * no packed colour. The assertions settle its operations when compiling; the table then covers a
 * new model, the order of the components and the reduction by 256.
 */
#include "operations.h"
#include "uFarbModell.h"

#include <QTest>

static_assert(HasSetRGB<TFarbe> && HasGetters<TFarbe>);
static_assert(!HasGetFarbe<TFarbe> && !HasGetHTML<TFarbe> && !HasGetKomplement<TFarbe> &&
              !HasPublicComponents<TFarbe> && !HasOneSlot<TFarbe> && !HasTwoSlots<TFarbe> &&
              !Copyable<TFarbe>);

class tst_FarbModell1 : public QObject {
    Q_OBJECT
private slots:
    void setRGB_data();
    void setRGB();
};

void tst_FarbModell1::setRGB_data()
{
    // False skips setRGB, so the untouched model shares the table and its r, g and b are ignored.
    QTest::addColumn<bool>("set");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("rot");
    QTest::addColumn<int>("gruen");
    QTest::addColumn<int>("blau");

    QTest::newRow("new model is white") << false << 0 << 0 << 0 << 255 << 255 << 255;
    // Three different values would reveal swapped channels.
    QTest::newRow("components keep their channel") << true << 1 << 2 << 3 << 1 << 2 << 3;
    QTest::newRow("256, 300, 511 wrap") << true << 256 << 300 << 511 << 0 << 44 << 255;
    // -300 leaves -44, and -256 leaves 0.
    QTest::newRow("negatives keep their sign") << true << -1 << -300 << -256 << -1 << -44 << 0;
}

void tst_FarbModell1::setRGB()
{
    QFETCH(bool, set);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    TFarbe f;
    if (set)
        f.setRGB(r, g, b);
    QTEST(f.getRot(), "rot");
    QTEST(f.getGruen(), "gruen");
    QTEST(f.getBlau(), "blau");
}

QTEST_APPLESS_MAIN(tst_FarbModell1)
#include "tst_farbmodell1.moc"
