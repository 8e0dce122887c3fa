#pragma once

#include "testsupport.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QList>
#include <QTest>
#include <QWidget>

// What the accessibility tests of all stages share: a control read as a screen reader reads it,
// what Qt announces of it, and a bar set as assistive technology sets it. Each stage's program
// has its own test, since each links its own model.
namespace a11y {

// Records, from now on, the name, description and value changes Qt announces (eventrecorder.cpp).
void startRecording();
// What was announced of the object since recording started, in order.
QList<QAccessible::Event> announcements(const QObject* object);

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

// What a screen reader reads of a control after the stage's change, and what Qt announced of it
// meanwhile: the one event that tells readers of the change, or nothing for a control that did
// not change (InvalidEvent).
inline void addChangeColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QAccessible::Event>("announced");
}

inline QTestData& change(const char* path) { return reading(path); }

inline void verifyChange(const QList<QWidget*>& windows)
{
    QFETCH(QString, control);
    QFETCH(QString, description);
    QFETCH(QString, value);
    QFETCH(QAccessible::Event, announced);

    QWidget* widget = find(windows, control);
    QAccessibleInterface* reader = readerOf(widget);
    QCOMPARE(reader->text(QAccessible::Description), description);
    QCOMPARE(reader->text(QAccessible::Value), value);
    const QList<QAccessible::Event> expected =
        announced == QAccessible::InvalidEvent ? QList<QAccessible::Event>{} : QList{announced};
    QCOMPARE(announcements(widget), expected);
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

} // namespace a11y
