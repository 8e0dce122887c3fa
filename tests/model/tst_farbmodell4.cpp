/*
 * Checks the colour edition with public components and two notification slots. setRGB stores its
 * values without reducing them, then tells slot 1 and slot 2 in that order, passing the model as
 * sender. Listeners that write to one shared log make the order and the values visible.
 */
#include "operations.h"
#include "uFarbModell.h"

#include <QTest>

static_assert(HasSetRGB<TFarbe> && HasPublicComponents<TFarbe> && HasTwoSlots<TFarbe>);
static_assert(!HasGetFarbe<TFarbe> && !HasGetters<TFarbe> && !HasGetHTML<TFarbe> &&
              !HasGetKomplement<TFarbe> && !HasOneSlot<TFarbe> && !Copyable<TFarbe>);

namespace {

// Logs each notification as "<slot>:<sender is the model>:r,g,b", reading the model when told.
struct Log {
    QStringList entries;
    TFarbe* model = nullptr;
    // The values come from the sender and not from the stored pointer, so the entry shows what a
    // listener can really reach through its argument.
    void add(int slot, TFarbe* sender)
    {
        entries << QStringLiteral("%1:%2:%3,%4,%5")
                       .arg(slot)
                       .arg(sender == model ? "model" : "other")
                       .arg(sender->rot)
                       .arg(sender->gruen)
                       .arg(sender->blau);
    }
};

// Both slots get the same method, so the number is what tells the entries apart. The log is not
// owned and must outlive the listener.
struct SlotListener {
    Log* log;
    int slot;
    void Anzeigen(TFarbe* sender) { log->add(slot, sender); }
};

} // namespace

class tst_FarbModell4 : public QObject {
    Q_OBJECT
private slots:
    void storesUnreduced_data();
    void storesUnreduced();
    void notification_data();
    void notification();
};

void tst_FarbModell4::storesUnreduced_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QList<int>>("rgb");
    QTest::addColumn<QList<int>>("stored");

    // The list may be empty because set is false and the test then never indexes it.
    QTest::newRow("new model is white") << false << QList<int>{} << QList{255, 255, 255};
    QTest::newRow("300, 0, 255 kept") << true << QList{300, 0, 255} << QList{300, 0, 255};
    QTest::newRow("negatives kept") << true << QList{-1, -300, 0} << QList{-1, -300, 0};
    // Any arithmetic on the way in would change these values or overflow.
    QTest::newRow("int32 extremes")
        << true << QList{INT32_MIN, INT32_MAX, 7} << QList{INT32_MIN, INT32_MAX, 7};
}

void tst_FarbModell4::storesUnreduced()
{
    QFETCH(bool, set);
    QFETCH(QList<int>, rgb);
    TFarbe f;
    if (set)
        f.setRGB(rgb[0], rgb[1], rgb[2]);
    QTEST((QList{f.rot, f.gruen, f.blau}), "stored");
}

void tst_FarbModell4::notification_data()
{
    QTest::addColumn<bool>("slot1");
    QTest::addColumn<bool>("slot2");
    QTest::addColumn<QStringList>("expected");

    // 300 appears unreduced, as this edition stores it.
    const QString v = QStringLiteral("model:300,0,255");
    // Two calls with two slots give four entries, in the order 1, 2, 1, 2.
    QTest::newRow("both slots, slot 1 first, every call")
        << true << true << QStringList{"1:" + v, "2:" + v, "1:" + v, "2:" + v};
    QTest::newRow("only slot 1") << true << false << QStringList{"1:" + v, "1:" + v};
    // An empty first slot must not keep the second from being told.
    QTest::newRow("only slot 2") << false << true << QStringList{"2:" + v, "2:" + v};
    QTest::newRow("no slot") << false << false << QStringList{};
}

void tst_FarbModell4::notification()
{
    QFETCH(bool, slot1);
    QFETCH(bool, slot2);
    TFarbe f;
    // The log knows the model's address, so that add() can tell whether the sender is this very
    // object.
    Log log{{}, &f};
    SlotListener first{&log, 1};
    SlotListener second{&log, 2};
    if (slot1)
        f.OnAenderung1 = TFarbe::TNotifyEvent(&first, &SlotListener::Anzeigen);
    if (slot2)
        f.OnAenderung2 = TFarbe::TNotifyEvent(&second, &SlotListener::Anzeigen);

    f.setRGB(300, 0, 255);
    f.setRGB(300, 0, 255); // no change detection
    QTEST(log.entries, "expected");
}

QTEST_APPLESS_MAIN(tst_FarbModell4)
#include "tst_farbmodell4.moc"
