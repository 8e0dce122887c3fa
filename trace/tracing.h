#pragma once

#include <QLoggingCategory>
#include <QString>

#include <cstdint>
#include <source_location>

class QObject;

namespace mvctrace {

// The road of each event, one line a step, for the lesson: each handler and Anzeigen that runs,
// named after its window, and the model's setRGB and notification slots. Off unless turned on,
// e.g. with QT_LOGGING_RULES="lorvan.mvc.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lorvanMvc)

// A statement of the program: its file relative to the checkout ("stage1/uForm.cpp", the build
// maps the source folder away) and its line.
struct Place {
    const char* file = "";
    unsigned line = 0;
    // The function that holds the statement, as the compiler names it, e.g.
    // "void TFarbe::setRGB(int32_t, int32_t, int32_t)".
    const char* function = "";
};
Place placeOf(const std::source_location& where);

// Writes "window.step", e.g. "AddForm.BarScroll", while the trace is on. A handler's first line
// is its trace point, traceStep(this, __func__), so that the step is named after the function
// and placed at that line.
void traceStep(const QObject* window, const char* step,
               std::source_location where = std::source_location::current());

// What the toolkit sees a step do with a control: the text or value that it read from it or
// put on it, at the statement that did so.
enum class Touch { Read, Set };

// Told of every step and of what the steps do, whether the trace writes it or not. One listener
// at most; while one is set, the model and the toolkit report to it even with the trace off.
class Listener {
public:
    virtual ~Listener() = default;
    // A window's trace point. frame tells how deep in the stack it was reached, so that a step
    // called from another one can be told from one that follows it.
    virtual void step(const QObject* window, const char* name, Place where, const void* frame,
                      const void* caller) = 0;
    // The model's setRGB (three arguments) or a notification it is about to make (none).
    virtual void modelStep(const char* name, const std::int32_t* arguments, int count,
                           Place where) = 0;
    // What the model holds after a change.
    virtual void modelHolds(const std::int32_t* components, int count) = 0;
    // What one of the model's questions answered, as the model writes it.
    virtual void modelAnswer(const char* question, const QString& answer) = 0;
    virtual void touched(Touch touch, const QObject* control, const QString& value,
                         Place where) = 0;
    // An entry the program refused: why, and the text refused, where the refusal happened; a
    // box that tells the user follows.
    virtual void refused(const QString& reason, const QString& text, Place where) = 0;
    // The box that tells the user of a refusal is about to show its text.
    virtual void told(const QObject* window, const QString& text, Place where) = 0;
};
void setListener(Listener* listener);

// What the trace calls the model: the windows' field that holds it.
QString modelName();
// The class in a function's name as Place::function gives it ("TFarbe"), or empty.
QString classOf(const char* function);

namespace detail {
inline Listener* listener = nullptr;
}
// Whether anybody listens: the toolkit asks before it makes a value's text.
inline bool listening() { return detail::listener != nullptr; }

void traceTouch(Touch touch, const QObject* control, const QString& value,
                const std::source_location& where);
void traceTold(const QObject* window, const QString& text, const std::source_location& where);

} // namespace mvctrace
