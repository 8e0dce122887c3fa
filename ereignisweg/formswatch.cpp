/*
 * Has the window placed anew whenever another top-level FixedForm is shown; returning false lets
 * the Show event go on to the form itself.
 */
#include "formswatch.h"

#include "ereignisweg.h"
#include "fixedform.h"

#include <QEvent>
#include <QWidget>

namespace ereignisweg {

FormsWatch::FormsWatch(EreigniswegWindow* window) : QObject(window), window_(window) {}

bool FormsWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched != window_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && qobject_cast<toolkit::FixedForm*>(watched))
        window_->placeBesideForms();
    return false;
}

} // namespace ereignisweg
