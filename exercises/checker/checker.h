#pragma once

#include "formapplication.h"
#include "report.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>

// What the exercise checks share: the values the exercises quote, a program's windows as its
// createForms() makes them, driven as a user would and read as they show. A check judges what
// the running windows do, never the text of the student's files, so any correct way passes.
namespace check {

// What a check saw that the exercise does not expect; the runner prints it after "not yet: ".
struct NotYet {
    QString reason;
};

// The values of one exercise in the file exercises/expected.txt, which the README test holds
// against the exercise's text.
class Expected {
public:
    static void load(const QString& path, const QString& exercise);
    static QString text(const char* key);
    static QColor colour(const char* key);
    static QStringList numbers(const char* key);
};

// "255, 128, 0"
QString describe(const QColor& colour);
QString describe(const QStringList& numbers);
QString quoted(const QString& text);
// "never", "once", "twice", "3 times"
QString howOften(qsizetype times);

// The top-level window of that object name; a window that is missing is the student's to make.
QWidget* window(const char* name);

// What a control of that kind is called in a message: "label", "scroll bar", ...
template <typename T>
QString kindOf()
{
    if constexpr (std::is_base_of_v<QLabel, T>)
        return QStringLiteral("label");
    else if constexpr (std::is_base_of_v<QLineEdit, T>)
        return QStringLiteral("edit");
    else if constexpr (std::is_base_of_v<QScrollBar, T>)
        return QStringLiteral("scroll bar");
    else if constexpr (std::is_base_of_v<QAbstractButton, T>)
        return QStringLiteral("button");
    else
        return QStringLiteral("control");
}

// A control is found by its object name, which toolkit::place gives it; the message says how.
[[noreturn]] void noControl(const QWidget* window, const char* name, const QString& kind,
                            bool otherKind);

template <typename T = QWidget>
T* control(const QWidget* window, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    if (auto* found = window->findChild<T*>(wanted))
        return found;
    noControl(window, name, kindOf<T>(), window->findChild<QWidget*>(wanted) != nullptr);
}

// A label that an exercise adds, as a student sees it: at its place in the window, showing its
// whole text (exactly as wide as the text where the exercise sizes it to its text), covered by
// no other control and drawn where it stands. "when" starts the message ("after 255, 128, 0").
void expectLabelShown(QLabel* label, const QPoint& place, bool sizedToText, const QString& when);

// The colour at a control's centre, as its window renders it.
QColor shownColour(QWidget* control);
QStringList numberTexts(const QWidget* window);
QStringList editTexts(const QWidget* window);

// Types the three components into the mixer's edits and presses "übernehmen".
void apply(const QWidget* mixer, const QStringList& components);
// One step to the left, as a click on the bar's left arrow makes it.
void stepLeft(QScrollBar* bar);
void click(const QWidget* window, const char* button);

// Modal boxes that open while it lives are recorded and closed, so that no check waits for a
// hand at the keyboard.
class BoxWatcher : public QObject {
public:
    BoxWatcher();
    QStringList texts;

private:
    void poll();
    QTimer timer_;
    QPointer<QWidget> seen_;
};

// The stage's createForms(), which each check program links from a file of its own.
void createStageForms(toolkit::FormApplication& forms);

// The stage's windows as its createForms() makes them, shown as at program start, with the
// lorvan.mvc trace captured from the start.
struct Program {
    Program()
    {
        createStageForms(forms);
        forms.showForms();
        QApplication::processEvents();
    }
    QStringList trace() const { return RoadCapture::lines(); }

    BoxWatcher boxes;
    RoadCapture capture;
    toolkit::FormApplication forms;
};

// Raises NotYet with the reason unless the condition holds.
inline void expect(bool condition, const QString& reason)
{
    if (!condition)
        throw NotYet{reason};
}

using Check = std::function<void()>;

// Runs the one exercise that the command line names (checker EXPECTED_FILE STAGE.N) and prints
// "done" or "not yet: ..."; "--list" prints the exercises of the stage. Exit status 0 for done.
int run(int argc, char* argv[], const std::map<QString, Check>& checks);

} // namespace check
