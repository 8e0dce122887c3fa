#pragma once

#include <QString>

class QWidget;

// What screen readers hear of our controls, beyond what Qt gives them itself.
namespace toolkit {

// A caption as a screen reader says it: without the accelerator marker ("&rot" is "rot", "&&" a
// plain "&").
QString withoutMnemonic(const QString& caption);

// A widget's accessible name or description, set only when it changes: Qt announces every one it
// is given, and a refresh that changes nothing should say nothing.
void updateAccessibleName(QWidget* widget, const QString& name);
void updateAccessibleDescription(QWidget* widget, const QString& description);

// Gives our windows, panels, colour displays and edits the accessible interfaces of this layer;
// every window of the fixed layout calls it, once the application exists.
void installAccessibleInterfaces();

} // namespace toolkit
