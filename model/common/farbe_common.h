#pragma once

#include <cstdint>
#include <functional>

// What the five colour editions share: the reduction of a stored component, the packed colour
// value and the notification slot type. Plain C++: the model never sees the window toolkit.
namespace farbe {

// Remainder modulo 256 that keeps the sign of its argument (-300 gives -44), as C++'s % does.
constexpr std::int32_t reduce(std::int32_t value) { return value % 256; }

// blau*65536 + gruen*256 + rot as signed 32-bit addition; unsigned arithmetic keeps a wrap
// defined instead of undefined.
constexpr std::int32_t pack(std::int32_t rot, std::int32_t gruen, std::int32_t blau)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(blau) * 65536u +
                                     static_cast<std::uint32_t>(gruen) * 256u +
                                     static_cast<std::uint32_t>(rot));
}

constexpr std::int32_t complement(std::int32_t packed)
{
    return static_cast<std::int32_t>(0xFFFFFFu - static_cast<std::uint32_t>(packed));
}

// An (object, method) pair that may be empty. It points at its object without owning it: the
// object must outlive the binding or be unbound first.
template <typename... Args>
class BoundCallback {
public:
    BoundCallback() = default;

    template <typename Object>
    BoundCallback(Object* object, void (Object::*method)(Args...))
        : call_([object, method](Args... args) { (object->*method)(args...); })
    {
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(Args... args) const { call_(args...); }

private:
    std::function<void(Args...)> call_;
};

} // namespace farbe
