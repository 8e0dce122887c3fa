#include "told.h"

#include <QPointer>
#include <QWidget>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Offscreen, Qt has no screen-reader bridge, but it hands every event to the bridges of plugins:
// this one, built into the test, keeps the announcements.
#define QT_STATICPLUGIN
#include <QAccessible>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QtPlugin>

namespace {

QList<QPair<QPointer<QObject>, QString>>& announced()
{
    static QList<QPair<QPointer<QObject>, QString>> sentences;
    return sentences;
}

class RecordingBridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override
    {
        if (event->type() == QAccessible::Announcement)
            announced().append(
                {event->object(), static_cast<QAccessibleAnnouncementEvent*>(event)->message()});
    }
};

} // namespace

class ToldBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "told.json")
public:
    QAccessibleBridge* create(const QString&) override
    {
        static auto* bridge = new RecordingBridge;
        return bridge;
    }
};

Q_IMPORT_PLUGIN(ToldBridgePlugin)

namespace testsupport {

QStringList toldFrom(const QWidget* window)
{
    QStringList sentences;
    for (const auto& [object, sentence] : announced()) {
        if (object == window)
            sentences << sentence;
    }
    return sentences;
}

void forgetTold() { announced().clear(); }

} // namespace testsupport

#include "told.moc"

#else

#include "announcement.h"

#include <QApplication>

namespace testsupport {

QStringList toldFrom(const QWidget* window)
{
    QStringList sentences;
    for (auto* a : window->findChildren<accessibility::Announcement*>()) {
        if (a->isVisible())
            sentences << a->accessibleName();
    }
    return sentences;
}

void forgetTold()
{
    QList<accessibility::Announcement*> shown;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* announcement = qobject_cast<accessibility::Announcement*>(widget))
            shown << announcement;
    }
    qDeleteAll(shown);
}

} // namespace testsupport

#endif
