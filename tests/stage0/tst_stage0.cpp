#include "formapplication.h"
#include "shapes.h"
#include "testsupport.h"
#include "uForm.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

#include <memory>

using testsupport::centreColour;
using testsupport::renderedColour;

namespace {

struct Window {
    std::unique_ptr<TFarbForm> form = std::make_unique<TFarbForm>();

    template <typename T = QWidget>
    T* get(const char* name) const
    {
        return testsupport::control<T>(form.get(), name);
    }
    QLineEdit* edit(const char* name) const { return get<QLineEdit>(name); }
    QStringList entries() const { return testsupport::editTexts(form.get()); }
    QString html() const { return get<QLabel>("HTMLLB")->text(); }
    QColor colour() const { return centreColour(get("FarbBox")); }
    QColor complement() const { return centreColour(get("KFarbBox")); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    void apply(const QString& r, const QString& g, const QString& b) const
    {
        testsupport::typeComponents(form.get(), r, g, b);
        QTest::mouseClick(get("okBtn"), Qt::LeftButton);
    }
};

std::unique_ptr<Window> openWindow()
{
    auto w = std::make_unique<Window>();
    testsupport::showActive(w->form.get());
    return w;
}

} // namespace

class tst_Stage0 : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void layout_data();
    void layout();
    void apply_data();
    void apply();
    void badEntryChangesNothing_data();
    void badEntryChangesNothing();
    void keyboard();
    void altBEndsProgram();
};

void tst_Stage0::startState()
{
    const auto w = openWindow();
    QCOMPARE(w->form->windowTitle(), QStringLiteral("MVC_Lorvan0"));
    QCOMPARE(w->colour(), QColor(255, 255, 255));
    QCOMPARE(w->complement(), QColor(0, 0, 0));
    QCOMPARE(renderedColour(w->get("FarbBox"), {0, 0}), QColor(0, 0, 0)); // outline
    QCOMPARE(w->html(), QStringLiteral("#FFFFFF"));
    for (const char* name : {"rotEd", "gruenEd", "blauEd"})
        QCOMPARE(w->edit(name)->text(), QStringLiteral("255"));
    QCOMPARE(w->focus(), w->get("rotEd"));
    QCOMPARE(w->edit("gruenEd")->accessibleName(), QStringLiteral("grün"));
    // A missing font would draw boxes without a word of warning.
    QVERIFY(!QFontInfo(w->get("Label8")->font()).family().isEmpty());
}

void tst_Stage0::layout_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");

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
    const auto w = openWindow();
    testsupport::verifyPlacement(w->get(name.constData()), rect, text);
}

void tst_Stage0::apply_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("complement");
    QTest::addColumn<QString>("html");

    QTest::newRow("255, 128, 0") << QStringList{"255", "128", "0"} << QColor(255, 128, 0)
                                 << QColor(0, 127, 255) << "#FF8000";
    QTest::newRow("0, 0, 0") << QStringList{"0", "0", "0"} << QColor(0, 0, 0)
                             << QColor(255, 255, 255) << "#000000";
    QTest::newRow("300 red wraps to 44") << QStringList{"300", "255", "255"} << QColor(44, 255, 255)
                                         << QColor(211, 0, 0) << "#2CFFFF";
    QTest::newRow("blank before 12, $FF") << QStringList{" 12", "$FF", "0x0"} << QColor(12, 255, 0)
                                          << QColor(243, 0, 255) << "#0CFF00";
    // A negative component keeps its sign and shows its two's-complement pattern.
    QTest::newRow("-1 red") << QStringList{"-1", "255", "255"} << QColor(255, 254, 255)
                            << QColor(0, 1, 0) << "#FFFFFFFFFFFF";
}

void tst_Stage0::apply()
{
    QFETCH(QStringList, entries);
    const auto w = openWindow();
    w->apply(entries[0], entries[1], entries[2]);
    QTEST(w->colour(), "colour");
    QTEST(w->complement(), "complement");
    QTEST(w->html(), "html");
    auto* label = w->get("HTMLLB");
    QCOMPARE(label->size(), label->sizeHint());
    // The window never rewrites what was typed.
    QCOMPARE(w->entries(), entries);

    // Pressing again with unchanged entries changes nothing visible.
    const QImage before = w->form->grab().toImage();
    QTest::mouseClick(w->get("okBtn"), Qt::LeftButton);
    QCOMPARE(w->form->grab().toImage(), before);
}

void tst_Stage0::badEntryChangesNothing_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("letters in gruenEd") << 1 << "abc";
    QTest::newRow("empty rotEd") << 0 << "";
    QTest::newRow("12 and a blank in blauEd") << 2 << "12 ";
    QTest::newRow("2147483648 in rotEd") << 0 << "2147483648";
    QTest::newRow("umlaut in gruenEd") << 1 << "1ä";
    QTest::newRow("lone $ in blauEd") << 2 << "$";
}

void tst_Stage0::badEntryChangesNothing()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    const auto w = openWindow();
    w->apply("10", "20", "30");
    QCOMPARE(w->html(), QStringLiteral("#0A141E"));

    QStringList entries{"100", "110", "120"};
    entries[field] = text;
    testsupport::ModalBoxWatcher box;
    w->apply(entries[0], entries[1], entries[2]);

    testsupport::verifyBadNumberBox(box);
    if (QTest::currentTestFailed())
        return;
    // Not even the valid entries before the bad one reach the model.
    QCOMPARE(w->html(), QStringLiteral("#0A141E"));
    QCOMPARE(w->colour(), QColor(10, 20, 30));
    QCOMPARE(w->complement(), QColor(245, 235, 225));
    QCOMPARE(w->entries(), entries);
}

void tst_Stage0::keyboard()
{
    const auto w = openWindow();
    QWindow* handle = w->form->windowHandle();
    const QList<const char*> chain{"gruenEd", "blauEd", "okBtn", "endBtn", "rotEd"};
    for (const char* name : chain) {
        QTest::keyClick(handle, Qt::Key_Tab);
        QCOMPARE(w->focus(), w->get(name));
    }

    // No button is the default: Enter in an edit applies nothing.
    testsupport::typeInto(w->edit("rotEd"), "0");
    QTest::keyClick(handle, Qt::Key_Return);
    QCOMPARE(w->html(), QStringLiteral("#FFFFFF"));

    // The labels' accelerators name no control, so they do nothing.
    QTest::keyClick(handle, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(handle, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(w->focus(), w->get("rotEd"));
    QVERIFY(w->form->isVisible());
}

void tst_Stage0::altBEndsProgram()
{
    toolkit::FormApplication app;
    auto* form = app.createForm<TFarbForm>();
    const int code = testsupport::runProgram(
        app, [form] { QTest::keyClick(form->windowHandle(), Qt::Key_B, Qt::AltModifier); });
    QCOMPARE(code, 0);
}

QTEST_MAIN(tst_Stage0)
#include "tst_stage0.moc"
