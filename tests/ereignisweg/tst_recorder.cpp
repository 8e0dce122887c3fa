#include "flatsteps.h"
#include "mermaid.h"
#include "recorder.h"
#include "stepmodel.h"

#include "edit.h"
#include "label.h"
#include "scrollbar.h"
#include "shapes.h"
#include "tracing.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTest>

using ereignisweg::Recorder;
using mvctrace::traceStep;

namespace {

// A window of the test's own, with names that no stage has: the road must follow its code.
class Probe : public QWidget {
public:
    explicit Probe(bool viewSetsLabel, bool viewMovesBar = false)
        : viewSetsLabel_(viewSetsLabel), viewMovesBar_(viewMovesBar)
    {
        setObjectName(QStringLiteral("probe"));
        entry = new toolkit::Edit(this);
        entry->setObjectName(QStringLiteral("entry"));
        entry->setText(QStringLiteral("7"));
        swatch = new toolkit::ColourShape(toolkit::ColourShape::Kind::Rectangle, this);
        swatch->setObjectName(QStringLiteral("swatch"));
        caption = new toolkit::Label(QString(), this);
        caption->setObjectName(QStringLiteral("caption"));
        bar = new toolkit::ScrollBar(this);
        bar->setObjectName(QStringLiteral("bar"));
    }

    void takeEntry()
    {
        traceStep(this, __func__);
        handlerLine = __LINE__ - 1;
        value = entry->text().toInt();
        show();
    }

    void show()
    {
        traceStep(this, __func__);
        swatch->setFill(value);
        if (viewSetsLabel_)
            caption->setCaption(QString::number(value));
        if (viewMovesBar_)
            bar->setValue(value);
    }

    toolkit::Edit* entry;
    toolkit::ColourShape* swatch;
    toolkit::Label* caption;
    toolkit::ScrollBar* bar;
    int value = 0;
    int handlerLine = 0;

private:
    bool viewSetsLabel_;
    bool viewMovesBar_;
};

QStringList names(const QList<QWidget*>& controls)
{
    QStringList found;
    for (QWidget* w : controls)
        found << w->objectName();
    return found;
}

} // namespace

class tst_Recorder : public QObject {
    Q_OBJECT
private slots:
    void init() { Recorder::instance().restart(); }
    void cleanup() { Recorder::instance().restart(); }

    void roadFollowsTheCode_data();
    void roadFollowsTheCode();
    void blocksStartAtTheUsersInput();
    void keepsLastHundredActions();
    void modelsFollowTheRecorder();
};

void tst_Recorder::roadFollowsTheCode_data()
{
    QTest::addColumn<bool>("viewSetsLabel");
    QTest::addColumn<bool>("viewMovesBar");
    QTest::addColumn<QStringList>("viewOutline");
    QTest::newRow("view sets swatch and caption")
        << true << false << QStringList{"swatch", "caption"};
    QTest::newRow("view no longer sets the caption") << false << false << QStringList{"swatch"};
    // Through Qt's setValue, as a student may move a bar from a view.
    QTest::newRow("view moves a bar as well")
        << true << true << QStringList{"swatch", "caption", "bar"};
}

// Rows are named after the functions, their part is what they did, their outline what they
// touched, their place the statement of the trace point, relative to the checkout.
void tst_Recorder::roadFollowsTheCode()
{
    QFETCH(bool, viewSetsLabel);
    QFETCH(bool, viewMovesBar);
    QFETCH(QStringList, viewOutline);
    Probe probe(viewSetsLabel, viewMovesBar);
    Recorder::instance().userInput(probe.entry);
    probe.takeEntry();

    const ereignisweg::Block* block = Recorder::instance().newest();
    QVERIFY(block);
    QCOMPARE(block->steps.size(), std::size_t(2));
    const ereignisweg::Step& handler = block->steps[0];
    const ereignisweg::Step& view = block->steps[1];
    QCOMPARE(handler.spoken(), QStringLiteral("1, Steuerung, probe.takeEntry"));
    QCOMPARE(view.spoken(), QStringLiteral("2, Ansicht, probe.show"));
    QCOMPARE(names(handler.controls()), QStringList{"entry"});
    QCOMPARE(handler.valuesText(), QStringLiteral("entry → \"7\""));
    QCOMPARE(names(view.controls()), viewOutline);
    QCOMPARE(view.values.first(), QStringLiteral("swatch ← #070000"));
    QCOMPARE(handler.placeText(),
             QStringLiteral("tests/ereignisweg/tst_recorder.cpp:%1").arg(probe.handlerLine));
    QCOMPARE(handler.caller, QStringLiteral("User"));
    QCOMPARE(view.caller, QStringLiteral("probe"));
}

// Until the user's first input every step is the program's start; each input then starts a new
// action, which a step of the model joins.
void tst_Recorder::blocksStartAtTheUsersInput()
{
    Probe probe(true);
    probe.show();
    probe.show();
    QCOMPARE(Recorder::instance().blocks().size(), std::size_t(1));
    QCOMPARE(Recorder::instance().newest()->number, 0);

    Recorder::instance().userInput(&probe);
    probe.takeEntry();
    Recorder::instance().userInput(&probe);
    probe.show();
    const auto& blocks = Recorder::instance().blocks();
    QCOMPARE(blocks.size(), std::size_t(3));
    QCOMPARE(blocks[1].steps.size(), std::size_t(2));
    QVERIFY(blocks[1].fromUser);
    QCOMPARE(blocks[2].steps.size(), std::size_t(1));
    // The user's input alone makes no block.
    Recorder::instance().userInput(&probe);
    QCOMPARE(blocks.size(), std::size_t(3));
}

// Of 150 actions the newest 100 stay, the program's start gone with the oldest; each keeps its
// number.
void tst_Recorder::keepsLastHundredActions()
{
    Probe probe(true);
    probe.show();
    for (int i = 0; i < 150; ++i) {
        Recorder::instance().userInput(&probe);
        probe.value = i;
        probe.takeEntry();
    }
    const auto& blocks = Recorder::instance().blocks();
    QCOMPARE(blocks.size(), std::size_t(Recorder::keptBlocks));
    QCOMPARE(blocks.front().number, 51);
    QCOMPARE(blocks.back().number, 150);
}

// The step model and its flat list stay consistent while rows are appended, the oldest blocks
// dropped, steps changed after their rows came, and the recorder emptied.
void tst_Recorder::modelsFollowTheRecorder()
{
    ereignisweg::StepModel model(Recorder::instance());
    ereignisweg::FlatSteps flat;
    flat.setSourceModel(&model);
    QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester flatTester(&flat, QAbstractItemModelTester::FailureReportingMode::QtTest);

    Probe probe(true);
    probe.show();
    model.sync();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(flat.rowCount(), 2);
    for (int i = 0; i < 120; ++i) {
        Recorder::instance().userInput(&probe);
        probe.takeEntry();
        // Some rows come while their step still runs.
        if (i % 7 == 0)
            model.sync();
    }
    model.sync();
    QCOMPARE(model.rowCount(), Recorder::keptBlocks);
    QCOMPARE(flat.rowCount(), Recorder::keptBlocks * 3);
    QVERIFY(flat.isHeading(0));
    QVERIFY(!flat.isHeading(1));
    const QModelIndex last = flat.index(flat.rowCount() - 1, ereignisweg::CallColumn);
    QCOMPARE(last.data(ereignisweg::CallRole).toString(), QStringLiteral("show"));
    QCOMPARE(last.data(ereignisweg::PartRole).toInt(), int(ereignisweg::Part::Ansicht));
    QCOMPARE(last.data(ereignisweg::CallerRole).toString(), QStringLiteral("probe"));
    QCOMPARE(last.data(ereignisweg::FileRole).toString(),
             QStringLiteral("tests/ereignisweg/tst_recorder.cpp"));
    QVERIFY(last.data(ereignisweg::LineRole).toInt() > 0);
    QVERIFY(last.data(ereignisweg::ValuesRole).toString().startsWith("swatch ← "));
    const QModelIndex heading = model.newestBlock();
    QCOMPARE(heading.data(ereignisweg::BlockNumberRole).toInt(), 120);
    QCOMPARE(heading.data().toString(), QStringLiteral("Aktion 120"));
    QVERIFY(!(model.flags(heading) & Qt::ItemIsSelectable));
    // The list answers flags without asking the source, after the oldest blocks went too: each
    // row as its source row, and the same index whichever way it was reached.
    for (int row = 0; row < flat.rowCount(); ++row) {
        const QModelIndex index = flat.index(row, ereignisweg::PartColumn);
        const QModelIndex source = flat.mapToSource(index);
        QCOMPARE(flat.flags(index) & ~Qt::ItemNeverHasChildren, model.flags(source));
        QCOMPARE(flat.mapFromSource(source), index);
    }

    Recorder::instance().clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(flat.rowCount(), 0);
}

QTEST_MAIN(tst_Recorder)
#include "tst_recorder.moc"
