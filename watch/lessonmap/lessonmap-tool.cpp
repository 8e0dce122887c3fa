// lorvan-lessonmap: reads a just-linked program's DWARF and writes the table of its lesson code
// (functions, line rows, data members) that the program carries in its section .lorvan_lesson,
// so that the installed, stripped program still knows where its lesson code is.
//
// Usage: lorvan-lessonmap --root SRCDIR [--lesson FILE... | @LISTFILE] EXECUTABLE OUTPUT

#include <dwarf.h>
#include <elfutils/libdw.h>
#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One contiguous range of a function's machine code; a function that was split has several of
// these, alike but for begin, end and entry. Addresses are link-time ones, and LessonMap adds the
// load bias.
struct Function {
    Dwarf_Addr begin = 0, end = 0;
    std::string file, className, name;
    int declLine = 0, firstLine = 0;
    int group = 0;      // the ranges of one function share it
    bool entry = false; // the range the function starts in
};

// One row of the DWARF line table that marks the start of a statement in a lesson file.
struct Row {
    Dwarf_Addr addr = 0;
    std::string file;
    int line = 0;
    bool prologueEnd = false;
};

// offset counts from the start of the class named in className, even when the member comes from
// one of its bases.
struct Member {
    std::string className, name, kind;
    Dwarf_Word offset = 0;
};

// Half open: end is the first address after the range.
struct Range {
    Dwarf_Addr begin = 0, end = 0;
};

// Gathers the table in one pass and prints it. run() notes the executable sections, walks the
// units for functions, classes and line rows, resolves the members once every unit has been seen,
// and calls finish() to sort, thin out and complete the data. write() prints what finish() left,
// so it comes after a successful run().
class Mapper {
public:
    Mapper(fs::path root, const std::vector<std::string>& lessons) : root_(std::move(root))
    {
        // Lesson paths may be absolute or relative to the root; both end up in the relative form
        // that lessonFile() looks up.
        for (const std::string& file : lessons)
            lessons_.insert(relative(file, root_.string()));
    }

    bool run(const char* executable);
    void write(std::ostream& out) const;

private:
    // The path relative to the root, or empty when the file lies outside it.
    std::string relative(const std::string& file, const std::string& compDir) const;
    std::string lessonFile(const char* file, const std::string& compDir) const;
    bool inCode(Dwarf_Addr addr) const;
    void visit(Dwarf_Die* die, const std::string& scope, const std::string& compDir);
    void addFunction(Dwarf_Die* die, const std::string& compDir);
    std::string classOf(Dwarf_Die* die) const;
    void addMembers(Dwarf_Die* classDie, const std::string& className, Dwarf_Word base, int depth);
    void collectLines(Dwarf_Die* cu, const std::string& compDir);
    void finish();
    // Whether the line holds only an opening brace, to which the optimiser often gives the
    // prologue's code (the stack guard): the body starts after it.
    bool opensBlock(const std::string& file, int line);
    const std::vector<std::string>& sourceLines(const std::string& file);
    // The line of the first statement of the body of a function declared at declLine, read
    // from the source, or 0 where the head does not end in a brace of its own line.
    int bodyStart(const std::string& file, int declLine);

    fs::path root_;
    std::set<std::string> lessons_;
    std::vector<Range> code_;
    // The class of each member function's declaration, by DIE offset.
    std::map<Dwarf_Off, std::string> declClass_;
    std::vector<Function> functions_;
    std::vector<Row> rows_;
    std::vector<Member> members_;
    // The Dwarf_Die points into the open Dwarf handle, so an entry may be used only until
    // dwarf_end(). lesson is false for classes from forms/, which serve as bases but get no member
    // rows of their own.
    struct ClassDefinition {
        Dwarf_Die die;
        bool lesson = false;
    };
    // The classes defined in lesson files or in forms/, by plain name, first definition.
    std::map<std::string, ClassDefinition> classes_;
    int groups_ = 0;
    std::map<std::string, std::vector<std::string>> sources_;
    // Mutable because lessonFile() is const. The key holds the compilation directory too, since
    // one relative name can mean different files in different units.
    mutable std::map<std::pair<std::string, std::string>, std::string> fileCache_;
};

// Works on the text of the paths alone, without following symbolic links. With root /src and
// compDir /src/build, "../stage1/uForm.cpp" becomes "stage1/uForm.cpp", while "/usr/include/x.h"
// would start with ".." and gives the empty string.
std::string Mapper::relative(const std::string& file, const std::string& compDir) const
{
    fs::path path(file);
    if (path.is_relative() && !compDir.empty())
        path = fs::path(compDir) / path;
    if (path.is_relative())
        path = root_ / path;
    path = path.lexically_normal();
    const fs::path rel = path.lexically_relative(root_);
    if (rel.empty() || *rel.begin() == "..")
        return {};
    return rel.generic_string();
}

std::string Mapper::lessonFile(const char* file, const std::string& compDir) const
{
    if (file == nullptr)
        return {};
    const auto key = std::make_pair(std::string(file), compDir);
    if (const auto it = fileCache_.find(key); it != fileCache_.end())
        return it->second;
    std::string rel = relative(file, compDir);
    // A build that maps its folders away leaves paths relative to the checkout.
    if ((rel.empty() || !lessons_.count(rel)) && fs::path(file).is_relative())
        rel = relative(file, {});
    // Files that are not lessons become empty and are cached as such, so the many rows from
    // library headers cost one lookup each.
    if (!lessons_.count(rel))
        rel.clear();
    fileCache_.emplace(key, rel);
    return rel;
}

bool Mapper::inCode(Dwarf_Addr addr) const
{
    return std::any_of(code_.begin(), code_.end(),
                       [addr](const Range& r) { return addr >= r.begin && addr < r.end; });
}

// The caller owns the storage: the returned pointer is result itself, or null if the attribute is
// absent or leads nowhere.
Dwarf_Die* follow(Dwarf_Die* die, unsigned attribute, Dwarf_Die* result)
{
    Dwarf_Attribute attr;
    if (dwarf_attr(die, attribute, &attr) == nullptr)
        return nullptr;
    return dwarf_formref_die(&attr, result);
}

// The type a member holds, without typedefs and qualifiers.
Dwarf_Die* plainType(Dwarf_Die* die, Dwarf_Die* result)
{
    Dwarf_Die current;
    if (follow(die, DW_AT_type, &current) == nullptr)
        return nullptr;
    // The limit ends the walk even if the type references form a circle. A qualified void has no
    // further type and gives null.
    for (int depth = 0; depth < 16; ++depth) {
        const int tag = dwarf_tag(&current);
        if (tag != DW_TAG_typedef && tag != DW_TAG_const_type && tag != DW_TAG_volatile_type) {
            *result = current;
            return result;
        }
        Dwarf_Die next;
        if (follow(&current, DW_AT_type, &next) == nullptr)
            return nullptr;
        current = next;
    }
    return nullptr;
}

// dwarf_diename gives null for unnamed entries, which a std::string must not be built from.
std::string nameOf(Dwarf_Die* die)
{
    const char* name = dwarf_diename(die);
    return name != nullptr ? name : "";
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Sorts a member into the kinds that LessonMember lists, judging by its type and never by its own
// name. What fits none of them is "other", so the member still appears in the table.
std::string kindOf(Dwarf_Die* member)
{
    Dwarf_Die type;
    if (plainType(member, &type) == nullptr)
        return "other";
    const int tag = dwarf_tag(&type);
    if (tag == DW_TAG_base_type) {
        Dwarf_Word encoding = 0;
        Dwarf_Attribute attr;
        if (dwarf_attr(&type, DW_AT_encoding, &attr) != nullptr)
            dwarf_formudata(&attr, &encoding);
        // std::int32_t arrives here as the base type behind its typedef. Unsigned, character and
        // eight-byte types differ in encoding or size and fall to "other".
        if (encoding == DW_ATE_signed && dwarf_bytesize(&type) == 4)
            return "int32";
        return "other";
    }
    if (tag == DW_TAG_pointer_type) {
        Dwarf_Die pointee;
        // plainType() also strips the pointee's qualifiers, so const TFarbe* counts as well as
        // TFarbe*.
        if (plainType(&type, &pointee) != nullptr && nameOf(&pointee) == "TFarbe")
            return "borrows";
        return "other";
    }
    if (tag == DW_TAG_class_type || tag == DW_TAG_structure_type) {
        const std::string name = nameOf(&type);
        // The name in DWARF includes the template arguments, so the prefix matches whether or not
        // the deleter is written after TFarbe.
        if (startsWith(name, "unique_ptr<TFarbe"))
            return "owns";
        if (startsWith(name, "BoundCallback<"))
            return "slot";
    }
    return "other";
}

// The declaration's file; libdw refuses DWARF 5's file 0 (the unit's own file, as Clang names
// it), which the unit's file table holds all the same.
const char* declFile(Dwarf_Die* die)
{
    if (const char* file = dwarf_decl_file(die))
        return file;
    Dwarf_Attribute attr;
    Dwarf_Word index = 0;
    // The integrating lookup also follows the links to a declaration or abstract instance, for an
    // entry that has no file attribute itself.
    if (dwarf_attr_integrate(die, DW_AT_decl_file, &attr) == nullptr ||
        dwarf_formudata(&attr, &index) != 0)
        return nullptr;
    Dwarf_Die cu;
    Dwarf_Files* files = nullptr;
    size_t count = 0;
    if (dwarf_diecu(die, &cu, nullptr, nullptr) == nullptr ||
        dwarf_getsrcfiles(&cu, &files, &count) != 0 || index >= count)
        return nullptr;
    return dwarf_filesrc(files, index, nullptr, nullptr);
}

bool isClass(int tag)
{
    return tag == DW_TAG_class_type || tag == DW_TAG_structure_type || tag == DW_TAG_union_type;
}

// Walks the entries of a unit depth first. It records member declarations and class definitions as
// it meets them and hands functions with code to addFunction().
void Mapper::visit(Dwarf_Die* die, const std::string& scope, const std::string& compDir)
{
    Dwarf_Die child;
    if (dwarf_child(die, &child) != 0)
        return;
    do {
        const int tag = dwarf_tag(&child);
        if (isClass(tag)) {
            // A class is often only declared in a unit (its whole definition goes with its
            // vtable), yet with the declarations of the member functions that the unit defines.
            const std::string name = nameOf(&child);
            // These go into declClass_ before the walk descends or moves on, because classOf() can
            // only find declarations that were recorded earlier.
            Dwarf_Die member;
            if (dwarf_child(&child, &member) == 0) {
                do {
                    if (dwarf_tag(&member) == DW_TAG_subprogram)
                        declClass_.emplace(dwarf_dieoffset(&member), name);
                } while (dwarf_siblingof(&member, &member) == 0);
            }
            // The key is the name without its namespace and the first complete definition stays;
            // mere declarations are passed over, so that a later unit can supply the definition.
            if (!name.empty() && !dwarf_hasattr(&child, DW_AT_declaration) &&
                !classes_.count(name)) {
                const char* file = declFile(&child);
                const bool lesson = !lessonFile(file, compDir).empty();
                if (lesson || (file && startsWith(relative(file, compDir), "forms/")))
                    classes_.emplace(name, ClassDefinition{child, lesson});
            }
            visit(&child, name, compDir);
        } else if (tag == DW_TAG_subprogram) {
            // Declarations and the abstract copies of inline functions have no address and produce
            // no row.
            if (dwarf_hasattr(&child, DW_AT_low_pc) || dwarf_hasattr(&child, DW_AT_ranges))
                addFunction(&child, compDir);
            // Descends into the body as well, where local classes and the classes of lambdas are
            // found.
            visit(&child, scope, compDir);
        } else if (tag == DW_TAG_namespace || tag == DW_TAG_lexical_block) {
            visit(&child, scope, compDir);
        }
    } while (dwarf_siblingof(&child, &child) == 0);
}

// Goes from a function's code back to its declaration inside the class. A constructor's code may
// refer to an abstract instance, which refers to the declaration, so each step tries
// DW_AT_abstract_origin and then DW_AT_specification. The answer "-" for free functions and
// unnamed classes keeps the table's columns in place.
std::string Mapper::classOf(Dwarf_Die* die) const
{
    Dwarf_Die current = *die;
    for (int depth = 0; depth < 8; ++depth) {
        if (const auto it = declClass_.find(dwarf_dieoffset(&current)); it != declClass_.end())
            return it->second.empty() ? "-" : it->second;
        Dwarf_Die next;
        if (follow(&current, DW_AT_abstract_origin, &next) == nullptr &&
            follow(&current, DW_AT_specification, &next) == nullptr)
            break;
        current = next;
    }
    return "-";
}

// Adds one Function for each address range of the entry, all with the same group number, so that
// finish() can pass the first line on from the entry range to the others.
void Mapper::addFunction(Dwarf_Die* die, const std::string& compDir)
{
    const std::string file = lessonFile(declFile(die), compDir);
    if (file.empty())
        return;
    Function function;
    function.file = file;
    function.name = nameOf(die);
    if (function.name.empty())
        return;
    function.className = classOf(die);
    dwarf_decl_line(die, &function.declLine);
    function.group = ++groups_;
    Dwarf_Addr entry = 0;
    const bool hasEntry = dwarf_entrypc(die, &entry) == 0 && entry != 0;
    // Cold parts that the optimiser moves away come as further ranges of the same function.
    Dwarf_Addr base = 0, begin = 0, end = 0;
    ptrdiff_t offset = 0;
    bool first = true;
    // dwarf_ranges returns the offset for the next call, 0 after the last range and a negative
    // value on failure; the last two both end the loop.
    while ((offset = dwarf_ranges(die, offset, &base, &begin, &end)) > 0) {
        // An inline function that the linker discarded keeps a range that lies in no executable
        // section, and it is dropped here.
        if (end <= begin || !inCode(begin))
            continue;
        function.begin = begin;
        // With entry 0x1200 and ranges [0x1050,0x1060) and [0x1200,0x1280), only the second is
        // marked, although the first comes earlier in memory.
        function.end = end;
        // Without an entry address the first range is the function's start.
        function.entry = hasEntry ? (entry >= begin && entry < end) : first;
        first = false;
        functions_.push_back(function);
    }
}

// Lists a class's members and, by recursion, those of its bases, all under className. base is
// where the present class sits in the whole object: a base at offset 16 with a member at 8 gives
// 24. The depth limit stops a chain of bases that does not end.
void Mapper::addMembers(Dwarf_Die* classDie, const std::string& className, Dwarf_Word base,
                        int depth)
{
    Dwarf_Die child;
    if (depth > 8 || dwarf_child(classDie, &child) != 0)
        return;
    do {
        const int tag = dwarf_tag(&child);
        // In a do-while loop continue jumps to the condition, so the next sibling is still
        // fetched.
        if (tag != DW_TAG_member && tag != DW_TAG_inheritance)
            continue;
        Dwarf_Attribute attr;
        Dwarf_Word location = 0;
        // Only constant offsets: virtual bases and bit fields are left out.
        if (dwarf_attr(&child, DW_AT_data_member_location, &attr) == nullptr ||
            dwarf_formudata(&attr, &location) != 0)
            continue;
        if (tag == DW_TAG_member) {
            const std::string name = nameOf(&child);
            if (!name.empty() && !dwarf_hasattr(&child, DW_AT_bit_size))
                members_.push_back({className, name, kindOf(&child), base + location});
            continue;
        }
        // A base with a vtable is often only declared here: its definition is that of its own unit.
        Dwarf_Die baseClass;
        if (plainType(&child, &baseClass) == nullptr || !isClass(dwarf_tag(&baseClass)))
            continue;
        // classes_ holds only classes from lesson files and forms/, so the members of other bases,
        // such as a library's, do not appear.
        const auto definition = classes_.find(nameOf(&baseClass));
        if (definition != classes_.end())
            addMembers(&definition->second.die, className, base + location, depth + 1);
    } while (dwarf_siblingof(&child, &child) == 0);
}

// Collects the unit's statement rows that lie in lesson files. Rows wait in sequence until its end
// marker comes, since a sequence is taken or dropped as a whole.
void Mapper::collectLines(Dwarf_Die* cu, const std::string& compDir)
{
    Dwarf_Lines* lines = nullptr;
    size_t count = 0;
    if (dwarf_getsrclines(cu, &lines, &count) != 0)
        return;
    std::vector<Row> sequence;
    bool start = true, valid = false;
    for (size_t i = 0; i < count; ++i) {
        Dwarf_Line* line = dwarf_onesrcline(lines, i);
        Dwarf_Addr addr = 0;
        if (line == nullptr || dwarf_lineaddr(line, &addr) != 0)
            continue;
        // The first address decides for the whole sequence, which covers one contiguous piece of
        // code.
        if (start)
            valid = inCode(addr);
        start = false;
        bool end = false;
        if (dwarf_lineendsequence(line, &end) == 0 && end) {
            // The copies of discarded inline functions keep address 0: not in any code section.
            if (valid)
                rows_.insert(rows_.end(), sequence.begin(), sequence.end());
            sequence.clear();
            start = true;
            continue;
        }
        bool stmt = false;
        if (dwarf_linebeginstatement(line, &stmt) != 0 || !stmt)
            continue;
        const std::string file = lessonFile(dwarf_linesrc(line, nullptr, nullptr), compDir);
        int number = 0;
        if (file.empty() || dwarf_lineno(line, &number) != 0 || number <= 0)
            continue;
        bool prologueEnd = false;
        dwarf_lineprologueend(line, &prologueEnd);
        sequence.push_back({addr, file, number, prologueEnd});
    }
}

// Returns false if the file cannot be opened or has no DWARF data, after saying so on stderr.
bool Mapper::run(const char* executable)
{
    const int fd = open(executable, O_RDONLY);
    if (fd < 0) {
        std::fprintf(stderr, "lorvan-lessonmap: cannot open %s\n", executable);
        return false;
    }
    Dwarf* dwarf = dwarf_begin(fd, DWARF_C_READ);
    if (dwarf == nullptr) {
        std::fprintf(stderr,
                     "lorvan-lessonmap: %s has no debug information (build the lesson code "
                     "with -g)\n",
                     executable);
        close(fd);
        return false;
    }
    // This has to come before the walk over the units: addFunction() and collectLines() test
    // addresses with inCode(), which would refuse everything while code_ is empty.
    if (Elf* elf = dwarf_getelf(dwarf)) {
        Elf_Scn* section = nullptr;
        while ((section = elf_nextscn(elf, section)) != nullptr) {
            GElf_Shdr header;
            if (gelf_getshdr(section, &header) != nullptr && (header.sh_flags & SHF_ALLOC) &&
                (header.sh_flags & SHF_EXECINSTR) && header.sh_type == SHT_PROGBITS)
                code_.push_back({header.sh_addr, header.sh_addr + header.sh_size});
        }
    }

    Dwarf_CU* cu = nullptr;
    Dwarf_Die cuDie, subDie;
    Dwarf_Half version = 0;
    uint8_t unitType = 0;
    // cu goes in as the previous unit and comes out as the present one, starting from null. The
    // call returns 0 for each unit and another value at the end or on an error.
    while (dwarf_get_units(dwarf, cu, &cu, &version, &unitType, &cuDie, &subDie) == 0) {
        if (unitType != DW_UT_compile && unitType != DW_UT_skeleton)
            continue;
        Dwarf_Attribute attr;
        // A unit without this attribute gets an empty directory, and relative() then resolves its
        // paths against the root.
        const char* dir = dwarf_formstring(dwarf_attr(&cuDie, DW_AT_comp_dir, &attr));
        const std::string compDir = dir != nullptr ? dir : "";
        Dwarf_Files* files = nullptr;
        size_t fileCount = 0;
        if (dwarf_getsrcfiles(&cuDie, &files, &fileCount) != 0)
            continue;
        // Only units that name a lesson file can hold lesson code or classes; those of forms/
        // hold the definitions of the lesson windows' bases.
        bool wanted = false;
        for (size_t i = 0; i < fileCount && !wanted; ++i) {
            const char* file = dwarf_filesrc(files, i, nullptr, nullptr);
            wanted = !lessonFile(file, compDir).empty() ||
                     (file && startsWith(relative(file, compDir), "forms/"));
        }
        if (!wanted)
            continue;
        // From here on classOf() sees only the declarations of the present unit.
        declClass_.clear();
        visit(&cuDie, {}, compDir);
        collectLines(&cuDie, compDir);
    }
    // Waits for the last unit, because a base may be defined in a later unit than the class that
    // derives from it. It also has to precede dwarf_end(), which frees what the stored entries
    // point to.
    for (auto& [name, definition] : classes_) {
        if (definition.lesson)
            addMembers(&definition.die, name, 0, 0);
    }
    dwarf_end(dwarf);
    close(fd);
    finish();
    return true;
}

// Reads a source file once and keeps its lines. An unreadable file is kept as an empty list, for
// which opensBlock() answers false and bodyStart() 0, so the debug rows decide. References into a
// std::map stay valid as more files are added, which bodyStart() needs while it calls
// opensBlock().
const std::vector<std::string>& Mapper::sourceLines(const std::string& file)
{
    auto it = sources_.find(file);
    if (it == sources_.end()) {
        std::vector<std::string> text;
        std::ifstream in(root_ / file);
        for (std::string l; std::getline(in, l);)
            text.push_back(l);
        it = sources_.emplace(file, std::move(text)).first;
    }
    return it->second;
}

// Lines count from 1. "    {" is true; "{ return 0; }" is false, since a statement follows the
// brace.
bool Mapper::opensBlock(const std::string& file, int line)
{
    const std::vector<std::string>& lines = sourceLines(file);
    if (line < 1 || static_cast<std::size_t>(line) > lines.size())
        return false;
    const std::string& text = lines[line - 1];
    const auto first = text.find_first_not_of(" \t\r");
    return first != std::string::npos && text[first] == '{' &&
           text.find_first_not_of(" \t\r", first + 1) == std::string::npos;
}

int Mapper::bodyStart(const std::string& file, int declLine)
{
    const std::vector<std::string>& lines = sourceLines(file);
    const auto trimmed = [&lines](int line) {
        const std::string& text = lines[line - 1];
        const auto first = text.find_first_not_of(" \t\r");
        const auto last = text.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    };
    const int count = static_cast<int>(lines.size());
    // A brace on the declaration's own line means a body in another layout, and 0 leaves the
    // choice to the line rows.
    if (declLine < 1 || declLine > count || trimmed(declLine).find('{') != std::string::npos)
        return 0;
    // The head goes on while its lines continue a list or start the initialisers.
    int line = declLine + 1;
    for (; line <= count && !opensBlock(file, line); ++line) {
        const std::string text = trimmed(line);
        const std::string before = trimmed(line - 1);
        const bool continues = !before.empty() && (before.back() == ',' || before.back() == '(');
        if (!continues && text.rfind(':', 0) != 0)
            return 0;
    }
    // Blank lines and // comments are passed over. A closing brace before any statement means an
    // empty body. If the loop above ran off the end of the file, this one does not start and the
    // result is 0.
    for (++line; line <= count; ++line) {
        const std::string text = trimmed(line);
        if (text == "}")
            return 0;
        if (!text.empty() && text.rfind("//", 0) != 0)
            return line;
    }
    return 0;
}

// Turns the raw lists into the final table. The order of steps matters: functions are sorted
// before rows are matched to them, and first lines are settled on the entry ranges before they are
// copied to the other ranges.
void Mapper::finish()
{
    // End, class and name break ties between functions at one address, so the alias that sorts
    // first is the one that the next step keeps.
    std::sort(functions_.begin(), functions_.end(), [](const Function& a, const Function& b) {
        return std::tie(a.begin, a.end, a.className, a.name) <
               std::tie(b.begin, b.end, b.className, b.name);
    });
    // Aliases (complete and base constructors) share their code.
    functions_.erase(
        std::unique(functions_.begin(), functions_.end(),
                    [](const Function& a, const Function& b) { return a.begin == b.begin; }),
        functions_.end());
    // Stable, because the rule below that the last row at an address holds needs the rows in the
    // order they were collected.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const Row& a, const Row& b) { return a.addr < b.addr; });

    // The same search as LessonMap::function(). The pointers it returns stay valid, as functions_
    // no longer changes size from here on.
    const auto containing = [this](Dwarf_Addr addr) -> Function* {
        auto it = std::upper_bound(functions_.begin(), functions_.end(), addr,
                                   [](Dwarf_Addr a, const Function& f) { return a < f.begin; });
        if (it == functions_.begin())
            return nullptr;
        --it;
        return addr < it->end ? &*it : nullptr;
    };
    // Only the rows of the function's own file: inlined code keeps the line of its caller.
    std::vector<Row> kept;
    std::set<const Function*> found;
    for (const Row& row : rows_) {
        Function* function = containing(row.addr);
        if (function == nullptr || function->file != row.file)
            continue;
        if (function->entry && !found.count(function) &&
            (row.prologueEnd || row.line > function->declLine) && !opensBlock(row.file, row.line)) {
            function->firstLine = row.line;
            found.insert(function);
        }
        // Of rows at one address the last one holds; a repeated line adds nothing.
        if (!kept.empty() && kept.back().addr == row.addr)
            kept.pop_back();
        if (!kept.empty() && kept.back().file == row.file && kept.back().line == row.line)
            continue;
        kept.push_back(row);
    }
    rows_ = std::move(kept);
    // The body's first statement as the source has it: the compilers' rows may start at a
    // constructor's initialisers or leave out a statement that needs no code (Clang gives
    // "int r = 0;" none where r is set again before it is read).
    for (Function& function : functions_) {
        if (!function.entry)
            continue;
        // The source overrides the row found above; 0 means that its layout was not recognised,
        // and the row's line stays.
        if (const int start = bodyStart(function.file, function.declLine); start != 0)
            function.firstLine = start;
    }
    // Parts moved away by the optimiser tell the first line of the part that the function
    // starts in.
    std::map<int, int> firstLines;
    for (const Function& function : functions_) {
        if (function.entry)
            firstLines[function.group] = function.firstLine;
    }
    for (Function& function : functions_) {
        if (const auto it = firstLines.find(function.group); it != firstLines.end())
            function.firstLine = it->second;
        // With neither a row nor a readable body, the declaration's line has to do.
        if (function.firstLine == 0)
            function.firstLine = function.declLine;
    }
    // Sorts by the same three fields that the removal below compares, so equal members stand side
    // by side and std::unique finds them.
    std::sort(members_.begin(), members_.end(), [](const Member& a, const Member& b) {
        return std::tie(a.className, a.offset, a.name) < std::tie(b.className, b.offset, b.name);
    });
    members_.erase(std::unique(members_.begin(), members_.end(),
                               [](const Member& a, const Member& b) {
                                   return a.className == b.className && a.name == b.name &&
                                          a.offset == b.offset;
                               }),
                   members_.end());
}

// Writes the format that LessonMap::parse() reads, such as "F 1139 1170 stage1/uForm.cpp 12 14
// TForm BarScroll": addresses in hexadecimal without a prefix, other numbers in decimal. The
// function's name comes last because it may hold spaces, as "operator bool" does. A change to the
// columns has to be made in both places.
void Mapper::write(std::ostream& out) const
{
    char buffer[64];
    for (const Function& f : functions_) {
        std::snprintf(buffer, sizeof buffer, "F %llx %llx ", (unsigned long long)f.begin,
                      (unsigned long long)f.end);
        out << buffer << f.file << ' ' << f.declLine << ' ' << f.firstLine << ' ' << f.className
            << ' ' << f.name << '\n';
    }
    for (const Row& row : rows_) {
        std::snprintf(buffer, sizeof buffer, "L %llx ", (unsigned long long)row.addr);
        out << buffer << row.file << ' ' << row.line << '\n';
    }
    for (const Member& m : members_)
        out << "M " << m.className << ' ' << m.name << ' ' << m.offset << ' ' << m.kind << '\n';
}

// Returns the exit status for a wrong command line, so that main can return the call itself.
int usage()
{
    std::fprintf(stderr, "usage: lorvan-lessonmap --root SRCDIR [--lesson FILE...] [@LISTFILE] "
                         "EXECUTABLE OUTPUT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2)
        return usage();
    // The last two arguments are the executable and the output; they are cut off first, so that a
    // preceding --lesson list does not swallow them.
    const std::string executable = args[args.size() - 2];
    const std::string output = args.back();
    args.resize(args.size() - 2);

    std::string root;
    std::vector<std::string> lessons;
    // Once --lesson is seen, plain arguments are lesson files until --root appears: in "--lesson
    // a.cpp b.cpp --root ." both files are taken. An @ argument is read as a list file even in the
    // middle of such a run.
    bool inLessons = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Without a value after it, --root matches no branch and ends in usage().
        if (arg == "--root" && i + 1 < args.size()) {
            root = args[++i];
            inLessons = false;
        } else if (arg == "--lesson") {
            inLessons = true;
        } else if (!arg.empty() && arg[0] == '@') {
            std::ifstream list(arg.substr(1));
            if (!list) {
                std::fprintf(stderr, "lorvan-lessonmap: cannot read %s\n", arg.c_str() + 1);
                return 2;
            }
            for (std::string line; std::getline(list, line);) {
                if (!line.empty())
                    lessons.push_back(line);
            }
        } else if (inLessons && !startsWith(arg, "--")) {
            lessons.push_back(arg);
        } else {
            return usage();
        }
    }
    if (root.empty())
        return usage();

    // libelf requires this call before its other functions are used.
    elf_version(EV_CURRENT);
    fs::path rootPath = fs::absolute(root).lexically_normal();
    // "--root ." and "--root /src/" both leave a path that ends in a slash, whose last element is
    // empty; taking the parent gives "/src", the form that a root without the slash has.
    if (rootPath.filename().empty())
        rootPath = rootPath.parent_path();
    Mapper mapper(rootPath, lessons);
    if (!mapper.run(executable.c_str()))
        return 1;
    // The table is written under another name and then renamed, so a write error reported below
    // leaves an earlier output as it was. The inner block ends the stream's life, which flushes
    // and closes it, before the rename.
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        mapper.write(out);
        if (!out) {
            std::fprintf(stderr, "lorvan-lessonmap: cannot write %s\n", output.c_str());
            return 1;
        }
    }
    std::error_code error;
    fs::rename(temporary, output, error);
    if (error) {
        std::fprintf(stderr, "lorvan-lessonmap: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
