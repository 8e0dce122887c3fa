#include LORVAN_PROGRAM_HEADER
#include "ereignisweg.h"
#include "mermaid.h"
#include "programs.h"
#include "roadaction.h"
#include "tracecapture.h"

#include <QAccessible>
#include <QClipboard>
#include <QTreeWidget>

using ereignisweg::Recorder;

namespace {

// The rows of the newest block as a screen reader hears them.
QStringList newestRows()
{
    QStringList rows;
    if (const ereignisweg::Block* block = Recorder::instance().newest()) {
        for (const ereignisweg::Step& step : block->steps)
            rows << step.spoken();
    }
    return rows;
}

// A program's windows, made after the recorder was emptied, so that its first block is the
// program's start.
struct Program {
    ~Program() { QGuiApplication::clipboard()->clear(); }

    // The window as F12 in the main window opens it.
    ereignisweg::EreigniswegWindow* open() const
    {
        road::activate(p.main());
        QTest::keyClick(p.main()->windowHandle(), Qt::Key_F12);
        auto* w = window();
        if (!w || !QTest::qWaitForWindowExposed(w))
            qFatal("Ereignisweg not shown");
        w->flush();
        return w;
    }
    static ereignisweg::EreigniswegWindow* window()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* e = qobject_cast<ereignisweg::EreigniswegWindow*>(w))
                return e;
        }
        return nullptr;
    }

    struct Cleared {
        Cleared() { Recorder::instance().restart(); }
    } cleared;
    testsupport::Program<createForms> p;
};

// The item of the newest block's row with that number.
QTreeWidgetItem* newestRow(const ereignisweg::EreigniswegWindow* w, int number)
{
    QTreeWidget* tree = w->tree();
    QTreeWidgetItem* block = tree->topLevelItem(tree->topLevelItemCount() - 1);
    return block && number <= block->childCount() ? block->child(number - 1) : nullptr;
}

// Grabs of every shown window of the program but the Ereignisweg.
QList<QImage> grabForms()
{
    QList<QImage> images;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qobject_cast<toolkit::FixedForm*>(w))
            images << w->grab().toImage();
    }
    return images;
}

QStringList focusChain(QWidget* window)
{
    QStringList chain;
    QWidget* w = window;
    do {
        chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != window);
    return chain;
}

} // namespace

class tst_Ereignisweg : public QObject {
    Q_OBJECT
private slots:
    void startBlock();
    void actionRows_data();
    void actionRows();
    void diagram();
    void readmeDiagram();
    void outlineOfSelectedRow();
    void formsUntouched();
    void windowAndKeys();
    void readByScreenReaders();
    void slowMotion();
    void rowsOncePerFrame();
    void keepsLastHundredActions();
    void traceOnItsOwn_data();
    void traceOnItsOwn();
};

// The program's own steps at start form block 0: each window's FormCreate and the Anzeigen it
// calls.
void tst_Ereignisweg::startBlock()
{
    const Program program;
    const auto& blocks = Recorder::instance().blocks();
    QCOMPARE(blocks.size(), std::size_t(1));
    QStringList rows;
    for (const auto& step : blocks.front().steps)
        rows << step.spoken();
#if LORVAN_STAGE == 0 || LORVAN_STAGE == 2
    QCOMPARE(rows,
             (QStringList{"1, Steuerung, FarbForm.FormCreate", "2, Ansicht, FarbForm.Anzeigen"}));
#elif LORVAN_STAGE == 1
    QCOMPARE(rows, (QStringList{"1, Steuerung, FarbForm2.FormCreate"}));
#elif LORVAN_STAGE == 3
    // The adder does not exist yet when the mixer first refreshes.
    QCOMPARE(rows,
             (QStringList{"1, Steuerung, farbForm.FormCreate", "2, Ansicht, farbForm.Anzeigen"}));
#else
    QCOMPARE(rows,
             (QStringList{"1, Steuerung, farbForm.FormCreate", "2, Ansicht, farbForm.Anzeigen",
                          "3, Steuerung, AddForm.FormCreate", "4, Ansicht, AddForm.Anzeigen"}));
#endif
}

enum class Action { Road, Bad, MixerBar, HandOver, Typing, ShowAdder };
Q_DECLARE_METATYPE(Action)

void tst_Ereignisweg::actionRows_data()
{
    // clang-format off
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("rows");
#if LORVAN_STAGE == 0
    QTest::newRow("255, 128, 0 applied") << Action::Road
        << QStringList{"1, Steuerung, FarbForm.okBtnClick", "2, Modell, modell.setRGB(255, 128, 0)",
                       "3, Ansicht, FarbForm.Anzeigen"};
    QTest::newRow("bad entry: the handler alone") << Action::Bad
        << QStringList{"1, Steuerung, FarbForm.okBtnClick"};
#elif LORVAN_STAGE == 1
    QTest::newRow("a red step") << Action::Road
        << QStringList{"1, Steuerung, FarbForm2.rotBarChange",
                       "2, Modell, modell.setRGB(254, 255, 255)", "3, Ansicht, FarbForm2.Anzeigen"};
#elif LORVAN_STAGE == 2
    QTest::newRow("255, 128, 0 applied") << Action::Road
        << QStringList{"1, Steuerung, FarbForm.okBtnClick", "2, Modell, modell.setRGB(255, 128, 0)",
                       "3, Ansicht, FarbForm.Anzeigen"};
#elif LORVAN_STAGE == 3
    QTest::newRow("a step of the adder's bar") << Action::Road
        << QStringList{"1, Steuerung, AddForm.ScrollBar1Change",
                       "2, Modell, modell.setRGB(254, 255, 255)", "3, Modell, modell.OnAenderung",
                       "4, Ansicht, farbForm.Anzeigen", "5, Ansicht, AddForm.Anzeigen"};
    QTest::newRow("typing") << Action::Typing
        << QStringList{"1, Steuerung, farbForm.okBtnClick", "2, Modell, modell.setRGB(0, 0, 255)",
                       "3, Modell, modell.OnAenderung", "4, Ansicht, farbForm.Anzeigen",
                       "5, Ansicht, AddForm.Anzeigen"};
    QTest::newRow("Addierer") << Action::ShowAdder
        << QStringList{"1, Steuerung, farbForm.addBtnClick", "2, Steuerung, AddForm.setModell",
                       "3, Ansicht, AddForm.Anzeigen"};
#else
    QTest::newRow("adder's red bar after the hand-over") << Action::Road
        << QStringList{"1, Steuerung, AddForm.BarScroll", "2, Modell, modell.setRGB(254, 255, 255)",
                       "3, Modell, modell.OnAenderung1", "4, Ansicht, farbForm.Anzeigen",
                       "5, Modell, modell.OnAenderung2", "6, Ansicht, AddForm.Anzeigen"};
    QTest::newRow("mixer's bar before the hand-over") << Action::MixerBar
        << QStringList{"1, Steuerung, farbForm.BarScroll", "2, Modell, modell.setRGB(255, 254, 255)",
                       "3, Modell, modell.OnAenderung1", "4, Ansicht, farbForm.Anzeigen"};
    QTest::newRow("hand-over") << Action::HandOver
        << QStringList{"1, Steuerung, farbForm.uebergebBtnClick", "2, Steuerung, AddForm.setModell",
                       "3, Ansicht, AddForm.Anzeigen"};
#endif
    // clang-format on
}

void tst_Ereignisweg::actionRows()
{
    QFETCH(Action, action);
    QFETCH(QStringList, rows);
    const Program program;
    switch (action) {
    case Action::Road:
        road::prepare();
        road::perform();
        break;
    case Action::Bad: {
        testsupport::ModalBoxWatcher box;
        road::apply("FarbForm", "1", "x", "3");
        QTRY_VERIFY(box.seen);
        break;
    }
    case Action::MixerBar:
        road::step("farbForm", "gruenBar");
        break;
    case Action::HandOver:
        road::click("farbForm", "uebergebBtn");
        break;
    case Action::Typing:
        road::prepare();
        road::apply("farbForm", "0", "0", "255");
        break;
    case Action::ShowAdder:
        road::click("farbForm", "addBtn");
        break;
    }
    QCOMPARE(newestRows(), rows);
}

// The diagram that "Als Diagramm kopieren" puts on the clipboard.
void tst_Ereignisweg::diagram()
{
    const Program program;
    road::prepare();
    road::perform();
    ereignisweg::EreigniswegWindow* w = program.open();
    QTest::mouseClick(w->findChild<QPushButton*>("diagrammBtn"), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, ereignisweg::mermaidOf(*Recorder::instance().newest()));
#if LORVAN_STAGE == 0
    QCOMPARE(copied, QStringLiteral(R"(sequenceDiagram
    actor User
    participant FarbForm as FarbForm (TFarbForm)
    participant modell as modell (TFarbe)
    rect rgb(255, 224, 102)
        User->>FarbForm: okBtnClick
    end
    rect rgb(96, 168, 96)
        FarbForm->>modell: setRGB(255, 128, 0)
    end
    rect rgb(170, 190, 255)
        FarbForm->>FarbForm: Anzeigen
    end
)"));
#elif LORVAN_STAGE == 4
    QCOMPARE(copied, QStringLiteral(R"(sequenceDiagram
    actor User
    participant AddForm as AddForm (TAddForm)
    participant modell as modell (TFarbe)
    participant farbForm as farbForm (TfarbForm)
    rect rgb(255, 224, 102)
        User->>AddForm: BarScroll
    end
    rect rgb(96, 168, 96)
        AddForm->>modell: setRGB(254, 255, 255)
        modell->>farbForm: OnAenderung1
    end
    rect rgb(170, 190, 255)
        farbForm->>farbForm: Anzeigen
    end
    rect rgb(96, 168, 96)
        modell->>AddForm: OnAenderung2
    end
    rect rgb(170, 190, 255)
        AddForm->>AddForm: Anzeigen
    end
)"));
#endif
}

// The README's diagram of this stage is what the program makes of the same action.
void tst_Ereignisweg::readmeDiagram()
{
    QFile file(QStringLiteral(LORVAN_README));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(file.readAll());
    const Program program;
    road::prepare();
    road::perform();
    const QString made = ereignisweg::mermaidOf(*Recorder::instance().newest());
    QVERIFY2(road::readmeDiagram(readme, LORVAN_STAGE) == made,
             qPrintable("README.md differs from what the program makes; scripts/screenshots.sh "
                        "writes it anew. The program makes:\n" +
                        made));
}

// A selected row frames its step's controls in their window, over them and without moving
// them; the frame goes with the selection, and the window is as before.
void tst_Ereignisweg::outlineOfSelectedRow()
{
    const Program program;
    road::prepare();
    road::perform();
    ereignisweg::EreigniswegWindow* w = program.open();
    const QList<QImage> before = grabForms();

    // The handler's row: the edits it reads, or the bar that moved.
    w->tree()->setCurrentItem(newestRow(w, 1));
    const ereignisweg::Outline* outline = w->outline();
    QVERIFY(outline);
#if LORVAN_STAGE == 0 || LORVAN_STAGE == 2
    const QStringList framed{"rotEd", "gruenEd", "blauEd"};
#elif LORVAN_STAGE == 3
    const QStringList framed{"ScrollBar1"};
#else
    const QStringList framed{"rotBar"};
#endif
    QStringList names;
    for (const auto& control : outline->controls())
        names << control->objectName();
    QCOMPARE(names, framed);
    QWidget* control = outline->controls().first();
    QWidget* window = control->window();
    QCOMPARE(outline->parentWidget(), window);
    QVERIFY(outline->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage shown = window->grab().toImage();
    const QPoint left = control->mapTo(window, QPoint(-2, control->height() / 2));
    const QPoint inside = control->mapTo(window, control->rect().center());
    QCOMPARE(shown.pixelColor(left), ereignisweg::partOutlineColour(ereignisweg::Part::Steuerung));
    QCOMPARE(shown.pixelColor(inside), window->grab().toImage().pixelColor(inside));

    // A model row frames nothing; the view's row frames what its Anzeigen sets.
    w->tree()->setCurrentItem(newestRow(w, 2));
    QVERIFY(!w->outline());
    const int viewRow = LORVAN_STAGE == 3 || LORVAN_STAGE == 4 ? 4 : 3;
    w->tree()->setCurrentItem(newestRow(w, viewRow));
    QVERIFY(w->outline());
    QVERIFY(w->outline()->controls().size() >= 2);

    w->tree()->clearSelection();
    QVERIFY(!w->outline());
    QCOMPARE(grabForms(), before);
}

// Never opened, the Ereignisweg adds nothing to the program's windows; opened and closed again,
// it leaves them as they were: same pixels, same focus chain.
void tst_Ereignisweg::formsUntouched()
{
    const Program program;
    road::prepare();
    road::perform();
    QVERIFY(!Program::window());
    QWidget* active = QApplication::activeWindow();
    const QList<QImage> before = grabForms();
    const QStringList chain = focusChain(program.p.main());
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!w->findChild<ereignisweg::Outline*>());

    ereignisweg::EreigniswegWindow* w = program.open();
    w->tree()->setCurrentItem(newestRow(w, 1));
    QVERIFY(w->outline());
    w->close();
    QVERIFY(!w->outline());
    road::activate(active);
    QCOMPARE(grabForms(), before);
    QCOMPARE(focusChain(program.p.main()), chain);
}

// F12 opens it from every window of the program and closes it again; its title names the main
// window; Alt+L ("Leeren") empties it, and the numbers go on.
void tst_Ereignisweg::windowAndKeys()
{
    const Program program;
    QVERIFY(!Program::window());
    ereignisweg::EreigniswegWindow* w = program.open();
    QCOMPARE(w->windowTitle(), "Ereignisweg – " + program.p.main()->windowTitle());
    QCOMPARE(w->tree()->topLevelItem(0)->text(0), QStringLiteral("Aktion 0: Programmstart"));
    QVERIFY(!w->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(w->screen()->availableGeometry().contains(w->geometry()));

    road::activate(w);
    QTest::keyClick(w->windowHandle(), Qt::Key_F12);
    QTRY_VERIFY(!w->isVisible());
    for (QWidget* form : QApplication::topLevelWidgets()) {
        if (!form->isVisible() || !qobject_cast<toolkit::FixedForm*>(form))
            continue;
        road::activate(form);
        QTest::keyClick(form->windowHandle(), Qt::Key_F12);
        QTRY_VERIFY(w->isVisible());
        road::activate(w);
        QTest::keyClick(w->windowHandle(), Qt::Key_F12);
        QTRY_VERIFY(!w->isVisible());
    }

    w = program.open();
    road::prepare();
    road::perform();
    w->flush();
    const int lastNumber = Recorder::instance().newest()->number;
    road::activate(w);
    QTest::keyClick(w->windowHandle(), Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(w->tree()->topLevelItemCount(), 0);
    QVERIFY(Recorder::instance().blocks().empty());
    road::perform();
    w->flush();
    QVERIFY(Recorder::instance().newest()->number > lastNumber);
    QVERIFY(w->tree()->topLevelItemCount() >= 1);
    for (const char* button : {"leerenBtn", "zeitlupeBtn", "diagrammBtn"})
        QVERIFY(w->findChild<QPushButton*>(button)->text().contains('&'));
}

// Each row reads as its number, part, object and call, whichever of its cells has the focus.
void tst_Ereignisweg::readByScreenReaders()
{
    const Program program;
    road::prepare();
    road::perform();
    ereignisweg::EreigniswegWindow* w = program.open();
    QTreeWidgetItem* item = newestRow(w, 3);
    w->tree()->setCurrentItem(item, 2);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), w->windowTitle());
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(w->tree());
    QVERIFY(tree);
    QAccessibleTableInterface* table = tree->tableInterface();
    QVERIFY(table);
    const QModelIndex index = w->tree()->currentIndex();
    int row = 0;
    for (QModelIndex i = index; i.isValid(); i = w->tree()->indexAbove(i))
        ++row;
    QAccessibleInterface* cell = table->cellAt(row - 1, 2);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), newestRows().at(2));
#if LORVAN_STAGE == 0
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("3, Ansicht, FarbForm.Anzeigen"));
#endif
}

// "Zeitlupe" walks the newest block from its first row, one a second, with the outlines; a key
// of the user's in a program window ends it.
void tst_Ereignisweg::slowMotion()
{
    const Program program;
    road::prepare();
    road::perform();
    ereignisweg::EreigniswegWindow* w = program.open();
    road::activate(w);
    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::AltModifier);
    QTRY_VERIFY(w->replaying());
    QCOMPARE(w->tree()->currentItem(), newestRow(w, 1));
    QVERIFY(w->outline());
    QTRY_COMPARE_WITH_TIMEOUT(w->tree()->currentItem(), newestRow(w, 2), 3000);
    const int rows = int(Recorder::instance().newest()->steps.size());

    QTest::keyClick(program.p.main(), Qt::Key_Shift);
    QVERIFY(!w->replaying());
    QVERIFY(!w->findChild<QPushButton*>("zeitlupeBtn")->isChecked());
    // The user's key made no step: the newest block is still the action's.
    QCOMPARE(int(Recorder::instance().newest()->steps.size()), rows);
}

// Steps that come faster than frames, as under a held arrow key, reach the window together.
void tst_Ereignisweg::rowsOncePerFrame()
{
#if LORVAN_STAGE == 0 || LORVAN_STAGE == 2
    QSKIP("no bar in this program");
#else
    const Program program;
    road::prepare();
    ereignisweg::EreigniswegWindow* w = program.open();
    QTreeWidget* tree = w->tree();
    const int shown = tree->topLevelItemCount();
    const char* window = LORVAN_STAGE == 1 ? "FarbForm2" : "AddForm";
    const char* bar = LORVAN_STAGE == 3 ? "ScrollBar1" : "rotBar";
    road::activate(road::topLevel(window));
    auto* b = road::find<QScrollBar>(window, bar);
    b->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyPress(b, Qt::Key_Left, Qt::NoModifier);
    QTest::keyRelease(b, Qt::Key_Left, Qt::NoModifier);
    QCOMPARE(tree->topLevelItemCount(), shown);
    QTRY_COMPARE(tree->topLevelItemCount(), shown + 5);
#endif
}

// Of 150 actions the newest 100 stay, the program's start gone with the oldest; each keeps its
// number.
void tst_Ereignisweg::keepsLastHundredActions()
{
    Recorder::instance().restart();
    QObject window;
    window.setObjectName(QStringLiteral("farbForm"));
    Recorder::instance().record(&window, "FormCreate", nullptr, 0);
    for (int i = 0; i < 150; ++i) {
        Recorder::instance().record(&window, "okBtnClick", nullptr, 0);
        const std::int32_t rgb[] = {i, 0, 0};
        Recorder::instance().record(nullptr, "setRGB", rgb, 3);
    }
    const auto& blocks = Recorder::instance().blocks();
    QCOMPARE(blocks.size(), std::size_t(Recorder::keptBlocks));
    QCOMPARE(blocks.front().number, 51);
    QCOMPARE(blocks.back().number, 150);
    QCOMPARE(blocks.back().steps.at(1).spoken(),
             QStringLiteral("2, Modell, modell.setRGB(149, 0, 0)"));
    Recorder::instance().restart();
}

void tst_Ereignisweg::traceOnItsOwn_data()
{
    QTest::addColumn<bool>("traceOn");
    QTest::addColumn<bool>("windowOpen");
    QTest::newRow("trace off, window closed") << false << false;
    QTest::newRow("trace on, window closed") << true << false;
    QTest::newRow("trace off, window open") << false << true;
    QTest::newRow("trace on, window open") << true << true;
}

// The lorvan.mvc trace writes the same lines whether the Ereignisweg records or shows them, and
// the Ereignisweg gets every step whether the trace is on or not.
void tst_Ereignisweg::traceOnItsOwn()
{
    QFETCH(bool, traceOn);
    QFETCH(bool, windowOpen);
    const Program program;
    road::prepare();
    if (windowOpen)
        program.open();
    {
        const testsupport::TraceCapture capture(traceOn);
        road::perform();
    }

    QStringList rows;
    for (const ereignisweg::Step& step : Recorder::instance().newest()->steps)
        rows << step.objectName() + '.' + step.call();
    QCOMPARE(testsupport::TraceCapture::lines(), traceOn ? rows : QStringList{});
    QVERIFY(rows.size() >= 3);
    if (windowOpen) {
        program.window()->flush();
        QCOMPARE(newestRow(program.window(), int(rows.size()))->text(3),
                 Recorder::instance().newest()->steps.back().call());
    }
}

QTEST_MAIN(tst_Ereignisweg)
#include "tst_ereignisweg.moc"
