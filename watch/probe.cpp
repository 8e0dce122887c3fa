#include "probe.h"

#include "conversions.h"

#include <unwind.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <typeinfo>
#include <vector>

#define LORVAN_NOT_WATCHED __attribute__((no_instrument_function))

namespace watch {

namespace {

struct Frame {
    const LessonFunction* function = nullptr;
    const void* model = nullptr;
};

std::vector<Frame>& frames()
{
    static std::vector<Frame> running = [] {
        std::vector<Frame> reserved;
        reserved.reserve(64);
        return reserved;
    }();
    return running;
}

// What a wrap of the model told of the operation it is about to call.
struct Pending {
    const void* real = nullptr;
    const void* model = nullptr;
    const void* site = nullptr;
    std::array<std::int32_t, 3> arguments{};
    int count = 0;
};
Pending pending;

std::string& modelClassName()
{
    static std::string name;
    return name;
}

std::vector<const void*>& liveModels()
{
    static std::vector<const void*> models;
    return models;
}

// While the probe reports, what the listener does is not the program's.
bool reporting = false;
struct Reporting {
    Reporting() { reporting = true; }
    ~Reporting() { reporting = false; }
    Reporting(const Reporting&) = delete;
    Reporting& operator=(const Reporting&) = delete;
};

// The program's lesson map, read when the first listener comes, so that the hooks need not ask
// for it each time.
const LessonMap* lessonMap = nullptr;
const LessonMap& map() { return *lessonMap; }

bool isModelFunction(const LessonFunction& function)
{
    return !modelClassName().empty() && function.className == modelClassName();
}

bool inside(const LessonFunction& function, std::uintptr_t address)
{
    return address >= function.begin && address < function.end;
}

struct Search {
    const LessonFunction* caller = nullptr;
    std::uintptr_t found = 0;
    int frames = 0;
};

_Unwind_Reason_Code visit(_Unwind_Context* context, void* data)
{
    auto* search = static_cast<Search*>(data);
    int beforeInstruction = 0;
    std::uintptr_t ip = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (ip == 0)
        return _URC_END_OF_STACK;
    if (!beforeInstruction)
        --ip; // a return address: the call is just before it
    if (inside(*search->caller, ip)) {
        search->found = ip;
        return _URC_END_OF_STACK;
    }
    return ++search->frames > 64 ? _URC_END_OF_STACK : _URC_NO_REASON;
}

// The statement of caller that the running code came from, found on the real stack: where a
// callback or the toolkit's signals stand between the two, no return address says it.
std::uintptr_t callIn(const LessonFunction& caller)
{
    Search search;
    search.caller = &caller;
    _Unwind_Backtrace(visit, &search);
    return search.found;
}

// Where in the running lesson function the code at site (a return address) was called from.
Place placeInRunning(const void* site, bool* direct = nullptr)
{
    if (frames().empty())
        return {};
    const LessonFunction& caller = *frames().back().function;
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(site) - 1;
    if (!site || !inside(caller, at)) {
        at = callIn(caller);
        if (direct)
            *direct = false;
    }
    if (at == 0)
        return {caller.file.c_str(), 0};
    return {caller.file.c_str(), map().line(reinterpret_cast<const void*>(at))};
}

} // namespace

Place placeOf(const char* file, unsigned line)
{
    // A build that maps its folder to "." writes "./stage0/…".
    while (file[0] == '.' && file[1] == '/')
        file += 2;
    return {file, line};
}

void setListener(Listener* listener)
{
    lessonMap = &LessonMap::program();
    detail::listener = listener;
    frames().clear();
    pending = {};
}

const std::string& modelClass() { return modelClassName(); }

int depth() { return int(frames().size()); }

const LessonFunction* running(int level)
{
    return level >= 0 && std::size_t(level) < frames().size()
               ? frames()[std::size_t(level)].function
               : nullptr;
}

void touch(Touch touch, const QObject* control, const QVariant& value,
           const std::source_location& where)
{
    if (Listener* listener = detail::listener; listener && !reporting)
        listener->touched(touch, control, value, placeOf(where));
}

void told(const QObject* window, const QString& text, const std::source_location& where)
{
    if (Listener* listener = detail::listener; listener && !reporting)
        listener->told(window, text, placeOf(where));
}

namespace wrap {

void declareModelClass(const char* name) { modelClassName() = name; }

void calling(const void* real, const void* model, const void* site,
             std::initializer_list<std::int32_t> arguments)
{
    if (!detail::listener)
        return;
    pending.real = real;
    pending.model = model;
    pending.site = site;
    pending.count = 0;
    for (std::int32_t value : arguments) {
        if (pending.count < 3)
            pending.arguments[std::size_t(pending.count++)] = value;
    }
}

void made(const void* model)
{
    Listener* listener = detail::listener;
    if (!listener)
        return;
    liveModels().push_back(model);
    const Reporting guard;
    listener->modelMade(model);
}

void answered(std::int32_t value, Answer kind)
{
    if (Listener* listener = detail::listener) {
        const Reporting guard;
        listener->answered(value, kind);
    }
}

void answered(const std::string& text)
{
    if (Listener* listener = detail::listener) {
        const Reporting guard;
        listener->answered(text);
    }
}

void holds(const void* model, std::initializer_list<const char*> members)
{
    Listener* listener = detail::listener;
    if (!listener)
        return;
    // The members' offsets, as the debug information placed them, looked up once.
    static std::vector<std::size_t> offsets = [&] {
        std::vector<std::size_t> found;
        const auto known = LessonMap::program().members(modelClassName());
        for (const char* name : members) {
            for (const LessonMember* member : known) {
                if (member->name == name && member->kind == "int32") {
                    found.push_back(member->offset);
                    break;
                }
            }
        }
        return found;
    }();
    std::int32_t components[3] = {};
    int count = 0;
    for (std::size_t offset : offsets) {
        if (count < 3)
            std::memcpy(&components[count++], static_cast<const char*>(model) + offset,
                        sizeof(std::int32_t));
    }
    if (count == 0)
        return;
    const Reporting guard;
    listener->holds(model, components, count);
}

} // namespace wrap

namespace {

void released(const void* object, const void* site)
{
    auto& models = liveModels();
    if (!object || models.empty())
        return;
    const auto found = std::find(models.begin(), models.end(), object);
    if (found == models.end())
        return;
    models.erase(found);
    if (Listener* listener = detail::listener) {
        const Reporting guard;
        listener->modelGone(object, placeInRunning(site));
    }
}

} // namespace

} // namespace watch

using watch::detail::listener;

extern "C" {

// The compiler's function instrumentation, on the lesson's files only: this_fn is the function's
// address, call_site the return address in its caller.
LORVAN_NOT_WATCHED void __cyg_profile_func_enter(void* function, void* site)
{
    watch::Listener* l = listener;
    if (!l || watch::reporting)
        return;
    const watch::LessonFunction* entered = watch::map().function(function);
    if (!entered || entered->begin != reinterpret_cast<std::uintptr_t>(function))
        return; // a function of a header the lesson includes
    // The program's entry: every action would nest under it, as under the event loop it runs.
    if (entered->className.empty() && entered->name == "main")
        return;
    const watch::Reporting guard;
    auto& running = watch::frames();
    watch::Call call;
    call.function = entered;
    call.depth = int(running.size());
    const void* from = site;
    if (watch::pending.real == function) {
        call.model = watch::pending.model;
        call.arguments = watch::pending.arguments;
        call.argumentCount = watch::pending.count;
        from = watch::pending.site;
        watch::pending = {};
    } else if (watch::isModelFunction(*entered) && !running.empty() &&
               watch::isModelFunction(*running.back().function)) {
        call.model = running.back().model; // the model asking itself
    }
    call.from = watch::placeInRunning(from, &call.direct);
    running.push_back({entered, call.model});
    l->entered(call);
}

LORVAN_NOT_WATCHED void __cyg_profile_func_exit(void* function, void*)
{
    watch::Listener* l = listener;
    if (!l || watch::reporting)
        return;
    auto& running = watch::frames();
    const auto address = reinterpret_cast<std::uintptr_t>(function);
    for (std::size_t i = running.size(); i-- > 0;) {
        if (running[i].function->begin != address)
            continue;
        const watch::Reporting guard;
        // Frames above it were left without their exit (an exception passing through).
        while (running.size() > i) {
            const watch::LessonFunction* left = running.back().function;
            running.pop_back();
            l->left(*left);
        }
        return;
    }
}

// Every throw of the program's own code passes here, as a debugger's catchpoint would see it: a
// refused conversion is told with its text, its reason and the statement that asked.
[[noreturn]] void __real___cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*));
[[noreturn]] void __wrap___cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*))
{
    if (listener && !watch::reporting && type && *type == typeid(conversions::ConversionError)) {
        const auto* error = static_cast<const conversions::ConversionError*>(thrown);
        const watch::Reporting guard;
        listener->refused(error->reason(), error->text(),
                          watch::placeOf(error->where().file_name(), error->where().line()));
    }
    __real___cxa_throw(thrown, type, destroy);
}

// The model has no destructor of its own: its end is the release of its memory.
void __real__ZdlPv(void* object) noexcept;
void __wrap__ZdlPv(void* object) noexcept
{
    watch::released(object, __builtin_return_address(0));
    __real__ZdlPv(object);
}

void __real__ZdlPvm(void* object, std::size_t size) noexcept;
void __wrap__ZdlPvm(void* object, std::size_t size) noexcept
{
    watch::released(object, __builtin_return_address(0));
    __real__ZdlPvm(object, size);
}

} // extern "C"
