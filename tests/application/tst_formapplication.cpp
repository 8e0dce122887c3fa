#include "formapplication.h"
#include "label.h"
#include "messages.h"
#include "testsupport.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// A window that logs its showing and its destruction.
class LoggingForm : public toolkit::FixedForm {
public:
    LoggingForm(QStringList* log, const QString& name, bool visibleAtStart)
        : FixedForm(name, name, {10, 10, 200, 100}), log_(log)
    {
        setVisibleAtStart(visibleAtStart);
    }
    ~LoggingForm() override { *log_ << "destroyed " + objectName(); }

private:
    QStringList* log_;
};

} // namespace

class tst_FormApplication : public QObject {
    Q_OBJECT
private slots:
    void titleFromFileName_data();
    void titleFromFileName();
    void runShowsMainAndVisibleFormsOnly_data();
    void runShowsMainAndVisibleFormsOnly();
    void closingMainEndsProgramWhileOthersShow();
    void onTopFormStaysAboveMainForm_data();
    void onTopFormStaysAboveMainForm();
    void iconAndDesktopFileName();
    void fittingScale_data();
    void fittingScale();
    void designStaysAtOne();
    void controlsFollowTheScale();
};

void tst_FormApplication::titleFromFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("program name kept") << "/usr/local/bin/Lorvan0"
                                       << "Lorvan0";
    QTest::newRow("extension dropped, rest lowered") << "C:/Kurs/LORVAN3.EXE"
                                                     << "Lorvan3";
    QTest::newRow("first letter left as it is") << "/opt/lorvan4"
                                                << "lorvan4";
    QTest::newRow("only the last extension goes") << "/tmp/Mein.Farb.Prog.bin"
                                                  << "Mein.farb.prog";
}

void tst_FormApplication::titleFromFileName()
{
    QFETCH(QString, path);
    QTEST(toolkit::titleFromFileName(path), "title");
}

void tst_FormApplication::runShowsMainAndVisibleFormsOnly_data()
{
    QTest::addColumn<bool>("mainVisibleAtStart");
    QTest::addColumn<bool>("secondVisibleAtStart");

    QTest::newRow("second hidden") << true << false;
    QTest::newRow("second visible") << true << true;
    QTest::newRow("main is shown whatever it says") << false << false;
}

void tst_FormApplication::runShowsMainAndVisibleFormsOnly()
{
    QFETCH(bool, mainVisibleAtStart);
    QFETCH(bool, secondVisibleAtStart);
    QStringList log;
    toolkit::FormApplication app;
    auto* main = app.createForm<LoggingForm>(&log, "main", mainVisibleAtStart);
    auto* second = app.createForm<LoggingForm>(&log, "second", secondVisibleAtStart);
    QCOMPARE(app.mainForm(), main);

    bool mainShown = false;
    bool secondShown = false;
    // A watchdog ends the run with 1 should closing the main window not end it.
    const int code = testsupport::runProgram(app, [&] {
        mainShown = main->isVisible();
        secondShown = second->isVisible();
        main->close();
    });
    QCOMPARE(code, 0);
    QVERIFY(mainShown);
    QCOMPARE(secondShown, secondVisibleAtStart);
}

void tst_FormApplication::closingMainEndsProgramWhileOthersShow()
{
    QStringList log;
    int code = -1;
    {
        toolkit::FormApplication app;
        auto* main = app.createForm<LoggingForm>(&log, "main", true);
        auto* second = app.createForm<LoggingForm>(&log, "second", true);
        // Closing the second window only hides it; the program goes on until the main one closes.
        code = testsupport::runProgram(app, [&] {
            second->close();
            log << QStringLiteral("second hidden, main visible: %1").arg(main->isVisible());
            QTimer::singleShot(0, second, [&] {
                second->show();
                main->close();
            });
        });
        log << QStringLiteral("run returned");
    }
    QCOMPARE(code, 0);
    QCOMPARE(log, (QStringList{"second hidden, main visible: 1", "destroyed second",
                               "destroyed main", "run returned"}));
}

void tst_FormApplication::onTopFormStaysAboveMainForm_data()
{
    QTest::addColumn<bool>("secondOnTop");
    QTest::addColumn<bool>("secondVisibleAtStart");
    QTest::addColumn<bool>("mainOnTop");

    QTest::newRow("on top, shown at start") << true << true << false;
    QTest::newRow("on top, shown later") << true << false << false;
    QTest::newRow("ordinary window") << false << true << false;
    QTest::newRow("main window on top") << false << true << true;
}

// Wayland cannot keep a window above all others: a window that asks for it is a transient
// window of the main one there, so that it stays above that at least. Other platforms (this
// test runs offscreen too) leave it an ordinary top-level window.
void tst_FormApplication::onTopFormStaysAboveMainForm()
{
    QFETCH(bool, secondOnTop);
    QFETCH(bool, secondVisibleAtStart);
    QFETCH(bool, mainOnTop);
    const bool keptAbove = secondOnTop && QGuiApplication::platformName().startsWith("wayland");
    QStringList log;
    toolkit::FormApplication app;
    auto* main = app.createForm<LoggingForm>(&log, "main", true);
    auto* second = app.createForm<LoggingForm>(&log, "second", secondVisibleAtStart);
    main->setWindowFlag(Qt::WindowStaysOnTopHint, mainOnTop);
    second->setWindowFlag(Qt::WindowStaysOnTopHint, secondOnTop);

    // run() destroys the windows before it returns: what they say is taken while they run.
    bool mainHasParent = true;
    bool secondAboveMain = false;
    bool secondHasParent = true;
    const int code = testsupport::runProgram(app, [&] {
        second->show();
        QWindow* secondParent = second->windowHandle()->transientParent();
        mainHasParent = main->windowHandle()->transientParent() != nullptr;
        secondAboveMain = secondParent == main->windowHandle();
        secondHasParent = secondParent != nullptr;
        main->close();
    });
    QCOMPARE(code, 0);
    QVERIFY(!mainHasParent);
    QCOMPARE(secondAboveMain, keptAbove);
    QCOMPARE(secondHasParent, keptAbove);
}

void tst_FormApplication::iconAndDesktopFileName()
{
    const QString testName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Lorvan3"));
    toolkit::FormApplication app;
    const QString desktopFileName = QGuiApplication::desktopFileName();
    QCoreApplication::setApplicationName(testName);

    // The menu entry that goes with the windows is lorvan3.desktop.
    QCOMPARE(desktopFileName, QStringLiteral("lorvan3"));

    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    // Drawn at the small size too, not only scaled down from the large one.
    QVERIFY(icon.availableSizes().contains(QSize(48, 48)));
    // The mixing panel: white where all three circles overlap, red where only the red one lies,
    // black around them.
    const QImage image = icon.pixmap(QSize(64, 64)).toImage();
    QCOMPARE(image.size(), QSize(64, 64));
    QCOMPARE(image.pixelColor(32, 32), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(13, 22), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(5, 32), QColor(0, 0, 0));
}

void tst_FormApplication::fittingScale_data()
{
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<qreal>("wished");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("room for twice") << QSize(386, 461) << QSize(1920, 1080) << 2.0 << 2.0;
    QTest::newRow("the height limits it")
        << QSize(386, 461) << QSize(1280, 800) << 2.0 << 800.0 / 461;
    QTest::newRow("the width limits it")
        << QSize(765, 300) << QSize(1280, 800) << 2.0 << 1280.0 / 765;
    QTest::newRow("the design when nothing larger fits")
        << QSize(765, 490) << QSize(640, 480) << 1.5 << 1.0;
    QTest::newRow("the design wished") << QSize(386, 461) << QSize(1920, 1080) << 1.0 << 1.0;
}

void tst_FormApplication::fittingScale()
{
    QFETCH(QSize, design);
    QFETCH(QSize, room);
    QFETCH(qreal, wished);
    QFETCH(qreal, expected);
    QCOMPARE(toolkit::FormApplication::fittingScale(design, room, wished), expected);
}

// At the design's size the windows stay where they are, also where the user moved them; after a
// presentation size they come back to their designed places.
void tst_FormApplication::designStaysAtOne()
{
    QStringList log;
    toolkit::FormApplication app;
    auto* main = app.createForm<LoggingForm>(&log, "main", true);
    app.showForms();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->move(100, 120);
    QTRY_COMPARE(main->frameGeometry().topLeft(), QPoint(100, 120));
    app.setWishedScale(1);
    app.arrangeForms();
    QCOMPARE(main->frameGeometry().topLeft(), QPoint(100, 120));

    app.setWishedScale(1.5);
    QCOMPARE(app.scale(), 1.5);
    QTRY_COMPARE(main->frameGeometry().size(), QSize(300, 150));
    QCOMPARE(main->frameGeometry().topLeft(), QPoint(15, 15));
    app.setWishedScale(1);
    QTRY_COMPARE(main->frameGeometry(), main->designedFrame());
}

// Each control's rectangle and font are the design's times the scale; a label sized to its text
// is sized to it at the new font; at 1 all is as the constructor left it.
void tst_FormApplication::controlsFollowTheScale()
{
    toolkit::FixedForm form(QStringLiteral("form"), QStringLiteral("Form"), {0, 0, 300, 200});
    auto* fixed = new toolkit::Label(QStringLiteral("fest"), &form);
    fixed->setGeometry(10, 20, 33, 21);
    QFont big = fixed->font();
    big.setPixelSize(15);
    fixed->setFont(big);
    auto* sized = new toolkit::Label(QStringLiteral("#FF8000"), &form);
    sized->move(50, 60);
    sized->setAutoSize(true);
    const QSize sizedAtOne = sized->size();
    const int formText = form.font().pixelSize();

    form.setScale(2);
    QCOMPARE(fixed->geometry(), QRect(20, 40, 66, 42));
    QCOMPARE(fixed->font().pixelSize(), 30);
    QCOMPARE(form.font().pixelSize(), 2 * formText);
    QCOMPARE(sized->pos(), QPoint(100, 120));
    QCOMPARE(sized->size(), sized->sizeHint());
    QVERIFY(sized->width() > sizedAtOne.width() * 3 / 2);
    QCOMPARE(form.size(), QSize(600, 400));

    form.setScale(1);
    QCOMPARE(fixed->geometry(), QRect(10, 20, 33, 21));
    QCOMPARE(fixed->font().pixelSize(), 15);
    QCOMPARE(sized->geometry(), QRect(QPoint(50, 60), sizedAtOne));
    QCOMPARE(form.size(), QSize(300, 200));
}

QTEST_MAIN(tst_FormApplication)
#include "tst_formapplication.moc"
