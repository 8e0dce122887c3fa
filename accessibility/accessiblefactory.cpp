#include "accessiblefactory.h"

#include "accessiblebutton.h"
#include "accessiblelineedit.h"
#include "accessiblereading.h"
#include "accessiblescrollbar.h"
#include "fixedform.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

namespace accessibility {

namespace {

QStringList& windowClasses()
{
    static QStringList classes;
    return classes;
}

// Qt takes a plain widget for an empty filler. To a screen reader our windows and those of the
// classes added are windows, the mixing panel is a panel and a colour display is a picture. The
// edits and buttons of our windows answer through interfaces of ours; those of other windows keep
// Qt's.
QAccessibleInterface* formsAndShapes(const QString& className, QObject* object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("toolkit::FixedForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (windowClasses().contains(className))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("toolkit::MixPanel"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == QLatin1String("toolkit::ColourShape"))
        return new AccessibleReading(widget, QAccessible::Graphic);
    if (className == QLatin1String("toolkit::ScrollBar"))
        return new AccessibleScrollBar(static_cast<QScrollBar*>(widget));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (className == QLatin1String("accessibility::Announcement"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
#endif
    if (!qobject_cast<toolkit::FixedForm*>(widget->window()))
        return nullptr;
    if (className == QLatin1String("QLineEdit"))
        return new AccessibleLineEdit(static_cast<QLineEdit*>(widget));
    if (className == QLatin1String("QPushButton")) {
        auto* button = static_cast<QPushButton*>(widget);
        if (!button->isCheckable() && !button->menu())
            return new AccessibleButton(button);
    }
    return nullptr;
}

} // namespace

// Qt asks the factories installed last first, and QApplication installs the one for its own
// widgets when it starts: ours must come after it to answer for an edit or a button.
void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(formsAndShapes);
        return true;
    }();
    Q_UNUSED(installed);
}

void addWindowClass(const char* className)
{
    const QString name = QString::fromLatin1(className);
    if (!windowClasses().contains(name))
        windowClasses() << name;
}

} // namespace accessibility
