#include LORVAN_PROGRAM_HEADER
#include "announcer_p.h"
#include "diagramview.h"
#include "diagramview_p.h"
#include "ereignisweg.h"
#include "ereignisweg_p.h"
#include "mermaid.h"
#include "objectspane.h"
#include "parts.h"
#include "programs.h"
#include "roadaction.h"
#include "rowdelegate.h"
#include "sourcepane.h"
#include "told.h"
#include "tracecapture.h"
#include "windowplacement.h"
#include "windowspane.h"
#include "windowtwin.h"

#include "stepmodel.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>

using ereignisweg::Recorder;

namespace {

// The tests' bridge (told.cpp) hears what a screen reader's would: for the watched button, its
// checked state at each state change it is told of.
QList<bool>& checkedWhenTold()
{
    static QList<bool> told;
    return told;
}
QPointer<QAbstractButton>& toldOf()
{
    static QPointer<QAbstractButton> button;
    return button;
}

[[maybe_unused]] const bool statesHeard = [] {
    testsupport::setHearing([](const QAccessibleEvent& event) {
        if (event.type() == QAccessible::StateChanged && toldOf() && event.object() == toldOf())
            checkedWhenTold() << toldOf()->isChecked();
    });
    return true;
}();

// The rows of the newest block as a screen reader hears them.
QStringList newestRows()
{
    QStringList rows;
    // An empty recorder has no newest block; the result is then an empty list, which a comparison
    // reports as a mismatch instead of crashing.
    if (const ereignisweg::Block* block = Recorder::instance().newest()) {
        for (const ereignisweg::Step& step : block->steps)
            rows << step.spoken();
    }
    return rows;
}

// A program's windows, made after the recorder was emptied, so that its first block is the
// program's start.
struct Program {
    // diagram() leaves its text on the clipboard, which outlives the program; clearing it keeps
    // one test's copy out of the next.
    ~Program() { QGuiApplication::clipboard()->clear(); }

    // The window as F12 in the main window opens it.
    ereignisweg::EreigniswegWindow* open() const
    {
        // The key is sent to the native window, so the form is made the active one first.
        road::activate(p.main());
        QTest::keyClick(p.main()->windowHandle(), Qt::Key_F12);
        auto* w = window();
        if (!w || !QTest::qWaitForWindowExposed(w))
            qFatal("Ereignisweg not shown");
        // New steps reach the tree only with a later frame; flush() brings them in now, so callers
        // can read rows directly after open().
        w->flush();
        return w;
    }
    static ereignisweg::EreigniswegWindow* window()
    {
        // Hidden top-level widgets are listed too, so this also finds an Ereignisweg that was
        // closed; null means that none was created yet.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* e = qobject_cast<ereignisweg::EreigniswegWindow*>(w))
                return e;
        }
        return nullptr;
    }

    // Members are constructed in the order of their declaration, so restart() runs before p
    // creates the forms. Declared after p, it would wipe the start block that startBlock() checks.
    struct Cleared {
        Cleared() { Recorder::instance().restart(); }
    } cleared;
    testsupport::Program<createForms> p;
};

// The list row of the newest block's step with that number.
QModelIndex newestRow(const ereignisweg::EreigniswegWindow* w, int number)
{
    return w->newestRow(number);
}

void select(ereignisweg::EreigniswegWindow* w, int number)
{
    w->selectRow(newestRow(w, number));
}

// The outline that the selected row shows, if any.
const ereignisweg::Outline* shownOutline(const ereignisweg::EreigniswegWindow* w)
{
    return ereignisweg::EreigniswegWindowInspector{*w}.outline();
}

// What the window's diagram draws.
ereignisweg::DiagramViewInspector drawn(const ereignisweg::EreigniswegWindow* w)
{
    return {*w->diagram()};
}

// What the newest block's steps read, set or were answered, one entry a step.
QStringList newestValues()
{
    QStringList values;
    for (const ereignisweg::Step& step : Recorder::instance().newest()->steps)
        values << step.valuesText();
    return values;
}

// The names of the controls that each of the newest block's steps outlines.
QStringList newestOutlines()
{
    QStringList outlines;
    for (const ereignisweg::Step& step : Recorder::instance().newest()->steps) {
        QStringList names;
        for (QWidget* control : step.controls())
            names << control->objectName();
        outlines << names.join(' ');
    }
    return outlines;
}

// The line of the checkout's file that a place names.
QString sourceLine(const QString& file, int line)
{
    QFile source(QStringLiteral(LORVAN_SOURCE_DIR "/") + file);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = source.readAll().split('\n');
    return line >= 1 && line <= lines.size() ? QString::fromUtf8(lines[line - 1]).trimmed()
                                             : QString();
}

// Grabs of every shown window of the program but the Ereignisweg.
QList<QImage> grabForms()
{
    // The images carry no window names, so two results are compared by position and by count: a
    // form shown or hidden in between makes them differ.
    QList<QImage> images;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qobject_cast<toolkit::FixedForm*>(w))
            images << w->grab().toImage();
    }
    return images;
}

QStringList focusChain(QWidget* window)
{
    // The focus chain is a ring, so the walk ends when it is back at the window. The check comes
    // after the step, since a check before it would stop at the window itself and give an empty
    // chain.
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
    void entersOnNewestAction_data();
    void entersOnNewestAction();
    void slowMotion();
    void panesFollowSelection();
    void diagramChoosesRow();
    void keysReachPanes();
    void textSizeKeys_data();
    void textSizeKeys();
    void nothingCutAtAnyTextSize();
    void columnsFitTheList_data();
    void columnsFitTheList();
    void adderMovesIt();
    void rowsOncePerFrame();
    void paintsWhatItHolds();
    void traceOnItsOwn_data();
    void traceOnItsOwn();
    void windowsAtEachStep_data();
    void windowsAtEachStep();
    void steppingBackAndForth();
    void objectsFollowTheRoad();
};

// The program's own steps at start form block 0: each window's constructor, the FormCreate it
// calls, the model that makes and the Anzeigen it calls, each nested in its caller.
void tst_Ereignisweg::startBlock()
{
    const Program program;
    const auto& blocks = Recorder::instance().blocks();
    QCOMPARE(blocks.size(), std::size_t(1));
    QStringList rows;
    for (const auto& step : blocks.front().steps)
        rows << step.spoken();
#if LORVAN_STAGE == 0
    QCOMPARE(rows, (QStringList{"1, Steuerung, FarbForm.TFarbForm",
                          "2, Steuerung, FarbForm.FormCreate",
                          "3, Modell, modell von FarbForm.TFarbe()",
                          "4, Ansicht, FarbForm.Anzeigen",
                          "5, Modell, modell von FarbForm.getFarbe()",
                          "6, Modell, modell von FarbForm.getKomplement()",
                          "7, Modell, modell von FarbForm.getFarbe()",
                          "8, Modell, modell von FarbForm.getHTML()"}));
#elif LORVAN_STAGE == 1
    QCOMPARE(rows, (QStringList{"1, Steuerung, FarbForm2.TFarbForm2",
                          "2, Steuerung, FarbForm2.FormCreate",
                          "3, Modell, modell von FarbForm2.TFarbe()"}));
#elif LORVAN_STAGE == 2
    QCOMPARE(rows, (QStringList{"1, Steuerung, FarbForm.TFarbForm",
                          "2, Steuerung, FarbForm.FormCreate",
                          "3, Modell, modell von FarbForm.TFarbe()",
                          "4, Ansicht, FarbForm.Anzeigen",
                          "5, Modell, modell von FarbForm.getFarbe()",
                          "6, Modell, modell von FarbForm.getFarbe()"}));
#elif LORVAN_STAGE == 3
    // The adder does not exist yet when the mixer first refreshes.
    QCOMPARE(rows, (QStringList{"1, Steuerung, farbForm.TfarbForm",
                          "2, Steuerung, farbForm.FormCreate",
                          "3, Modell, modell von farbForm.TFarbe()",
                          "4, Ansicht, farbForm.Anzeigen",
                          "5, Modell, modell von farbForm.getFarbe()",
                          "6, Modell, modell von farbForm.getFarbe()",
                          "7, Steuerung, AddForm.TAddForm"}));
#else
    QCOMPARE(rows, (QStringList{"1, Steuerung, farbForm.TfarbForm",
                          "2, Steuerung, farbForm.FormCreate",
                          "3, Modell, modell von farbForm.TFarbe()",
                          "4, Ansicht, farbForm.Anzeigen",
                          "5, Steuerung, AddForm.TAddForm",
                          "6, Steuerung, AddForm.FormCreate",
                          "7, Modell, modell von AddForm.TFarbe()",
                          "8, Ansicht, AddForm.Anzeigen"}));
#endif
}

enum class Action { Road, Bad, Negative, MixerBar, HandOver, Typing, ShowAdder };
Q_DECLARE_METATYPE(Action)

// Each action's rows, every function that ran nested under its caller: what each step read (→),
// set (←), was answered or left, the values of a step sorted, since the compiler chooses the
// order of one call's arguments; the controls that each step outlines, sorted for the same
// reason. A model is named by the window that made it, and a question asked inside the model
// (getKomplement's getFarbe) is a step of its own.
void tst_Ereignisweg::actionRows_data()
{
    // clang-format off
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("outlines");
#if LORVAN_STAGE == 0
    QTest::newRow("255, 128, 0 applied") << Action::Road << QStringLiteral("Klick auf „übernehmen“")
        << QStringList{"1, Steuerung, FarbForm.okBtnClick",
                       "2, Modell, modell von FarbForm.setRGB(255, 128, 0)",
                       "3, Ansicht, FarbForm.Anzeigen",
                       "4, Modell, modell von FarbForm.getFarbe()",
                       "5, Modell, modell von FarbForm.getKomplement()",
                       "6, Modell, modell von FarbForm.getFarbe()",
                       "7, Modell, modell von FarbForm.getHTML()"}
        << QStringList{R"(rotEd → "255", gruenEd → "128", blauEd → "0")",
                       "hält 255, 128, 0",
                       R"(FarbBox ← #FF8000, KFarbBox ← #007FFF, HTMLLB ← "#FF8000")",
                       "→ $0080FF",
                       "→ $FF7F00",
                       "",
                       R"(→ "#FF8000")"}
        << QStringList{"okBtn rotEd gruenEd blauEd", "", "FarbBox KFarbBox HTMLLB", "", "", "", ""};
    QTest::newRow("no number: refused where it is converted") << Action::Bad << QStringLiteral("Klick auf „übernehmen“")
        << QStringList{"1, Steuerung, FarbForm.okBtnClick",
                       R"(2, Steuerung, FarbForm.Ablehnung: keine Zahl "x")"}
        << QStringList{R"(rotEd → "1", gruenEd → "x")",
                       R"(Meldung "Falsche Eingabe!!!")"}
        << QStringList{"okBtn rotEd gruenEd", ""};
    QTest::newRow("a negative: refused by the handler") << Action::Negative << QStringLiteral("Klick auf „übernehmen“")
        << QStringList{"1, Steuerung, FarbForm.okBtnClick",
                       R"(2, Steuerung, FarbForm.Ablehnung: negativ "-1")"}
        << QStringList{R"(rotEd → "255", gruenEd → "-1", blauEd → "255")",
                       R"(Meldung "Falsche Eingabe!!!")"}
        << QStringList{"okBtn rotEd gruenEd blauEd", ""};
#elif LORVAN_STAGE == 1
    QTest::newRow("a red step") << Action::Road << QStringLiteral("rotBar Taste Pfeil links")
        << QStringList{"1, Steuerung, FarbForm2.rotBarChange",
                       "2, Modell, modell von FarbForm2.setRGB(254, 255, 255)",
                       "3, Ansicht, FarbForm2.Anzeigen",
                       "4, Modell, modell von FarbForm2.getRot()",
                       "5, Modell, modell von FarbForm2.getGruen()",
                       "6, Modell, modell von FarbForm2.getBlau()",
                       "7, Modell, modell von FarbForm2.getRot()",
                       "8, Modell, modell von FarbForm2.getGruen()",
                       "9, Modell, modell von FarbForm2.getBlau()"}
        << QStringList{"blauBar → 255, gruenBar → 255, rotBar → 254",
                       "hält 254, 255, 255",
                       R"(rotShape ← #FE0000, gruenShape ← #00FF00, blauShape ← #0000FF, rotLbl ← "254", gruenLbl ← "255", blauLbl ← "255")",
                       "→ 254",
                       "→ 255",
                       "→ 255",
                       "→ 254",
                       "→ 255",
                       "→ 255"}
        << QStringList{"rotBar blauBar gruenBar", "", "rotShape gruenShape blauShape rotLbl gruenLbl blauLbl", "", "", "", "", "", ""};
#elif LORVAN_STAGE == 2
    QTest::newRow("255, 128, 0 applied") << Action::Road << QStringLiteral("Klick auf „übernehmen“")
        << QStringList{"1, Steuerung, FarbForm.okBtnClick",
                       "2, Modell, modell von FarbForm.setRGB(255, 128, 0)",
                       "3, Ansicht, FarbForm.Anzeigen",
                       "4, Modell, modell von FarbForm.getFarbe()",
                       "5, Modell, modell von FarbForm.getFarbe()"}
        << QStringList{R"(rotEd → "255", gruenEd → "128", blauEd → "0")",
                       "hält 255, 128, 0",
                       "FarbBox ← #FF8000, KFarbBox ← #007FFF",
                       "→ $0080FF",
                       "→ $0080FF"}
        << QStringList{"okBtn rotEd gruenEd blauEd", "", "FarbBox KFarbBox", "", ""};
    QTest::newRow("no number: refused where it is converted") << Action::Bad << QStringLiteral("Klick auf „übernehmen“")
        << QStringList{"1, Steuerung, FarbForm.okBtnClick",
                       R"(2, Steuerung, FarbForm.Ablehnung: keine Zahl "x")"}
        << QStringList{R"(rotEd → "1", gruenEd → "x")",
                       R"(Meldung "Falsche Eingabe!!!")"}
        << QStringList{"okBtn rotEd gruenEd", ""};
    QTest::newRow("a negative: refused by the handler") << Action::Negative << QStringLiteral("Klick auf „übernehmen“")
        << QStringList{"1, Steuerung, FarbForm.okBtnClick",
                       R"(2, Steuerung, FarbForm.Ablehnung: negativ "-1")"}
        << QStringList{R"(rotEd → "255", gruenEd → "-1", blauEd → "255")",
                       R"(Meldung "Falsche Eingabe!!!")"}
        << QStringList{"okBtn rotEd gruenEd blauEd", ""};
#elif LORVAN_STAGE == 3
    QTest::newRow("a step of the adder's bar") << Action::Road << QStringLiteral("ScrollBar1 Taste Pfeil links")
        << QStringList{"1, Steuerung, AddForm.ScrollBar1Change",
                       "2, Modell, modell von farbForm.setRGB(254, 255, 255)",
                       "3, Modell, modell von farbForm.OnAenderung",
                       "4, Ansicht, farbForm.Anzeigen",
                       "5, Modell, modell von farbForm.getFarbe()",
                       "6, Modell, modell von farbForm.getFarbe()",
                       "7, Ansicht, AddForm.Anzeigen",
                       "8, Modell, modell von farbForm.getRot()",
                       "9, Modell, modell von farbForm.getGruen()",
                       "10, Modell, modell von farbForm.getBlau()",
                       "11, Modell, modell von farbForm.getRot()",
                       "12, Modell, modell von farbForm.getGruen()",
                       "13, Modell, modell von farbForm.getBlau()"}
        << QStringList{"ScrollBar3 → 255, ScrollBar2 → 255, ScrollBar1 → 254",
                       "hält 254, 255, 255",
                       "",
                       "FarbBox ← #FEFFFF, KompFarbBox ← #010000",
                       "→ $FFFFFE",
                       "→ $FFFFFE",
                       R"(rotShape ← #FE0000, gruenShape ← #00FF00, blauShape ← #0000FF, rotLbl ← "254", gruenLbl ← "255", blauLbl ← "255")",
                       "→ 254",
                       "→ 255",
                       "→ 255",
                       "→ 254",
                       "→ 255",
                       "→ 255"}
        << QStringList{"ScrollBar1 ScrollBar3 ScrollBar2", "", "", "FarbBox KompFarbBox", "", "", "rotShape gruenShape blauShape rotLbl gruenLbl blauLbl", "", "", "", "", "", ""};
    QTest::newRow("typing") << Action::Typing << QStringLiteral("Klick auf „übernehmen“")
        << QStringList{"1, Steuerung, farbForm.okBtnClick",
                       "2, Modell, modell von farbForm.setRGB(0, 0, 255)",
                       "3, Modell, modell von farbForm.OnAenderung",
                       "4, Ansicht, farbForm.Anzeigen",
                       "5, Modell, modell von farbForm.getFarbe()",
                       "6, Modell, modell von farbForm.getFarbe()",
                       "7, Ansicht, AddForm.Anzeigen",
                       "8, Modell, modell von farbForm.getRot()",
                       "9, Modell, modell von farbForm.getGruen()",
                       "10, Modell, modell von farbForm.getBlau()",
                       "11, Modell, modell von farbForm.getRot()",
                       "12, Modell, modell von farbForm.getGruen()",
                       "13, Modell, modell von farbForm.getBlau()"}
        << QStringList{R"(rotEd → "0", gruenEd → "0", blauEd → "255")",
                       "hält 0, 0, 255",
                       "",
                       "FarbBox ← #0000FF, KompFarbBox ← #FFFF00",
                       "→ $FF0000",
                       "→ $FF0000",
                       R"(rotShape ← #000000, gruenShape ← #000000, blauShape ← #0000FF, rotLbl ← "0", gruenLbl ← "0", blauLbl ← "255")",
                       "→ 0",
                       "→ 0",
                       "→ 255",
                       "→ 0",
                       "→ 0",
                       "→ 255"}
        << QStringList{"okBtn rotEd gruenEd blauEd", "", "", "FarbBox KompFarbBox", "", "", "rotShape gruenShape blauShape rotLbl gruenLbl blauLbl", "", "", "", "", "", ""};
    QTest::newRow("Addierer") << Action::ShowAdder << QStringLiteral("Klick auf „Addierer“")
        << QStringList{"1, Steuerung, farbForm.addBtnClick",
                       "2, Steuerung, AddForm.setModell",
                       "3, Ansicht, AddForm.Anzeigen",
                       "4, Modell, modell von farbForm.getRot()",
                       "5, Modell, modell von farbForm.getGruen()",
                       "6, Modell, modell von farbForm.getBlau()",
                       "7, Modell, modell von farbForm.getRot()",
                       "8, Modell, modell von farbForm.getGruen()",
                       "9, Modell, modell von farbForm.getBlau()"}
        << QStringList{"",
                       "",
                       R"(rotShape ← #FF0000, gruenShape ← #00FF00, blauShape ← #0000FF, rotLbl ← "255", gruenLbl ← "255", blauLbl ← "255")",
                       "→ 255",
                       "→ 255",
                       "→ 255",
                       "→ 255",
                       "→ 255",
                       "→ 255"}
        << QStringList{"addBtn", "", "rotShape gruenShape blauShape rotLbl gruenLbl blauLbl", "", "", "", "", "", ""};
    QTest::newRow("no number: refused where it is converted") << Action::Bad << QStringLiteral("Klick auf „übernehmen“")
        << QStringList{"1, Steuerung, farbForm.okBtnClick",
                       R"(2, Steuerung, farbForm.Ablehnung: keine Zahl "x")"}
        << QStringList{R"(rotEd → "1", gruenEd → "x")",
                       R"(Meldung "Falsche Eingabe!!!")"}
        << QStringList{"okBtn rotEd gruenEd", ""};
    QTest::newRow("a negative: refused by the handler") << Action::Negative << QStringLiteral("Klick auf „übernehmen“")
        << QStringList{"1, Steuerung, farbForm.okBtnClick",
                       R"(2, Steuerung, farbForm.Ablehnung: negativ "-1")"}
        << QStringList{R"(rotEd → "255", gruenEd → "-1", blauEd → "255")",
                       R"(Meldung "Falsche Eingabe!!!")"}
        << QStringList{"okBtn rotEd gruenEd blauEd", ""};
#else
    QTest::newRow("adder's red bar after the hand-over") << Action::Road << QStringLiteral("rotBar Taste Pfeil links")
        << QStringList{"1, Steuerung, AddForm.BarScroll",
                       "2, Modell, modell von farbForm.setRGB(254, 255, 255)",
                       "3, Modell, modell von farbForm.OnAenderung1",
                       "4, Ansicht, farbForm.Anzeigen",
                       "5, Modell, modell von farbForm.OnAenderung2",
                       "6, Ansicht, AddForm.Anzeigen"}
        << QStringList{"blauBar → 255, gruenBar → 255, rotBar → 254",
                       "hält 254, 255, 255",
                       "",
                       R"(FarbBox ← #FEFFFF, KompFarbBox ← #010000, rotEd ← "254", gruenEd ← "255", blauEd ← "255", rotBar ← 254, gruenBar ← 255, blauBar ← 255)",
                       "",
                       R"(rotShape ← #FE0000, gruenShape ← #00FF00, blauShape ← #0000FF, rotLbl ← "254", gruenLbl ← "255", blauLbl ← "255", rotBar ← 254, gruenBar ← 255, blauBar ← 255)"}
        << QStringList{"rotBar blauBar gruenBar", "", "", "FarbBox KompFarbBox rotEd gruenEd blauEd rotBar gruenBar blauBar", "", "rotShape gruenShape blauShape rotLbl gruenLbl blauLbl rotBar gruenBar blauBar"};
    QTest::newRow("mixer's bar before the hand-over") << Action::MixerBar << QStringLiteral("gruenBar Taste Pfeil links")
        << QStringList{"1, Steuerung, farbForm.BarScroll",
                       "2, Modell, modell von farbForm.setRGB(255, 254, 255)",
                       "3, Modell, modell von farbForm.OnAenderung1",
                       "4, Ansicht, farbForm.Anzeigen"}
        << QStringList{"blauBar → 255, gruenBar → 254, rotBar → 255",
                       "hält 255, 254, 255",
                       "",
                       R"(FarbBox ← #FFFEFF, KompFarbBox ← #000100, rotEd ← "255", gruenEd ← "254", blauEd ← "255", rotBar ← 255, gruenBar ← 254, blauBar ← 255)"}
        << QStringList{"gruenBar blauBar rotBar", "", "", "FarbBox KompFarbBox rotEd gruenEd blauEd rotBar gruenBar blauBar"};
    QTest::newRow("hand-over") << Action::HandOver << QStringLiteral("Klick auf „übergeben“")
        << QStringList{"1, Steuerung, farbForm.uebergebBtnClick",
                       "2, Steuerung, AddForm.setModell",
                       "3, Modell, modell von AddForm.freigegeben",
                       "4, Ansicht, AddForm.Anzeigen"}
        << QStringList{"",
                       "",
                       "",
                       R"(rotShape ← #FF0000, gruenShape ← #00FF00, blauShape ← #0000FF, rotLbl ← "255", gruenLbl ← "255", blauLbl ← "255", rotBar ← 255, gruenBar ← 255, blauBar ← 255)"}
        << QStringList{"uebergebBtn", "", "", "rotShape gruenShape blauShape rotLbl gruenLbl blauLbl rotBar gruenBar blauBar"};
    QTest::newRow("no number: refused where it is converted") << Action::Bad << QStringLiteral("Klick auf „übernehmen“")
        << QStringList{"1, Steuerung, farbForm.okBtnClick",
                       R"(2, Steuerung, farbForm.Ablehnung: keine Zahl "x")"}
        << QStringList{R"(rotEd → "1", gruenEd → "x")",
                       R"(Meldung "Falsche Eingabe!!!")"}
        << QStringList{"okBtn rotEd gruenEd", ""};
#endif
    // clang-format on
}

namespace {

QString sortedValues(const QString& values)
{
    QStringList parts = values.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    // A packed colour or a quoted text has no ", " inside; a model's "hält 1, 2, 3" does.
    if (values.startsWith(QStringLiteral("hält ")))
        return values;
    parts.sort();
    return parts.join(QStringLiteral(", "));
}

QString sortedNames(const QString& names)
{
    QStringList parts = names.split(' ', Qt::SkipEmptyParts);
    parts.sort();
    return parts.join(' ');
}

// The block with the reads of each statement in the order that GCC runs them, the arguments of
// a call from the last to the first, as the README's diagrams show them; Clang reads them from
// the first to the last.
ereignisweg::Block inGccOrder(ereignisweg::Block block)
{
#if defined(__clang__)
    using Kind = ereignisweg::StepValue::Kind;
    for (ereignisweg::Step& step : block.steps) {
        auto& values = step.values;
        for (auto first = values.begin(); first != values.end();) {
            auto last = first;
            while (last != values.end() && last->kind == Kind::Read && first->kind == Kind::Read &&
                   last->place.line == first->place.line &&
                   qstrcmp(last->place.file, first->place.file) == 0)
                ++last;
            if (last - first > 1) {
                std::reverse(first, last);
                first = last;
            } else {
                ++first;
            }
        }
    }
#endif
    return block;
}

} // namespace

// An action's rows, what each step read and set and which controls it outlines; each row placed
// at the statement that made it: a window's step at its trace point, the model's in the model's
// code, a refusal where the conversion refused or where the handler shows the box.
void tst_Ereignisweg::actionRows()
{
    QFETCH(Action, action);
    QFETCH(QString, title);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, values);
    QFETCH(QStringList, outlines);
    const Program program;
    const char* mixer = LORVAN_STAGE == 0 || LORVAN_STAGE == 2 ? "FarbForm" : "farbForm";
    switch (action) {
    case Action::Road:
        road::prepare();
        road::perform();
        break;
    case Action::Bad:
    case Action::Negative: {
        // What the road held when the box came up.
        int stepsBefore = -1;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            if (stepsBefore < 0 && QApplication::activeModalWidget())
                stepsBefore = int(Recorder::instance().newest()->steps.size());
        });
        poll.start(0);
        testsupport::ModalBoxWatcher box;
        if (action == Action::Bad)
            road::apply(mixer, "1", "x", "3");
        else
            road::apply(mixer, "255", "-1", "255");
        QTRY_VERIFY(box.seen);
        // Recorded before the box showed.
        QCOMPARE(stepsBefore, int(Recorder::instance().newest()->steps.size()));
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
    // The action is titled by the user's input, as the application's event filter saw it.
    QCOMPARE(Recorder::instance().newest()->input, title);
    QCOMPARE(newestRows(), rows);
    QStringList sorted;
    for (const QString& v : newestValues())
        sorted << sortedValues(v);
    QStringList expected;
    for (const QString& v : values)
        expected << sortedValues(v);
    QCOMPARE(sorted, expected);
    QStringList outlined;
    for (const QString& o : newestOutlines())
        outlined << sortedNames(o);
    QStringList expectedOutlines;
    for (const QString& o : outlines)
        expectedOutlines << sortedNames(o);
    QCOMPARE(outlined, expectedOutlines);

    const auto& steps = Recorder::instance().newest()->steps;
    for (const ereignisweg::Step& step : steps) {
        const QString file = QString::fromUtf8(step.place.file);
        QVERIFY2(!file.startsWith('/'), qPrintable(file));
        const QString line = sourceLine(file, int(step.place.line));
        if (step.kind == ereignisweg::StepKind::Refusal) {
            const char* statement = action == Action::Bad ? "parseInt32(" : "showBadNumber(";
            QVERIFY2(line.contains(QLatin1String(statement)),
                     qPrintable(step.spoken() + " at " + step.placeText() + ": " + line));
        } else {
            // A function's row at its first statement, at or below its head.
            QVERIFY2(!line.trimmed().isEmpty() && step.place.line >= step.declLine,
                     qPrintable(step.spoken() + " at " + step.placeText() + ": " + line));
        }
        // Called from the statement that names it; a function that a model's slot called, from
        // the slot's statement, as its notification is.
        const bool throughSlot = step.parent >= 0 &&
                                 steps[std::size_t(step.parent)].kind ==
                                     ereignisweg::StepKind::Notification;
        if (step.from.line != 0 && !throughSlot && step.kind != ereignisweg::StepKind::Refusal &&
            step.kind != ereignisweg::StepKind::ModelGone) {
            const QString call = sourceLine(QString::fromUtf8(step.from.file), int(step.from.line));
            QVERIFY2(call.contains(QLatin1String(step.name)),
                     qPrintable(step.spoken() + " called at " + step.fromText() + ": " + call));
        }
        const bool ownStage = file.startsWith(QStringLiteral("stage%1/").arg(LORVAN_STAGE)) ||
                              file.startsWith(QStringLiteral("model/edition%1/").arg(LORVAN_STAGE));
        QVERIFY2(ownStage, qPrintable(step.placeText()));
    }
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
    const QString inOrder = ereignisweg::mermaidOf(inGccOrder(*Recorder::instance().newest()));
#if LORVAN_STAGE == 0
    QCOMPARE(inOrder, QStringLiteral(R"(sequenceDiagram
    actor User
    participant FarbForm as FarbForm (TFarbForm)
    participant modell_von_FarbForm as modell von FarbForm (TFarbe)
    rect rgb(255, 224, 102)
        User->>FarbForm: okBtnClick
        Note right of FarbForm: rotEd → "255", gruenEd → "128", blauEd → "0"
    end
    rect rgb(96, 168, 96)
        FarbForm->>modell_von_FarbForm: setRGB(255, 128, 0)
        Note right of modell_von_FarbForm: hält 255, 128, 0
    end
    rect rgb(170, 190, 255)
        FarbForm->>FarbForm: Anzeigen
        Note right of FarbForm: FarbBox ← #FF8000, KFarbBox ← #007FFF, HTMLLB ← "#FF8000"
    end
    rect rgb(96, 168, 96)
        FarbForm->>modell_von_FarbForm: getFarbe()
        modell_von_FarbForm-->>FarbForm: getFarbe() → $0080FF
        FarbForm->>modell_von_FarbForm: getKomplement()
        modell_von_FarbForm->>modell_von_FarbForm: getFarbe()
        modell_von_FarbForm-->>FarbForm: getKomplement() → $FF7F00
        FarbForm->>modell_von_FarbForm: getHTML()
        modell_von_FarbForm-->>FarbForm: getHTML() → "#FF8000"
    end
)"));
#elif LORVAN_STAGE == 4
    QCOMPARE(inOrder, QStringLiteral(R"(sequenceDiagram
    actor User
    participant AddForm as AddForm (TAddForm)
    participant modell_von_farbForm as modell von farbForm (TFarbe)
    participant farbForm as farbForm (TfarbForm)
    rect rgb(255, 224, 102)
        User->>AddForm: BarScroll
        Note right of AddForm: blauBar → 255, gruenBar → 255, rotBar → 254
    end
    rect rgb(96, 168, 96)
        AddForm->>modell_von_farbForm: setRGB(254, 255, 255)
        Note right of modell_von_farbForm: hält 254, 255, 255
        modell_von_farbForm->>modell_von_farbForm: OnAenderung1
    end
    rect rgb(170, 190, 255)
        modell_von_farbForm->>farbForm: Anzeigen
        Note right of farbForm: FarbBox ← #FEFFFF, KompFarbBox ← #010000, rotEd ← "254", gruenEd ← "255", blauEd ← "255", rotBar ← 254, gruenBar ← 255, blauBar ← 255
    end
    rect rgb(96, 168, 96)
        modell_von_farbForm->>modell_von_farbForm: OnAenderung2
    end
    rect rgb(170, 190, 255)
        modell_von_farbForm->>AddForm: Anzeigen
        Note right of AddForm: rotShape ← #FE0000, gruenShape ← #00FF00, blauShape ← #0000FF, rotLbl ← "254", gruenLbl ← "255", blauLbl ← "255", rotBar ← 254, gruenBar ← 255, blauBar ← 255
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
    const QString made = ereignisweg::mermaidOf(inGccOrder(*Recorder::instance().newest()));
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
    select(w, 1);
    const ereignisweg::Outline* outline = shownOutline(w);
    QVERIFY(outline);
#if LORVAN_STAGE == 0 || LORVAN_STAGE == 2
    const QStringList framed{"blauEd", "gruenEd", "okBtn", "rotEd"};
#elif LORVAN_STAGE == 3
    const QStringList framed{"ScrollBar1", "ScrollBar2", "ScrollBar3"};
#else
    const QStringList framed{"blauBar", "gruenBar", "rotBar"};
#endif
    QStringList names;
    for (const auto& control : outline->controls())
        names << control->objectName();
    names.sort();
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
    select(w, 2);
    QVERIFY(!shownOutline(w));
    const int viewRow = LORVAN_STAGE == 3 || LORVAN_STAGE == 4 ? 4 : 3;
    select(w, viewRow);
    QVERIFY(shownOutline(w));
    QVERIFY(shownOutline(w)->controls().size() >= 2);

    w->tree()->clearSelection();
    QVERIFY(!shownOutline(w));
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
    select(w, 1);
    QVERIFY(shownOutline(w));
    w->close();
    QVERIFY(!shownOutline(w));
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
    QCOMPARE(w->tree()->model()->index(0, 0).data().toString(),
             QStringLiteral("Aktion 0: Programmstart"));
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
    // Nothing under the focus changes: a screen reader is told that the rows went.
    accessibility::setAnnouncingAlways(true);
    testsupport::forgetTold();
    QTest::keyClick(w->windowHandle(), Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(w->tree()->model()->rowCount(), 0);
    QVERIFY(Recorder::instance().blocks().empty());
    QTRY_COMPARE(testsupport::toldFrom(w), QStringList{QStringLiteral("Ereignisweg geleert")});
    accessibility::setAnnouncingAlways(false);
    road::perform();
    w->flush();
    QVERIFY(Recorder::instance().newest()->number > lastNumber);
    QVERIFY(w->tree()->model()->rowCount() >= 1);
    for (const char* button : {"leerenBtn", "zeitlupeBtn", "diagrammBtn"})
        QVERIFY(w->findChild<QPushButton*>(button)->text().contains('&'));
}

// A row is heard once: each cell says its own part of the row (number, part, object, the call
// with its values, the place), none repeats another. A block's heading is one cell with nothing
// to expand or collapse.
void tst_Ereignisweg::readByScreenReaders()
{
    const Program program;
    road::prepare();
    road::perform();
    ereignisweg::EreigniswegWindow* w = program.open();
    // The view's row, which has values.
    const int number = LORVAN_STAGE == 3 || LORVAN_STAGE == 4 ? 4 : 3;
    select(w, number);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), w->windowTitle());
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(w->tree());
    QVERIFY(tree);
    QAccessibleTableInterface* table = tree->tableInterface();
    QVERIFY(table);

    const ereignisweg::Step& step = Recorder::instance().newest()->steps.at(number - 1);
    const int row = newestRow(w, number).row();
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells << table->cellAt(row, column)->text(QAccessible::Name);
    QCOMPARE(cells, (QStringList{QString::number(step.number), ereignisweg::partName(step.part),
                                 step.objectName(),
                                 step.call() + QStringLiteral(" – ") + step.valuesText(),
                                 step.placeText()}));
    QVERIFY(!step.valuesText().isEmpty());
#if LORVAN_STAGE == 0
    QCOMPARE(step.spoken(), QStringLiteral("3, Ansicht, FarbForm.Anzeigen"));
#endif

    const int heading = newestRow(w, 1).row() - 1;
    QAccessibleInterface* title = table->cellAt(heading, 0);
    QCOMPARE(title->text(QAccessible::Name), QStringLiteral("Aktion %1: %2")
                                                 .arg(Recorder::instance().newest()->number)
                                                 .arg(Recorder::instance().newest()->input));
    const QAccessible::State state = title->state();
    QVERIFY(!state.expandable);
    QVERIFY(!state.expanded);
    QVERIFY(!state.collapsed);
    for (int column = 1; column < table->columnCount(); ++column)
        QCOMPARE(table->cellAt(heading, column)->text(QAccessible::Name), QString());
}

void tst_Ereignisweg::entersOnNewestAction_data()
{
    QTest::addColumn<int>("selected"); // a row of the newest action, 0 none, -1 of the start's
    QTest::addColumn<int>("expected"); // the row of the newest action entered on
    QTest::newRow("nothing selected") << 0 << 1;
    QTest::newRow("a row of the newest action selected") << 2 << 2;
    QTest::newRow("a row of the start selected") << -1 << 1;
}

// Back in the list from the keyboard, a screen reader is on the action just done, not on the
// oldest row.
void tst_Ereignisweg::entersOnNewestAction()
{
    QFETCH(int, selected);
    QFETCH(int, expected);
    const Program program;
    road::prepare();
    road::perform();
    ereignisweg::EreigniswegWindow* w = program.open();
    QTRY_VERIFY(w->isActiveWindow());
    QTreeView* tree = w->tree();
    const QModelIndex startRow = tree->model()->index(1, 0);
    QVERIFY(startRow.isValid() && !startRow.parent().isValid());
    if (selected > 0)
        select(w, selected);
    else if (selected < 0)
        w->selectRow(startRow);
    else
        tree->clearSelection();
    tree->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    w->panes()->tabBar()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w->panes()->tabBar()->hasFocus());
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    QTRY_VERIFY(tree->hasFocus());

    const QModelIndex row = newestRow(w, expected);
    QCOMPARE(tree->currentIndex().row(), row.row());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tree);
    QAccessibleInterface* focused = list->focusChild();
    QVERIFY(focused && focused->tableCellInterface());
    QCOMPARE(focused->tableCellInterface()->rowIndex(), row.row());
    QVERIFY(tree->viewport()->rect().intersects(tree->visualRect(row)));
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
    auto* button = w->findChild<QPushButton*>("zeitlupeBtn");
    // What a screen reader finds the button to be when it is told that the button changed.
    checkedWhenTold().clear();
    toldOf() = button;
    accessibility::setAnnouncingAlways(true);
    testsupport::forgetTold();
    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::AltModifier);
    QTRY_VERIFY(w->replaying());
    QTRY_VERIFY(!checkedWhenTold().isEmpty());
    toldOf() = nullptr;
    QVERIFY(!checkedWhenTold().contains(false));
    QVERIFY(button->isChecked());
    const QModelIndex current = w->tree()->currentIndex();
    QTRY_COMPARE(w->tree()->selectionModel()->selectedRows().value(0), newestRow(w, 1));
    QVERIFY(shownOutline(w));
    QTRY_COMPARE_WITH_TIMEOUT(w->tree()->selectionModel()->selectedRows().value(0),
                              newestRow(w, 2), 3000);
    // The keyboard is on the button, so each row is told as the replay reaches it.
    const QString second = newestRow(w, 2).data(ereignisweg::SpokenRole).toString();
    QVERIFY(second.startsWith(QStringLiteral("2, ")));
    QTRY_VERIFY2(testsupport::toldFrom(w).contains(second),
                 qPrintable(testsupport::toldFrom(w).join(" | ") + " -- " + second));
    // The keyboard stays on the button, and the list's current row, which a screen reader
    // reports as focused, stays where it was.
    QCOMPARE(QApplication::focusWidget(), button);
    QCOMPARE(w->tree()->currentIndex(), current);
    QVERIFY(button->isChecked());
    const int rows = int(Recorder::instance().newest()->steps.size());

    QTest::keyClick(program.p.main(), Qt::Key_Shift);
    QVERIFY(!w->replaying());
    QVERIFY(!w->findChild<QPushButton*>("zeitlupeBtn")->isChecked());
    // The user's key made no step: the newest block is still the action's.
    QCOMPARE(int(Recorder::instance().newest()->steps.size()), rows);

    // Left to run, it reaches the last row and ends, and says so, the button no longer checked.
    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::AltModifier);
    QTRY_VERIFY(w->replaying());
    QTRY_VERIFY_WITH_TIMEOUT(!w->replaying(), 1000 * (rows + 2));
    QVERIFY(!button->isChecked());
    QCOMPARE(w->tree()->selectionModel()->selectedRows().value(0), newestRow(w, rows));
    QTRY_VERIFY(testsupport::toldFrom(w).contains(QStringLiteral("Zeitlupe beendet")));
    accessibility::setAnnouncingAlways(false);
}

// Below the list, "Quelltext" shows the selected step's function with its statement's line
// marked, and "Diagramm" draws the step's action with that step framed.
void tst_Ereignisweg::panesFollowSelection()
{
    const Program program;
    road::prepare();
    road::perform();
    ereignisweg::EreigniswegWindow* w = program.open();
    QTabWidget* panes = w->panes();
    QCOMPARE(panes->count(), 4);
    QCOMPARE(panes->widget(0), w->diagram());
    QCOMPARE(panes->widget(1), w->source());
    QCOMPARE(panes->widget(2), static_cast<QWidget*>(w->windows()));
    QCOMPARE(panes->widget(3), static_cast<QWidget*>(w->objects()));
    QCOMPARE(panes->tabText(0).remove('&'), QStringLiteral("Diagramm"));
    QCOMPARE(panes->tabText(1).remove('&'), QStringLiteral("Quelltext"));
    QCOMPARE(panes->tabText(2).remove('&'), QStringLiteral("Fenster"));
    QCOMPARE(panes->tabText(3).remove('&'), QStringLiteral("Objekte"));

    const ereignisweg::Block& block = *Recorder::instance().newest();
    for (int number = 1; number <= int(block.steps.size()); ++number) {
        select(w, number);
        const ereignisweg::Step& step = block.steps[std::size_t(number - 1)];
        const QString place = w->source()->shownFile() + ':' +
                              QString::number(w->source()->markedLine());
        QCOMPARE(place, step.placeText());
        QCOMPARE(w->diagram()->selectedStep().row(), number - 1);
        QCOMPARE(drawn(w).arrowCount(), int(block.steps.size()));
    }

    // The frame is drawn round the selected step's band.
    const int number = int(block.steps.size());
    panes->setCurrentWidget(w->diagram());
    QCoreApplication::processEvents();
    const QImage image = w->diagram()->viewport()->grab().toImage();
    const QPoint offset = drawn(w).toDiagram(QPoint(0, 0));
    const QRect band = drawn(w).bandRect(number - 1).translated(-offset);
    // Where the pane is too narrow for the whole action it is scrolled to the selected arrow,
    // so the band's left edge may lie out of sight; its top edge is seen.
    const int x = std::clamp(band.left() + 8, 0, image.width() - 1);
    // A step taller than the pane shows from its top.
    QVERIFY2(image.rect().contains(QPoint(x, std::min(band.center().y(), image.height() - 1))) &&
                 band.top() >= 0,
             "the selected step is in sight");
    const QColor frame = ereignisweg::selectionFrameColour();
    if (band.left() >= 0 && band.center().y() < image.height())
        QCOMPARE(image.pixelColor(band.left(), band.center().y()), frame);
    QCOMPARE(image.pixelColor(x, band.top()), frame);
    const QRect other = drawn(w).bandRect(number - 2).translated(-offset);
    if (image.rect().contains(QPoint(other.left(), other.center().y())))
        QVERIFY(image.pixelColor(other.left(), other.center().y()) != frame);

    // A heading row shows its action and marks no step.
    w->selectRow(newestRow(w, 1).siblingAtRow(newestRow(w, 1).row() - 1));
    QVERIFY(!w->diagram()->selectedStep().isValid());
    QCOMPARE(w->source()->markedLine(), 0);
}

// An arrow chosen in the diagram selects its row in the list; the list's current row, which a
// screen reader reports as focused, stays while the keys are in the diagram.
void tst_Ereignisweg::diagramChoosesRow()
{
    const Program program;
    road::prepare();
    road::perform();
    ereignisweg::EreigniswegWindow* w = program.open();
    select(w, 1);
    const QModelIndex current = w->tree()->currentIndex();
    w->panes()->setCurrentWidget(w->diagram());
    w->diagram()->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_Down);
    QCOMPARE(w->tree()->selectionModel()->selectedRows().value(0), newestRow(w, 2));
    QCOMPARE(w->diagram()->selectedStep().row(), 1);
    QCOMPARE(w->source()->markedLine(), int(Recorder::instance().newest()->steps.at(1).place.line));
    QCOMPARE(w->tree()->currentIndex(), current);
    QCOMPARE(QApplication::focusWidget(), w->diagram());
}

// Tab goes from the list to the panes and on to the buttons; the tabs' letters are their own,
// and each one opens its pane.
void tst_Ereignisweg::keysReachPanes()
{
    const Program program;
    ereignisweg::EreigniswegWindow* w = program.open();
    road::activate(w);
    w->tree()->setFocus();
    const QStringList expected{"steps", "qt_tabwidget_tabbar", "diagramm", "schrittZurueckBtn",
                               "schrittVorBtn", "aktionZurueckBtn", "aktionVorBtn", "leerenBtn"};
    QStringList reached{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, expected);

    QStringList letters;
    for (const char* button : {"leerenBtn", "zeitlupeBtn", "diagrammBtn"}) {
        const QString text = w->findChild<QPushButton*>(button)->text();
        letters << text.mid(text.indexOf('&') + 1, 1).toLower();
    }
    for (int tab = 0; tab < w->panes()->count(); ++tab) {
        const QString text = w->panes()->tabText(tab);
        QVERIFY(text.contains('&'));
        const QString letter = text.mid(text.indexOf('&') + 1, 1).toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(text));
        letters << letter;
    }
    for (int tab : {1, 0}) {
        const QString text = w->panes()->tabText(tab);
        const auto key = Qt::Key(text.at(text.indexOf('&') + 1).toUpper().unicode());
        QTest::keyClick(w->windowHandle(), key, Qt::AltModifier);
        QTRY_COMPARE(w->panes()->currentIndex(), tab);
    }
}

void tst_Ereignisweg::textSizeKeys_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("change");
    QTest::newRow("Ctrl++ larger") << (Qt::ControlModifier | Qt::Key_Plus) << 2;
    QTest::newRow("Ctrl+= larger") << (Qt::ControlModifier | Qt::Key_Equal) << 2;
    QTest::newRow("Ctrl+- smaller") << (Qt::ControlModifier | Qt::Key_Minus) << -2;
}

// The text starts large enough for the back of a room; the keys change it in the list and in
// both panes, which keep their own faces.
void tst_Ereignisweg::textSizeKeys()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(int, change);
    const Program program;
    ereignisweg::EreigniswegWindow* w = program.open();
    road::activate(w);
    QWidget* shown[] = {w->tree(), w->diagram(), w->source()};
    for (QWidget* widget : shown)
        QVERIFY(QFontInfo(widget->font()).pixelSize() >= 16);
    QList<int> before;
    for (QWidget* widget : shown)
        before << QFontInfo(widget->font()).pixelSize();
    const QString sourceFace = QFontInfo(w->source()->font()).family();
    QTest::keyClick(w->windowHandle(), keys.key(), keys.keyboardModifiers());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(QFontInfo(shown[i]->font()).pixelSize(), before[i] + change);
    QCOMPARE(QFontInfo(w->source()->font()).family(), sourceFace);
    QVERIFY(w->source()->font().fixedPitch());
}

// Where the program puts it on a 1280 × 800 screen, at every text size Ctrl++ and Ctrl+- reach:
// each row of the action shows its object, its whole call and its place with the line number,
// wrapped onto lines that fit their cells, the rows as high as their lines, every column in
// sight; the window grows with its text and stays on the screen.
void tst_Ereignisweg::nothingCutAtAnyTextSize()
{
    const Program program;
    road::prepare();
    road::perform();
    ereignisweg::EreigniswegWindow* w = program.open();
    road::activate(w);
    QTreeView* list = w->tree();
    auto* delegate = qobject_cast<ereignisweg::RowDelegate*>(list->itemDelegate());
    QVERIFY(delegate);
    const QSize opened = w->size();
    const QList<std::pair<Qt::Key, int>> walk = {{Qt::Key_Plus, 2}, {Qt::Key_Minus, -2}};
    for (const auto& [key, change] : walk) {
        for (int size = w->textSize();; size += change) {
            const QString at = QStringLiteral("at %1 px").arg(w->textSize());
            QCOMPARE(w->textSize(), size);
            QCoreApplication::processEvents();
            (void)w->grab();
            QVERIFY2(w->screen()->availableGeometry().contains(w->frameGeometry()), qPrintable(at));
            // Beside both of Lorvan3's windows it is squeezed to what they leave free, until
            // the windows are arranged to leave it room.
            if (LORVAN_STAGE == 3 && w->width() < 480)
                QEXPECT_FAIL("", "squeezed beside the program's windows", Abort);
            QVERIFY2(list->header()->length() <= list->viewport()->width(),
                     qPrintable(QStringLiteral("%1: columns %2 px wide in %3 px")
                                    .arg(at)
                                    .arg(list->header()->length())
                                    .arg(list->viewport()->width())));
            const QFont font = list->font();
            const QFontMetrics metrics(font);
            const int inset = ereignisweg::RowDelegate::textInset(font);
            for (int number = 1; newestRow(w, number).isValid(); ++number) {
                const QModelIndex row = newestRow(w, number);
                list->scrollTo(row);
                for (int column : {ereignisweg::ObjectColumn, ereignisweg::CallColumn,
                                   ereignisweg::PlaceColumn}) {
                    const QModelIndex cell = row.siblingAtColumn(column);
                    const QString text = cell.data().toString();
                    const QRect rect = list->visualRect(cell);
                    const QStringList lines =
                        delegate->shownLines(text, font, rect.width() - 2 * inset);
                    const QString where = QStringLiteral("%1, row %2: %3 as %4")
                                              .arg(at)
                                              .arg(number)
                                              .arg(text, lines.join(u'|'));
                    QVERIFY2(!text.contains(u'…'), qPrintable(where));
                    QCOMPARE(lines.join(QString()).remove(u' '), QString(text).remove(u' '));
                    for (const QString& line : lines)
                        QVERIFY2(metrics.horizontalAdvance(line) <= rect.width() - 2 * inset,
                                 qPrintable(where));
                    QVERIFY2(rect.height() >= int(lines.size()) * metrics.height(),
                             qPrintable(where));
                    QVERIFY2(rect.left() >= 0 && rect.right() < list->viewport()->width(),
                             qPrintable(where));
                }
                // The place: its file's base name and its whole line number; the path is heard.
                const QString place =
                    row.siblingAtColumn(ereignisweg::PlaceColumn).data().toString();
                const QString path = row.siblingAtColumn(ereignisweg::PlaceColumn)
                                         .data(Qt::AccessibleTextRole)
                                         .toString();
                if (!path.isEmpty()) {
                    QVERIFY2(path.endsWith(u'/' + place) || path == place, qPrintable(path));
                    QVERIFY(!place.contains(u'/'));
                }
            }
            const bool end = size + change > ereignisweg::EreigniswegWindow::largestTextSize ||
                             size + change < ereignisweg::EreigniswegWindow::smallestTextSize;
            if (end)
                break;
            QTest::keyClick(w->windowHandle(), key, Qt::ControlModifier);
        }
        if (key == Qt::Key_Plus) {
            // Grown with its text, up to the screen.
            QVERIFY(w->width() > opened.width());
            // Back at the size it opened with.
            for (int i = w->textSize(); i > ereignisweg::EreigniswegWindow::defaultTextSize; i -= 2)
                QTest::keyClick(w->windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
            QCOMPARE(w->size(), opened);
        }
    }
}

void tst_Ereignisweg::columnsFitTheList_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("wide") << 1000 << false;
    QTest::newRow("as it opens") << 680 << false;
    QTest::newRow("narrower: call, object and place wrap") << 480 << false;
    QTest::newRow("beside both windows of Lorvan3") << 300 << true;
}

// Where the list has room, its columns fill it exactly and it has no horizontal scroll bar; only
// where even the columns at their least, their texts wrapped, do not fit does it scroll sideways.
void tst_Ereignisweg::columnsFitTheList()
{
    QFETCH(int, width);
    QFETCH(bool, scrolls);
    const Program program;
    road::prepare();
    road::perform();
    ereignisweg::EreigniswegWindow* w = program.open();
    w->resize(width, w->height());
    QTRY_COMPARE(w->width(), std::max(width, w->minimumSizeHint().width()));
    QTreeView* list = w->tree();
    QTRY_COMPARE(list->horizontalScrollBar()->isVisible(), scrolls);
    if (!scrolls)
        QCOMPARE(list->header()->length(), list->viewport()->width());
    else
        QVERIFY(list->header()->length() > list->viewport()->width());
}

// On a 1280 × 800 screen the adder, opened after the Ereignisweg was placed, covers no window
// and is covered by none: the Ereignisweg moves out of its way.
void tst_Ereignisweg::adderMovesIt()
{
#if LORVAN_STAGE != 3 && LORVAN_STAGE != 4
    QSKIP("no second window in this program");
#else
    const Program program;
    QWidget* adder = road::topLevel("AddForm");
    QVERIFY(adder);
    adder->hide();
    ereignisweg::EreigniswegWindow* w = program.open();
    QCOMPARE(w->screen()->geometry().size(), QSize(1280, 800));
#if LORVAN_STAGE == 3
    // Placed beside the mixer alone, it stands where the adder comes (in Lorvan4 the adder comes
    // under the mixer's left edge, away from it).
    QVERIFY(w->frameGeometry().intersects(adder->frameGeometry()));
#endif
    road::activate(program.p.main());
    road::click("farbForm", LORVAN_STAGE == 3 ? "addBtn" : "addFormBtn");
    QTRY_VERIFY(adder->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(adder));
    QList<QWidget*> windows;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && (top == w || qobject_cast<toolkit::FixedForm*>(top)))
            windows << top;
    }
    QCOMPARE(windows.size(), 3);
    // The three stand apart on the screen (in Lorvan4 the adder no longer lies over the mixer),
    // and the Ereignisweg keeps room enough for its columns.
    for (QWidget* one : windows) {
        QVERIFY2(w->screen()->availableGeometry().contains(one->frameGeometry()),
                 qPrintable(one->objectName()));
        for (QWidget* other : windows) {
            if (one != other)
                QVERIFY2(!one->frameGeometry().intersects(other->frameGeometry()),
                         qPrintable(one->objectName() + " " + other->objectName()));
        }
    }
    QVERIFY2(w->frameGeometry().width() >= ereignisweg::roomToTeach,
             qPrintable(QString::number(w->frameGeometry().width())));

    // Closed, it leaves the windows where their design puts them.
    QTest::keyClick(w->windowHandle(), Qt::Key_F12);
    QTRY_VERIFY(!w->isVisible());
    for (QWidget* form : windows) {
        if (form != w)
            QCOMPARE(form->frameGeometry(),
                     static_cast<toolkit::FixedForm*>(form)->designedFrame());
    }
#endif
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
    ereignisweg::StepModel* steps = w->steps();
    const int shown = steps->rowCount();
    const char* window = LORVAN_STAGE == 1 ? "FarbForm2" : "AddForm";
    const char* bar = LORVAN_STAGE == 3 ? "ScrollBar1" : "rotBar";
    road::activate(road::topLevel(window));
    auto* b = road::find<QScrollBar>(window, bar);
    b->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyPress(b, Qt::Key_Left, Qt::NoModifier);
    QTest::keyRelease(b, Qt::Key_Left, Qt::NoModifier);
    QCOMPARE(steps->rowCount(), shown);
    QTRY_COMPARE(steps->rowCount(), shown + 5);
#endif
}

// Only new rows are painted as steps come, also when the oldest blocks go at the limit: what
// the window shows is what a full repaint of it shows.
void tst_Ereignisweg::paintsWhatItHolds()
{
#if LORVAN_STAGE == 0 || LORVAN_STAGE == 2
    QSKIP("no bar in this program");
#else
    const Program program;
    road::prepare();
    ereignisweg::EreigniswegWindow* w = program.open();
    const char* window = LORVAN_STAGE == 1 ? "FarbForm2" : "AddForm";
    const char* bar = LORVAN_STAGE == 3 ? "ScrollBar1" : "rotBar";
    road::activate(road::topLevel(window));
    auto* b = road::find<QScrollBar>(window, bar);
    b->setFocus();
    auto shown = [w] {
        QCoreApplication::processEvents();
        return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (int count : {3, Recorder::keptBlocks + 5}) {
        while (int(Recorder::instance().newest()->number) < count) {
            QTest::keyClick(b, Qt::Key_Left);
            w->flush();
            QCoreApplication::processEvents();
        }
        const QImage incremental = shown();
        w->tree()->viewport()->update();
        const QImage repainted = shown();
        QCOMPARE(incremental.size(), repainted.size());
        QVERIFY2(incremental == repainted, qPrintable(QStringLiteral("after %1 actions").arg(count)));
    }
    QCOMPARE(int(Recorder::instance().blocks().size()), int(Recorder::keptBlocks));
#endif
}

void tst_Ereignisweg::traceOnItsOwn_data()
{
    // The two switches are tried in all four combinations, since neither may influence the other.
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

    // The trace tells the windows' functions, the model's change and its notifications, the
    // model as the windows' field "modell".
    QStringList traced;
    const auto& steps = Recorder::instance().newest()->steps;
    for (const ereignisweg::Step& step : steps) {
        if (step.kind == ereignisweg::StepKind::Function)
            traced << step.objectName() + '.' + step.call();
        else if (step.kind == ereignisweg::StepKind::Notification ||
                 (step.kind == ereignisweg::StepKind::ModelCall && step.argumentCount > 0))
            traced << QStringLiteral("modell.") + step.call();
    }
    QCOMPARE(testsupport::TraceCapture::lines(), traceOn ? traced : QStringList{});
    QVERIFY(traced.size() >= 3);
    const qsizetype rows = qsizetype(steps.size());
    if (windowOpen) {
        program.window()->flush();
        QCOMPARE(newestRow(program.window(), int(rows))
                     .siblingAtColumn(ereignisweg::CallColumn)
                     .data(ereignisweg::CallRole)
                     .toString(),
                 Recorder::instance().newest()->steps.back().call());
    }
}

// The newest block's step of that object and function, from 1, or 0.
int stepNumber(const QString& objectAndName)
{
    for (const ereignisweg::Step& step : Recorder::instance().newest()->steps) {
        if (step.object + '.' + QString::fromUtf8(step.name) == objectAndName)
            return step.number;
    }
    return 0;
}

// The colour at the middle of a control in its window's picture, and whether it is outlined.
struct Seen {
    QColor colour;
    bool outlined = false;
};
Seen seenIn(const ereignisweg::WindowsPane* pane, const QString& window, const QString& control)
{
    for (const ereignisweg::WindowsPane::Picture& picture : pane->pictures()) {
        if (picture.name != window)
            continue;
        const ereignisweg::WindowTwin& twin = *picture.look->twin;
        for (int i = 0; i < twin.count(); ++i) {
            if (twin.objectName(i) != control)
                continue;
            const QRect rect = twin.rectIn(*picture.look, i);
            const QImage image = picture.pixmap.toImage();
            // Left of the middle: where a circle's neighbours do not mix into it.
            const QPoint at(rect.left() + rect.width() / 8, rect.center().y());
            return {image.pixelColor(at * image.devicePixelRatio()),
                    picture.changed.contains(rect)};
        }
    }
    return {};
}

void tst_Ereignisweg::windowsAtEachStep_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("outlined");
    QTest::addColumn<QString>("heard");
    const QColor white(255, 255, 255);
#if LORVAN_STAGE == 0 || LORVAN_STAGE == 2
    // The model holds the new colour while the window still shows the old one, until Anzeigen.
    const QColor orange(255, 128, 0);
    QTest::newRow("setRGB: still white")
        << "modell von FarbForm.setRGB" << "FarbForm" << "FarbBox" << white << false
        << "eingestellte Farbe weiß, Modell hält 255, 128, 0";
    QTest::newRow("Anzeigen: orange") << "FarbForm.Anzeigen" << "FarbForm" << "FarbBox" << orange
                                      << true << "eingestellte Farbe 255, 128, 0";
    QTest::newRow("the click: orange") << "FarbForm.okBtnClick" << "FarbForm" << "FarbBox"
                                       << orange << true << "eingestellte Farbe 255, 128, 0";
#elif LORVAN_STAGE == 1
    const QColor red(255, 0, 0), step(254, 0, 0);
    QTest::newRow("setRGB: circle as it was")
        << "modell von FarbForm2.setRGB" << "FarbForm2" << "rotShape" << red << false
        << "roter Kreis rot";
    QTest::newRow("Anzeigen: circle stepped")
        << "FarbForm2.Anzeigen" << "FarbForm2" << "rotShape" << step << true
        << "roter Kreis 254, 0, 0";
#elif LORVAN_STAGE == 3
    // The notification refreshes the mixer, which refreshes the adder: both, after it.
    const QColor changed(254, 255, 255);
    QTest::newRow("notified: mixer refreshed")
        << "modell von farbForm.OnAenderung" << "farbForm" << "FarbBox" << changed << true
        << "farbForm: eingestellte Farbe 254, 255, 255";
    QTest::newRow("notified: adder refreshed")
        << "modell von farbForm.OnAenderung" << "AddForm" << "rotShape" << QColor(254, 0, 0)
        << true << "AddForm: roter Kreis 254, 0, 0";
    QTest::newRow("adder's Anzeigen: adder refreshed")
        << "AddForm.Anzeigen" << "AddForm" << "rotShape" << QColor(254, 0, 0) << true
        << "AddForm: roter Kreis 254, 0, 0";
    QTest::newRow("adder's Anzeigen: mixer as it was")
        << "AddForm.Anzeigen" << "farbForm" << "FarbBox" << changed << false
        << "farbForm: eingestellte Farbe 254, 255, 255";
#else
    // One model, two slots: slot 1 refreshes the mixer, then slot 2 the adder.
    const QColor changed(254, 255, 255);
    QTest::newRow("slot 1: mixer refreshed")
        << "modell von farbForm.OnAenderung1" << "farbForm" << "FarbBox" << changed << true
        << "farbForm: rotEd 254, rotBar 254, eingestellte Farbe 254, 255, 255";
    QTest::newRow("slot 1: adder not yet")
        << "modell von farbForm.OnAenderung1" << "AddForm" << "rotShape" << QColor(255, 0, 0)
        << false << "AddForm: roter Kreis rot";
    QTest::newRow("slot 2: adder refreshed")
        << "modell von farbForm.OnAenderung2" << "AddForm" << "rotShape" << QColor(254, 0, 0)
        << true << "AddForm: roter Kreis 254, 0, 0";
    Q_UNUSED(white);
#endif
}

// "Fenster" shows the program's windows as each step left them, drawn by their own controls:
// the colours at chosen steps, what the step changed outlined, and the same in words.
void tst_Ereignisweg::windowsAtEachStep()
{
    QFETCH(QString, step);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QColor, colour);
    QFETCH(bool, outlined);
    QFETCH(QString, heard);
    const Program program;
    road::prepare();
    ereignisweg::EreigniswegWindow* w = program.open();
    road::perform();
    w->flush();
    w->panes()->setCurrentWidget(static_cast<QWidget*>(w->windows()));
    const int number = stepNumber(step);
    QVERIFY2(number > 0, qPrintable(step));
    select(w, number);
    const Seen seen = seenIn(w->windows(), window, control);
    QCOMPARE(seen.colour, colour);
    QCOMPARE(seen.outlined, outlined);
    const QString spoken = w->windows()->spoken();
    QVERIFY2(spoken.startsWith(QStringLiteral("nach Schritt %1: ").arg(number)),
             qPrintable(spoken));
    QVERIFY2(spoken.contains(heard), qPrintable(spoken));
    // The live windows show what they show now, whatever step is chosen: the action's end, as
    // its first step left them.
    auto* live = road::find<toolkit::ColourShape>(qPrintable(window), qPrintable(control));
    select(w, 1);
    QCOMPARE(seenIn(w->windows(), window, control).colour, live->fill());
}

// The keys step back and forth through the road, by steps and by actions; the list, the code
// pane and the windows' pictures follow, and each step is heard with what the windows showed.
void tst_Ereignisweg::steppingBackAndForth()
{
    const Program program;
    ereignisweg::EreigniswegWindow* w = program.open();
    road::prepare();
    road::perform();
    w->flush();
    road::activate(w);
    accessibility::setAnnouncingAlways(true);
    testsupport::forgetTold();
    auto selected = [w] { return w->tree()->selectionModel()->selectedRows().value(0); };
    auto key = [w](Qt::Key key) { QTest::keyClick(w->windowHandle(), key, Qt::AltModifier); };

    // From nothing chosen, the newest action's first step.
    key(Qt::Key_Right);
    QCOMPARE(selected(), newestRow(w, 1));
    key(Qt::Key_Right);
    QCOMPARE(selected(), newestRow(w, 2));
    const ereignisweg::Step& second = Recorder::instance().newest()->steps[1];
    QCOMPARE(w->source()->shownFile() + ':' + QString::number(w->source()->markedLine()),
             second.placeText());
    QCOMPARE(w->diagram()->selectedStep().row(), 1);
    QCOMPARE(w->windows()->spoken(), ereignisweg::WindowsPane::describe(second));
    // The list has the keyboard and tells its row as its focus; the windows follow.
    QVERIFY(w->tree()->hasFocus());
    QCOMPARE(w->tree()->currentIndex(), newestRow(w, 2));
    QTRY_VERIFY2(testsupport::toldFrom(w).contains(w->windows()->spoken()),
                 qPrintable(testsupport::toldFrom(w).join(" | ")));
    // Elsewhere, the row is told with them.
    w->findChild<QPushButton*>("leerenBtn")->setFocus();
    key(Qt::Key_Right);
    QCOMPARE(selected(), newestRow(w, 3));
    const QString third = newestRow(w, 3).data(ereignisweg::SpokenRole).toString();
    QVERIFY(third.startsWith(QStringLiteral("3, ")));
    QTRY_VERIFY2(testsupport::toldFrom(w).contains(third + ". " + w->windows()->spoken()),
                 qPrintable(testsupport::toldFrom(w).join(" | ")));
    w->tree()->setFocus();
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    QCOMPARE(selected(), newestRow(w, 1));

    // By actions: back to the one before, whose first step comes after its heading, and on.
    key(Qt::Key_Up);
    const QModelIndex earlier = selected();
    QVERIFY(earlier.isValid() && earlier.row() < newestRow(w, 1).row() - 1);
    QVERIFY(w->tree()->model()->index(earlier.row() - 1, 0).data().toString().startsWith("Aktion"));
    key(Qt::Key_Down);
    QCOMPARE(selected(), newestRow(w, 1));
    // At the end, it says so and stays.
    testsupport::forgetTold();
    key(Qt::Key_Down);
    QCOMPARE(selected(), newestRow(w, 1));
    QTRY_VERIFY(testsupport::toldFrom(w).contains(QStringLiteral("letzte Aktion")));

    // The buttons do the same and show their keys.
    auto* back = w->findChild<QPushButton*>("schrittZurueckBtn");
    QVERIFY(back->text().contains(QStringLiteral("Alt+←")));
    w->selectRow(newestRow(w, 3));
    back->click();
    QCOMPARE(selected(), newestRow(w, 2));
    accessibility::setAnnouncingAlways(false);
}

// "Objekte" draws, for the chosen step, the objects as the step found and left them, read from
// the running program: in Lorvan4 the hand-over moves the adder's arrow to the mixer's model and
// releases the adder's own; elsewhere each window holds its own model.
void tst_Ereignisweg::objectsFollowTheRoad()
{
    const Program program;
    ereignisweg::EreigniswegWindow* w = program.open();
    w->panes()->setCurrentWidget(static_cast<QWidget*>(w->objects()));
#if LORVAN_STAGE == 4
    using Arrows = QList<QPair<QString, QString>>;
    road::activate(program.p.main());
    road::click("farbForm", "uebergebBtn");
    w->flush();
    const int handOver = stepNumber(QStringLiteral("farbForm.uebergebBtnClick"));
    QVERIFY(handOver > 0);
    const ereignisweg::Step& step = Recorder::instance().newest()->steps[std::size_t(handOver - 1)];
    const ereignisweg::ObjectsPaneInspector drawn{*w->objects()};
    // Before it, as the step found them: each window with its own model.
    w->objects()->showObjects(step.before->objects, nullptr, Qt::red);
    QCOMPARE(drawn.arrows(), (Arrows{{"farbForm.modell", "modell von farbForm"},
                                     {"AddForm.ownModell", "modell von AddForm"},
                                     {"AddForm.modell", "modell von AddForm"},
                                     {"modell von farbForm.OnAenderung1", "farbForm"},
                                     {"modell von AddForm.OnAenderung1", "AddForm"}}));
    // Chosen in the list: as the step left them.
    select(w, handOver);
    QCOMPARE(drawn.arrows(), (Arrows{{"farbForm.modell", "modell von farbForm"},
                                     {"AddForm.modell", "modell von farbForm"},
                                     {"modell von farbForm.OnAenderung1", "farbForm"},
                                     {"modell von farbForm.OnAenderung2", "AddForm"}}));
    QVERIFY(drawn.changedArrows().contains({"AddForm.modell", "modell von farbForm"}));
    QVERIFY(drawn.boxNames().contains({"modell von AddForm", true}));
#else
    road::prepare();
    road::perform();
    w->flush();
    select(w, 1);
    const ereignisweg::ObjectsPaneInspector drawn{*w->objects()};
    const char* mixer = LORVAN_STAGE == 0 || LORVAN_STAGE == 2 ? "FarbForm"
                        : LORVAN_STAGE == 1                    ? "FarbForm2"
                                                               : "farbForm";
    const QString model = QStringLiteral("modell von ") + mixer;
    QVERIFY2(drawn.arrows().contains({QString(mixer) + ".modell", model}),
             qPrintable(w->objects()->spoken()));
#if LORVAN_STAGE == 3
    QVERIFY(drawn.arrows().contains({"AddForm.modell", model}));
    QVERIFY(drawn.arrows().contains({model + ".OnAenderung", "farbForm"}));
#endif
#endif
    QVERIFY(!w->objects()->spoken().isEmpty());
}

// The tests create real windows, so this main sets up a full application object first.
QTEST_MAIN(tst_Ereignisweg)
#include "tst_ereignisweg.moc"
