#pragma once

#include "probe.h"

#include <cstdint>
#include <string>

// The linker routes each call of the model's operations from the windows' code here (--wrap):
// the wrap tells the probe the model object, the arguments and, once the operation returned,
// its answer, as a debugger's breakpoints on the model would. Each macro is given the
// operation's mangled name; the edition's CMake list passes the matching --wrap options.

// A wrap's name is the linker's, so it has C linkage, though the member it stands for returns a
// class; the return slot is passed as for the member (see LORVAN_WRAP_TEXT_QUESTION).
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

#define LORVAN_REAL(symbol) reinterpret_cast<const void*>(&__real_##symbol)

#define LORVAN_WRAP_CONSTRUCTOR(symbol)                                                           \
    extern "C" void __real_##symbol(void* self);                                                 \
    extern "C" void __wrap_##symbol(void* self)                                                  \
    {                                                                                              \
        watch::wrap::made(self);                                                                   \
        watch::wrap::calling(LORVAN_REAL(symbol), self, __builtin_return_address(0));              \
        __real_##symbol(self);                                                                     \
    }

#define LORVAN_WRAP_SETTER(symbol, ...)                                                           \
    extern "C" void __real_##symbol(void* self, std::int32_t, std::int32_t, std::int32_t);       \
    extern "C" void __wrap_##symbol(void* self, std::int32_t r, std::int32_t g, std::int32_t b)  \
    {                                                                                              \
        watch::wrap::calling(LORVAN_REAL(symbol), self, __builtin_return_address(0), {r, g, b});   \
        __real_##symbol(self, r, g, b);                                                            \
        watch::wrap::holds(self, {__VA_ARGS__});                                                   \
    }

#define LORVAN_WRAP_QUESTION(symbol, kind)                                                        \
    extern "C" std::int32_t __real_##symbol(const void* self);                                   \
    extern "C" std::int32_t __wrap_##symbol(const void* self)                                    \
    {                                                                                              \
        watch::wrap::calling(LORVAN_REAL(symbol), self, __builtin_return_address(0));              \
        const std::int32_t answer = __real_##symbol(self);                                         \
        watch::wrap::answered(answer, watch::Answer::kind);                                        \
        return answer;                                                                             \
    }

// A member function returning a class by value takes its return slot first and the object
// second, as a free function returning it and taking a pointer does.
#define LORVAN_WRAP_TEXT_QUESTION(symbol)                                                         \
    extern "C" std::string __real_##symbol(const void* self);                                    \
    extern "C" std::string __wrap_##symbol(const void* self)                                     \
    {                                                                                              \
        watch::wrap::calling(LORVAN_REAL(symbol), self, __builtin_return_address(0));              \
        std::string answer = __real_##symbol(self);                                                \
        watch::wrap::answered(answer);                                                             \
        return answer;                                                                             \
    }

#define LORVAN_MODEL_CLASS(name)                                                                  \
    namespace {                                                                                    \
    const bool declared = (watch::wrap::declareModelClass(name), true);                            \
    }
