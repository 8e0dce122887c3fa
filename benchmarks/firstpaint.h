#pragma once

#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QWidget>

#include <functional>

namespace bench {

// Watches the whole application for the first paint of its windows: once every top-level window
// that is showing has been painted, it runs its action. Run from the event loop, the action
// comes after the pass that painted and put the picture on the screen.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> action) : action_(std::move(action))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow())
                painted_.insert(widget);
            if (allPainted()) {
                done_ = true;
                QMetaObject::invokeMethod(this, action_, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool allPainted() const
    {
        bool any = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (!painted_.contains(w))
                return false;
            any = true;
        }
        return any;
    }

    std::function<void()> action_;
    QSet<QWidget*> painted_;
    bool done_ = false;
};

} // namespace bench
