#pragma once

#include <cstdint>
#include <source_location>
#include <string>

namespace farbe {

// Where the model tells a watcher of its steps, for the trace of each event: "setRGB" with its
// three arguments, or the name of a notification slot it is about to call. Empty unless a
// watcher is set, so a model nobody watches only tests a pointer.
using TraceHook = void (*)(const char* step, const std::int32_t* arguments, int count);
inline TraceHook traceHook = nullptr;

// How an answer of the model is meant: one component, or a colour packed red in bits 0-7.
enum class Answer { Component, Packed };

// Who follows the model more closely than the trace: where in the model's code each step is,
// what the model holds after a change and what each of its questions answered.
class Watcher {
public:
    virtual void step(const char* step, const std::int32_t* arguments, int count,
                      const std::source_location& where) = 0;
    virtual void holds(const std::int32_t* components, int count) = 0;
    virtual void answered(const char* question, std::int32_t value, Answer kind) = 0;
    virtual void answered(const char* question, const std::string& text) = 0;

protected:
    ~Watcher() = default;
};
inline Watcher* watcher = nullptr;

inline void trace(const char* step, std::source_location where = std::source_location::current())
{
    if (traceHook)
        traceHook(step, nullptr, 0);
    if (watcher)
        watcher->step(step, nullptr, 0, where);
}

inline void trace(const char* step, std::int32_t r, std::int32_t g, std::int32_t b,
                  std::source_location where = std::source_location::current())
{
    if (traceHook || watcher) {
        const std::int32_t arguments[] = {r, g, b};
        if (traceHook)
            traceHook(step, arguments, 3);
        if (watcher)
            watcher->step(step, arguments, 3, where);
    }
}

inline void traceHolds(std::int32_t r, std::int32_t g, std::int32_t b)
{
    if (watcher) {
        const std::int32_t components[] = {r, g, b};
        watcher->holds(components, 3);
    }
}

// A question's answer, passed through: return answer(__func__, value, Answer::Packed);
inline std::int32_t answer(const char* question, std::int32_t value, Answer kind)
{
    if (watcher)
        watcher->answered(question, value, kind);
    return value;
}

inline std::string answer(const char* question, std::string text)
{
    if (watcher)
        watcher->answered(question, text);
    return text;
}

} // namespace farbe
