#include "accessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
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
// mixing panel is a panel and a colour display is a picture.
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
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

void installInterfaces() { QAccessible::installFactory(formsAndShapes); }
Q_COREAPP_STARTUP_FUNCTION(installInterfaces)

} // namespace

} // namespace toolkit
