/*
 * Tells whether the active modal box shuts out a control's window; with no box, or no control,
 * nothing is blocked.
 */
#include "modality.h"

#include <QApplication>
#include <QWidget>

namespace accessibility {

bool blockedByModalBox(const QWidget* control)
{
    const QWidget* box = QApplication::activeModalWidget();
    if (!box || !control)
        return false;
    const QWidget* window = control->window();
    if (window == box)
        return false;
    // Any other modality blocks every window but the box's own.
    if (box->windowModality() != Qt::WindowModal)
        return true;
    // A window-modal box blocks only the windows it stands on.
    for (const QWidget* under = box->parentWidget(); under; under = under->parentWidget()) {
        if (under->window() == window)
            return true;
    }
    return false;
}

} // namespace accessibility
