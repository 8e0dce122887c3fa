#include "formapplication.h"
#include "testsupport.h"
#include "uForm.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

using testsupport::centreColour;

namespace {

struct Window {
    std::unique_ptr<TFarbForm> form = std::make_unique<TFarbForm>();

    template <typename T = QWidget>
    T* get(const char* name) const
    {
        return testsupport::control<T>(form.get(), name);
    }
    QStringList entries() const { return testsupport::editTexts(form.get()); }
    QColor colour() const { return centreColour(get("FarbBox")); }
    QColor complement() const { return centreColour(get("KFarbBox")); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    void apply(const QStringList& rgb) const
    {
        testsupport::typeComponents(form.get(), rgb[0], rgb[1], rgb[2]);
        QTest::mouseClick(get("okBtn"), Qt::LeftButton);
    }

    // Every text the window shows: its title and the captions and contents of its controls.
    QStringList texts() const
    {
        QStringList all{form->windowTitle()};
        for (const QWidget* control : form->findChildren<QWidget*>())
            all << testsupport::shownText(control);
        return all;
    }
};

std::unique_ptr<Window> openWindow()
{
    auto w = std::make_unique<Window>();
    testsupport::showActive(w->form.get());
    return w;
}

} // namespace

class tst_Stage2 : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void apply_data();
    void apply();
    void badEntryChangesNothing_data();
    void badEntryChangesNothing();
    void tabOrder();
    void endButtonEndsProgram();
};

void tst_Stage2::startState()
{
    const auto w = openWindow();
    QCOMPARE(w->form->objectName(), QStringLiteral("FarbForm"));
    QCOMPARE(w->form->windowTitle(), QStringLiteral("MVC_Lorvan_2"));
    QCOMPARE(w->form->frameGeometry(), QRect(366, 163, 386, 461));
    QCOMPARE(w->colour(), QColor(255, 255, 255));
    QCOMPARE(w->complement(), QColor(0, 0, 0));
    QCOMPARE(w->entries(), (QStringList{"255", "255", "255"}));
    QCOMPARE(w->focus(), w->get("rotEd"));
    QVERIFY(!w->form->findChild<QWidget*>(QStringLiteral("HTMLLB")));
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
    const auto w = openWindow();
    w->apply(entries);
    QTEST(w->colour(), "colour");
    QTEST(w->complement(), "complement");
    // The window never rewrites what was typed, and shows no HTML code anywhere.
    QCOMPARE(w->entries(), entries);
    for (const QString& text : w->texts())
        QVERIFY2(!text.contains(QLatin1Char('#')), qPrintable(text));
}

void tst_Stage2::badEntryChangesNothing_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("letters in gruenEd") << 1 << "abc";
    QTest::newRow("empty rotEd") << 0 << "";
    QTest::newRow("12 and a blank in blauEd") << 2 << "12 ";
}

void tst_Stage2::badEntryChangesNothing()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    const auto w = openWindow();
    w->apply({"10", "20", "30"});

    QStringList entries{"100", "110", "120"};
    entries[field] = text;
    testsupport::ModalBoxWatcher box;
    w->apply(entries);

    testsupport::verifyBadNumberBox(box);
    if (QTest::currentTestFailed())
        return;
    // Not even the valid entries before the bad one reach the model.
    QCOMPARE(w->colour(), QColor(10, 20, 30));
    QCOMPARE(w->complement(), QColor(245, 235, 225));
    QCOMPARE(w->entries(), entries);
}

void tst_Stage2::tabOrder()
{
    const auto w = openWindow();
    for (const char* name : {"gruenEd", "blauEd", "okBtn", "endBtn", "rotEd"}) {
        QTest::keyClick(w->form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(w->focus(), w->get(name));
    }
}

void tst_Stage2::endButtonEndsProgram()
{
    toolkit::FormApplication app;
    auto* form = app.createForm<TFarbForm>();
    const int code = testsupport::runProgram(app, [form] {
        QTest::mouseClick(testsupport::control<QPushButton>(form, "endBtn"), Qt::LeftButton);
    });
    QCOMPARE(code, 0);
}

QTEST_MAIN(tst_Stage2)
#include "tst_stage2.moc"
