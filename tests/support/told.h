#pragma once

#include <QStringList>

class QWidget;

// What screen readers were told from a window, away from the focus: before Qt 6.8 the
// notifications that it shows, since then the announcements made for it. A test that links
// told.cpp calls accessibility::setAnnouncingAlways(true) first, since offscreen nothing listens.
namespace testsupport {

QStringList toldFrom(const QWidget* window);
// Forgets what was told so far: the announcements kept, or before Qt 6.8 the notifications shown.
void forgetTold();

} // namespace testsupport
