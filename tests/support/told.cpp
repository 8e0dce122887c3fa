// A plugin built into the test: QT_STATICPLUGIN before Qt's plugin headers.
#define QT_STATICPLUGIN

#include "told.h"

#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QPointer>
#include <QWidget>
#include <QtPlugin>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "announcement.h"

#include <QApplication>
#endif

namespace {

// Records the accessibility events that Qt passes to a plugin's bridge, so that tests can ask
// afterwards what was sent. The bridge appends each event to one static list, then calls the
// listener if one is set; the query functions filter that list and the forget functions empty it
// or part of it. Before Qt 6.8 announcements aren't events here, so they are read from the live
// widgets instead.
struct Heard {
    // Becomes null when the object dies, so a later object at the same address doesn't inherit its
    // events.
    QPointer<QObject> object;
    QAccessible::Event type;
    QString sentence; // of an announcement
};

QList<Heard>& heard()
{
    static QList<Heard> events;
    return events;
}

std::function<void(const QAccessibleEvent&)>& listener()
{
    static std::function<void(const QAccessibleEvent&)> hearing;
    return hearing;
}

class RecordingBridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override
    {
        Heard h{event->object(), event->type(), {}};
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            h.sentence = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
        // Recorded before the listener runs, so a listener that calls heardOf() finds this event
        // already there.
        heard().append(h);
        if (listener())
            listener()(*event);
    }
};

} // namespace

class ToldBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "told.json")
public:
    // Qt keeps the bridge to the end without deleting it; held here, it is no leak.
    QAccessibleBridge* create(const QString&) override
    {
        static auto* bridge = new RecordingBridge;
        return bridge;
    }
};

// Registers the static plugin in this program; without it Qt wouldn't find the bridge.
Q_IMPORT_PLUGIN(ToldBridgePlugin)

namespace testsupport {

QList<QAccessible::Event> heardOf(const QObject* object)
{
    QList<QAccessible::Event> types;
    for (const Heard& h : heard()) {
        if (h.object == object)
            types << h.type;
    }
    return types;
}

void forgetHeard() { heard().clear(); }

void setHearing(std::function<void(const QAccessibleEvent&)> hearing)
{
    // An empty function ends the listening, since the bridge tests it before each call.
    listener() = std::move(hearing);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

QStringList toldFrom(const QWidget* window)
{
    QStringList sentences;
    for (const Heard& h : heard()) {
        if (h.type == QAccessible::Announcement && h.object == window)
            sentences << h.sentence;
    }
    return sentences;
}

void forgetTold()
{
    // Other events stay, so heardOf() still reports them.
    heard().removeIf([](const Heard& h) { return h.type == QAccessible::Announcement; });
}

#else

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
    // Gathered first and deleted after the walk, since deleting a widget also deletes its
    // children, which the walk might still reach.
    QList<accessibility::Announcement*> shown;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* announcement = qobject_cast<accessibility::Announcement*>(widget))
            shown << announcement;
    }
    qDeleteAll(shown);
}

#endif

} // namespace testsupport

#include "told.moc"
