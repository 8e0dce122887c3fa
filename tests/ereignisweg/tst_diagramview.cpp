#include "announcer_p.h"
#include "diagramview.h"
#include "diagramview_p.h"
#include "fixedform.h"
#include "fonts.h"
#include "parts.h"
#include "rowdelegate.h"
#include "steproles.h"
#include "told.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using namespace ereignisweg;

namespace {

struct StepData {
    Part part;
    QString caller, callee, className, call, values;
};

QList<QStandardItem*> stepRow(int number, const StepData& s)
{
    QList<QStandardItem*> row;
    for (const QString& text :
         {QString::number(number), partName(s.part), s.callee, s.call, QStringLiteral("w.cpp:9")})
        row << new QStandardItem(text);
    QStandardItem* first = row.first();
    first->setData(int(s.part), PartRole);
    first->setData(s.caller, CallerRole);
    first->setData(s.callee, CalleeRole);
    first->setData(s.className, CalleeClassRole);
    first->setData(s.call, CallRole);
    first->setData(s.values, ValuesRole);
    return row;
}

// One action in the step model's shape: a user's event, a model call, the model's notice and
// a refresh of the window by itself.
const QList<StepData> action{
    {Part::Steuerung, "User", "win", "TWin", "click", ""},
    {Part::Modell, "win", "model", "TModel", "setRGB(254, 255, 255)", "hält 254, 255, 255"},
    {Part::Modell, "model", "win", "TWin", "OnChange", ""},
    {Part::Ansicht, "win", "win", "TWin", "refresh", "box ← #FEFFFF"},
};

struct Diagram {
    explicit Diagram(const QList<StepData>& steps = action, QSize size = {900, 600})
    {
        model.setColumnCount(ColumnCount);
        model.appendRow(new QStandardItem(QStringLiteral("Aktion 0")));
        block = new QStandardItem(QStringLiteral("Aktion 1"));
        model.appendRow(block);
        int n = 1;
        for (const StepData& s : steps)
            block->appendRow(stepRow(n++, s));
        view.setFont(toolkit::sansFont(RowDelegate::defaultPixelSize));
        view.setModel(&model);
        view.setBlock(block->index());
        view.resize(size);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("diagram not shown");
    }
    QModelIndex step(int row) const { return model.index(row, 0, block->index()); }
    // The diagram as shown, in the diagram's own coordinates where it is not scrolled.
    QImage grab() { return view.viewport()->grab().toImage(); }

    QStandardItemModel model;
    QStandardItem* block = nullptr;
    DiagramView view;
    const DiagramViewInspector drawn{view};
};

// The blocks and their steps as one list, headings among the steps, as a list view shows them;
// made once, for a model that does not change.
class FlatList : public QAbstractProxyModel {
public:
    explicit FlatList(QAbstractItemModel* source)
    {
        setSourceModel(source);
        for (int b = 0; b < source->rowCount(); ++b) {
            const QModelIndex block = source->index(b, 0);
            rows_ << block;
            for (int s = 0; s < source->rowCount(block); ++s)
                rows_ << source->index(s, 0, block);
        }
    }
    QModelIndex mapToSource(const QModelIndex& proxy) const override
    {
        return proxy.isValid() ? QModelIndex(rows_[proxy.row()]).siblingAtColumn(proxy.column())
                               : QModelIndex();
    }
    QModelIndex mapFromSource(const QModelIndex& source) const override
    {
        const int row = int(rows_.indexOf(source.siblingAtColumn(0)));
        return row < 0 ? QModelIndex() : index(row, source.column());
    }
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? QModelIndex() : createIndex(row, column);
    }
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& = {}) const override { return ColumnCount; }

private:
    QList<QPersistentModelIndex> rows_;
};

// How many dark pixels run down through (x, y): the thickness of a line drawn across there.
int thickness(const QImage& image, int x, int y)
{
    int top = y, bottom = y;
    while (top > 0 && image.pixelColor(x, top - 1).lightness() < 80)
        --top;
    while (bottom + 1 < image.height() && image.pixelColor(x, bottom + 1).lightness() < 80)
        ++bottom;
    return image.pixelColor(x, y).lightness() < 80 ? bottom - top + 1 : 0;
}

} // namespace

class tst_DiagramView : public QObject {
    Q_OBJECT
private slots:
    void arrowPerStep();
    void bandsInPartColours();
    void selectedArrowFramedAndSaid();
    void followsTheModel();
    void newestActionShownAtOnce();
    void nextActionPaintsWhatItHolds();
    void fitsThePaneWidth_data();
    void fitsThePaneWidth();
    void notesNeverUnderHeads();
    void selectedArrowInView_data();
    void selectedArrowInView();
    void followsASelectionModel();
    void followsASelectionOfAFlatList();
    void keysWalkTheArrows();
    void walkedArrowIsTold();
    void clickChoosesArrow();
    void longBlockScrolls();
    void largerFontLargerDiagram();
};

// Participants in the order they first take part, one arrow per step from caller to callee,
// each below the one before.
void tst_DiagramView::arrowPerStep()
{
    Diagram d;
    QCOMPARE(d.drawn.participantCount(), 3);
    QCOMPARE(d.drawn.participantName(0), QStringLiteral("User"));
    QCOMPARE(d.drawn.participantName(1), QStringLiteral("win"));
    QCOMPARE(d.drawn.participantName(2), QStringLiteral("model"));
    QVERIFY(d.drawn.participantX(0) < d.drawn.participantX(1));
    QVERIFY(d.drawn.participantX(1) < d.drawn.participantX(2));
    QCOMPARE(d.drawn.arrowCount(), action.size());
    const int x[] = {d.drawn.participantX(0), d.drawn.participantX(1), d.drawn.participantX(2)};
    const QLine expected[] = {
        {x[0], 0, x[1], 0}, {x[1], 0, x[2], 0}, {x[2], 0, x[1], 0}, {x[1], 0, x[1], 0}};
    int lastY = -1;
    for (int row = 0; row < d.drawn.arrowCount(); ++row) {
        const QLine line = d.drawn.arrowLine(row);
        QCOMPARE(line.x1(), expected[row].x1());
        QCOMPARE(line.x2(), expected[row].x2());
        QVERIFY(line.y1() > lastY);
        QVERIFY(d.drawn.bandRect(row).contains(line.p1()));
        if (row > 0)
            QVERIFY(!d.drawn.bandRect(row).intersects(d.drawn.bandRect(row - 1)));
        lastY = line.y1();
    }
    // The arrow is drawn: dark pixels halfway along it, on the band's colour.
    const QImage image = d.grab();
    const QLine model = d.drawn.arrowLine(1);
    const QColor mid = image.pixelColor((model.x1() + model.x2()) / 2, model.y1());
    QVERIFY2(mid.lightness() < 80, qPrintable(mid.name()));
}

void tst_DiagramView::bandsInPartColours()
{
    Diagram d;
    const QImage image = d.grab();
    for (int row = 0; row < d.drawn.arrowCount(); ++row) {
        const QRect band = d.drawn.bandRect(row);
        // The right end of the band: beyond every word and lifeline.
        QCOMPARE(image.pixelColor(band.right() - 1, band.center().y()),
                 partColour(action[row].part));
        QCOMPARE(image.pixelColor(band.right() - 1, band.top()), partColour(action[row].part));
    }
}

void tst_DiagramView::selectedArrowFramedAndSaid()
{
    Diagram d;
    QCOMPARE(d.view.accessibleName(), QStringLiteral("Diagramm"));
    QCOMPARE(d.view.accessibleDescription(),
             QStringLiteral("Aktion 1: 4 Pfeile zwischen User, win und model."));
    const QLine arrow = d.drawn.arrowLine(1);
    const QPoint middle((arrow.x1() + arrow.x2()) / 2, arrow.y1());
    const int plain = thickness(d.grab(), middle.x(), middle.y());
    QVERIFY2(plain >= 2, qPrintable(QString::number(plain)));
    d.view.setSelectedStep(d.step(1));
    const QImage image = d.grab();
    // The selected arrow stands out by its weight too, not by the frame's colour alone.
    const int bold = thickness(image, middle.x(), middle.y());
    QVERIFY2(bold > plain, qPrintable(QStringLiteral("%1 then %2").arg(plain).arg(bold)));
    const QRect band = d.drawn.bandRect(1);
    const int frame = RowDelegate::frameWidth(d.view.font());
    for (int i = 0; i < frame; ++i) {
        QCOMPARE(image.pixelColor(band.center().x() + 7, band.top() + i), selectionFrameColour());
        QCOMPARE(image.pixelColor(band.left() + i, band.center().y()), selectionFrameColour());
    }
    // The part colour still fills the framed band.
    QCOMPARE(image.pixelColor(band.right() - frame - 1, band.center().y()),
             partColour(Part::Modell));
    QCOMPARE(image.pixelColor(d.drawn.bandRect(0).right() - 1, d.drawn.bandRect(0).top()),
             partColour(Part::Steuerung));
    QCOMPARE(d.view.accessibleDescription(),
             QStringLiteral("Aktion 1: 4 Pfeile zwischen User, win und model. Ausgewählt: Pfeil 2 "
                            "von 4, Modell, von win an model: setRGB(254, 255, 255), hält 254, "
                            "255, 255."));
    d.view.setSelectedStep({});
    QCOMPARE(d.grab().pixelColor(band.left(), band.center().y()), partColour(Part::Modell));
}

// New steps of the shown block come at once; changed ones are redrawn; a reset or a removed
// block leaves the diagram empty and says so.
void tst_DiagramView::followsTheModel()
{
    Diagram d;
    d.block->appendRow(stepRow(5, {Part::Ansicht, "win", "other", "TOther", "show", ""}));
    QCOMPARE(d.drawn.arrowCount(), 5);
    QCOMPARE(d.drawn.participantName(3), QStringLiteral("other"));
    d.model.itemFromIndex(d.step(4))->setData(QStringLiteral("hide"), CallRole);
    d.view.setSelectedStep(d.step(4));
    QVERIFY(d.view.accessibleDescription().endsWith(QStringLiteral("von win an other: hide.")));
    // A step put before the others: the arrows in the model's order again.
    d.block->insertRow(0, stepRow(0, {Part::Steuerung, "User", "first", "TFirst", "start", ""}));
    QCOMPARE(d.drawn.arrowCount(), 6);
    QCOMPARE(d.drawn.participantName(1), QStringLiteral("first"));
    QCOMPARE(d.drawn.arrowLine(1).x2(), d.drawn.participantX(2));
    QCOMPARE(d.view.selectedStep(), d.step(5));
    // Rows of another block leave this one as it is.
    d.model.item(0)->appendRow(stepRow(1, action[0]));
    QCOMPARE(d.drawn.arrowCount(), 6);

    d.model.removeRow(1);
    QCOMPARE(d.drawn.arrowCount(), 0);
    QCOMPARE(d.view.accessibleDescription(), QStringLiteral("Keine Aktion gewählt."));

    Diagram reset;
    reset.model.clear();
    QCOMPARE(reset.drawn.arrowCount(), 0);
    QVERIFY(!reset.view.block().isValid());
}

// The tree's selection model: a step row of any column selects its block and its arrow; a
// block row shows the block with no arrow chosen; a cleared selection keeps the block.
void tst_DiagramView::followsASelectionModel()
{
    Diagram d;
    QItemSelectionModel selection(&d.model);
    d.view.setBlock({});
    d.view.setSelectionModel(&selection);
    selection.setCurrentIndex(d.model.index(2, CallColumn, d.block->index()),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(d.view.block(), d.block->index());
    QCOMPARE(d.view.selectedStep(), d.step(2));
    selection.setCurrentIndex(d.model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(d.view.block(), d.model.index(0, 0));
    QVERIFY(!d.view.selectedStep().isValid());
    selection.setCurrentIndex(d.step(3), QItemSelectionModel::ClearAndSelect);
    selection.clearSelection();
    QCOMPARE(d.view.block(), d.block->index());
    QVERIFY(!d.view.selectedStep().isValid());
}

// The list that shows the blocks flat: its rows are mapped back to the steps they show, and
// the keys select the list's rows.
void tst_DiagramView::followsASelectionOfAFlatList()
{
    Diagram d;
    FlatList flat(&d.model);
    QItemSelectionModel selection(&flat);
    d.view.setBlock({});
    d.view.setSelectionModel(&selection);
    // Rows: "Aktion 0", "Aktion 1", then its four steps.
    selection.select(flat.index(4, CallColumn),
                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(d.view.block(), d.block->index());
    QCOMPARE(d.view.selectedStep(), d.step(2));
    selection.select(flat.index(1, 0), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(d.view.block(), d.block->index());
    QVERIFY(!d.view.selectedStep().isValid());
    QTest::keyClick(&d.view, Qt::Key_Down);
    QCOMPARE(selection.selectedRows(), QModelIndexList{flat.index(2, 0)});
    QCOMPARE(d.view.selectedStep(), d.step(0));
}

// Up and Down walk the arrows and move the selection that the tree shares, but not its current
// index, which a tree reports to a screen reader as focused; Home and End go to the first and
// last.
void tst_DiagramView::keysWalkTheArrows()
{
    Diagram d;
    QItemSelectionModel selection(&d.model);
    d.view.setSelectionModel(&selection);
    d.view.setBlock(d.block->index());
    QTest::keyClick(&d.view, Qt::Key_Down);
    QVERIFY(selection.isRowSelected(0, d.block->index()));
    QVERIFY(!selection.currentIndex().isValid());
    QTest::keyClick(&d.view, Qt::Key_Down);
    QTest::keyClick(&d.view, Qt::Key_Down);
    QCOMPARE(d.view.selectedStep(), d.step(2));
    QVERIFY(selection.isRowSelected(2, d.block->index()));
    QTest::keyClick(&d.view, Qt::Key_Up);
    QCOMPARE(selection.selectedRows(), QModelIndexList{d.step(1)});
    QTest::keyClick(&d.view, Qt::Key_End);
    QCOMPARE(d.view.selectedStep(), d.step(3));
    QTest::keyClick(&d.view, Qt::Key_Down);
    QCOMPARE(d.view.selectedStep(), d.step(3));
    QTest::keyClick(&d.view, Qt::Key_Home);
    QCOMPARE(d.view.selectedStep(), d.step(0));
}

// The focus stays on the diagram while the keys walk it, so the arrow reached is told: once,
// for the last of several keys.
void tst_DiagramView::walkedArrowIsTold()
{
    accessibility::setAnnouncingAlways(true);
    Diagram d;
    testsupport::forgetTold();
    auto told = [&] { return testsupport::toldFrom(d.view.window()); };
    QTest::keyClick(&d.view, Qt::Key_Down);
    QTest::keyClick(&d.view, Qt::Key_End);
    QTRY_COMPARE(told(), QStringList{QStringLiteral(
                             "Pfeil 4 von 4, Ansicht, von win an win: refresh, box ← #FEFFFF.")});
    accessibility::setAnnouncingAlways(false);
}

// A block longer than the pane scrolls; the newest step is in sight as steps come, and a
// selected step is brought into sight below the headings.
void tst_DiagramView::clickChoosesArrow()
{
    Diagram d;
    QItemSelectionModel selection(&d.model);
    d.view.setSelectionModel(&selection);
    d.view.setBlock(d.block->index());
    QSignalSpy chosen(&d.view, &DiagramView::stepChosen);
    QTest::mouseClick(d.view.viewport(), Qt::LeftButton, {}, d.drawn.bandRect(2).center());
    QCOMPARE(d.view.selectedStep(), d.step(2));
    QCOMPARE(selection.selectedRows(), QModelIndexList{d.step(2)});
    QCOMPARE(chosen.count(), 1);
    QVERIFY(d.view.hasFocus());
    // A click on the headings chooses nothing.
    QTest::mouseClick(d.view.viewport(), Qt::LeftButton, {}, QPoint(d.drawn.participantX(1), 5));
    QCOMPARE(d.view.selectedStep(), d.step(2));
    QCOMPARE(chosen.count(), 1);
}

void tst_DiagramView::longBlockScrolls()
{
    QList<StepData> many;
    for (int i = 0; i < 30; ++i)
        many << action[i % action.size()];
    Diagram d(many, {600, 300});
    QScrollBar* bar = d.view.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    d.block->appendRow(stepRow(31, action[0]));
    QCOMPARE(bar->value(), bar->maximum());
    d.view.setSelectedStep(d.step(2));
    const QRect band = d.drawn.bandRect(2).translated(0, -bar->value());
    QVERIFY2(band.top() > 0 && band.bottom() < d.view.viewport()->height(),
             qPrintable(QStringLiteral("%1..%2").arg(band.top()).arg(band.bottom())));
    // The headings stay on top: the first participant's name is drawn at the top whatever the
    // scrolling.
    const QImage image = d.grab();
    const int x = d.drawn.participantX(0);
    bool ink = false;
    for (int y = 0; y < 3 * d.view.fontMetrics().height() && !ink; ++y)
        for (int dx = -20; dx <= 20 && !ink; ++dx)
            ink = image.pixelColor(x + dx, y).lightness() < 60;
    QVERIFY(ink);
}

void tst_DiagramView::largerFontLargerDiagram()
{
    Diagram d;
    const QRect small = d.drawn.bandRect(1);
    const int gap = d.drawn.participantX(2) - d.drawn.participantX(1);
    d.view.setFont(toolkit::sansFont(2 * RowDelegate::defaultPixelSize));
    QVERIFY(d.drawn.bandRect(1).height() >= small.height() * 17 / 10);
    QVERIFY(d.drawn.participantX(2) - d.drawn.participantX(1) >= gap * 17 / 10);
}

// A new action is shown as soon as it comes, also the first after the list was emptied, and
// follows its steps; while a step of another action is selected, that one stays.
void tst_DiagramView::newestActionShownAtOnce()
{
    Diagram d;
    d.view.setBlock({});
    d.model.removeRows(0, d.model.rowCount());
    QCOMPARE(d.drawn.arrowCount(), 0);
    auto* next = new QStandardItem(QStringLiteral("Aktion 2"));
    d.model.appendRow(next);
    QCOMPARE(d.view.block(), next->index());
    next->appendRow(stepRow(1, action[0]));
    next->appendRow(stepRow(2, action[1]));
    QCOMPARE(d.drawn.arrowCount(), 2);
    QVERIFY(d.view.accessibleDescription().startsWith(QStringLiteral("Aktion 2")) ||
            QTest::qWaitFor([&] {
                return d.view.accessibleDescription().startsWith(QStringLiteral("Aktion 2"));
            }));
    d.view.setSelectedStep(d.model.index(1, 0, next->index()));
    auto* later = new QStandardItem(QStringLiteral("Aktion 3"));
    later->appendRow(stepRow(1, action[0]));
    d.model.appendRow(later);
    QCOMPARE(d.view.block(), next->index());
    QCOMPARE(d.view.selectedStep().row(), 1);
}

// The next action of the same kind, with other arguments and notes, paints only its words: what
// the pane then shows is what a full repaint of it shows.
void tst_DiagramView::nextActionPaintsWhatItHolds()
{
    Diagram d;
    d.view.setBlock({});
    auto shown = [&d] {
        QCoreApplication::processEvents();
        return d.view.screen()
            ->grabWindow(d.view.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    for (int number = 2; number <= 4; ++number) {
        auto* next = new QStandardItem(QStringLiteral("Aktion %1").arg(number));
        int n = 1;
        for (StepData s : action) {
            s.call.replace(QStringLiteral("254"), QString::number(250 + number));
            s.values.replace(QStringLiteral("254"), QString::number(250 + number));
            next->appendRow(stepRow(n++, s));
        }
        d.model.appendRow(next);
        QCOMPARE(d.view.block(), next->index());
        const QImage incremental = shown();
        d.view.viewport()->update();
        const QImage repainted = shown();
        QVERIFY2(incremental == repainted, qPrintable(QStringLiteral("action %1").arg(number)));
    }
}

namespace {

// Calls as long as a nested one gets, with values, among the participants of an action.
const QList<StepData> longCalls{
    {Part::Steuerung, "User", "farbForm", "TFarbForm", "OnAenderung1(rotBar)", ""},
    {Part::Modell, "farbForm", "modell von farbForm", "TFarbModell",
     "setRGB(254, 255, 255) aus OnAenderung1", "hält 254, 255, 255, meldet an 3 Fenster"},
    {Part::Modell, "modell von farbForm", "farbForm", "TFarbForm", "OnChange(modell von farbForm)",
     ""},
    {Part::Ansicht, "farbForm", "farbForm", "TFarbForm", "Anzeigen aus OnChange",
     "FarbBox ← #FEFFFF, KFarbBox ← #010000"},
};

} // namespace

void tst_DiagramView::fitsThePaneWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixels");
    QTest::newRow("wide pane") << 1200 << 16;
    // The narrowest pane of a window of 560 px.
    QTest::newRow("beside the mixer") << 520 << 16;
    // Ctrl++ grows the window with its text.
    QTest::newRow("large text") << 1160 << 28;
    QTest::newRow("small text drawn at 14 px") << 520 << 10;
}

// Every arrow of the action, its call and its note lie within the pane's width: the words wrap
// rather than widen the diagram, so that it needs no horizontal scroll bar; its text is never
// smaller than 14 px.
void tst_DiagramView::fitsThePaneWidth()
{
    QFETCH(int, width);
    QFETCH(int, pixels);
    Diagram d(longCalls, {width, 700});
    d.view.setFont(toolkit::sansFont(pixels));
    QCOMPARE(d.drawn.textPixelSize(), std::max(pixels, int(DiagramView::smallestPixelSize)));
    QCOMPARE(d.view.horizontalScrollBar()->maximum(), 0);
    const int room = d.view.viewport()->width();
    for (int i = 0; i < d.drawn.arrowCount(); ++i) {
        const QLine line = d.drawn.arrowLine(i);
        const QRect words = d.drawn.wordsRect(i);
        const QString where = QStringLiteral("arrow %1: words %2..%3 in %4")
                                  .arg(i)
                                  .arg(words.left())
                                  .arg(words.right())
                                  .arg(room);
        QVERIFY2(std::max(line.x1(), line.x2()) < room, qPrintable(where));
        QVERIFY2(words.left() >= 0 && words.right() < room, qPrintable(where));
        // The words lie inside their band, above and below its arrow.
        QVERIFY2(d.drawn.bandRect(i).contains(words), qPrintable(where));
    }
}

// However the steps are scrolled, a step shown below the heads is shown whole: its call and note
// never lie half under the participants' heads.
void tst_DiagramView::notesNeverUnderHeads()
{
    QList<StepData> many;
    for (int i = 0; i < 24; ++i)
        many << action[i % action.size()];
    Diagram d(many, {600, 320});
    QScrollBar* bar = d.view.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    for (int value = 0; value <= bar->maximum(); value += 7) {
        bar->setValue(value);
        const int top = d.drawn.toDiagram(QPoint(0, 0)).y();
        for (int i = 0; i < d.drawn.arrowCount(); ++i) {
            const QRect band = d.drawn.bandRect(i).translated(0, -top);
            if (band.bottom() >= d.drawn.headHeight())
                QVERIFY2(band.top() >= d.drawn.headHeight(),
                         qPrintable(QStringLiteral("at %1, step %2 from %3 under heads to %4")
                                        .arg(value)
                                        .arg(i)
                                        .arg(band.top())
                                        .arg(d.drawn.headHeight())));
        }
    }
}

// The selected arrow is in sight, from end to end, wherever it lies in a long action.
void tst_DiagramView::selectedArrowInView_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 13;
    QTest::newRow("last") << 27;
}

void tst_DiagramView::selectedArrowInView()
{
    QFETCH(int, row);
    QList<StepData> many;
    for (int i = 0; i < 28; ++i)
        many << longCalls[i % longCalls.size()];
    Diagram d(many, {460, 360});
    d.view.verticalScrollBar()->setValue(row < 10 ? d.view.verticalScrollBar()->maximum() : 0);
    d.view.setSelectedStep(d.step(row));
    const QPoint origin = d.drawn.toDiagram(QPoint(0, 0));
    const QRect band = d.drawn.bandRect(row).translated(-origin);
    const QRect words = d.drawn.wordsRect(row).translated(-origin);
    const QRect seen(0, d.drawn.headHeight(), d.view.viewport()->width(),
                     d.view.viewport()->height() - d.drawn.headHeight());
    QVERIFY2(band.top() >= seen.top() && band.bottom() <= seen.bottom(),
             qPrintable(QStringLiteral("%1..%2").arg(band.top()).arg(band.bottom())));
    QVERIFY2(seen.contains(words), qPrintable(QStringLiteral("%1").arg(words.right())));
}

QTEST_MAIN(tst_DiagramView)
#include "tst_diagramview.moc"
