#include "accessible.h"

#include "accessibletext.h"
#include "colours.h"
#include "fixedform.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

namespace toolkit {

QString withoutMnemonic(const QString& caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            spoken += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
            spoken += caption[++i];
    }
    return spoken;
}

void updateAccessibleName(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void updateAccessibleDescription(QWidget* widget, const QString& description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

namespace {

// Qt takes a plain widget for an empty filler. To a screen reader our windows are windows, the
// mixing panel is a panel and a colour display is a picture. The edits of our windows read
// through an interface of ours; every other edit keeps Qt's.
QAccessibleInterface* formsAndShapes(const QString& className, QObject* object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("toolkit::FixedForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("toolkit::MixPanel"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == QLatin1String("toolkit::ColourShape"))
        return new AccessibleReading(widget, QAccessible::Graphic);
    if (className == QLatin1String("toolkit::ScrollBar"))
        return new AccessibleScrollBar(static_cast<QScrollBar*>(widget));
    if (className == QLatin1String("toolkit::Announcement"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (className == QLatin1String("QLineEdit") && qobject_cast<FixedForm*>(widget->window()))
        return new AccessibleLineEdit(static_cast<QLineEdit*>(widget));
    return nullptr;
}

} // namespace

// Qt asks the factories installed last first, and QApplication installs the one for its own
// widgets when it starts: ours must come after it to answer for an edit.
void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(formsAndShapes);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace toolkit
