// Prints the lesson map of this program as it reads it at run time, addresses relative to the
// program's load address: the same on every run and for a stripped copy.

#include "lessonmap.h"
#include "uForm.h"

#include <link.h>

#include <cstdio>
#include <cstring>

namespace {

std::uintptr_t loadAddress()
{
    std::uintptr_t bias = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            *static_cast<std::uintptr_t*>(data) = info->dlpi_addr;
            return 1;
        },
        &bias);
    return bias;
}

} // namespace

int main()
{
    // Links the stage's window module, whose code the map describes.
    auto anzeigen = &TFarbForm::Anzeigen;
    const void* window = nullptr;
    std::memcpy(&window, &anzeigen, sizeof window);

    const watch::LessonMap& map = watch::LessonMap::program();
    if (map.empty() || map.function(window) == nullptr) {
        std::puts("no lesson map");
        return 1;
    }
    const std::uintptr_t bias = loadAddress();
    for (const watch::LessonFunction& f : map.functions()) {
        std::printf("%zx %zx %s %u %u %s %s %u\n", f.begin - bias, f.end - bias, f.file.c_str(),
                    f.declLine, f.firstLine, f.className.c_str(), f.name.c_str(),
                    map.line(reinterpret_cast<const void*>(f.end - 1)));
    }
    for (const char* name : {"TFarbe", "TFarbForm"}) {
        for (const watch::LessonMember* m : map.members(name))
            std::printf("%s %s %zu %s\n", m->className.c_str(), m->name.c_str(), m->offset,
                        m->kind.c_str());
    }
    return 0;
}
