#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace watch {

// A lesson function's code, as the program's debug information told it at build time.
// Addresses are those of the running process.
struct LessonFunction {
    std::uintptr_t begin = 0, end = 0;
    std::string file, className, name;
    unsigned declLine = 0, firstLine = 0;
};

// A data member of a lesson class, at its offset from the object's start (bases included);
// kind is "int32", "slot", "owns", "borrows" or "other".
struct LessonMember {
    std::string className, name, kind;
    std::size_t offset = 0;
};

// The lesson code of a program: which lesson function and source line an address is in, and
// where a lesson class keeps its members. Read from the program's own section .lorvan_lesson,
// which the build writes from the debug information, so that a stripped program knows it too.
class LessonMap {
public:
    // Of the running executable, read on first use; empty if it carries no map.
    static const LessonMap& program();

    bool empty() const;
    // The function containing the address, or null.
    const LessonFunction* function(const void* address) const;
    // The line of the containing function's file that the address is on; 0 outside lesson code.
    unsigned line(const void* address) const;
    std::vector<const LessonMember*> members(std::string_view className) const;
    // The lesson files named in the map, sorted.
    const std::vector<std::string>& files() const;
    // Every function, sorted by address.
    const std::vector<LessonFunction>& functions() const;

    // The map of a table as the build writes it, its addresses moved by bias.
    static LessonMap parse(std::string_view table, std::uintptr_t bias);

private:
    struct Line {
        std::uintptr_t address = 0;
        unsigned line = 0;
    };

    std::vector<LessonFunction> functions_;
    std::vector<Line> lines_;
    std::vector<LessonMember> members_; // sorted by class name, then offset
    std::vector<std::string> files_;
};

} // namespace watch
