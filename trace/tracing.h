#pragma once

#include <QLoggingCategory>

class QObject;

namespace mvctrace {

// The road of each event, one line a step, for the lesson: each handler and Anzeigen that runs,
// named after its window, and the model's setRGB and notification slots. Off unless turned on,
// e.g. with QT_LOGGING_RULES="lorvan.mvc.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lorvanMvc)

// Writes "window.step", e.g. "AddForm.BarScroll", while the trace is on. A handler's first line
// is its trace point, traceStep(this, __func__), so that the step is named after the function.
void traceStep(const QObject* window, const char* step);

} // namespace mvctrace
