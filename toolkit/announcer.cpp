#include "announcer.h"

#include "accessible.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <tuple>
#include <utility>

namespace toolkit {

namespace {

constexpr char toldProperty[] = "toolkit_toldColour";
// Longer than a held key waits before it repeats (X: 660 ms), so that a held arrow key is told
// once, after it is let go; short enough to belong to the action, and after the screen reader
// has spoken where the focus went.
constexpr int delayMs = 1000;
// Shown this long, the screen reader has taken the notification.
constexpr int shownMs = 2000;

bool announcingAlways = false;

bool listened() { return announcingAlways || QAccessible::isActive(); }

bool isTold(const QWidget* widget) { return widget && widget->property(toldProperty).toBool(); }

// The words for each told display's colour, which the layouts give.
QHash<const QObject*, ColourShape::Describer>& describers()
{
    static QHash<const QObject*, ColourShape::Describer> table;
    return table;
}

QColor colourOf(const QWidget* display)
{
    if (auto* shape = qobject_cast<const ColourShape*>(display))
        return shape->fill();
    // A panel's shapes mix by OR where they all overlap.
    int mixed = 0;
    for (const ColourShape* shape : display->findChildren<ColourShape*>())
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

class News : public QObject {
public:
    explicit News(QObject* parent) : QObject(parent)
    {
        timer_.setSingleShot(true);
        timer_.setInterval(delayMs);
        connect(&timer_, &QTimer::timeout, this, &News::deliver);
    }

    void colourChanged(QWidget* display)
    {
        if (!displays_.contains(display))
            displays_.append(display);
        timer_.start();
    }

    void announce(QWidget* window, const QString& sentence, const QString& focusSentence)
    {
        window_ = window;
        sentence_ = sentence;
        focusSentence_ = focusSentence;
        timer_.start();
    }

private:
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
        if (!window)
            return;
        // A new object each time: one shown again while still shown is not spoken again.
        for (auto* old : window->findChildren<Announcement*>(QString(), Qt::FindDirectChildrenOnly))
            old->deleteLater();
        auto* announcement = new Announcement(window);
        announcement->setAccessibleName(sentence);
        announcement->show();
        QTimer::singleShot(shownMs, announcement, &QObject::deleteLater);
    }

    std::pair<QWidget*, QString> colourNews() const
    {
        QWidget* focus = QApplication::focusWidget();
        const QWidget* focusWindow = focus ? focus->window() : nullptr;
        const bool onBar = qobject_cast<QAbstractSlider*>(focus) != nullptr;
        const QWidget* chosen = nullptr;
        for (const QPointer<QWidget>& display : displays_) {
            if (!display || !display->isVisible())
                continue;
            if (onBar && display->window() == focusWindow)
                continue; // the bar's new value is heard already
            if (!chosen || display->window() == focusWindow)
                chosen = display;
        }
        const ColourShape::Describer describe = chosen ? describers().value(chosen) : nullptr;
        if (!describe)
            return {};
        return {chosen->window(),
                chosen->accessibleName() + QStringLiteral(": ") + describe(colourOf(chosen))};
    }

    QTimer timer_;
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

Announcement::Announcement(QWidget* window) : QWidget(window)
{
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("announcement"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void announce(QWidget* window, const QString& sentence, const QString& focusSentence)
{
    if (listened())
        news()->announce(window, sentence, focusSentence);
}

void setAnnouncingAlways(bool on) { announcingAlways = on; }

void tellColourChanges(QWidget* display, ColourShape::Describer describe)
{
    display->setProperty(toldProperty, true);
    describers().insert(display, describe);
    QObject::connect(display, &QObject::destroyed,
                     [](QObject* gone) { describers().remove(gone); });
}

void colourChanged(QWidget* shape)
{
    if (!listened())
        return;
    QWidget* display = isTold(shape) ? shape : shape->parentWidget();
    if (isTold(display))
        news()->colourChanged(display);
}

} // namespace toolkit
