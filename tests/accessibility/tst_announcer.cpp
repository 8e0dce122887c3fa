#include "accessiblefactory.h"
#include "announcement.h"
#include "announcer.h"
#include "announcer_p.h"
#include "fixedform.h"
#include "scrollbar.h"
#include "shapes.h"
#include "spoken.h"
#include "told.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// A window with a told colour display, a bar and an edit that can hold the focus.
struct Window {
    Window()
    {
        shape->setAccessibleName(QStringLiteral("eingestellte Farbe"));
        shape->setGeometry(10, 10, 20, 20);
        accessibility::tellColourChanges(shape, forms::describeColour);
        bar->setGeometry(10, 40, 98, 16);
        edit->setGeometry(10, 60, 49, 21);
        form.show();
        testsupport::forgetTold();
    }
    // What screen readers are being told from this window.
    QStringList heard() const { return testsupport::toldFrom(&form); }

    toolkit::FixedForm form{QStringLiteral("form"), QStringLiteral("Test"), {0, 0, 200, 100}};
    toolkit::ColourShape* shape =
        new toolkit::ColourShape(toolkit::ColourShape::Kind::Rectangle, &form);
    toolkit::ScrollBar* bar = new toolkit::ScrollBar(&form);
    QLineEdit* edit = new QLineEdit(&form);
};

void activate(QWidget* window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class tst_Announcer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { accessibility::installAccessibleInterfaces(); }
    void init() { accessibility::setAnnouncingAlways(true); }
    void cleanup() { accessibility::setAnnouncingAlways(false); }
    void newColourIsToldOnce();
    void barOfTheSameWindowSaysItAlready();
    void sentenceTakesThePlaceOfColourNews();
    void nothingWithoutScreenReader();
    void toldOnReturn_data();
    void toldOnReturn();
    void backgroundToldOnReturnOnly();
    void sameColourToldOnce();
};

// Many changes in a row, as a held key makes them, end in one notification with the last colour.
void tst_Announcer::newColourIsToldOnce()
{
    Window w;
    w.edit->setFocus();
    for (int red = 0; red < 20; ++red)
        w.shape->setFill(red);
    QTRY_COMPARE(w.heard().size(), 1);
    QCOMPARE(w.heard().first(),
             QStringLiteral("eingestellte Farbe: rot 19, grün 0, blau 0 (#130000)"));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    const auto shown = [&] { return w.form.findChildren<accessibility::Announcement*>(); };
    QCOMPARE(shown().size(), 1);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(shown().first());
    QCOMPARE(reader->role(), QAccessible::Notification);

    // The next change, while the first is still shown, is told by a new one in its place.
    QPointer<accessibility::Announcement> first = shown().first();
    w.shape->setFill(0x00FF00);
    QTRY_VERIFY(!first);
    QTRY_COMPARE(w.heard().size(), 1);
    QCOMPARE(w.heard().first(),
             QStringLiteral("eingestellte Farbe: rot 0, grün 255, blau 0 (#00FF00)"));
    // It leaves the stage again.
    QTRY_VERIFY_WITH_TIMEOUT(shown().isEmpty(), 10000);
#else
    w.shape->setFill(0x00FF00);
    QTRY_COMPARE(w.heard().size(), 2);
    QCOMPARE(w.heard().last(),
             QStringLiteral("eingestellte Farbe: rot 0, grün 255, blau 0 (#00FF00)"));
#endif
}

void tst_Announcer::barOfTheSameWindowSaysItAlready()
{
    Window w;
    w.bar->setFocus();
    QTRY_VERIFY(w.bar->hasFocus());
    w.shape->setFill(0x00FF00);
    QTest::qWait(2000); // longer than the announcer waits for an action to end
    QVERIFY(w.heard().isEmpty());
}

void tst_Announcer::sentenceTakesThePlaceOfColourNews()
{
    Window w;
    w.edit->setAccessibleName(QStringLiteral("rot"));
    w.edit->setFocus();
    w.shape->setFill(0x0000FF);
    accessibility::announce(&w.form, QStringLiteral("Übergeben."),
                            QStringLiteral(" Der Fokus steht auf %1."));
    QTRY_COMPARE(w.heard().size(), 1);
    QCOMPARE(w.heard().first(), QStringLiteral("Übergeben. Der Fokus steht auf rot."));
}

void tst_Announcer::nothingWithoutScreenReader()
{
    accessibility::setAnnouncingAlways(false);
    Window w;
    w.shape->setFill(0x0000FF);
    accessibility::announce(&w.form, QStringLiteral("Übergeben."));
    QTest::qWait(2000);
    QVERIFY(w.heard().isEmpty());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QVERIFY(w.form.findChildren<accessibility::Announcement*>().isEmpty());
#endif
}

void tst_Announcer::toldOnReturn_data()
{
    QTest::addColumn<QList<int>>("fills");
    QTest::addColumn<bool>("listened");
    QTest::addColumn<QStringList>("expected");

    const QString changed = QStringLiteral("eingestellte Farbe: rot 253, grün 0, blau 0 (#FD0000)");
    QTest::newRow("changed") << QList{0xFD} << true << QStringList{changed};
    QTest::newRow("changed often, told once")
        << QList{0x10, 0x80, 0xFD} << true << QStringList{changed};
    QTest::newRow("back to as it was") << QList{0xFD, 0xFFFFFF} << true << QStringList{};
    QTest::newRow("unchanged") << QList<int>{} << true << QStringList{};
    QTest::newRow("no screen reader") << QList{0xFD} << false << QStringList{};
}

// A window whose colour changed while another was active tells its new colour when it is active
// again: a sighted user sees it at once.
void tst_Announcer::toldOnReturn()
{
    QFETCH(QList<int>, fills);
    QFETCH(bool, listened);
    QFETCH(QStringList, expected);

    accessibility::setAnnouncingAlways(listened);
    Window w;
    activate(&w.form);
    w.edit->setFocus();
    toolkit::FixedForm other{QStringLiteral("other"), QStringLiteral("Andere"), {300, 0, 200, 100}};
    other.show();
    activate(&other);
    for (int fill : fills)
        w.shape->setFill(fill);
    // The news of the change itself, made while the window is in the background, is not what
    // this case is about.
    QTest::qWait(1500);
    testsupport::forgetTold();
    activate(&w.form);
    if (expected.isEmpty()) {
        QTest::qWait(1500); // longer than the announcer waits
        QCOMPARE(w.heard(), expected);
        return;
    }
    QTRY_COMPARE(w.heard(), expected);
    // Once: leaving and coming back with nothing changed says nothing more.
    activate(&other);
    activate(&w.form);
    QTest::qWait(1500);
    QVERIFY(w.heard().size() <= 1);
}

// A change in a window in the background is not told where the user is, but when the window is
// active again: once, not twice.
void tst_Announcer::backgroundToldOnReturnOnly()
{
    Window w;
    activate(&w.form);
    w.edit->setFocus();
    Window other;
    other.form.move(300, 0);
    activate(&other.form);
    other.bar->setFocus();
    testsupport::forgetTold();
    w.shape->setFill(0xFD);
    QTest::qWait(1500); // longer than the announcer waits
    QCOMPARE(w.heard(), QStringList{});
    QCOMPARE(other.heard(), QStringList{});
    activate(&w.form);
    QTRY_COMPARE(w.heard(), QStringList{QStringLiteral(
                                "eingestellte Farbe: rot 253, grün 0, blau 0 (#FD0000)")});
}

// One colour shown in two windows, as after the hand-over: told from the active one, and not
// again when the other becomes active.
void tst_Announcer::sameColourToldOnce()
{
    Window back;
    activate(&back.form);
    back.edit->setFocus();
    Window front;
    front.form.move(300, 0);
    activate(&front.form);
    front.edit->setFocus();
    testsupport::forgetTold();
    front.shape->setFill(0x00FF00);
    back.shape->setFill(0x00FF00);
    QTRY_COMPARE(front.heard().size(), 1);
    activate(&back.form);
    QTest::qWait(1500);
    QCOMPARE(back.heard(), QStringList{});
    QCOMPARE(front.heard().size(), 1);
}

QTEST_MAIN(tst_Announcer)
#include "tst_announcer.moc"
