#pragma once

#include <QString>

class QWidget;

// What our controls tell screen readers of themselves, through the names and descriptions that
// every widget has.
namespace toolkit {

// A caption as a screen reader says it: without the accelerator marker ("&rot" is "rot", "&&" a
// plain "&").
QString withoutMnemonic(const QString& caption);

// A widget's accessible name or description, set only when it changes: Qt announces every one it
// is given, and a refresh that changes nothing should say nothing.
void updateAccessibleName(QWidget* widget, const QString& name);
void updateAccessibleDescription(QWidget* widget, const QString& description);

} // namespace toolkit
