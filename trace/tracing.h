#pragma once

#include <QLoggingCategory>

#include <cstdint>

class QObject;

namespace mvctrace {

// The road of each event, one line a step, for the lesson: each handler and Anzeigen that runs,
// named after its window, and the model's setRGB and notification slots. Off unless turned on,
// e.g. with QT_LOGGING_RULES="lorvan.mvc.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lorvanMvc)

// Writes "window.step", e.g. "AddForm.BarScroll", while the trace is on. A handler's first line
// is its trace point, traceStep(this, __func__), so that the step is named after the function.
void traceStep(const QObject* window, const char* step);

// Told of every step, whether the trace writes it or not: a window's step with no arguments, or
// a model's step (window empty) with the model's arguments. One listener at most; while one is
// set, the model is watched even with the trace off.
using StepListener = void (*)(const QObject* window, const char* step,
                              const std::int32_t* arguments, int count);
void setStepListener(StepListener listener);

} // namespace mvctrace
