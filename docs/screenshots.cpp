// Renders the program's windows offscreen into PNG files, at start and after one telling user
// step, for the README: screenshots-N DIR writes DIR/lorvanN-….png. Given the README as well
// (screenshots-N DIR README.md), it writes there the stage's diagram of the road of one action,
// as the program's Ereignisweg makes it.
#include LORVAN_PROGRAM_HEADER
#include "ereignisweg.h"
#include "mermaid.h"
#include "objectspane.h"
#include "recorder.h"
#include "stepmodel.h"
#include "windowspane.h"
#include "roadaction.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

QString outputDir;

QWidget* window(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name))
            return w;
    }
    qFatal("no window %s", name);
}

template <typename T>
T* control(const char* windowName, const char* name)
{
    auto* found = window(windowName)->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void save(const char* windowName, const QString& file)
{
    QWidget* w = window(windowName);
    w->activateWindow();
    if (!w->grab().save(QDir(outputDir).filePath(file)))
        qFatal("cannot write %s", qPrintable(file));
}

void type(const char* windowName, const char* edit, const QString& text)
{
    auto* ed = control<QLineEdit>(windowName, edit);
    ed->setFocus();
    ed->selectAll();
    QTest::keyClicks(ed, text);
}

[[maybe_unused]] void enter(const char* windowName, const QString& r, const QString& g,
                            const QString& b)
{
    type(windowName, "rotEd", r);
    type(windowName, "gruenEd", g);
    type(windowName, "blauEd", b);
    QTest::mouseClick(control<QPushButton>(windowName, "okBtn"), Qt::LeftButton);
}

[[maybe_unused]] void click(const char* windowName, const char* button)
{
    QTest::mouseClick(control<QPushButton>(windowName, button), Qt::LeftButton);
}

// Steps a bar with the Left key from 255 down to the value, as a user would.
[[maybe_unused]] void stepDown(const char* windowName, const char* bar, int value)
{
    auto* b = control<QScrollBar>(windowName, bar);
    b->setFocus();
    while (b->value() > value)
        QTest::keyClick(b, Qt::Key_Left);
}

void renderStage()
{
#if LORVAN_STAGE == 0
    save("FarbForm", "lorvan0-start.png");
    enter("FarbForm", "255", "128", "0");
    save("FarbForm", "lorvan0-255-128-0.png");
#elif LORVAN_STAGE == 1
    save("FarbForm2", "lorvan1-start.png");
    stepDown("FarbForm2", "gruenBar", 128);
    stepDown("FarbForm2", "blauBar", 0);
    save("FarbForm2", "lorvan1-255-128-0.png");
#elif LORVAN_STAGE == 2
    save("FarbForm", "lorvan2-start.png");
    enter("FarbForm", "255", "128", "0");
    save("FarbForm", "lorvan2-255-128-0.png");
#elif LORVAN_STAGE == 3
    save("farbForm", "lorvan3-mixer-start.png");
    enter("farbForm", "0", "0", "255");
    click("farbForm", "addBtn");
    if (!QTest::qWaitForWindowExposed(window("AddForm")))
        qFatal("adder not shown");
    save("farbForm", "lorvan3-mixer-0-0-255.png");
    save("AddForm", "lorvan3-adder-0-0-255.png");
#else
    save("farbForm", "lorvan4-mixer-start.png");
    save("AddForm", "lorvan4-adder-start.png");
    enter("farbForm", "0", "128", "255");
    click("farbForm", "uebergebBtn");
    save("farbForm", "lorvan4-mixer-handed-over.png");
    save("AddForm", "lorvan4-adder-handed-over.png");
#endif
}

// The program's windows made and shown as its start shows them.
void showProgram(toolkit::FormApplication& forms)
{
    createForms(forms);
    forms.showForms();
    if (!QTest::qWaitForWindowExposed(forms.mainForm()))
        qFatal("main window not shown");
}

// The newest action's step of that object and function, selected in the Ereignisweg.
[[maybe_unused]] void chooseStep(ereignisweg::EreigniswegWindow& road, const QString& step)
{
    road.flush();
    for (const ereignisweg::Step& s : ereignisweg::Recorder::instance().newest()->steps) {
        if (s.object + QLatin1Char('.') + QString::fromUtf8(s.name) == step) {
            road.selectRow(road.newestRow(s.number));
            return;
        }
    }
    qFatal("no step %s", qPrintable(step));
}

[[maybe_unused]] void savePane(ereignisweg::EreigniswegWindow& road, QWidget* pane,
                               const QString& file)
{
    road.panes()->setCurrentWidget(pane);
    QCoreApplication::processEvents();
    // A scrolled pane whole, as far as it reaches.
    auto* scrolled = qobject_cast<QScrollArea*>(pane);
    QWidget* shown = scrolled ? scrolled->widget() : pane;
    if (auto* objects = qobject_cast<ereignisweg::ObjectsPane*>(pane)) {
        objects->resize(objects->width(), ereignisweg::ObjectsPaneInspector{*objects}.contentHeight() +
                                              2 * objects->frameWidth());
        QCoreApplication::processEvents();
    }
    if (!shown->grab().save(QDir(outputDir).filePath(file)))
        qFatal("cannot write %s", qPrintable(file));
}

// The Ereignisweg's panes that step back through the road, for the README: in Lorvan0 the
// windows after the model's setRGB, still white; in Lorvan4 the objects after the hand-over.
void renderPanes()
{
#if LORVAN_STAGE == 0 || LORVAN_STAGE == 4
    ereignisweg::Recorder::instance().restart();
    toolkit::FormApplication forms;
    showProgram(forms);
    ereignisweg::EreigniswegWindow road(forms.mainForm());
    road.show();
    if (!QTest::qWaitForWindowExposed(&road))
        qFatal("Ereignisweg not shown");
    road.resize(680, 900);
#if LORVAN_STAGE == 0
    enter("FarbForm", "255", "128", "0");
    chooseStep(road, QStringLiteral("modell von FarbForm.setRGB"));
    savePane(road, road.windows(), QStringLiteral("ereignisweg-fenster.png"));
#else
    enter("farbForm", "0", "128", "255");
    click("farbForm", "uebergebBtn");
    chooseStep(road, QStringLiteral("farbForm.uebergebBtnClick"));
    savePane(road, road.objects(), QStringLiteral("ereignisweg-objekte.png"));
#endif
#endif
}

// The stage's README diagram: the road of its action on fresh windows.
void writeDiagram(const QString& readmePath)
{
    ereignisweg::Recorder::instance().restart();
    toolkit::FormApplication forms;
    showProgram(forms);
    road::prepare();
    road::perform();
    const QString diagram = ereignisweg::mermaidOf(*ereignisweg::Recorder::instance().newest());

    QFile file(readmePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(readmePath));
    const QString before = QString::fromUtf8(file.readAll());
    file.close();
    if (road::mermaidBlocks(before).size() <= LORVAN_STAGE)
        qFatal("%s has no diagram for stage %d", qPrintable(readmePath), LORVAN_STAGE);
    const QString after = road::replaceReadmeDiagram(before, LORVAN_STAGE, diagram);
    if (after == before)
        return;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(after.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(readmePath));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A steady text cursor, so that the same fonts give the same bytes every time.
    QApplication::setCursorFlashTime(0);
    outputDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    {
        toolkit::FormApplication forms;
        showProgram(forms);
        renderStage();
    }
    renderPanes();
    if (argc > 2)
        writeDiagram(QString::fromLocal8Bit(argv[2]));
    return 0;
}
