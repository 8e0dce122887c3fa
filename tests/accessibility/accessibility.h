#pragma once

#include "testsupport.h"
#include "told.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

// What the accessibility tests of all stages share: a control read as a screen reader reads it,
// what Qt announces of it, and a bar set as assistive technology sets it. Each stage's program
// has its own test, since each links its own model.
namespace a11y {

// Records, from now on, the name, description and value changes Qt announces.
inline void startRecording() { testsupport::forgetHeard(); }
// What was announced of the object since recording started, in order.
inline QList<QAccessible::Event> announcements(const QObject* object)
{
    QList<QAccessible::Event> types = testsupport::heardOf(object);
    types.removeIf([](QAccessible::Event type) {
        return type != QAccessible::NameChanged && type != QAccessible::DescriptionChanged &&
               type != QAccessible::ValueChanged;
    });
    return types;
}

inline QAccessibleInterface* readerOf(QWidget* control)
{
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
    if (!reader)
        qFatal("%s has no accessible interface", qPrintable(control->objectName()));
    return reader;
}

// A control of the program's windows by its path: "AddForm/rotLbl" is rotLbl of the window
// AddForm; a bare name is a control of the first window, or a window itself.
inline QWidget* find(const QList<QWidget*>& windows, const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() == 1) {
        for (QWidget* window : windows) {
            if (window->objectName() == path)
                return window;
        }
        return testsupport::control(windows.first(), qPrintable(path));
    }
    for (QWidget* window : windows) {
        if (window->objectName() == parts[0])
            return testsupport::control(window, qPrintable(parts[1]));
    }
    qFatal("no window has %s", qPrintable(path));
}

// Sets a bar as assistive technology does: through the value it offers to screen readers.
inline void setByAssistiveTechnology(QWidget* bar, int value)
{
    QAccessibleValueInterface* values = readerOf(bar)->valueInterface();
    if (!values)
        qFatal("%s offers no value", qPrintable(bar->objectName()));
    values->setCurrentValue(value);
}

// What a screen reader reads of each control at program start: a table with a row per control,
// named after its path.
inline void addReadingColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("value");
}

inline QTestData& reading(const char* path)
{
    return QTest::newRow(path) << QString::fromLatin1(path);
}

inline void verifyReading(const QList<QWidget*>& windows)
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, value);

    QAccessibleInterface* reader = readerOf(find(windows, control));
    QCOMPARE(reader->role(), role);
    QCOMPARE(reader->text(QAccessible::Name), name);
    QCOMPARE(reader->text(QAccessible::Description), description);
    QCOMPARE(reader->text(QAccessible::Value), value);
}

// What Qt announced of a control, in order.
using Told = QList<QAccessible::Event>;

// What a screen reader reads of a control after the stage's change, and what Qt announced of it
// meanwhile: the events that tell readers of the change, one for each text that changed, or
// nothing for a control that did not change.
inline void addChangeColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("value");
    QTest::addColumn<Told>("announced");
}

inline QTestData& change(const char* path) { return reading(path); }

inline void verifyChange(const QList<QWidget*>& windows)
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, value);
    QFETCH(Told, announced);

    QWidget* widget = find(windows, control);
    QAccessibleInterface* reader = readerOf(widget);
    QCOMPARE(reader->text(QAccessible::Name), name);
    QCOMPARE(reader->text(QAccessible::Description), description);
    QCOMPARE(reader->text(QAccessible::Value), value);
    QCOMPARE(announcements(widget), announced);
}

// Pairs of a label and the control it labels, both ways round as screen readers see them: the
// label is a label for the control, and the control is labelled by the label.
inline void addLabelColumns()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("control");
}

inline void verifyLabelFor(const QList<QWidget*>& windows)
{
    QFETCH(QString, label);
    QFETCH(QString, control);

    QAccessibleInterface* labelReader = readerOf(find(windows, label));
    QAccessibleInterface* controlReader = readerOf(find(windows, control));
    const auto has = [](const auto& relations, QAccessibleInterface* other) {
        for (const auto& [reader, relation] : relations) {
            if (reader == other)
                return true;
        }
        return false;
    };
    QVERIFY(has(controlReader->relations(QAccessible::Label), labelReader));
    QVERIFY(has(labelReader->relations(QAccessible::Labelled), controlReader));
}

// The program of a stage as the shared cases drive it.
class Run {
public:
    virtual ~Run() = default;
    virtual QList<QWidget*> windows() const = 0;
    // What comes before the change and is not to be heard with it.
    virtual void prepare() const {}
    // The change the stage's table of changes speaks of.
    virtual void change() const = 0;
};

// Every control of the program's windows asked, as a screen reader asks, to act while the
// bad-number box holds the program: a press of each button of the windows, a value for each bar,
// a text for each edit. Nothing may come of it: no click, no second box, no new value or text.
// The box's own OK button still closes it.
inline void verifyNothingGetsThroughModalBox(const QList<QWidget*>& windows)
{
    QList<QPushButton*> buttons;
    QList<QScrollBar*> bars;
    QList<QLineEdit*> edits;
    for (QWidget* window : windows) {
        window->show();
        buttons << window->findChildren<QPushButton*>();
        bars << window->findChildren<QScrollBar*>();
        edits << window->findChildren<QLineEdit*>();
    }
    // A press that got through "übernehmen" would open a second box.
    for (QLineEdit* edit : edits)
        edit->setText(QStringLiteral("x"));
    QList<std::shared_ptr<QSignalSpy>> clicks;
    for (QPushButton* button : buttons)
        clicks << std::make_shared<QSignalSpy>(button, &QAbstractButton::clicked);

    testsupport::UnexpectedBoxGuard::Expected expected;
    QPointer<QWidget> box;
    int otherBoxes = 0;
    bool sawBox = false;
    bool closedByOk = false;
    const auto actUnderBox = [&] {
        for (QPushButton* button : buttons)
            readerOf(button)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        for (QScrollBar* bar : bars)
            readerOf(bar)->valueInterface()->setCurrentValue(7);
        for (QLineEdit* edit : edits) {
            if (QAccessibleEditableTextInterface* text = readerOf(edit)->editableTextInterface())
                text->insertText(0, QStringLiteral("1"));
        }
        // Longer than a pressed button takes to click.
        QTest::qWait(300);
        if (!box)
            return;
        if (auto* ok = box->findChild<QPushButton*>()) {
            readerOf(ok)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            closedByOk = QTest::qWaitFor([&] { return !box || !box->isVisible(); });
        }
    };
    QTimer watch;
    watch.callOnTimeout([&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == box)
            return;
        if (box) {
            ++otherBoxes;
            modal->close();
            return;
        }
        box = modal;
        sawBox = true;
        QTimer::singleShot(0, box, actUnderBox);
    });
    watch.start(10);
    toolkit::showBadNumber(windows.first(), QStringLiteral("Falsche Eingabe!!!"));

    QVERIFY(sawBox);
    QVERIFY(closedByOk);
    QCOMPARE(otherBoxes, 0);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        QVERIFY2(clicks[i]->isEmpty(), qPrintable(buttons[i]->objectName() + " was pressed"));
    for (QScrollBar* bar : bars)
        QVERIFY2(bar->value() != 7, qPrintable(bar->objectName() + " took a value"));
    for (QLineEdit* edit : edits)
        QCOMPARE(edit->text(), QStringLiteral("x"));
    for (QWidget* window : windows)
        QVERIFY2(window->isVisible(), qPrintable(window->objectName() + " was closed"));
}

// The cases every stage has: what is read at start, what is read and heard after the change,
// which label labels which control, and nothing done under a modal box. A stage's test gives its
// program and its tables.
class StageTest : public QObject {
    Q_OBJECT
protected:
    virtual std::unique_ptr<Run> start() const = 0;
    virtual void readingRows() const = 0;
    virtual void changeRows() const = 0;
    virtual void labelRows() const = 0;

private slots:
    void readings_data()
    {
        addReadingColumns();
        readingRows();
    }
    void readings()
    {
        const std::unique_ptr<Run> program = start();
        verifyReading(program->windows());
    }
    void changes_data()
    {
        addChangeColumns();
        changeRows();
    }
    void changes()
    {
        const std::unique_ptr<Run> program = start();
        program->prepare();
        startRecording();
        program->change();
        verifyChange(program->windows());
    }
    void labelFor_data()
    {
        addLabelColumns();
        labelRows();
    }
    void labelFor()
    {
        const std::unique_ptr<Run> program = start();
        verifyLabelFor(program->windows());
    }
    void nothingGetsThroughModalBox()
    {
        const std::unique_ptr<Run> program = start();
        verifyNothingGetsThroughModalBox(program->windows());
    }
};

// A bar set through its accessible value, and the components every window should then show.
inline void addAssistiveColumns()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("rgb");
}

// Sets the row's bar of the window as assistive technology does; gives the row's components.
inline QList<int> setRowBar(QWidget* window)
{
    QFETCH(QString, bar);
    QFETCH(int, value);
    QFETCH(QList<int>, rgb);

    setByAssistiveTechnology(testsupport::control(window, qPrintable(bar)), value);
    return rgb;
}

inline QStringList decimals(const QList<int>& rgb)
{
    return {QString::number(rgb[0]), QString::number(rgb[1]), QString::number(rgb[2])};
}

} // namespace a11y
