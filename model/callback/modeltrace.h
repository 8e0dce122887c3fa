#pragma once

#include <cstdint>

namespace farbe {

// Where the model tells a watcher of its steps, for the trace of each event: "setRGB" with its
// three arguments, or the name of a notification slot it is about to call. Empty unless a
// watcher is set, so a model nobody watches only tests a pointer.
using TraceHook = void (*)(const char* step, const std::int32_t* arguments, int count);
inline TraceHook traceHook = nullptr;

inline void trace(const char* step)
{
    if (traceHook)
        traceHook(step, nullptr, 0);
}

inline void trace(const char* step, std::int32_t r, std::int32_t g, std::int32_t b)
{
    if (traceHook) {
        const std::int32_t arguments[] = {r, g, b};
        traceHook(step, arguments, 3);
    }
}

} // namespace farbe
