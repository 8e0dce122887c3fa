#pragma once

#include <QAccessible>
#include <QList>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

// What the tests hear through the accessibility bridge, as a screen reader's bridge would hear
// it. Offscreen, Qt has no bridge of its own, but it hands every event to the bridges of
// plugins: told.cpp is one, built into each test that links the told library.
namespace testsupport {

// The events sent for the object since the last forgetHeard(), in order.
QList<QAccessible::Event> heardOf(const QObject* object);
void forgetHeard();
// Called with each event as it comes, until set again: for what must be read at that moment.
void setHearing(std::function<void(const QAccessibleEvent&)> listener);

// What screen readers were told from a window, away from the focus: before Qt 6.8 the
// notifications that it shows, since then the announcements made for it. A test calls
// accessibility::setAnnouncingAlways(true) first, since offscreen nothing listens.
QStringList toldFrom(const QWidget* window);
// Forgets what was told so far: the announcements kept, or before Qt 6.8 the notifications shown.
void forgetTold();

} // namespace testsupport
