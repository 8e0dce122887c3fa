#pragma once

#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

#include <QWidget>

namespace accessibility {

// A sentence for screen readers about a change away from the focus, for Qt before 6.8, which
// has no announcement event: screen readers speak a briefly shown object of the role
// Notification at once, wherever the focus is. It paints nothing and takes no input.
class Announcement : public QWidget {
    Q_OBJECT
public:
    Announcement(QWidget* window, const QString& sentence);
};

} // namespace accessibility

#endif
