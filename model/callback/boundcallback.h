#pragma once

#include <functional>

namespace farbe {

// An (object, method) pair that may be empty: the model's notification slots. It points at its
// object without owning it: the object must outlive the binding or be unbound first.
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
