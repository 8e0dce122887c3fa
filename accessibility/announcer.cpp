#include "announcer.h"

#include "announcement.h"
#include "announcer_p.h"
#include "shapes.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <tuple>
#include <utility>

namespace accessibility {

namespace {

// Longer than a held key waits before it repeats (X: 660 ms), so that a held arrow key is told
// once, after it is let go; short enough to belong to the action, and after the screen reader
// has spoken where the focus went.
constexpr int delayMs = 1000;

bool announcingAlways = false;

bool listened() { return announcingAlways || QAccessible::isActive(); }

QColor colourOf(const QWidget* display)
{
    if (auto* shape = qobject_cast<const toolkit::ColourShape*>(display))
        return shape->fill();
    // A panel's shapes mix by OR where they all overlap.
    int mixed = 0;
    for (const toolkit::ColourShape* shape : display->findChildren<toolkit::ColourShape*>())
        mixed |= int(shape->fill().rgb() & 0xFFFFFF);
    return QColor::fromRgb(QRgb(mixed));
}

QString spokenName(const QWidget* widget)
{
    if (QAccessibleInterface* reader =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget)))
        return reader->text(QAccessible::Name);
    return widget->accessibleName();
}

// Hands the sentence to the screen reader.
void speak(QWidget* window, const QString& sentence)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window, sentence);
    QAccessible::updateAccessibility(&event);
#else
    // Shown this long, the screen reader has taken the notification.
    constexpr int shownMs = 2000;
    // A new object each time: one shown again while still shown is not spoken again.
    for (auto* old : window->findChildren<Announcement*>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    auto* announcement = new Announcement(window, sentence);
    announcement->show();
    QTimer::singleShot(shownMs, announcement, &QObject::deleteLater);
#endif
}

class News : public QObject {
public:
    explicit News(QObject* parent) : QObject(parent)
    {
        timer_.setSingleShot(true);
        timer_.setInterval(delayMs);
        connect(&timer_, &QTimer::timeout, this, &News::deliver);
    }

    void watch(QWidget* display, ColourWords words)
    {
        words_.insert(display, words);
        connect(display, &QObject::destroyed, this, [this](QObject* gone) {
            words_.remove(gone);
            before_.remove(gone);
        });
        auto* single = qobject_cast<toolkit::ColourShape*>(display);
        const QList<toolkit::ColourShape*> shapes =
            single ? QList{single} : display->findChildren<toolkit::ColourShape*>();
        for (toolkit::ColourShape* shape : shapes) {
            connect(shape, &toolkit::ColourShape::fillChanged, this,
                    [this, display] { colourChanged(display); });
        }
        display->window()->installEventFilter(this);
    }

    void announce(QWidget* window, const QString& sentence, const QString& focusSentence)
    {
        window_ = window;
        sentence_ = sentence;
        focusSentence_ = focusSentence;
        timer_.start();
    }

protected:
    // Whether a window's displays changed while it was in the background shows when it is
    // active again.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowDeactivate && listened())
            rememberColours(watched);
        else if (event->type() == QEvent::WindowActivate)
            tellChangedColour(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    void colourChanged(QWidget* display)
    {
        if (!listened())
            return;
        if (!displays_.contains(display))
            displays_.append(display);
        timer_.start();
    }

    QString newsOf(const QWidget* display) const
    {
        return display->accessibleName() + QStringLiteral(": ") +
               words_.value(display)(colourOf(display));
    }

    void rememberColours(const QObject* window)
    {
        for (auto it = words_.cbegin(); it != words_.cend(); ++it) {
            auto* display = static_cast<const QWidget*>(it.key());
            if (display->window() == window)
                before_.insert(display, colourOf(display));
        }
    }

    void tellChangedColour(QWidget* window)
    {
        const QWidget* changed = nullptr;
        for (auto it = before_.begin(); it != before_.end();) {
            auto* display = static_cast<const QWidget*>(it.key());
            if (display->window() != window) {
                ++it;
                continue;
            }
            if (!changed && display->isVisible() && colourOf(display) != it.value())
                changed = display;
            it = before_.erase(it);
        }
        if (changed && listened())
            announce(window, newsOf(changed), {});
    }

    void deliver()
    {
        QWidget* window = window_;
        QString sentence = sentence_;
        if (window && !focusSentence_.isEmpty()) {
            if (const QWidget* focus = QApplication::focusWidget())
                sentence += focusSentence_.arg(spokenName(focus));
        }
        if (!window)
            std::tie(window, sentence) = colourNews();
        displays_.clear();
        window_ = nullptr;
        sentence_.clear();
        focusSentence_.clear();
        if (window)
            speak(window, sentence);
    }

    // Only a display in the window of the keyboard focus is told now; one in the background is
    // told when its window is active again, and only if the colour then is not what was told.
    std::pair<QWidget*, QString> colourNews()
    {
        QWidget* focus = QApplication::focusWidget();
        const QWidget* focusWindow = focus ? focus->window() : QApplication::activeWindow();
        const bool onBar = qobject_cast<QAbstractSlider*>(focus) != nullptr;
        const QWidget* chosen = nullptr;
        for (const QPointer<QWidget>& display : displays_) {
            if (!display || !display->isVisible() || display->window() != focusWindow)
                continue;
            if (onBar)
                continue; // the bar's new value is heard already
            chosen = display;
            break;
        }
        if (!chosen || !words_.value(chosen))
            return {};
        // The windows in the background that show the same colour have been told it with this.
        const QColor told = colourOf(chosen);
        for (auto it = before_.begin(); it != before_.end(); ++it) {
            if (colourOf(static_cast<const QWidget*>(it.key())) == told)
                it.value() = told;
        }
        return {chosen->window(), newsOf(chosen)};
    }

    QTimer timer_;
    // The told displays and the words for their colours.
    QHash<const QObject*, ColourWords> words_;
    // The colours of the displays of a window that is in the background, as it left them.
    QHash<const QObject*, QColor> before_;
    QList<QPointer<QWidget>> displays_;
    QPointer<QWidget> window_;
    QString sentence_;
    QString focusSentence_;
};

News* news()
{
    static QPointer<News> instance;
    if (!instance)
        instance = new News(qApp);
    return instance;
}

} // namespace

void announce(QWidget* window, const QString& sentence, const QString& focusSentence)
{
    if (listened())
        news()->announce(window, sentence, focusSentence);
}

void announceNow(QWidget* window, const QString& sentence)
{
    if (listened())
        speak(window, sentence);
}

void setAnnouncingAlways(bool on) { announcingAlways = on; }

void tellColourChanges(QWidget* display, ColourWords words) { news()->watch(display, words); }

} // namespace accessibility
