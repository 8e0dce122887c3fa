/*
 * Loads the table of lesson code that the running executable carries in an ELF section, and
 * answers address and class lookups from it. program() reads the section, hands its text to
 * parse() with the load bias, and keeps the result. parse() turns the F, L and M lines into
 * vectors and sorts them; function(), line() and members() are binary searches that rely on that
 * order. A line that does not parse is dropped, and a file without the section gives an empty map,
 * not an error.
 */
#include "lessonmap.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <tuple>

namespace watch {

namespace {

// The words of a line; the last one takes the rest of the line, so that a name may hold spaces.
std::vector<std::string_view> split(std::string_view line, std::size_t count)
{
    // With count 8, "F 10 20 a.cpp 3 5 - operator new" gives seven words and then "operator new"
    // whole. A line that runs out early gives fewer words, which parse() notices by the size.
    std::vector<std::string_view> words;
    while (!line.empty() && words.size() + 1 < count) {
        const std::size_t space = line.find(' ');
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos)
            return words;
        line.remove_prefix(space + 1);
    }
    if (!line.empty())
        words.push_back(line);
    return words;
}

// Succeeds only if the whole text is a number that fits: "12x" and "" both fail. value may already
// be changed when false comes back, so callers drop the row.
template <typename Number>
bool number(std::string_view text, Number& value, int base = 10)
{
    // std::from_chars takes no "0x" before hexadecimal digits, so it is cut off first.
    if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// pread may deliver less than asked, so the loop goes on until size bytes have come. End of file
// counts as failure, so true means a completely filled buffer.
bool readAt(int fd, void* buffer, std::size_t size, off_t offset)
{
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t got = pread(fd, bytes, size, offset);
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// The contents of the named section of an ELF file of this process's own class, or empty.
std::string readSection(const char* path, const char* wanted)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string contents;
    ElfW(Ehdr) header;
    // The section headers are read as one array of ElfW(Shdr), so the file's entry size has to
    // equal the struct's.
    if (readAt(fd, &header, sizeof header, 0) &&
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
        header.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) &&
        header.e_shentsize == sizeof(ElfW(Shdr)) && header.e_shoff != 0) {
        // Many sections move their count and the name table's index into the first header.
        ElfW(Shdr) first;
        std::size_t count = header.e_shnum;
        std::size_t names = header.e_shstrndx;
        if (readAt(fd, &first, sizeof first, static_cast<off_t>(header.e_shoff))) {
            if (count == 0)
                count = first.sh_size;
            if (names == SHN_XINDEX)
                names = first.sh_link;
        }
        std::vector<ElfW(Shdr)> sections(count);
        std::string nameTable;
        if (count > 0 && count < 65536 && names < count &&
            readAt(fd, sections.data(), count * sizeof(ElfW(Shdr)),
                   static_cast<off_t>(header.e_shoff))) {
            nameTable.resize(sections[names].sh_size);
            if (!readAt(fd, nameTable.data(), nameTable.size(),
                        static_cast<off_t>(sections[names].sh_offset)))
                nameTable.clear();
        }
        // If the headers or the name table could not be read, nameTable is empty and each section
        // is skipped here. A SHT_NOBITS section has no bytes in the file to read.
        for (const ElfW(Shdr) & section : sections) {
            if (nameTable.empty() || section.sh_name >= nameTable.size() ||
                std::strcmp(nameTable.c_str() + section.sh_name, wanted) != 0 ||
                section.sh_type == SHT_NOBITS)
                continue;
            contents.resize(section.sh_size);
            // A short read clears the buffer, so the caller gets the whole section or nothing.
            if (!readAt(fd, contents.data(), contents.size(),
                        static_cast<off_t>(section.sh_offset)))
                contents.clear();
            break;
        }
    }
    close(fd);
    return contents;
}

// Where the main program is loaded: the first object that the dynamic loader reports.
std::uintptr_t mainProgramBias()
{
    std::uintptr_t bias = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            *static_cast<std::uintptr_t*>(data) = info->dlpi_addr;
            // A value other than 0 ends the walk; with 0 it would go on and overwrite bias with
            // each library's address.
            return 1;
        },
        &bias);
    return bias;
}

} // namespace

const LessonMap& LessonMap::program()
{
    // Never destroyed: the compiler's hooks still ask it while the program's statics go at
    // exit (under Clang, a library's function that a lesson file holds out of line reports too).
    static const LessonMap* map =
        new LessonMap(parse(readSection("/proc/self/exe", ".lorvan_lesson"), mainProgramBias()));
    return *map;
}

LessonMap LessonMap::parse(std::string_view table, std::uintptr_t bias)
{
    LessonMap map;
    while (!table.empty()) {
        const std::size_t newline = table.find('\n');
        std::string_view line = table.substr(0, newline);
        table.remove_prefix(newline == std::string_view::npos ? table.size() : newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() < 2 || line[1] != ' ')
            continue;
        if (line[0] == 'F') {
            const auto w = split(line, 8);
            LessonFunction f;
            if (w.size() != 8 || !number(w[1], f.begin, 16) || !number(w[2], f.end, 16) ||
                !number(w[4], f.declLine) || !number(w[5], f.firstLine) || f.end <= f.begin)
                continue;
            // The table holds link-time addresses: 0x1139 with a bias of 0x555555554000 becomes
            // 0x555555555139, which can be compared with a live return address.
            f.begin += bias;
            f.end += bias;
            f.file = w[3];
            // The table writes "-" for a function without a class, since an empty word could not
            // be told from a doubled space.
            f.className = w[6] == "-" ? std::string() : std::string(w[6]);
            f.name = w[7];
            map.functions_.push_back(std::move(f));
        } else if (line[0] == 'L') {
            // The third word, the row's file, is not kept: the tool writes only rows in the file
            // of the function that contains them.
            const auto w = split(line, 4);
            Line row;
            if (w.size() != 4 || !number(w[1], row.address, 16) || !number(w[3], row.line))
                continue;
            row.address += bias;
            map.lines_.push_back(row);
        } else if (line[0] == 'M') {
            const auto w = split(line, 5);
            LessonMember m;
            if (w.size() != 5 || !number(w[3], m.offset))
                continue;
            m.className = w[1];
            m.name = w[2];
            m.kind = w[4];
            map.members_.push_back(std::move(m));
        }
    }
    std::stable_sort(
        map.functions_.begin(), map.functions_.end(),
        [](const LessonFunction& a, const LessonFunction& b) { return a.begin < b.begin; });
    // Stable, so rows at one address keep the table's order and line() answers with the last of
    // them.
    std::stable_sort(map.lines_.begin(), map.lines_.end(),
                     [](const Line& a, const Line& b) { return a.address < b.address; });
    std::stable_sort(map.members_.begin(), map.members_.end(),
                     [](const LessonMember& a, const LessonMember& b) {
                         return std::tie(a.className, a.offset) < std::tie(b.className, b.offset);
                     });
    for (const LessonFunction& f : map.functions_)
        map.files_.push_back(f.file);
    std::sort(map.files_.begin(), map.files_.end());
    map.files_.erase(std::unique(map.files_.begin(), map.files_.end()), map.files_.end());
    return map;
}

bool LessonMap::empty() const { return functions_.empty() && members_.empty(); }

// upper_bound gives the first function that begins after the address, so only the one before it
// can contain it. With functions at [100,120) and [140,150), address 130 leads to the first, fails
// 130 < 120 and gives null. The pointer leads into functions_ and lives as long as the map.
const LessonFunction* LessonMap::function(const void* address) const
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    auto it =
        std::upper_bound(functions_.begin(), functions_.end(), at,
                         [](std::uintptr_t a, const LessonFunction& f) { return a < f.begin; });
    if (it == functions_.begin())
        return nullptr;
    --it;
    return at < it->end ? &*it : nullptr;
}

unsigned LessonMap::line(const void* address) const
{
    const LessonFunction* f = function(address);
    if (f == nullptr)
        return 0;
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    auto it = std::upper_bound(lines_.begin(), lines_.end(), at,
                               [](std::uintptr_t a, const Line& l) { return a < l.address; });
    // A function whose rows the table lacks still has the line it was declared on.
    if (it == lines_.begin() || std::prev(it)->address < f->begin)
        return f->declLine;
    return std::prev(it)->line;
}

std::vector<const LessonMember*> LessonMap::members(std::string_view className) const
{
    // std::equal_range compares member with name and name with member, so both orders are needed.
    struct ByClass {
        bool operator()(const LessonMember& m, std::string_view name) const
        {
            return m.className < name;
        }
        bool operator()(std::string_view name, const LessonMember& m) const
        {
            return name < m.className;
        }
    };
    const auto [first, last] =
        std::equal_range(members_.begin(), members_.end(), className, ByClass());
    // The pointers lead into members_ and come in ascending offset, as parse() sorted them.
    std::vector<const LessonMember*> result;
    for (auto it = first; it != last; ++it)
        result.push_back(&*it);
    return result;
}

const std::vector<std::string>& LessonMap::files() const { return files_; }

const std::vector<LessonFunction>& LessonMap::functions() const { return functions_; }

} // namespace watch
