/*
 * Sets up a hidden one-pixel child widget that carries its sentence as accessible name.
 */
#include "announcement.h"

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

#include "accessiblefactory.h"

namespace accessibility {

Announcement::Announcement(QWidget* window, const QString& sentence) : QWidget(window)
{
    // Has to precede setAccessibleName(), which may already make the widget's lasting interface.
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("announcement"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
    setAccessibleName(sentence);
}

} // namespace accessibility

#endif
