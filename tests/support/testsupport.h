#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Small helpers shared by the window tests.
namespace testsupport {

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

// Replaces an edit's text as a user would: focus it, select everything, type.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        // QTest only knows keys for ASCII; anything else arrives as text, as an input method sends it.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Watches for the next modal message box, records what it shows and clicks its OK button.
class ModalBoxWatcher : public QObject {
public:
    ModalBoxWatcher()
    {
        connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::poll);
        timer_.start(10);
    }

    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer_.stop();
        seen = true;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            buttons << box->standardButton(b);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    QTimer timer_;
};

} // namespace testsupport
