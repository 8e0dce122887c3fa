#include "looks.h"

#include "lessonmap.h"
#include "probe.h"

#include <QHash>

#include <cxxabi.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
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

// What a lesson class shows of itself, worked out once a class: the lesson map's members
// with their names as the pane shows them.
struct Member {
    QString name;
    FieldLook::Kind kind = FieldLook::Kind::Value;
    std::size_t offset = 0;
};
struct ClassShape {
    QString className;
    std::string classNameText;
    std::vector<Member> members;
    // The run-time type last found to be this class, or not to be: a debugger's demangled
    // name, compared once a type.
    const char* typeName = nullptr;
    bool typeMatches = false;
};

ClassShape& shapeOf(const QString& className)
{
    // Few classes, looked up at every moment: a list, never freed, as the lesson map is not.
    static auto* shapes = new std::vector<std::unique_ptr<ClassShape>>;
    for (auto& shape : *shapes) {
        if (shape->className == className)
            return *shape;
    }
    auto shape = std::make_unique<ClassShape>();
    shape->className = className;
    shape->classNameText = className.toStdString();
    for (const watch::LessonMember* member :
         watch::LessonMap::program().members(shape->classNameText)) {
        if (member->kind == "owns") // a std::unique_ptr: its pointer comes first
            shape->members.push_back(
                {QString::fromStdString(member->name), FieldLook::Kind::Owns, member->offset});
        else if (member->kind == "borrows")
            shape->members.push_back(
                {QString::fromStdString(member->name), FieldLook::Kind::Borrows, member->offset});
    }
    shapes->push_back(std::move(shape));
    return *shapes->back();
}

// Whether the window's object is of the lesson class it is listed as, by its run-time type as
// a debugger finds it: only then are that class's offsets its fields.
bool isOfClass(const LiveObjects::Window& window, ClassShape& shape)
{
    if (!window.widget)
        return false;
    const char* typeName = typeid(*window.widget).name();
    if (typeName != shape.typeName) {
        int status = 0;
        char* name = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
        shape.typeMatches = status == 0 && name && shape.classNameText == name;
        shape.typeName = typeName;
        std::free(name);
    }
    return shape.typeMatches;
}

const LiveObjects::Window* windowAt(const LiveObjects& live, const void* object)
{
    for (const LiveObjects::Window& window : live.windows) {
        if (window.widget && dynamic_cast<const void*>(window.widget) == object &&
            isOfClass(window, shapeOf(window.className)))
            return &window;
    }
    return nullptr;
}

// A lesson function's name as the pane shows it, made once a function.
const QString& functionName(const watch::LessonFunction& function)
{
    static auto* names = new QHash<const watch::LessonFunction*, QString>;
    auto found = names->find(&function);
    if (found == names->end())
        found = names->insert(&function, QString::fromStdString(function.name));
    return *found;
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
    if (!window || shapeOf(window->className).classNameText != called->className)
        return;
    field.target = closure.object;
    field.function = functionName(*called);
}

// The model's numbers in the order a colour is named, whatever order the class declares them.
int valueRank(const std::string& name)
{
    static constexpr std::array<std::string_view, 3> order{"rot", "gruen", "blau"};
    const auto found = std::find(order.begin(), order.end(), name);
    return int(found - order.begin());
}

// The model's class, its numbers and its slots, once.
struct ModelShape {
    QString className;
    std::vector<Member> values, slotMembers;
};

const ModelShape& modelShape()
{
    static const ModelShape* shape = [] {
        auto* made = new ModelShape;
        made->className = QString::fromStdString(watch::modelClass());
        std::vector<const watch::LessonMember*> values;
        for (const watch::LessonMember* member :
             watch::LessonMap::program().members(watch::modelClass())) {
            if (member->kind == "int32")
                values.push_back(member);
            else if (member->kind == "slot")
                made->slotMembers.push_back(
                    {QString::fromStdString(member->name), FieldLook::Kind::Slot, member->offset});
        }
        std::stable_sort(values.begin(), values.end(), [](auto* a, auto* b) {
            return valueRank(a->name) < valueRank(b->name);
        });
        for (const watch::LessonMember* member : values)
            made->values.push_back(
                {QString::fromStdString(member->name), FieldLook::Kind::Value, member->offset});
        return made;
    }();
    return *shape;
}

} // namespace

std::vector<ObjectLook> lookAtObjects(const LiveObjects& live)
{
    std::vector<ObjectLook> looks;
    looks.reserve(live.windows.size() + live.models.size());

    for (const LiveObjects::Window& window : live.windows) {
        if (!window.widget)
            continue;
        ObjectLook& look = looks.emplace_back();
        // The lesson object starts where its most derived part does, whichever base QWidget is.
        look.address = dynamic_cast<const void*>(window.widget);
        look.name = window.widget->objectName();
        look.className = window.className;
        ClassShape& shape = shapeOf(window.className);
        if (!isOfClass(window, shape))
            continue; // its fields are unknown, not guessed
        look.fields.reserve(shape.members.size());
        for (const Member& member : shape.members) {
            FieldLook& field = look.fields.emplace_back();
            field.kind = member.kind;
            field.name = member.name;
            field.target = readField<const void*>(look.address, member.offset);
        }
    }

    const ModelShape& model = modelShape();
    for (const LiveObjects::Model& live_model : live.models) {
        if (!live_model.address)
            continue;
        ObjectLook& look = looks.emplace_back();
        look.address = live_model.address;
        look.isModel = true;
        look.name = live_model.name;
        look.className = model.className;
        look.fields.reserve(model.values.size() + model.slotMembers.size());
        for (const Member& member : model.values) {
            FieldLook& field = look.fields.emplace_back();
            field.name = member.name;
            field.value = readField<std::int32_t>(live_model.address, member.offset);
        }
        for (const Member& member : model.slotMembers) {
            FieldLook& field = look.fields.emplace_back();
            field.kind = FieldLook::Kind::Slot;
            field.name = member.name;
            readSlot(live, live_model.address, member.offset, field);
        }
    }
    return looks;
}

} // namespace ereignisweg
