#include "flatsteps.h"
#include "mermaid.h"
#include "recorder.h"
#include "stepmodel.h"
#include "windowspane.h"
#include "windowtwin.h"

#include "samplewindow.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFile>
#include <QTest>

using ereignisweg::Recorder;

namespace {

// The line of a statement in the sample window's file, counted from 1.
int lineOf(const QString& statement)
{
    QFile file(QStringLiteral(LORVAN_SOURCE_DIR "/tests/ereignisweg/samplewindow.cpp"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == statement)
            return i + 1;
    }
    return 0;
}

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
    void momentsOfAWindowOfItsOwn();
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
    SampleWindow probe(viewSetsLabel, viewMovesBar);
    Recorder::instance().userInput(probe.entry);
    probe.takeEntry();

    const ereignisweg::Block* block = Recorder::instance().newest();
    QVERIFY(block);
    QCOMPARE(block->steps.size(), std::size_t(2));
    const ereignisweg::Step& handler = block->steps[0];
    const ereignisweg::Step& view = block->steps[1];
    QCOMPARE(handler.spoken(), QStringLiteral("1, Steuerung, sample.takeEntry"));
    QCOMPARE(view.spoken(), QStringLiteral("2, Ansicht, sample.showValue"));
    QCOMPARE(names(handler.controls()), QStringList{"entry"});
    QCOMPARE(handler.valuesText(), QStringLiteral("entry → \"7\""));
    QCOMPARE(names(view.controls()), viewOutline);
    QCOMPARE(ereignisweg::Step::valueText(view.values.front()), QStringLiteral("swatch ← #070000"));
    // Each row at its function's first statement, the call at the statement that made it.
    QCOMPARE(handler.placeText(), QStringLiteral("tests/ereignisweg/samplewindow.cpp:%1")
                                      .arg(lineOf("value = entry->text().toInt();")));
    QCOMPARE(handler.fromText(), QString());
    QCOMPARE(view.placeText(), QStringLiteral("tests/ereignisweg/samplewindow.cpp:%1")
                                   .arg(lineOf("swatch->setFill(value);")));
    QCOMPARE(view.fromText(),
             QStringLiteral("tests/ereignisweg/samplewindow.cpp:%1").arg(lineOf("showValue();")));
    QCOMPARE(view.depth, 1);
    QCOMPARE(view.parent, 0);
    QCOMPARE(handler.caller, QStringLiteral("User"));
    QCOMPARE(view.caller, QStringLiteral("sample"));
}

// Until the user's first input every step is the program's start; each input then starts a new
// action, which a step of the model joins.
void tst_Recorder::blocksStartAtTheUsersInput()
{
    SampleWindow probe(true);
    probe.showValue();
    probe.showValue();
    QCOMPARE(Recorder::instance().blocks().size(), std::size_t(1));
    QCOMPARE(Recorder::instance().newest()->number, 0);

    Recorder::instance().userInput(&probe);
    probe.takeEntry();
    Recorder::instance().userInput(&probe);
    probe.showValue();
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
    SampleWindow probe(true);
    probe.showValue();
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

    SampleWindow probe(true);
    probe.showValue();
    model.sync();
    // The program's start: the window's constructor, then its view.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(flat.rowCount(), 3);
    auto syncAndRead = [&] {
        model.sync();
        for (int row = 0; row < flat.rowCount(); ++row)
            flat.index(row, ereignisweg::CallColumn).data();
    };
    for (int i = 0; i < 120; ++i) {
        Recorder::instance().userInput(&probe);
        // Some rows come, and are read, while their step still runs: as it starts.
        const QMetaObject::Connection midway =
            i % 7 == 0 ? connect(&Recorder::instance(), &Recorder::stepAdded, this, syncAndRead)
                       : QMetaObject::Connection();
        probe.takeEntry();
        disconnect(midway);
    }
    model.sync();
    // What they learnt after they came is in their texts.
    for (int row = 0; row < flat.rowCount(); ++row) {
        if (flat.isHeading(row))
            continue;
        const QModelIndex call = flat.index(row, ereignisweg::CallColumn);
        const ereignisweg::Step* step = model.stepAt(flat.mapToSource(call));
        QVERIFY(step);
        QCOMPARE(call.data(ereignisweg::ValuesRole).toString(), step->valuesText());
        QCOMPARE(call.data(ereignisweg::CallRole).toString(), step->call());
        QVERIFY(call.data().toString().endsWith(step->call() + QStringLiteral(" – ") +
                                                step->valuesText()));
    }
    QCOMPARE(model.rowCount(), Recorder::keptBlocks);
    QCOMPARE(flat.rowCount(), Recorder::keptBlocks * 3);
    QVERIFY(flat.isHeading(0));
    QVERIFY(!flat.isHeading(1));
    const QModelIndex last = flat.index(flat.rowCount() - 1, ereignisweg::CallColumn);
    QCOMPARE(last.data(ereignisweg::CallRole).toString(), QStringLiteral("showValue"));
    QCOMPARE(last.data(ereignisweg::PartRole).toInt(), int(ereignisweg::Part::Ansicht));
    QCOMPARE(last.data(ereignisweg::CallerRole).toString(), QStringLiteral("sample"));
    QCOMPARE(last.data(ereignisweg::FileRole).toString(),
             QStringLiteral("tests/ereignisweg/samplewindow.cpp"));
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

// A window that no stage has, as a student adds one: while someone looks, each of its steps keeps
// it as the step found and left it, with nothing written for it; closed, no step keeps anything.
void tst_Recorder::momentsOfAWindowOfItsOwn()
{
    SampleWindow probe(true);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    Recorder::instance().userInput(probe.entry);
    probe.takeEntry();
    QVERIFY(!Recorder::instance().newest()->steps[1].after);

    Recorder::instance().look(true);
    probe.entry->setText(QStringLiteral("9"));
    Recorder::instance().userInput(probe.entry);
    probe.takeEntry();
    Recorder::instance().look(false);
    const ereignisweg::Step& view = Recorder::instance().newest()->steps[1];
    QVERIFY(view.before && view.after);
    QCOMPARE(view.after->windows.size(), std::size_t(1));
    const ereignisweg::WindowLook& after = *view.after->windows.front();
    const ereignisweg::WindowLook& before = *view.before->windows.front();
    QCOMPARE(after.name, QStringLiteral("sample"));
    int swatch = -1, caption = -1;
    for (int i = 0; i < after.twin->count(); ++i) {
        if (after.twin->objectName(i) == QLatin1String("swatch"))
            swatch = i;
        if (after.twin->objectName(i) == QLatin1String("caption"))
            caption = i;
    }
    QVERIFY(swatch >= 0 && caption >= 0);
    QCOMPARE(before.controls[std::size_t(swatch)].fill, qRgb(7, 0, 0));
    QCOMPARE(after.controls[std::size_t(swatch)].fill, qRgb(9, 0, 0));
    QCOMPARE(after.controls[std::size_t(caption)].text, QStringLiteral("9"));
    // The picture is the window's own drawing of that moment, whatever the window shows now.
    probe.entry->setText(QStringLiteral("200"));
    probe.takeEntry();
    const QImage picture = after.twin->draw(after).toImage();
    const QRect box = after.twin->rectIn(after, swatch);
    QCOMPARE(picture.pixelColor(box.center() * picture.devicePixelRatio()), QColor(9, 0, 0));
    QVERIFY(ereignisweg::WindowsPane::describe(view).contains(QStringLiteral("caption 9")));
    // Its object is there too, with no model to point at.
    QVERIFY(view.after->objects);
    QCOMPARE(view.after->objects->size(), std::size_t(1));
    QCOMPARE(view.after->objects->front().name, QStringLiteral("sample"));
    QCOMPARE(view.after->objects->front().className, QStringLiteral("SampleWindow"));
}

QTEST_MAIN(tst_Recorder)
#include "tst_recorder.moc"
