#pragma once

class QWidget;

namespace accessibility {

// Whether an open modal box blocks the control's window. Qt takes no input for a blocked window,
// but carries out whatever a screen reader asks of its controls; our interfaces refuse it.
bool blockedByModalBox(const QWidget* control);

} // namespace accessibility
