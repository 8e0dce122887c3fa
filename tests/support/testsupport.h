#pragma once

#include "formapplication.h"
#include "messages.h"
#include "unexpectedbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <source_location>
#include <type_traits>

// Small helpers shared by the window tests.
namespace testsupport {

// What a test gets for a control that its window lacks: the test is marked failed where it asked,
// and goes on harmlessly with a hidden stand-in of that type, which its window's end takes along;
// the other tests of the run still run.
template <typename T>
T* missingControl(const QWidget* window, const QString& message, const std::source_location& where)
{
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
    auto* host = const_cast<QWidget*>(window);
    T* standIn = nullptr;
    if constexpr (std::is_constructible_v<T, QWidget*>)
        standIn = new T(host);
    else if constexpr (std::is_constructible_v<T, QString, QWidget*>)
        standIn = new T(QString(), host);
    else
        standIn = new QPushButton(host); // the one abstract type asked for: QAbstractButton
    standIn->setObjectName(QStringLiteral("missing control"));
    standIn->hide();
    return standIn;
}

// A window's control by its object name.
template <typename T = QWidget>
T* control(const QWidget* window, const char* name,
           std::source_location where = std::source_location::current())
{
    if (auto* found = window->findChild<T*>(QString::fromLatin1(name)))
        return found;
    return missingControl<T>(
        window, QStringLiteral("%1 has no control %2").arg(window->objectName(), name), where);
}

// The control of that name in the first of the windows that has one.
template <typename T = QWidget>
T* control(std::initializer_list<const QWidget*> windows, const char* name,
           std::source_location where = std::source_location::current())
{
    for (const QWidget* window : windows) {
        if (auto* found = window->findChild<T*>(QString::fromLatin1(name)))
            return found;
    }
    return missingControl<T>(*windows.begin(),
                             QStringLiteral("no window has a control %1").arg(name), where);
}

// The colour at a point of a control, as the whole window renders it.
inline QColor renderedColour(QWidget* control, const QPoint& local)
{
    QWidget* window = control->window();
    const QImage image = window->grab().toImage();
    return image.pixelColor(control->mapTo(window, local));
}

inline QColor centreColour(QWidget* control)
{
    return renderedColour(control, control->rect().center());
}

// The text a control shows: a label's or an edit's text, a button's caption, a group's title.
inline QString shownText(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return {};
}

// Checks a control against its row of a layout table: the designed rectangle (a width of -1
// means placed at its corner and sized to its content), the text unless the row gives none, and
// that its parent shows it whole.
inline void verifyPlacement(const QWidget* control, const QRect& rect, const QString& text)
{
    if (rect.width() < 0) {
        QCOMPARE(control->pos(), rect.topLeft());
        QCOMPARE(control->size(), control->sizeHint());
    } else {
        QCOMPARE(control->geometry(), rect);
    }
    if (!text.isEmpty())
        QCOMPARE(shownText(control), text);
    QVERIFY(control->parentWidget()->rect().contains(control->geometry()));
}

// Whether a hand at a keyboard could give this text: no longer than an entry is typed, and only
// characters that an edit takes from a key.
inline bool typeable(const QString& text)
{
    return text.size() <= 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return c.isPrint() && !c.isSurrogate();
           });
}

// How a plain QLabel with the label's text, font, palette, alignment and size draws, with a
// buddy (the accelerator letter underlined, no "&") or without one (the "&" drawn as it is).
inline QImage plainLabelRendering(const QLabel* like, bool withBuddy)
{
    QWidget host;
    QWidget buddy(&host);
    QLabel plain(like->text(), &host);
    plain.setFont(like->font());
    plain.setPalette(like->palette());
    plain.setAlignment(like->alignment());
    plain.setAutoFillBackground(like->autoFillBackground());
    plain.resize(like->size());
    if (withBuddy)
        plain.setBuddy(&buddy);
    return plain.grab().toImage();
}

// Checks that a caption with "&" shows as a user expects an accelerator: pixel for pixel as Qt's
// own label draws it with a buddy, and not as the literal text.
inline void verifyAcceleratorDrawn(QLabel* label)
{
    QVERIFY(label->text().contains(QLatin1Char('&')));
    const QImage shown = label->grab().toImage();
    QVERIFY2(shown == plainLabelRendering(label, true),
             qPrintable(label->objectName() + " is not drawn as an accelerator"));
    QVERIFY2(shown != plainLabelRendering(label, false),
             qPrintable(label->objectName() + " shows its \"&\""));
}

// Replaces an edit's text as a user would: focus it, select everything, type. Text that a
// keyboard cannot give is pasted from the clipboard instead.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    if (!typeable(text)) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        // QTest only knows keys for ASCII; anything else arrives as text, as an input method sends
        // it.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types the three components into a window's edits rotEd, gruenEd and blauEd.
inline void typeComponents(const QWidget* window, const QString& r, const QString& g,
                           const QString& b)
{
    typeInto(control<QLineEdit>(window, "rotEd"), r);
    typeInto(control<QLineEdit>(window, "gruenEd"), g);
    typeInto(control<QLineEdit>(window, "blauEd"), b);
}

// What the edits rotEd, gruenEd and blauEd of a window hold, in that order.
inline QStringList editTexts(const QWidget* window)
{
    return {control<QLineEdit>(window, "rotEd")->text(),
            control<QLineEdit>(window, "gruenEd")->text(),
            control<QLineEdit>(window, "blauEd")->text()};
}

// What the number labels rotLbl, gruenLbl and blauLbl of a window show, in that order.
inline QStringList numberTexts(const QWidget* window)
{
    return {control<QLabel>(window, "rotLbl")->text(), control<QLabel>(window, "gruenLbl")->text(),
            control<QLabel>(window, "blauLbl")->text()};
}

// Watches for the next modal message box, records what it shows and clicks its OK button. Any
// further modal window is counted and closed, so that no test hangs in its event loop.
class ModalBoxWatcher : public QObject {
public:
    ModalBoxWatcher()
    {
        connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::poll);
        timer_.start(10);
    }

    bool seen = false;
    int count = 0; // modal windows seen, this one included
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    Qt::WindowFlags flags;
    Qt::WindowModality modality = Qt::NonModal;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered_)
            return;
        ++count;
        answered_ = modal;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (seen || !box) {
            modal->close();
            return;
        }
        seen = true;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        flags = box->windowFlags();
        modality = box->windowModality();
        for (QAbstractButton* b : box->buttons())
            buttons << box->standardButton(b);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    UnexpectedBoxGuard::Expected expected_;
    QTimer timer_;
    QPointer<QWidget> answered_;
};

// Checks that the watched box was the bad-number box: its text, the program's title, no icon,
// one OK button, modal for the whole program and above its topmost windows. A caller returns when
// QTest::currentTestFailed().
inline void verifyBadNumberBox(const ModalBoxWatcher& box)
{
    QVERIFY(box.seen);
    QCOMPARE(box.count, 1);
    QCOMPARE(box.text, QStringLiteral("Falsche Eingabe!!!"));
    QCOMPARE(box.title, toolkit::applicationTitle());
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QList{QMessageBox::Ok});
    // It holds every window of the program and shows above all of them, topmost ones included.
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY(box.flags.testFlag(Qt::WindowStaysOnTopHint));
}

// Runs a program's windows to their end, firstPass acting on the event loop's first pass, and
// returns run()'s exit code; a watchdog ends a run that would hang with 1.
inline int runProgram(toolkit::FormApplication& app, const std::function<void()>& firstPass)
{
    QTimer::singleShot(0, app.mainForm(), firstPass);
    // Generous, for a busy machine and a compositor's round trips: only a run that closing the
    // main window did not end lasts that long.
    constexpr int limitMs = 60000;
    QTimer watchdog;
    watchdog.callOnTimeout([] {
        qWarning("the program still ran %d s after its first pass", limitMs / 1000);
        QCoreApplication::exit(1);
    });
    watchdog.start(limitMs);
    return app.run();
}

} // namespace testsupport
