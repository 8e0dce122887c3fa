#pragma once

#include "formapplication.h"
#include "testsupport.h"

#include <QKeyCombination>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <source_location>

// What the window tests of all stages share: the program's windows as the program makes them, the
// mixer window read and driven through its controls, and the checks that several stages make
// alike.
namespace testsupport {

// A program's windows as its createForms() makes them, shown as at program start; destroyed in
// reverse order of creation.
template <auto createForms>
struct Program {
    Program()
    {
        createForms(forms);
        forms.showForms();
        if (!QTest::qWaitForWindowExposed(forms.mainForm()))
            qFatal("main window not exposed");
    }

    toolkit::FixedForm* main() const { return forms.mainForm(); }

    toolkit::FormApplication forms;
};

// A mixer window, read and driven through its controls as a user would.
struct Mixer {
    QWidget* window;
    const char* complementBox;

    template <typename T = QWidget>
    T* get(const char* name, std::source_location where = std::source_location::current()) const
    {
        return control<T>(window, name, where);
    }
    QStringList entries() const { return editTexts(window); }
    QColor colour() const { return centreColour(get("FarbBox")); }
    QColor complement() const { return centreColour(get(complementBox)); }

    void apply(const QString& r, const QString& g, const QString& b) const
    {
        typeComponents(window, r, g, b);
        QTest::mouseClick(get("okBtn"), Qt::LeftButton);
    }
};

// Activates a window and checks that keyboard focus starts at the chain's first control, walks
// it with Tab in order and comes back to its start.
inline void verifyTabChain(QWidget* window, const QStringList& chain)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(QApplication::focusWidget());
    QStringList walked;
    for (qsizetype i = 0; i <= chain.size(); ++i) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    }
    QCOMPARE(walked, chain + QStringList{chain.first()});
}

// Entries that the conversion refuses, one in a field (0 red, 1 green, 2 blue).
inline void addBadEntryRows()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("letters in gruenEd") << 1 << "abc";
    QTest::newRow("empty rotEd") << 0 << "";
    QTest::newRow("12 and a blank in blauEd") << 2 << "12 ";
    QTest::newRow("2147483648 in rotEd") << 0 << "2147483648";
    QTest::newRow("umlaut in gruenEd") << 1 << "1ä";
    QTest::newRow("lone $ in blauEd") << 2 << "$";
    // The windows of a model that reduces components refuse negative ones, which its views
    // would show as two colours.
    QTest::newRow("-1 in rotEd") << 0 << "-1";
    QTest::newRow("-300 in gruenEd") << 1 << "-300";
    QTest::newRow("negative hex in blauEd") << 2 << "-$1";
    // Pasted rather than typed: characters no key gives, and more than an edit holds by default.
    QTest::newRow("U+0000 in rotEd") << 0 << QStringLiteral("1") + QChar(0) + "2";
    QTest::newRow("lone surrogate in gruenEd") << 1 << QStringLiteral("1") + QChar(0xD800);
    QTest::newRow("U+FEFF before 5 in blauEd") << 2 << QChar(0xFEFF) + QStringLiteral("5");
    QTest::newRow("40,000 zeros then x in rotEd") << 0 << QString(40'000, '0') + "x";
}

// A bad entry among valid ones shows the bad-number box, and not even the valid entries before it
// reach the model: the boxes keep 10, 20, 30 and the edits what was typed. The caller checks what
// else its window shows after QTest::currentTestFailed().
inline void verifyBadEntryChangesNothing(const Mixer& mixer)
{
    QFETCH(int, field);
    QFETCH(QString, text);
    mixer.apply("10", "20", "30");
    QCOMPARE(mixer.colour(), QColor(10, 20, 30));

    QStringList entries{"100", "110", "120"};
    entries[field] = text;
    ModalBoxWatcher box;
    mixer.apply(entries[0], entries[1], entries[2]);

    verifyBadNumberBox(box);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(mixer.colour(), QColor(10, 20, 30));
    QCOMPARE(mixer.complement(), QColor(245, 235, 225));
    QCOMPARE(mixer.entries(), entries);
}

// Keys that are commands on every desktop (Alt, Meta or Ctrl held), none of them a command of an
// edit, with the text that a keyboard gives them (X11 sends Alt+KP_5 as "5", Ctrl+Alt+1 as "1").
inline void addCommandKeyRows()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("Alt+R") << QKeyCombination(Qt::AltModifier, Qt::Key_R) << "r";
    QTest::newRow("Alt+G") << QKeyCombination(Qt::AltModifier, Qt::Key_G) << "g";
    QTest::newRow("Alt+Shift+R") << (Qt::AltModifier | Qt::ShiftModifier | Qt::Key_R) << "R";
    QTest::newRow("Alt+1") << QKeyCombination(Qt::AltModifier, Qt::Key_1) << "1";
    QTest::newRow("Alt+keypad 5") << (Qt::AltModifier | Qt::KeypadModifier | Qt::Key_5) << "5";
    QTest::newRow("Meta+R") << QKeyCombination(Qt::MetaModifier, Qt::Key_R) << "r";
    QTest::newRow("Meta+Shift+B") << (Qt::MetaModifier | Qt::ShiftModifier | Qt::Key_B) << "B";
    QTest::newRow("Ctrl+R") << QKeyCombination(Qt::ControlModifier, Qt::Key_R) << "r";
    QTest::newRow("Ctrl+Shift+G") << (Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_G) << "G";
    QTest::newRow("Ctrl+keypad 5") << (Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_5) << "5";
    QTest::newRow("Ctrl+Alt+1") << (Qt::ControlModifier | Qt::AltModifier | Qt::Key_1) << "1";
    QTest::newRow("Ctrl+Alt+R") << (Qt::ControlModifier | Qt::AltModifier | Qt::Key_R) << "r";
    QTest::newRow("AltGr+Alt+Q") << (Qt::GroupSwitchModifier | Qt::AltModifier | Qt::Key_At) << "@";
}

// Such a key changes no edit of the window, whether the caret stands at the end of its text or
// the text is selected (as Tab leaves it), and the focus stays where it is: the colour words'
// accelerators focus nothing.
inline void verifyCommandKeysTypeNothing(QWidget* window)
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, text);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QList<QLineEdit*> edits = window->findChildren<QLineEdit*>();
    QCOMPARE(edits.size(), 3);
    for (QLineEdit* edit : edits) {
        const QString before = edit->text();
        for (const bool selected : {false, true}) {
            edit->setFocus();
            if (selected)
                edit->selectAll();
            else
                edit->end(false);
            // Through the window, as the keyboard delivers it: shortcuts come first.
            QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key.key(), text,
                                key.keyboardModifiers());
            const QString where = edit->objectName() + (selected ? ", selected" : ", at the end");
            QVERIFY2(edit->text() == before, qPrintable(where + ": " + edit->text()));
            QVERIFY2(edit->selectedText() == (selected ? before : QString()), qPrintable(where));
            QVERIFY2(QApplication::focusWidget() == edit, qPrintable(where));
        }
    }
}

// How a two-window program is taken through its run to the end.
struct TwoWindowRun {
    QWidget* mixer;
    QWidget* adder;
    const char* adderButton;         // the mixer's button that shows and hides the adder
    std::function<void()> prepare;   // first thing in the event loop
    std::function<bool()> adderGone; // whether the program-wide adder reference is empty
    bool titleBars;                  // close through the title bars rather than the buttons
};

// The whole program's run: closing the adder only hides it, the program goes on, closing the main
// window ends the event loop with 0 while the adder shows, and the adder goes first, its
// reference with it.
inline void verifyShutdown(toolkit::FormApplication& forms, const TwoWindowRun& run)
{
    QStringList destroyed;
    bool adderGoneFirst = false;
    bool adderHiddenAndRunning = false;
    bool adderShownAtClose = false;
    QObject context;
    QObject::connect(run.adder, &QObject::destroyed, &context, [&] { destroyed << "AddForm"; });
    QObject::connect(run.mixer, &QObject::destroyed, &context, [&] {
        destroyed << "farbForm";
        adderGoneFirst = run.adderGone();
    });
    const auto click = [](QWidget* window, const char* name) {
        QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
    };

    const int code = runProgram(forms, [&] {
        if (run.prepare)
            run.prepare();
        if (run.titleBars)
            run.adder->windowHandle()->close();
        else
            click(run.adder, "schliessBtn");
        QTimer::singleShot(0, run.mixer, [&] {
            adderHiddenAndRunning = !run.adder->isVisible();
            click(run.mixer, run.adderButton);
            adderShownAtClose = run.adder->isVisible();
            if (run.titleBars)
                run.mixer->windowHandle()->close();
            else
                click(run.mixer, "endBtn");
        });
    });

    QCOMPARE(code, 0);
    QVERIFY(adderHiddenAndRunning);
    QVERIFY(adderShownAtClose);
    QCOMPARE(destroyed, (QStringList{"AddForm", "farbForm"}));
    QVERIFY(adderGoneFirst);
}

} // namespace testsupport
