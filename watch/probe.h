#pragma once

#include "lessonmap.h"

#include <array>
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

class QObject;
class QString;
class QVariant;

// What runs in the lesson's files, seen from outside as a debugger sees it: the compiler's
// function instrumentation reports each lesson function's entry and exit, the linker's wraps the
// model's operations with their object, arguments and answers, and the program's own debug
// information (its lesson map) names the functions and lines. The toolkit reports what a
// function reads from or puts on its controls. All of it goes to one listener.
namespace watch {

// A statement: its file relative to the checkout ("stage1/uForm.cpp") and its line.
struct Place {
    const char* file = "";
    unsigned line = 0;
};
// The build maps the source folder away from the places it captures; a file from elsewhere
// keeps its whole path.
Place placeOf(const char* file, unsigned line);
inline Place placeOf(const std::source_location& where)
{
    return placeOf(where.file_name(), where.line());
}

enum class Touch { Read, Set };
// How an answer of the model is meant: one component, or a colour packed red in bits 0-7.
enum class Answer { Component, Packed };

// A lesson function that was entered.
struct Call {
    const LessonFunction* function = nullptr;
    // The statement that called it, when a lesson function did; empty when it was called from
    // outside the lesson (the toolkit's event delivery).
    Place from;
    // Whether that statement called it directly; false where it came through a callback or
    // the toolkit's signals.
    bool direct = true;
    // The model object that an operation of the model runs on, else null.
    const void* model = nullptr;
    std::array<std::int32_t, 3> arguments{};
    int argumentCount = 0;
    // How deep in the lesson's calls: 0 for a function called from outside the lesson.
    int depth = 0;
};

class Listener {
public:
    virtual void entered(const Call& call) = 0;
    virtual void left(const LessonFunction& function) = 0;
    // What the operation of the model that just returned answered.
    virtual void answered(std::int32_t value, Answer kind) = 0;
    virtual void answered(const std::string& text) = 0;
    // What a model holds after the change that just returned.
    virtual void holds(const void* model, const std::int32_t* components, int count) = 0;
    // A model object was made, or released, by the function running.
    virtual void modelMade(const void* model) = 0;
    virtual void modelGone(const void* model, Place where) = 0;
    // The value as the control holds it: a text, a number, a colour.
    virtual void touched(Touch touch, const QObject* control, const QVariant& value,
                         Place where) = 0;
    // An entry that the conversion refused, with why, in the program's words.
    virtual void refused(const char* reason, std::string_view text, Place where) = 0;
    // The box that tells the user of a refusal is about to show its text.
    virtual void told(const QObject* window, const QString& text, Place where) = 0;

protected:
    ~Listener() = default;
};

// One listener at most. Nothing is watched while none is set: every hook first tests it.
void setListener(Listener* listener);
namespace detail {
inline Listener* listener = nullptr;
}
inline bool listening() { return detail::listener != nullptr; }

// Nothing is heard while it lives: for code outside the lesson that drives the toolkit's
// reporting calls, such as a window's picture drawn again, in the thread that runs the lesson.
class Quiet {
public:
    Quiet() : listener_(detail::listener) { detail::listener = nullptr; }
    ~Quiet() { detail::listener = listener_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    Listener* listener_;
};

// The class whose objects are the models, as the model's wraps declare it ("TModel"): its
// functions are the model's, and the held components are read from its members.
const std::string& modelClass();

// The lesson functions running now, innermost last.
int depth();
const LessonFunction* running(int level);

// For the toolkit: a control read or set, at the statement that did it.
void touch(Touch touch, const QObject* control, const QVariant& value,
           const std::source_location& where);
void told(const QObject* window, const QString& text, const std::source_location& where);

// For the model's wraps (watch/editions): each operation of the model, told before the real one
// runs, with the return address of the wrap, which is in the caller.
namespace wrap {
void declareModelClass(const char* name);
void calling(const void* real, const void* model, const void* site,
             std::initializer_list<std::int32_t> arguments = {});
void made(const void* model);
void answered(std::int32_t value, Answer kind);
void answered(const std::string& text);
// Reads the named int members of the model (rot, gruen, blau) as its debug information places
// them, and tells what it holds.
void holds(const void* model, std::initializer_list<const char*> members);
} // namespace wrap

} // namespace watch
