/*
 * Opens the stage 0 mixer window, types and clicks as a user would, and reads back colours, texts,
 * geometry and focus. Each test function builds its own Lorvan0, so no state passes from one test
 * or data row to the next. The _data functions declare columns, and QFETCH reads them back by
 * variable name, so names and types must agree on both sides. Typing and colour reading go through
 * the mixer member, while checks that other stages need as well come from testsupport.
 */
#include "Lorvan0.h"
#include "programs.h"
#include "testsupport.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

using testsupport::centreColour;
using testsupport::renderedColour;

namespace {

// The program's window, read and driven through its controls; the mixer member reads the
// window that the base class has just made.
struct Lorvan0 : testsupport::Program<createForms> {
    // The second argument names the box that shows the complement; the name differs between
    // programs, as stage 3 passes KompFarbBox.
    testsupport::Mixer mixer{main(), "KFarbBox"};

    template <typename T = QWidget>
    T* get(const char* name) const
    {
        return mixer.get<T>(name);
    }
    QString html() const { return get<QLabel>("HTMLLB")->text(); }
    // The focus belongs to the whole application, not to this window, and the result is null when
    // no control has it.
    QWidget* focus() const { return QApplication::focusWidget(); }
};

} // namespace

class tst_Stage0 : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void layout_data();
    void layout();
    void acceleratorsDrawn_data();
    void acceleratorsDrawn();
    void apply_data();
    void apply();
    void badEntryChangesNothing_data();
    void badEntryChangesNothing();
    void commandKeysTypeNothing_data();
    void commandKeysTypeNothing();
    void tabOrder();
    void keyboard();
    void altBEndsProgram();
};

void tst_Stage0::startState()
{
    const Lorvan0 p;
    QCOMPARE(p.main()->objectName(), QStringLiteral("FarbForm"));
    QCOMPARE(p.main()->windowTitle(), QStringLiteral("MVC_Lorvan0"));
    // frameGeometry() counts the title bar and borders, so these numbers are larger than those of
    // the client area.
    QCOMPARE(p.main()->frameGeometry(), QRect(366, 163, 386, 461));
    QCOMPARE(p.mixer.colour(), QColor(255, 255, 255));
    QCOMPARE(p.mixer.complement(), QColor(0, 0, 0));
    // The box is filled white at the start, so black in its corner pixel can only come from the
    // outline.
    QCOMPARE(renderedColour(p.get("FarbBox"), {0, 0}), QColor(0, 0, 0)); // outline
    QCOMPARE(p.html(), QStringLiteral("#FFFFFF"));
    QCOMPARE(p.mixer.entries(), (QStringList{"255", "255", "255"}));
    QCOMPARE(p.focus(), p.get("rotEd"));
    // The accessible name is the plain word, without the accelerator mark that Label2 carries in
    // "&grün".
    QCOMPARE(p.get("gruenEd")->accessibleName(), QStringLiteral("grün"));
    // A missing font would draw boxes without a word of warning.
    QVERIFY(!QFontInfo(p.get("Label8")->font()).family().isEmpty());
}

void tst_Stage0::layout_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");

    // The row gives -1 for width and height since this label's size follows its text; apply()
    // compares it with the size hint.
    QTest::newRow("HTMLLB") << QByteArray("HTMLLB") << QRect(16, 400, -1, -1) << "";
    QTest::newRow("Farbmischer") << QByteArray("Farbmischer") << QRect(16, 16, 345, 105)
                                 << "Farbmischer";
    QTest::newRow("Label1") << QByteArray("Label1") << QRect(28, 20, 33, 20) << "&rot";
    QTest::newRow("Label2") << QByteArray("Label2") << QRect(124, 20, 33, 20) << "&grün";
    QTest::newRow("Label3") << QByteArray("Label3") << QRect(228, 20, 33, 20) << "&blau";
    QTest::newRow("rotEd") << QByteArray("rotEd") << QRect(68, 20, 49, 21) << "255";
    QTest::newRow("gruenEd") << QByteArray("gruenEd") << QRect(164, 20, 49, 21) << "255";
    QTest::newRow("blauEd") << QByteArray("blauEd") << QRect(268, 20, 49, 21) << "255";
    QTest::newRow("okBtn") << QByteArray("okBtn") << QRect(32, 64, 73, 25) << "übernehmen";
    QTest::newRow("Ansicht") << QByteArray("Ansicht") << QRect(16, 136, 345, 249) << "Ansicht";
    QTest::newRow("Label7") << QByteArray("Label7") << QRect(18, 23, 143, 20)
                            << "eingestellte Farbe";
    QTest::newRow("Label8") << QByteArray("Label8") << QRect(185, 23, 144, 20)
                            << "Komplementärfarbe";
    QTest::newRow("FarbBox") << QByteArray("FarbBox") << QRect(16, 48, 145, 185) << "";
    QTest::newRow("KFarbBox") << QByteArray("KFarbBox") << QRect(184, 48, 145, 185) << "";
    QTest::newRow("endBtn") << QByteArray("endBtn") << QRect(288, 400, 75, 25) << "&beenden";
}

void tst_Stage0::layout()
{
    QFETCH(QByteArray, name);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    const Lorvan0 p;
    testsupport::verifyPlacement(p.get(name.constData()), rect, text);
}

void tst_Stage0::acceleratorsDrawn_data()
{
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("Label1") << QByteArray("Label1");
    QTest::newRow("Label2") << QByteArray("Label2");
    QTest::newRow("Label3") << QByteArray("Label3");
}

// These labels focus nothing, yet their letter is underlined like any accelerator.
void tst_Stage0::acceleratorsDrawn()
{
    QFETCH(QByteArray, name);
    const Lorvan0 p;
    testsupport::verifyAcceleratorDrawn(p.get<QLabel>(name.constData()));
}

void tst_Stage0::apply_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("complement");
    QTest::addColumn<QString>("html");

    // Each complement component is 255 less the colour's own: 255, 128, 0 gives 0, 127, 255. In
    // the HTML text 128 becomes 80.
    QTest::newRow("255, 128, 0") << QStringList{"255", "128", "0"} << QColor(255, 128, 0)
                                 << QColor(0, 127, 255) << "#FF8000";
    QTest::newRow("0, 0, 0") << QStringList{"0", "0", "0"} << QColor(0, 0, 0)
                             << QColor(255, 255, 255) << "#000000";
    // Only the low eight bits count: 300 - 256 = 44, which is 2C in hex, and the complement's red
    // is 255 - 44 = 211. A clamp would leave red at 255.
    QTest::newRow("300 red wraps to 44") << QStringList{"300", "255", "255"} << QColor(44, 255, 255)
                                         << QColor(211, 0, 0) << "#2CFFFF";
    // A leading blank and both hex forms are accepted: " 12" is 12 (0C), $FF is 255 and 0x0 is 0.
    QTest::newRow("blank before 12, $FF") << QStringList{" 12", "$FF", "0x0"} << QColor(12, 255, 0)
                                          << QColor(243, 0, 255) << "#0CFF00";
    // Only a negative entry is refused (see badEntryChangesNothing); minus zero is zero.
    QTest::newRow("-0 red is 0") << QStringList{"-0", "255", "255"} << QColor(0, 255, 255)
                                 << QColor(255, 0, 0) << "#00FFFF";
    // Longer than a QLineEdit holds by default, and converted whole: leading zeros count for
    // nothing, the 7 at the end for all.
    QTest::newRow("999,999 zeros then 7") << QStringList{QString(999'999, '0') + "7", "255", "255"}
                                          << QColor(7, 255, 255) << QColor(248, 0, 0) << "#07FFFF";
}

void tst_Stage0::apply()
{
    QFETCH(QStringList, entries);
    const Lorvan0 p;
    p.mixer.apply(entries[0], entries[1], entries[2]);
    // QTEST looks up the expected value in the named column itself, so these three columns need no
    // QFETCH.
    QTEST(p.mixer.colour(), "colour");
    QTEST(p.mixer.complement(), "complement");
    QTEST(p.html(), "html");
    auto* label = p.get("HTMLLB");
    // The label must have grown or shrunk to its new text; a size left from the old text would
    // clip it or leave a gap.
    QCOMPARE(label->size(), label->sizeHint());
    // The window never rewrites what was typed.
    QCOMPARE(p.mixer.entries(), entries);

    // Pressing again with unchanged entries changes nothing visible.
    const QImage before = p.main()->grab().toImage();
    // The whole window is compared pixel by pixel, so a changed outline, caption or focus mark
    // would fail too, not just a changed colour.
    QTest::mouseClick(p.get("okBtn"), Qt::LeftButton);
    QCOMPARE(p.main()->grab().toImage(), before);
}

void tst_Stage0::badEntryChangesNothing_data() { testsupport::addBadEntryRows(); }

void tst_Stage0::badEntryChangesNothing()
{
    const Lorvan0 p;
    testsupport::verifyBadEntryChangesNothing(p.mixer);
    // A failed check inside the helper returns only from the helper, so without this test the
    // function would go on and report a second failure.
    if (QTest::currentTestFailed())
        return;
    // These are the hex digits of 10, 20, 30, the colour that was applied before the bad entry.
    QCOMPARE(p.html(), QStringLiteral("#0A141E"));
}

void tst_Stage0::tabOrder()
{
    const Lorvan0 p;
    testsupport::verifyTabChain(p.main(), {"rotEd", "gruenEd", "blauEd", "okBtn", "endBtn"});
}

void tst_Stage0::keyboard()
{
    const Lorvan0 p;
    // Keys sent to the window, not to one control, go to whatever has the focus and can trigger
    // accelerators, as on a real keyboard.
    QWindow* handle = p.main()->windowHandle();

    // No button is the default: Enter in an edit applies nothing.
    testsupport::typeInto(p.get<QLineEdit>("rotEd"), "0");
    QTest::keyClick(handle, Qt::Key_Return);
    // Had Enter applied the typed 0, this would read #00FFFF.
    QCOMPARE(p.html(), QStringLiteral("#FFFFFF"));

    // The labels' accelerators name no control, so they do nothing: the focus stays where it is.
    p.get("blauEd")->setFocus();
    // Alt+B is left out because endBtn, "&beenden", answers to it and would end the program;
    // altBEndsProgram() covers it.
    for (const Qt::Key key : {Qt::Key_R, Qt::Key_G}) {
        QTest::keyClick(handle, key, Qt::AltModifier);
        QCOMPARE(p.focus(), p.get("blauEd"));
    }
    p.get("rotEd")->setFocus();
    QTest::keyClick(handle, Qt::Key_G, Qt::AltModifier);
    QCOMPARE(p.focus(), p.get("rotEd"));
    QVERIFY(p.main()->isVisible());
}

void tst_Stage0::altBEndsProgram()
{
    Lorvan0 p;
    // Label3, "&blau", has the same letter as "&beenden" but must not take the key from the
    // button. The lambda holds p by reference, so p has to outlive the run.
    const int code = testsupport::runProgram(
        p.forms, [&p] { QTest::keyClick(p.main()->windowHandle(), Qt::Key_B, Qt::AltModifier); });
    QCOMPARE(code, 0);
}

void tst_Stage0::commandKeysTypeNothing_data() { testsupport::addCommandKeyRows(); }

void tst_Stage0::commandKeysTypeNothing()
{
    const Lorvan0 p;
    testsupport::verifyCommandKeysTypeNothing(p.main());
}

// The test class is declared in a .cpp file, so the moc output has to be included below it;
// without that its meta-object would not link.
QTEST_MAIN(tst_Stage0)
#include "tst_stage0.moc"
