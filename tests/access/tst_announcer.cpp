/*
 * Drives the announcer through a small window and watches the Announcement children that appear in
 * it. A colour change on the shape, or a direct call of announce, should after a pause leave one
 * visible announcement, whose accessible name is the sentence a screen reader speaks. The cases
 * differ in where the focus sits and in whether announcing is forced on, a process-wide switch
 * that is set before each case and reset after it. Checks for news wait by polling, checks for
 * silence by a fixed time.
 */
#include "accessiblefactory.h"
#include "announcement.h"
#include "announcer.h"
#include "announcer_p.h"
#include "fixedform.h"
#include "scrollbar.h"
#include "shapes.h"
#include "spoken.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// A window with a told colour display, a bar and an edit that can hold the focus.
struct Window {
    Window()
    {
        shape->setAccessibleName(QStringLiteral("eingestellte Farbe"));
        shape->setGeometry(10, 10, 20, 20);
        accessibility::tellColourChanges(shape, layouts::describeColour);
        bar->setGeometry(10, 40, 98, 16);
        edit->setGeometry(10, 60, 49, 21);
        form.show();
    }
    QList<accessibility::Announcement*> shown() const
    {
        QList<accessibility::Announcement*> visible;
        for (auto* a : form.findChildren<accessibility::Announcement*>()) {
            // Announcements that exist but are hidden are left out; cases that must count those
            // too search the form directly.
            if (a->isVisible())
                visible << a;
        }
        return visible;
    }

    // Declared before the controls, since they take its address as their parent when they are
    // initialised; the form then deletes them.
    toolkit::FixedForm form{QStringLiteral("form"), QStringLiteral("Test"), {0, 0, 200, 100}};
    toolkit::ColourShape* shape =
        new toolkit::ColourShape(toolkit::ColourShape::Kind::Rectangle, &form);
    toolkit::ScrollBar* bar = new toolkit::ScrollBar(&form);
    QLineEdit* edit = new QLineEdit(&form);
};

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
};

// Many changes in a row, as a held key makes them, end in one notification with the last colour.
void tst_Announcer::newColourIsToldOnce()
{
    Window w;
    // The focus stays off the bar, because a focused bar would keep the colour news from being
    // told.
    w.edit->setFocus();
    // The last fill is 19, or 0x13. Red is the lowest byte of the number, so the text expected
    // below is rot 19 and #130000.
    for (int red = 0; red < 20; ++red)
        w.shape->setFill(red);
    QTRY_COMPARE(w.shown().size(), 1);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w.shown().first());
    QCOMPARE(reader->role(), QAccessible::Notification);
    QCOMPARE(reader->text(QAccessible::Name),
             QStringLiteral("eingestellte Farbe: rot 19, grün 0, blau 0 (#130000)"));
    // Counts hidden announcements as well, so twenty changes may not leave a pile of unseen ones
    // behind.
    QCOMPARE(w.form.findChildren<accessibility::Announcement*>().size(), 1);

    // The next change, while the first is still shown, is told by a new one in its place.
    QPointer<accessibility::Announcement> first = w.shown().first();
    w.shape->setFill(0x00FF00);
    // Waiting for the old announcement to be deleted comes first; otherwise the count of one below
    // could be met by the old one.
    QTRY_VERIFY(!first);
    QTRY_COMPARE(w.shown().size(), 1);
    QCOMPARE(w.shown().first()->accessibleName(),
             QStringLiteral("eingestellte Farbe: rot 0, grün 255, blau 0 (#00FF00)"));
    // It leaves the stage again.
    QTRY_VERIFY_WITH_TIMEOUT(w.form.findChildren<accessibility::Announcement*>().isEmpty(), 10000);
}

void tst_Announcer::barOfTheSameWindowSaysItAlready()
{
    Window w;
    w.bar->setFocus();
    // The focus must have arrived before the colour changes, or the case would not test a focused
    // bar.
    QTRY_VERIFY(w.bar->hasFocus());
    w.shape->setFill(0x00FF00);
    QTest::qWait(2000); // longer than the announcer waits for an action to end
    QVERIFY(w.shown().isEmpty());
}

void tst_Announcer::sentenceTakesThePlaceOfColourNews()
{
    Window w;
    w.edit->setAccessibleName(QStringLiteral("rot"));
    w.edit->setFocus();
    // This leaves colour news waiting when the sentence is announced; the single announcement
    // below must hold the sentence alone.
    w.shape->setFill(0x0000FF);
    // The %1 is filled with the accessible name of the focused control, here the edit named rot.
    accessibility::announce(&w.form, QStringLiteral("Übergeben."),
                      QStringLiteral(" Der Fokus steht auf %1."));
    QTRY_COMPARE(w.shown().size(), 1);
    QCOMPARE(w.shown().first()->accessibleName(),
             QStringLiteral("Übergeben. Der Fokus steht auf rot."));
}

void tst_Announcer::nothingWithoutScreenReader()
{
    // Undoes what init has just switched on for this case.
    accessibility::setAnnouncingAlways(false);
    Window w;
    w.shape->setFill(0x0000FF);
    accessibility::announce(&w.form, QStringLiteral("Übergeben."));
    QTest::qWait(2000);
    QVERIFY(w.form.findChildren<accessibility::Announcement*>().isEmpty());
}

QTEST_MAIN(tst_Announcer)
#include "tst_announcer.moc"
