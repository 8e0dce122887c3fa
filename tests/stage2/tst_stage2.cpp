/*
 * Checks the stage 2 mixer window, which takes typed components and shows a colour with its
 * complement but, unlike stage 0, no HTML code. Lorvan2 opens the window, lets its mixer member
 * type, apply and read colours, and can gather the window's texts to prove that absence. Each test
 * function makes its own window, so entries and colours start at 255 every time.
 */
#include "Lorvan2.h"
#include "programs.h"
#include "testsupport.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The program's window, read and driven through its controls; the mixer member reads the
// window that the base class has just made.
struct Lorvan2 : testsupport::Program<createForms> {
    testsupport::Mixer mixer{main(), "KFarbBox"};

    // Every text the window shows: its title and the captions and contents of its controls.
    QStringList texts() const
    {
        QStringList all{main()->windowTitle()};
        // findChildren() searches all levels, so controls inside group boxes are included too.
        for (const QWidget* control : main()->findChildren<QWidget*>())
            all << testsupport::shownText(control);
        return all;
    }
};

} // namespace

class tst_Stage2 : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void apply_data();
    void apply();
    void badEntryChangesNothing_data();
    void badEntryChangesNothing();
    void commandKeysTypeNothing_data();
    void commandKeysTypeNothing();
    void tabOrder();
    void endButtonEndsProgram();
};

void tst_Stage2::startState()
{
    const Lorvan2 p;
    QCOMPARE(p.main()->objectName(), QStringLiteral("FarbForm"));
    QCOMPARE(p.main()->windowTitle(), QStringLiteral("MVC_Lorvan_2"));
    QCOMPARE(p.main()->frameGeometry(), QRect(366, 163, 386, 461));
    QCOMPARE(p.mixer.colour(), QColor(255, 255, 255));
    QCOMPARE(p.mixer.complement(), QColor(0, 0, 0));
    QCOMPARE(p.mixer.entries(), (QStringList{"255", "255", "255"}));
    // Stage 0 has its HTML label under this name; here no control at any level may bear it.
    QVERIFY(!p.main()->findChild<QWidget*>(QStringLiteral("HTMLLB")));
}

void tst_Stage2::apply_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("complement");

    QTest::newRow("255, 128, 0") << QStringList{"255", "128", "0"} << QColor(255, 128, 0)
                                 << QColor(0, 127, 255);
    QTest::newRow("0, 0, 0") << QStringList{"0", "0", "0"} << QColor(0, 0, 0)
                             << QColor(255, 255, 255);
    // 511 is 256 + 255, so its low eight bits give 255. A clamp would give the same, and only the
    // row with 300 tells the two apart: wrapping makes it 44.
    QTest::newRow("511 in blauEd stores 255")
        << QStringList{"0", "0", "511"} << QColor(0, 0, 255) << QColor(255, 255, 0);
    QTest::newRow("300 red wraps to 44")
        << QStringList{"300", "255", "255"} << QColor(44, 255, 255) << QColor(211, 0, 0);
    QTest::newRow("blank before 12, $FF")
        << QStringList{" 12", "$FF", "0x0"} << QColor(12, 255, 0) << QColor(243, 0, 255);
}

void tst_Stage2::apply()
{
    QFETCH(QStringList, entries);
    const Lorvan2 p;
    p.mixer.apply(entries[0], entries[1], entries[2]);
    QTEST(p.mixer.colour(), "colour");
    QTEST(p.mixer.complement(), "complement");
    // The window never rewrites what was typed, and shows no HTML code anywhere.
    QCOMPARE(p.mixer.entries(), entries);
    // The texts are gathered after the colour was applied, so a code that appears only then is
    // caught. No entry in the rows holds a #, so one found here could not have been typed by the
    // test.
    for (const QString& text : p.texts())
        QVERIFY2(!text.contains(QLatin1Char('#')), qPrintable(text));
}

void tst_Stage2::badEntryChangesNothing_data() { testsupport::addBadEntryRows(); }

void tst_Stage2::badEntryChangesNothing()
{
    const Lorvan2 p;
    // Nothing needs to be checked after the helper, so a failure inside it needs no early return
    // here.
    testsupport::verifyBadEntryChangesNothing(p.mixer);
}

void tst_Stage2::tabOrder()
{
    const Lorvan2 p;
    testsupport::verifyTabChain(p.main(), {"rotEd", "gruenEd", "blauEd", "okBtn", "endBtn"});
}

void tst_Stage2::endButtonEndsProgram()
{
    Lorvan2 p;
    const int code = testsupport::runProgram(p.forms, [&p] {
        // A real click at the button's centre, so the button must be visible and enabled for the
        // program to end.
        QTest::mouseClick(testsupport::control<QPushButton>(p.main(), "endBtn"), Qt::LeftButton);
    });
    QCOMPARE(code, 0);
}

void tst_Stage2::commandKeysTypeNothing_data() { testsupport::addCommandKeyRows(); }

void tst_Stage2::commandKeysTypeNothing()
{
    const Lorvan2 p;
    testsupport::verifyCommandKeysTypeNothing(p.main());
}

QTEST_MAIN(tst_Stage2)
#include "tst_stage2.moc"
