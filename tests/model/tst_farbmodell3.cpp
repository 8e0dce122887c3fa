/*
 * Checks the colour edition with one notification slot. Beside the values, given both packed and
 * by component, it tests that setRGB stores first and notifies afterwards, on every call, and that
 * it works with nobody listening.
 */
#include "operations.h"
#include "uFarbModell.h"

#include <QTest>

static_assert(HasGetFarbe<TFarbe> && HasSetRGB<TFarbe> && HasGetters<TFarbe> && HasOneSlot<TFarbe>);
static_assert(!HasGetHTML<TFarbe> && !HasGetKomplement<TFarbe> && !HasPublicComponents<TFarbe> &&
              !HasTwoSlots<TFarbe> && !Copyable<TFarbe>);

namespace {

// Records what the model holds each time it notifies.
struct Listener {
    TFarbe* model = nullptr;
    QList<QList<int>> seen;
    // Reads the model during the notification, so a call made before the new values were stored
    // would be logged with the old ones. The model pointer must be set beforehand.
    void changed() { seen.append({model->getRot(), model->getGruen(), model->getBlau()}); }
};

} // namespace

class tst_FarbModell3 : public QObject {
    Q_OBJECT
private slots:
    void setRGB_data();
    void setRGB();
    void notifiesEveryCallWithNewValues();
    void emptySlotIsSkipped();
};

void tst_FarbModell3::setRGB_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("farbe");
    QTest::addColumn<QList<int>>("components");

    QTest::newRow("red") << 255 << 0 << 0 << 0x0000FF << QList{255, 0, 0};
    QTest::newRow("blue") << 0 << 0 << 255 << 0xFF0000 << QList{0, 0, 255};
    QTest::newRow("256, 300, 511 wrap") << 256 << 300 << 511 << 0xFF2C00 << QList{0, 44, 255};
    // Only red is set, so the packed colour equals the component, -44.
    QTest::newRow("-300 stays negative") << -300 << 0 << 0 << -44 << QList{-44, 0, 0};
}

void tst_FarbModell3::setRGB()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    TFarbe f;
    QCOMPARE(f.getFarbe(), 0xFFFFFF);
    f.setRGB(r, g, b);
    QTEST(f.getFarbe(), "farbe");
    QTEST((QList{f.getRot(), f.getGruen(), f.getBlau()}), "components");
}

void tst_FarbModell3::notifiesEveryCallWithNewValues()
{
    TFarbe f;
    Listener listener{&f, {}};
    // The callback refers to the local listener, which therefore has to live as long as setRGB may
    // be called.
    f.OnAenderung = farbe::BoundCallback<>(&listener, &Listener::changed);

    f.setRGB(10, 20, 300);
    f.setRGB(10, 20, 300); // unchanged values notify all the same
    // 300 is stored as 44 before the listener hears of it.
    QCOMPARE(listener.seen, (QList<QList<int>>{{10, 20, 44}, {10, 20, 44}}));
}

void tst_FarbModell3::emptySlotIsSkipped()
{
    TFarbe f;
    f.setRGB(1, 2, 3);
    // 1 + 2 * 256 + 3 * 65536 gives 0x030201, so the values are stored even without a listener.
    QCOMPARE(f.getFarbe(), 0x030201);
}

QTEST_APPLESS_MAIN(tst_FarbModell3)
#include "tst_farbmodell3.moc"
