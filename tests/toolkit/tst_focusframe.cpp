#include "scrollbar.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

enum class Kind { Bar, Edit, Button };

// A window with the control under test and a second control that can take the focus from it.
struct Window {
    explicit Window(Kind kind)
    {
        switch (kind) {
        case Kind::Bar:
            subject = new toolkit::ScrollBar(&window);
            subject->setGeometry(10, 10, 98, 16);
            break;
        case Kind::Edit:
            subject = new QLineEdit(QStringLiteral("255"), &window);
            subject->setGeometry(10, 10, 49, 21);
            break;
        case Kind::Button:
            subject = new QPushButton(QStringLiteral("übernehmen"), &window);
            subject->setGeometry(10, 10, 73, 25);
            break;
        }
        other->setGeometry(10, 50, 49, 21);
        QWidget::setTabOrder(other, subject);
        window.resize(200, 100);
    }

    QImage picture() const
    {
        QApplication::processEvents();
        return subject->grab().toImage();
    }
    void tab() const { QTest::keyClick(window.windowHandle(), Qt::Key_Tab); }

    QWidget window;
    QWidget* subject = nullptr;
    QLineEdit* other = new QLineEdit(&window);
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_FocusFrame : public QObject {
    Q_OBJECT
private slots:
    void focusIsVisible_data();
    void focusIsVisible();
};

void tst_FocusFrame::focusIsVisible_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("byTab");

    QTest::newRow("scroll bar, reached by Tab") << Kind::Bar << true;
    QTest::newRow("scroll bar, focused by the program") << Kind::Bar << false;
    QTest::newRow("edit, reached by Tab") << Kind::Edit << true;
    QTest::newRow("button, reached by Tab") << Kind::Button << true;
}

// A keyboard user sees where the focus is: the focused control looks different from itself
// unfocused, a scroll bar also when the program put the focus there, as at start.
void tst_FocusFrame::focusIsVisible()
{
    QFETCH(Kind, kind);
    QFETCH(bool, byTab);

    Window w(kind);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.other->setFocus();
    const QImage unfocused = w.picture();

    if (byTab)
        w.tab();
    else
        w.subject->setFocus();
    QVERIFY(w.subject->hasFocus());
    const QImage focused = w.picture();
    QVERIFY(focused != unfocused);

    w.tab();
    QVERIFY(!w.subject->hasFocus());
    QCOMPARE(w.picture(), unfocused);
}

QTEST_MAIN(tst_FocusFrame)
#include "tst_focusframe.moc"
