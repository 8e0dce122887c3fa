#include "Lorvan4.h"
#include "programs.h"
#include "testsupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>

namespace {

struct Lorvan4 : testsupport::Program<createForms> {
    QWidget* window(bool adder) const { return adder ? static_cast<QWidget*>(AddForm) : main(); }
};

QImage picture(QWidget* control)
{
    QApplication::processEvents();
    return control->grab().toImage();
}

} // namespace

class tst_FocusFrame : public QObject {
    Q_OBJECT
private slots:
    void focusIsVisible_data();
    void focusIsVisible();
};

void tst_FocusFrame::focusIsVisible_data()
{
    QTest::addColumn<bool>("adder");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("before"); // the control before it in the tab chain
    QTest::addColumn<bool>("byTab");

    QTest::newRow("mixer's bar, reached by Tab")
        << false << QByteArray("rotBar") << QByteArray("okBtn") << true;
    QTest::newRow("adder's bar, reached by Tab")
        << true << QByteArray("gruenBar") << QByteArray("rotBar") << true;
    QTest::newRow("adder's bar, focused by the program")
        << true << QByteArray("rotBar") << QByteArray("schliessBtn") << false;
    QTest::newRow("edit, reached by Tab")
        << false << QByteArray("gruenEd") << QByteArray("rotEd") << true;
    QTest::newRow("button, reached by Tab")
        << false << QByteArray("okBtn") << QByteArray("blauEd") << true;
}

// A keyboard user sees where the focus is, on the windows' own controls: the focused control
// looks different from itself unfocused, a bar also when the program put the focus there, as at
// start.
void tst_FocusFrame::focusIsVisible()
{
    QFETCH(bool, adder);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, before);
    QFETCH(bool, byTab);

    const Lorvan4 p;
    QWidget* window = p.window(adder);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget* subject = testsupport::control(window, name.constData());
    testsupport::control(window, before.constData())->setFocus();
    QVERIFY(!subject->hasFocus());
    const QImage unfocused = picture(subject);

    if (byTab)
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    else
        subject->setFocus();
    QVERIFY(subject->hasFocus());
    QVERIFY(picture(subject) != unfocused);

    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    QVERIFY(!subject->hasFocus());
    QCOMPARE(picture(subject), unfocused);
}

QTEST_MAIN(tst_FocusFrame)
#include "tst_focusframe.moc"
