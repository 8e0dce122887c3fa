#include "looks.h"

#include "lessonmap.h"
#include "probe.h"

#include <cxxabi.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <typeinfo>

namespace ereignisweg {

namespace {

// The lesson objects are alive while the recorder lists them, so their own bytes are read
// directly; a copy, never a reference, so that nothing is written back.
template <typename T>
T readField(const void* object, std::size_t offset)
{
    T value{};
    std::memcpy(&value, static_cast<const char*>(object) + offset, sizeof value);
    return value;
}

// Memory that the objects only point at is read as a debugger reads it: through the kernel,
// which refuses an address that is not mapped instead of letting the read crash the program.
bool readChecked(const void* address, void* into, std::size_t size)
{
    iovec local{into, size};
    iovec remote{const_cast<void*>(address), size};
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == ssize_t(size);
}

// libstdc++'s std::function, as its pretty-printer reads it: 16 bytes of storage (_Any_data),
// then the manager, null when empty, then the invoker.
struct FunctionLayout {
    std::array<const void*, 2> storage;
    const void* manager;
    const void* invoker;
};
static_assert(sizeof(std::function<void()>) == sizeof(FunctionLayout),
              "the slots are read as libstdc++ lays out std::function");

// The closure that farbe::BoundCallback stores, [object, method]: 24 bytes, too large for the
// function's own storage, so it lives on the heap; the member pointer is the Itanium pair.
struct ClosureLayout {
    const void* object;
    std::uintptr_t method; // the function's address; odd for a virtual one (a vtable offset)
    std::ptrdiff_t adjust; // added to the object pointer before the call
};

// Whether the window's object is of the lesson class it is listed as, by its run-time type as
// a debugger finds it: only then are that class's offsets its fields.
bool isOfClass(const LiveObjects::Window& window)
{
    if (!window.widget)
        return false;
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*window.widget).name(), nullptr, nullptr, &status);
    const bool same = status == 0 && name && window.className == QLatin1String(name);
    std::free(name);
    return same;
}

const LiveObjects::Window* windowAt(const LiveObjects& live, const void* object)
{
    for (const LiveObjects::Window& window : live.windows) {
        if (isOfClass(window) && dynamic_cast<const void*>(window.widget) == object)
            return &window;
    }
    return nullptr;
}

// A bound slot's window and function, accepted only if every part of the reading agrees: the
// closure is readable, the member pointer is a plain one to the start of a lesson function, and
// that function's class is the class of the live window the closure points at. Otherwise the
// field keeps no target and no function, which the pane shows as unknown.
void readSlot(const LiveObjects& live, const void* model, std::size_t offset, FieldLook& field)
{
    const auto function = readField<FunctionLayout>(model, offset);
    if (!function.manager)
        return;      // empty
    field.value = 1; // bound, whatever the rest of the reading finds: the pane tells it from empty
    ClosureLayout closure{};
    if (!function.storage[0] || !readChecked(function.storage[0], &closure, sizeof closure))
        return;
    if ((closure.method & 1) != 0 || closure.adjust != 0)
        return;
    const watch::LessonFunction* called =
        watch::LessonMap::program().function(reinterpret_cast<const void*>(closure.method));
    if (!called || called->begin != closure.method)
        return;
    const LiveObjects::Window* window = windowAt(live, closure.object);
    if (!window || window->className.toStdString() != called->className)
        return;
    field.target = closure.object;
    field.function = QString::fromStdString(called->name);
}

// The model's numbers in the order a colour is named, whatever order the class declares them.
int valueRank(const std::string& name)
{
    static constexpr std::array<std::string_view, 3> order{"rot", "gruen", "blau"};
    const auto found = std::find(order.begin(), order.end(), name);
    return int(found - order.begin());
}

} // namespace

std::vector<ObjectLook> lookAtObjects(const LiveObjects& live)
{
    const watch::LessonMap& map = watch::LessonMap::program();
    std::vector<ObjectLook> looks;
    looks.reserve(live.windows.size() + live.models.size());

    for (const LiveObjects::Window& window : live.windows) {
        if (!window.widget)
            continue;
        ObjectLook look;
        // The lesson object starts where its most derived part does, whichever base QWidget is.
        look.address = dynamic_cast<const void*>(window.widget);
        look.name = window.widget->objectName();
        look.className = window.className;
        if (!isOfClass(window)) {
            looks.push_back(std::move(look)); // its fields are unknown, not guessed
            continue;
        }
        for (const watch::LessonMember* member : map.members(window.className.toStdString())) {
            FieldLook field;
            field.name = QString::fromStdString(member->name);
            if (member->kind == "owns")
                field.kind = FieldLook::Kind::Owns; // a std::unique_ptr: its pointer comes first
            else if (member->kind == "borrows")
                field.kind = FieldLook::Kind::Borrows;
            else
                continue;
            field.target = readField<const void*>(look.address, member->offset);
            look.fields.push_back(field);
        }
        looks.push_back(std::move(look));
    }

    const QString modelClass = QString::fromStdString(watch::modelClass());
    std::vector<const watch::LessonMember*> values, slotMembers;
    for (const watch::LessonMember* member : map.members(watch::modelClass())) {
        if (member->kind == "int32")
            values.push_back(member);
        else if (member->kind == "slot")
            slotMembers.push_back(member);
    }
    std::stable_sort(values.begin(), values.end(),
                     [](auto* a, auto* b) { return valueRank(a->name) < valueRank(b->name); });

    for (const LiveObjects::Model& model : live.models) {
        if (!model.address)
            continue;
        ObjectLook look;
        look.address = model.address;
        look.isModel = true;
        look.name = model.name;
        look.className = modelClass;
        for (const watch::LessonMember* member : values) {
            FieldLook field;
            field.name = QString::fromStdString(member->name);
            field.value = readField<std::int32_t>(model.address, member->offset);
            look.fields.push_back(field);
        }
        for (const watch::LessonMember* member : slotMembers) {
            FieldLook field;
            field.kind = FieldLook::Kind::Slot;
            field.name = QString::fromStdString(member->name);
            readSlot(live, model.address, member->offset, field);
            look.fields.push_back(field);
        }
        looks.push_back(std::move(look));
    }
    return looks;
}

} // namespace ereignisweg
