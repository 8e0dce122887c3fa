/*
 * Runs one lesson program, reads its windows and models out of memory, and checks both that
 * reading and the pane that draws it. A test builds a Program, may click in its main window,
 * collects the live addresses with live() and passes them to lookAtObjects(). The resulting looks
 * are compared as text or given to an ObjectsPane, whose inspector reports the boxes, arrows and
 * texts drawn. The addresses are raw, so the Program has to stay alive until the reading is done.
 * LORVAN_STAGE selects at compile time which expectations apply.
 */
#include LORVAN_PROGRAM_HEADER
#include "looks.h"
#include "objectspane.h"
#include "probe.h"
#include "programs.h"
#include "recorder.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

using ereignisweg::FieldLook;
using ereignisweg::LiveObjects;
using ereignisweg::ObjectLook;
using Looks = std::vector<ObjectLook>;

namespace {

// Hears the models made and released, as the recorder does, and names each after the window
// whose function made it; while it listens the recorder does not.
class ModelWatch : public watch::Listener {
public:
    // The address identifies a model while it lives. The maker is kept as text, so a model can
    // still be named after its release.
    struct Made {
        const void* address;
        std::string maker; // the lesson class of the function that made it
    };

    // The listener is one global setting: construction takes it over and destruction gives it to
    // the recorder, whatever was set before. Two watches alive at once would therefore disturb
    // each other.
    ModelWatch() { watch::setListener(this); }
    ~ModelWatch() { watch::setListener(&ereignisweg::Recorder::instance()); }
    // A copy would not be the registered listener, yet its destructor would still switch listening
    // back to the recorder, so copying is ruled out.
    ModelWatch(const ModelWatch&) = delete;
    ModelWatch& operator=(const ModelWatch&) = delete;

    void modelMade(const void* model) override
    {
        // Functions are indexed by depth, so depth() - 1 is the innermost one running. If none is
        // running the maker stays empty, and nameOf() falls back to the plain "modell".
        const watch::LessonFunction* running = watch::running(watch::depth() - 1);
        made.push_back({model, running ? running->className : std::string()});
    }
    void modelGone(const void* model, watch::Place) override
    {
        // Models are matched by address alone. One that was made before the watch began is not in
        // the list and is passed over.
        const auto found = std::find_if(made.begin(), made.end(),
                                        [&](const Made& m) { return m.address == model; });
        if (found == made.end())
            return;
        // The entry is copied before the erase, which invalidates the iterator. Removing it also
        // matters because a later model may be allocated at the same address and must not be
        // mistaken for this one.
        gone.push_back(*found);
        made.erase(found);
    }
    void entered(const watch::Call&) override {}
    void left(const watch::LessonFunction&) override {}
    void answered(std::int32_t, watch::Answer) override {}
    void answered(const std::string&) override {}
    void holds(const void*, const std::int32_t*, int) override {}
    void touched(watch::Touch, const QObject*, const QVariant&, watch::Place) override {}
    void refused(const char*, std::string_view, watch::Place) override {}
    void told(const QObject*, const QString&, watch::Place) override {}

    // Kept in order of making, which erase() preserves. Tests rely on this when they take front()
    // as the mixer's model and back() as the one made last.
    std::vector<Made> made; // alive
    std::vector<Made> gone;
};

// The program's windows, made while the watch listens.
struct Program {
    // Must stay declared before p: members are built in order of declaration, so the watch already
    // listens when the windows make their models. Destruction runs in reverse, so it also hears
    // the releases at the end.
    ModelWatch models;
    testsupport::Program<createForms> p;

    // Finds the window whose class equals the maker and uses its object name: a model made in a
    // function of TFarbForm becomes "modell von FarbForm". Without such a window the name is just
    // "modell".
    QString nameOf(const ModelWatch::Made& model) const
    {
        for (toolkit::FixedForm* form : p.forms.forms()) {
            if (model.maker == form->metaObject()->className())
                return QStringLiteral("modell von ") + form->objectName();
        }
        return QStringLiteral("modell");
    }

    // The live objects as the recorder hands them over: the windows with their lesson classes,
    // the models made and not yet released.
    LiveObjects live() const
    {
        // Windows go in first, then models in order of making. The expected lists in the tests
        // follow this order. The result is a snapshot of addresses, so it has to be taken again
        // after an action that makes or releases a model.
        LiveObjects objects;
        for (toolkit::FixedForm* form : p.forms.forms())
            objects.windows.push_back({form, QString::fromLatin1(form->metaObject()->className())});
        for (const ModelWatch::Made& model : models.made)
            objects.models.push_back({model.address, nameOf(model)});
        return objects;
    }

    // In order of release. The windows are still needed here to turn a maker into a name.
    QStringList goneNames() const
    {
        QStringList names;
        for (const ModelWatch::Made& model : models.gone)
            names << nameOf(model);
        return names;
    }

    QWidget* window(const char* name) const
    {
        for (toolkit::FixedForm* form : p.forms.forms()) {
            if (form->objectName() == QLatin1String(name))
                return form;
        }
        // qFatal() ends the process, so no return value is needed after the loop.
        qFatal("no window %s", name);
    }

    // What the row's action names: "" nothing, "okBtn 255 128 0" entries and "übernehmen", or a
    // button of the mixer.
    void act(const QString& action) const
    {
        if (action.isEmpty())
            return;
        QWidget* mixer = p.main();
        const QStringList words = action.split(u' ');
        // Four words mean a button and three components: "okBtn 10 20 30" types 10, 20 and 30
        // first and then clicks okBtn. A single word such as "addBtn" goes straight to the click.
        // The button is looked up in the main window, so a button of another window cannot be
        // named here.
        if (words.size() == 4)
            testsupport::typeComponents(mixer, words[1], words[2], words[3]);
        QTest::mouseClick(testsupport::control<QPushButton>(mixer, qPrintable(words[0])),
                          Qt::LeftButton);
    }
};

// A look in words, its pointers and slots by the names of what they reach, so that a line states
// what the reading found and the probe's record of the models checks it.
QStringList describe(const Looks& looks)
{
    // The names are gathered in a pass of their own because a window's field can point at a model
    // that comes later in the list.
    QHash<const void*, QString> names;
    for (const ObjectLook& look : looks)
        names.insert(look.address, look.name);
    // Separates two cases: a null pointer reads "leer", while an address that belongs to none of
    // the looks reads "?".
    const auto reached = [&](const void* target) {
        return !target ? QStringLiteral("leer") : names.value(target, QStringLiteral("?"));
    };
    QStringList lines;
    for (const ObjectLook& look : looks) {
        QStringList fields;
        for (const FieldLook& field : look.fields) {
            switch (field.kind) {
            case FieldLook::Kind::Value:
                fields << field.name + u' ' + QString::number(field.value);
                break;
            case FieldLook::Kind::Owns:
                fields << field.name + QStringLiteral(" besitzt ") + reached(field.target);
                break;
            case FieldLook::Kind::Borrows:
                fields << field.name + QStringLiteral(" leiht ") + reached(field.target);
                break;
            case FieldLook::Kind::Slot:
                // A slot without a target is not necessarily empty. A nonzero value means it is
                // bound to something that could not be verified, written " ?", and zero means
                // unbound, written " leer".
                if (field.target)
                    fields << field.name + QStringLiteral(" ruft ") + reached(field.target) + u'.' +
                                  field.function;
                else
                    fields << field.name +
                                  (field.value ? QStringLiteral(" ?") : QStringLiteral(" leer"));
                break;
            }
        }
        lines << look.name + u' ' + look.className + QStringLiteral(": ") +
                     fields.join(QStringLiteral(", "));
    }
    return lines;
}

// Puts the looks into shared, constant storage, the form in which showObjects() takes both the
// current and the earlier state.
std::shared_ptr<const Looks> shared(Looks looks)
{
    return std::make_shared<const Looks>(std::move(looks));
}

// A pane as the Ereignisweg shows it: its font at the size the window sets, at a width.
std::unique_ptr<ereignisweg::ObjectsPane> paneAt(int width, int pixels)
{
    // The size is set in pixels, so the layout does not depend on the screen's resolution. The
    // height of 400 is a starting value that tests change where it matters.
    auto pane = std::make_unique<ereignisweg::ObjectsPane>();
    QFont font = pane->font();
    font.setPixelSize(pixels);
    pane->setFont(font);
    pane->resize(width, 400);
    return pane;
}

// Every text of the pane is drawn whole: no wider than its room, its room inside its box, and
// everything inside the pane's width.
void verifyNothingCut(const ereignisweg::ObjectsPane& pane)
{
    // QVERIFY returns from this function only: a failure is recorded, but the calling test goes on
    // with its next statement.
    const ereignisweg::ObjectsPaneInspector drawn{pane};
    const QList<ereignisweg::ObjectsPaneInspector::DrawnText> texts = drawn.texts();
    QVERIFY(!texts.isEmpty());
    for (const auto& text : texts) {
        // Measured with the font the text was drawn in. For wrapped text the height of 100000
        // leaves room for as many lines as needed, so the width alone forces breaks. A single word
        // wider than the room makes the measured rectangle wider too, and the width check below
        // catches it.
        const QFontMetrics metrics(text.font);
        // A wrapped text breaks at its words only, each line within the room.
        const QSize need = text.wrapped
                               ? metrics
                                     .boundingRect(QRect(0, 0, text.rect.width(), 100000),
                                                   Qt::TextWordWrap, text.text)
                                     .size()
                               : QSize(metrics.horizontalAdvance(text.text), metrics.height());
        const QString where = QStringLiteral("%1: %2×%3 px in %4×%5")
                                  .arg(text.text)
                                  .arg(need.width())
                                  .arg(need.height())
                                  .arg(text.rect.width())
                                  .arg(text.rect.height());
        // 0x2026 is the ellipsis character. A shortened text would fit its room and pass the size
        // checks, so it has to be looked for separately.
        QVERIFY2(!text.text.contains(QChar(0x2026)), qPrintable(where + ", elided"));
        QVERIFY2(need.width() <= text.rect.width(), qPrintable(where));
        QVERIFY2(need.height() <= text.rect.height(), qPrintable(where));
        QVERIFY2(text.within.contains(text.rect), qPrintable(text.text + " leaves its box"));
        // QFontInfo reports the font actually in use, which can differ from the one requested.
        QVERIFY2(QFontInfo(text.font).pixelSize() >= 14, qPrintable(text.text + " is too small"));
    }
    // QRect::right() is the last column inside the box, left + width - 1, so it has to be strictly
    // less than the drawn width.
    QVERIFY(drawn.width() <= pane.width());
    for (const QRect& box : drawn.boxes())
        QVERIFY(box.left() >= 0 && box.right() < drawn.width());
}

} // namespace

// Tests share no state: those that need the lesson program build their own, so a click in one
// cannot affect the next.
class tst_objects : public QObject {
    Q_OBJECT
private slots:
    void lookAtProgram_data();
    void lookAtProgram();
    void unverifiedSlotIsUnknown_data();
    void unverifiedSlotIsUnknown();
    void unlistedModelIsUnknown();
    void paneShowsChanges();
    void paneAtProjectorSizes_data();
    void paneAtProjectorSizes();
    void paneShowsNothing();
    void paneScrollsDown();
};

// Each row: what the user does in the mixer, then every window and live model as read from the
// program's memory.
void tst_objects::lookAtProgram_data()
{
    // "looks" holds the lines of describe(), windows before models, and "gone" the names of the
    // models released by the action. Both are compared in order.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("looks");
    QTest::addColumn<QStringList>("gone");

#if LORVAN_STAGE == 0 || LORVAN_STAGE == 2
    QTest::newRow("at start")
        << ""
        << QStringList{"FarbForm TFarbForm: modell besitzt modell von FarbForm",
                       "modell von FarbForm TFarbe: rot 255, gruen 255, blau 255"}
        << QStringList{};
    QTest::newRow("255 128 0 taken")
        << "okBtn 255 128 0"
        << QStringList{"FarbForm TFarbForm: modell besitzt modell von FarbForm",
                       "modell von FarbForm TFarbe: rot 255, gruen 128, blau 0"}
        << QStringList{};
#elif LORVAN_STAGE == 1
    QTest::newRow("at start")
        << ""
        << QStringList{"FarbForm2 TFarbForm2: modell besitzt modell von FarbForm2",
                       "modell von FarbForm2 TFarbe: rot 255, gruen 255, blau 255"}
        << QStringList{};
#elif LORVAN_STAGE == 3
    QTest::newRow("at start")
        << ""
        << QStringList{"farbForm TfarbForm: modell besitzt modell von farbForm",
                       "AddForm TAddForm: modell leiht leer",
                       "modell von farbForm TFarbe: rot 255, gruen 255, blau 255, "
                       "OnAenderung ruft farbForm.Anzeigen"}
        << QStringList{};
    // Opening the adder lends it the mixer's model. The owner stays the same and nothing is
    // released, so the model still appears once and "gone" stays empty.
    QTest::newRow("adder opened")
        << "addBtn"
        << QStringList{"farbForm TfarbForm: modell besitzt modell von farbForm",
                       "AddForm TAddForm: modell leiht modell von farbForm",
                       "modell von farbForm TFarbe: rot 255, gruen 255, blau 255, "
                       "OnAenderung ruft farbForm.Anzeigen"}
        << QStringList{};
    QTest::newRow("10 20 30 taken")
        << "okBtn 10 20 30"
        << QStringList{"farbForm TfarbForm: modell besitzt modell von farbForm",
                       "AddForm TAddForm: modell leiht leer",
                       "modell von farbForm TFarbe: rot 10, gruen 20, blau 30, "
                       "OnAenderung ruft farbForm.Anzeigen"}
        << QStringList{};
#elif LORVAN_STAGE == 4
    // Here the adder reaches its own model twice, through the owning ownModell and the borrowing
    // modell. Both fields resolve to the same name.
    QTest::newRow("before the hand-over")
        << ""
        << QStringList{"farbForm TfarbForm: modell besitzt modell von farbForm",
                       "AddForm TAddForm: ownModell besitzt modell von AddForm, "
                       "modell leiht modell von AddForm",
                       "modell von farbForm TFarbe: rot 255, gruen 255, blau 255, "
                       "OnAenderung1 ruft farbForm.Anzeigen, OnAenderung2 leer",
                       "modell von AddForm TFarbe: rot 255, gruen 255, blau 255, "
                       "OnAenderung1 ruft AddForm.Anzeigen, OnAenderung2 leer"}
        << QStringList{};
    // The hand-over empties ownModell, points modell at the mixer's model and binds that model's
    // second slot to the adder. The adder's former model drops out of the looks and turns up in
    // "gone".
    QTest::newRow("after the hand-over")
        << "uebergebBtn"
        << QStringList{"farbForm TfarbForm: modell besitzt modell von farbForm",
                       "AddForm TAddForm: ownModell besitzt leer, "
                       "modell leiht modell von farbForm",
                       "modell von farbForm TFarbe: rot 255, gruen 255, blau 255, "
                       "OnAenderung1 ruft farbForm.Anzeigen, "
                       "OnAenderung2 ruft AddForm.Anzeigen"}
        << QStringList{"modell von AddForm"};
#endif
}

void tst_objects::lookAtProgram()
{
    QFETCH(QString, action);
    QFETCH(QStringList, looks);
    QFETCH(QStringList, gone);

    // The action comes before live(), so the addresses read are those still valid after it. An
    // address taken earlier could belong to a model the click has released.
    Program program;
    program.act(action);
    const Looks read = ereignisweg::lookAtObjects(program.live());
    QCOMPARE(describe(read), looks);
    QCOMPARE(program.goneNames(), gone);
}

// A slot is shown as calling a window only if the window it points at is a live one of the
// function's class; otherwise it keeps no target and no function, and counts as bound.
void tst_objects::unverifiedSlotIsUnknown_data()
{
    QTest::addColumn<QString>("mixerClass"); // empty: the mixer is not among the live windows

#if LORVAN_STAGE == 3 || LORVAN_STAGE == 4
    QTest::newRow("the called window not live") << "";
    QTest::newRow("the called window of another class") << "TAddForm";
#endif
}

void tst_objects::unverifiedSlotIsUnknown()
{
#if LORVAN_STAGE < 3
    // Has to come before QFETCH, because these stages add no data row to fetch from.
    QSKIP("no notification slots in this stage");
#endif
    QFETCH(QString, mixerClass);
    Program program;
    LiveObjects live = program.live();
    // The mixer's model is made first; its first slot calls the mixer.
    QWidget* mixer = program.p.main();
    const void* mixerModel = live.models.front().address;
    const QString slot =
        LORVAN_STAGE == 3 ? QStringLiteral("OnAenderung") : QStringLiteral("OnAenderung1");
    // Only the list is changed, the window itself lives on. In the first row the mixer is missing
    // from it. In the second it is put back at the end under the class TAddForm, so the address
    // matches but the class does not.
    std::erase_if(live.windows, [&](const LiveObjects::Window& w) { return w.widget == mixer; });
    if (!mixerClass.isEmpty())
        live.windows.push_back({mixer, mixerClass});

    const Looks read = ereignisweg::lookAtObjects(live);
    // A window that is not of the class it is listed as gets no fields read at that class's
    // offsets, which may lie outside its object.
    for (const ObjectLook& look : read) {
        // Casting to const void* yields the start of the complete object, which need not equal the
        // QWidget pointer. In the row where the mixer is not listed, no look matches and the loop
        // checks nothing.
        if (look.address == dynamic_cast<const void*>(mixer))
            QCOMPARE(look.fields.size(), 0u);
    }
    const auto model = std::find_if(read.begin(), read.end(),
                                    [&](const ObjectLook& l) { return l.address == mixerModel; });
    QVERIFY(model != read.end());
    const auto field = std::find_if(model->fields.begin(), model->fields.end(),
                                    [&](const FieldLook& f) { return f.name == slot; });
    QVERIFY(field != model->fields.end());
    // No target and no function, but a value of 1: this combination keeps a bound slot of unknown
    // destination apart from an empty one, whose value is 0.
    QCOMPARE(field->target, nullptr);
    QCOMPARE(field->function, QString());
    QCOMPARE(field->value, 1);

    ereignisweg::ObjectsPane pane;
    pane.resize(560, 600);
    pane.showObjects(shared(read), nullptr, Qt::red);
    const ereignisweg::ObjectsPaneInspector drawn{pane};
    // Arrows are named by their starting field, as in "modell von farbForm.OnAenderung". None may
    // start at this slot, since there is no verified box to lead to.
    for (const auto& arrow : drawn.arrows())
        QVERIFY2(arrow.first != model->name + u'.' + slot, qPrintable(arrow.first));
    QVERIFY2(pane.spoken().contains(slot + QStringLiteral(" ruft etwas Unbekanntes")),
             qPrintable(pane.spoken()));
}

// A pointer to a model that the recorder does not list as alive keeps its address, and the pane
// shows it as one to an unknown object, with no arrow.
void tst_objects::unlistedModelIsUnknown()
{
    Program program;
    LiveObjects live = program.live();
    const void* unlisted = live.models.back().address; // the adder's in Lorvan4
    // Shortens the list only. The model is still alive in the program, so the windows' pointers to
    // it stay set and can be compared with its address.
    live.models.pop_back();
    const auto read = shared(ereignisweg::lookAtObjects(live));

    QStringList pointing;
    for (const ObjectLook& look : *read) {
        for (const FieldLook& field : look.fields) {
            if (field.target == unlisted)
                pointing << look.name + u'.' + field.name;
        }
    }
#if LORVAN_STAGE == 4
    // Two fields reach the adder's model here, its owner and its borrower. In stage 3 the adder
    // has borrowed nothing yet, so the mixer's field is the sole one.
    QCOMPARE(pointing, (QStringList{"AddForm.ownModell", "AddForm.modell"}));
#elif LORVAN_STAGE == 3
    QCOMPARE(pointing, QStringList{"farbForm.modell"});
#else
    // The window's name differs among the remaining stages, so the number of pointers is checked
    // instead.
    QCOMPARE(pointing.size(), 1);
#endif

    auto pane = paneAt(560, 16);
    pane->showObjects(read, nullptr, QColor());
    const ereignisweg::ObjectsPaneInspector drawn{*pane};
    for (const QString& field : pointing) {
        for (const auto& arrow : drawn.arrows())
            QVERIFY2(arrow.first != field, qPrintable(field));
        QVERIFY2(
            pane->spoken().contains(field + QStringLiteral(" zeigt auf ein unbekanntes Objekt")),
            qPrintable(pane->spoken()));
        // The question mark must sit in this field's own row. Testing the centre of its text is
        // enough to tell the rows apart.
        const QRect row = drawn.rowRect(field);
        const auto texts = drawn.texts();
        QVERIFY(std::any_of(texts.begin(), texts.end(), [&](const auto& text) {
            return text.text == QLatin1String("?") && row.contains(text.rect.center());
        }));
    }
}

// After the step, what differs from the moment before is outlined: a value, a moved arrow, a
// new box; a released model stays faded.
void tst_objects::paneShowsChanges()
{
#if LORVAN_STAGE == 4
    Program program;
    // Read before the click, because the looks keep the values of the moment of reading. Comparing
    // them with the later reading is what yields the changes.
    const auto before = shared(ereignisweg::lookAtObjects(program.live()));
    program.act("uebergebBtn");
    const auto after = shared(ereignisweg::lookAtObjects(program.live()));

    auto pane = paneAt(560, 16);
    pane->showObjects(after, before, QColor(0xd0, 0x40, 0x00));
    const ereignisweg::ObjectsPaneInspector drawn{*pane};
    using Arrows = QList<QPair<QString, QString>>;
    // Four arrows: one per window and one per slot of the remaining model. AddForm.ownModell is
    // now empty and has none.
    QCOMPARE(drawn.arrows(), (Arrows{{"farbForm.modell", "modell von farbForm"},
                                     {"AddForm.modell", "modell von farbForm"},
                                     {"modell von farbForm.OnAenderung1", "farbForm"},
                                     {"modell von farbForm.OnAenderung2", "AddForm"}}));
    QCOMPARE(drawn.changedArrows(), (Arrows{{"AddForm.modell", "modell von farbForm"},
                                            {"modell von farbForm.OnAenderung2", "AddForm"}}));
    // ownModell counts as changed although it has no arrow in changedArrows(): it went from a
    // model to empty, so there is nothing left to point at.
    QCOMPARE(drawn.changed(), (QStringList{"AddForm.ownModell", "AddForm.modell",
                                           "modell von farbForm.OnAenderung2"}));
    // The flag marks a released model. "modell von AddForm" exists only in the earlier reading,
    // yet keeps its box at the end.
    QCOMPARE(drawn.boxNames(), (QList<QPair<QString, bool>>{{"farbForm", false},
                                                            {"AddForm", false},
                                                            {"modell von farbForm", false},
                                                            {"modell von AddForm", true}}));
    QCOMPARE(
        pane->spoken(),
        QStringLiteral("farbForm besitzt modell von farbForm; "
                       "AddForm besitzt kein Modell (ownModell leer); "
                       "AddForm leiht sich modell von farbForm; "
                       "modell von farbForm hält rot 255, grün 255, blau 255; "
                       "OnAenderung1 ruft farbForm.Anzeigen; OnAenderung2 ruft AddForm.Anzeigen; "
                       "modell von AddForm ist freigegeben"));
    QCOMPARE(pane->accessibleName(), QStringLiteral("Objekte"));
    QCOMPARE(pane->accessibleDescription(), pane->spoken());

    QVERIFY(drawn.twoColumns());
    verifyNothingCut(*pane);
    // Made as high as its content so that the grabbed image holds all rows without scrolling. The
    // row rectangles are asked for after this, since they must match the new size.
    pane->resize(560, drawn.contentHeight());
    const QImage shown = pane->grab().toImage();
    QVERIFY(shown.save(QStringLiteral("objects-stage4-handover.png")));
    // The outline of a changed row is painted in the step's colour, that of an unchanged not.
    const QRect moved = drawn.rowRect("AddForm.modell");
    const QRect kept = drawn.rowRect("farbForm.modell");
    // One pixel in from the left edge at mid-height hits the outline and misses the text. An
    // unchanged row shows the white background at the same spot.
    QCOMPARE(shown.pixelColor(moved.left() + 1, moved.center().y()), QColor(0xd0, 0x40, 0x00));
    QCOMPARE(shown.pixelColor(kept.left() + 1, kept.center().y()), QColor(Qt::white));
#elif LORVAN_STAGE == 0 || LORVAN_STAGE == 2
    Program program;
    const auto before = shared(ereignisweg::lookAtObjects(program.live()));
    program.act("okBtn 255 128 0");
    const auto after = shared(ereignisweg::lookAtObjects(program.live()));

    auto pane = paneAt(560, 16);
    pane->showObjects(after, before, Qt::red);
    const ereignisweg::ObjectsPaneInspector drawn{*pane};
    // All components start at 255. Taking 255 128 0 leaves rot as it was, so only gruen and blau
    // are reported, and no pointer moves.
    QCOMPARE(drawn.changed(),
             (QStringList{"modell von FarbForm.gruen", "modell von FarbForm.blau"}));
    QCOMPARE(drawn.changedArrows(), (QList<QPair<QString, QString>>{}));
    QCOMPARE(pane->spoken(), QStringLiteral("FarbForm besitzt modell von FarbForm; "
                                            "modell von FarbForm hält rot 255, grün 128, blau 0"));
#elif LORVAN_STAGE == 3
    Program program;
    const auto before = shared(ereignisweg::lookAtObjects(program.live()));
    program.act("addBtn");
    const auto after = shared(ereignisweg::lookAtObjects(program.live()));

    auto pane = paneAt(560, 16);
    pane->showObjects(after, before, Qt::red);
    const ereignisweg::ObjectsPaneInspector drawn{*pane};
    // A single pointer goes from empty to the mixer's model. It is reported both as a changed
    // field and as a changed arrow.
    QCOMPARE(drawn.changed(), QStringList{"AddForm.modell"});
    QCOMPARE(drawn.changedArrows(),
             (QList<QPair<QString, QString>>{{"AddForm.modell", "modell von farbForm"}}));
    QCOMPARE(pane->spoken(), QStringLiteral("farbForm besitzt modell von farbForm; "
                                            "AddForm leiht sich modell von farbForm; "
                                            "modell von farbForm hält rot 255, grün 255, blau 255; "
                                            "OnAenderung ruft farbForm.Anzeigen"));
#else
    QSKIP("Lorvan1 takes its colour from bars only; the outlined numbers are checked in Lorvan0 "
          "and Lorvan2");
#endif
}

// At the Ereignisweg's font sizes, the pane's texts are whole and it needs no sideways scrolling.
void tst_objects::paneAtProjectorSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("twoColumns"); // in the programs whose models have slots

    // What counts is the width in relation to the font: 560 / 16 = 35 and 1600 / 40 = 40 give two
    // columns, while 560 / 24 (about 23), 560 / 40 = 14 and 1000 / 40 = 25 give one.
    QTest::newRow("16 px at 560") << 560 << 16 << true;
    QTest::newRow("24 px at 560") << 560 << 24 << false;
    QTest::newRow("40 px at 560") << 560 << 40 << false;
    QTest::newRow("40 px at 1000") << 1000 << 40 << false;
    QTest::newRow("40 px at 1600") << 1600 << 40 << true;
}

void tst_objects::paneAtProjectorSizes()
{
    QFETCH(int, width);
    QFETCH(int, pixels);
    QFETCH(bool, twoColumns);

    Program program;
#if LORVAN_STAGE == 4
    // After the hand-over both slots of the mixer's model are bound, so the long slot texts are
    // part of what has to fit.
    program.act("uebergebBtn");
#endif
    auto pane = paneAt(width, pixels);
    pane->showObjects(shared(ereignisweg::lookAtObjects(program.live())), nullptr, QColor());
    const ereignisweg::ObjectsPaneInspector drawn{*pane};
    // Below stage 3 the models have no slots and the flag of the row does not apply, so it is left
    // unchecked.
    if (LORVAN_STAGE >= 3)
        QCOMPARE(drawn.twoColumns(), twoColumns);
    verifyNothingCut(*pane);
    // An arrow for each field that reaches a shown object.
    const Looks read = ereignisweg::lookAtObjects(program.live());
    qsizetype reaching = 0;
    for (const ObjectLook& look : read) {
        for (const FieldLook& field : look.fields) {
            // Adds 1 for a field whose target is the address of one of the looks, otherwise 0.
            // Null and unknown targets do not count. After the hand-over in stage 4 the sum is 4:
            // two window fields and two slots.
            reaching += field.target &&
                        std::any_of(read.begin(), read.end(),
                                    [&](const ObjectLook& o) { return o.address == field.target; });
        }
    }
    // Without this, a reading that found no pointers and a pane that drew no arrows would agree at
    // 0 and pass.
    QVERIFY(reaching > 0);
    QCOMPARE(drawn.arrows().size(), reaching);
}

void tst_objects::paneShowsNothing()
{
    ereignisweg::ObjectsPane pane;
    pane.resize(560, 300);
    // The sentence stands in for the picture: there are no boxes or arrows, and the same words are
    // drawn and spoken.
    pane.showNothing(QStringLiteral("Vor dem Öffnen aufgezeichnet – kein Bild"));
    const ereignisweg::ObjectsPaneInspector drawn{pane};
    QVERIFY(drawn.boxes().isEmpty());
    QVERIFY(drawn.arrows().isEmpty());
    QCOMPARE(pane.spoken(), QStringLiteral("Vor dem Öffnen aufgezeichnet – kein Bild"));
    QCOMPARE(drawn.nothing(), pane.spoken());
}

// Too low for all boxes, the pane scrolls down, and the scroll bar takes no room from the texts.
void tst_objects::paneScrollsDown()
{
    Program program;
    auto pane = paneAt(560, 16);
    pane->resize(560, 150);
    pane->showObjects(shared(ereignisweg::lookAtObjects(program.live())), nullptr, QColor());
    // The pane has to be on screen: isVisible() on a scroll bar is false while its window is
    // hidden, and the viewport gets its final size with the layout.
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
    const ereignisweg::ObjectsPaneInspector drawn{*pane};
    QVERIFY(pane->verticalScrollBar()->isVisible());
    // The range covers exactly what does not fit: content 390 high in a viewport of 150 would give
    // a maximum of 240.
    QCOMPARE(pane->verticalScrollBar()->maximum(),
             drawn.contentHeight() - pane->viewport()->height());
    // The drawing follows the viewport, not the pane, so a scroll bar that takes up space narrows
    // the boxes instead of covering them.
    QCOMPARE(drawn.width(), pane->viewport()->width());
    QVERIFY(!pane->horizontalScrollBar()->isVisible());
    verifyNothingCut(*pane);
}

QTEST_MAIN(tst_objects)
#include "tst_objects.moc"
