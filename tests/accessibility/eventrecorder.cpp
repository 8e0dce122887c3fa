// Records the accessibility events that Qt sends, as a screen reader's bridge would receive them.
// Offscreen, Qt has no screen-reader bridge of its own: QAccessible::isActive() stays false, so
// an update handler is never called, but every event still goes to the bridges that plugins
// provide. This one is a plugin built into the test.
#define QT_STATICPLUGIN

#include "accessibility.h"

#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QPointer>
#include <QtPlugin>

namespace {

struct Recorded {
    QPointer<QObject> object;
    QAccessible::Event type;
};

QList<Recorded>& recorded()
{
    static QList<Recorded> events;
    return events;
}

class RecordingBridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override
    {
        recorded().append({event->object(), event->type()});
    }
};

} // namespace

class RecordingBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "eventrecorder.json")
public:
    // Qt keeps the bridge to the end without deleting it; held here, it is no leak.
    QAccessibleBridge* create(const QString&) override
    {
        static auto* bridge = new RecordingBridge;
        return bridge;
    }
};

Q_IMPORT_PLUGIN(RecordingBridgePlugin)

namespace a11y {

void startRecording() { recorded().clear(); }

QList<QAccessible::Event> announcements(const QObject* object)
{
    QList<QAccessible::Event> types;
    for (const Recorded& r : recorded()) {
        const bool told = r.type == QAccessible::NameChanged ||
                          r.type == QAccessible::DescriptionChanged ||
                          r.type == QAccessible::ValueChanged;
        if (told && r.object == object)
            types << r.type;
    }
    return types;
}

} // namespace a11y

#include "eventrecorder.moc"
