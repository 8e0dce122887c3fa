#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

// A modal window that no test waits for fails the running test at once, says what the window
// shows, and is closed, so that a fault never leaves a test hanging in the window's event loop
// until its timeout. Every test program that includes this header is guarded from the start.
namespace testsupport {

class UnexpectedBoxGuard : public QObject {
public:
    // While one lives, modal windows are expected: whoever made it answers them.
    class Expected {
    public:
        Expected() { ++depth(); }
        Expected(const Expected&) = delete;
        Expected& operator=(const Expected&) = delete;
        ~Expected() { --depth(); }
    };

    // Guards the application from now on; once is enough, more calls change nothing.
    static void install()
    {
        static bool installed = false;
        if (installed || !qApp)
            return;
        installed = true;
        qApp->installEventFilter(new UnexpectedBoxGuard(qApp));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || depth() > 0 || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isModal())
            return false;
        QString shown = QStringLiteral("\"%1\"").arg(window->windowTitle());
        if (auto* box = qobject_cast<QMessageBox*>(window))
            shown += QStringLiteral(" saying \"%1\"").arg(box->text());
        const QString message = QStringLiteral("a modal window that the test does not expect: ") +
                                shown + QStringLiteral("; closed");
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        else
            qWarning("%s", qPrintable(message));
        // Closed from the window's own event loop, which has not started yet.
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        return false;
    }

private:
    using QObject::QObject;

    static int& depth()
    {
        static int expected = 0;
        return expected;
    }
};

} // namespace testsupport

// Run by the application's constructor.
static void installUnexpectedBoxGuard() { testsupport::UnexpectedBoxGuard::install(); }
Q_COREAPP_STARTUP_FUNCTION(installUnexpectedBoxGuard)
