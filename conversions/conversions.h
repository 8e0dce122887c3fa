#pragma once

#include <cstdint>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <version>

// The run-time conversions between text and integers that the windows use. No Qt here.
namespace conversions {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// Clang before 15 has no __builtin_source_location, without which libstdc++ (12 and later) offers
// no std::source_location; the fuzz target of this library is built with Debian 12's clang 14.
// The compiler's older builtins give the same place.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            std::uint_least32_t line = __builtin_LINE()) noexcept
    {
        SourceLocation where;
        where.file_ = file;
        where.function_ = function;
        where.line_ = line;
        return where;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }
    constexpr std::uint_least32_t column() const noexcept { return 0; }

private:
    const char* file_ = "";
    const char* function_ = "";
    std::uint_least32_t line_ = 0;
};
#endif

// What was refused, why in the program's words ("keine Zahl"), and the statement that asked, so
// that whoever catches it, or watches it thrown, can tell.
class ConversionError : public std::invalid_argument {
public:
    ConversionError(std::string_view text, const char* reason = "",
                    SourceLocation where = SourceLocation::current());
    const std::string& text() const { return text_; }
    const char* reason() const { return reason_; }
    const SourceLocation& where() const { return where_; }

private:
    std::string text_;
    const char* reason_;
    SourceLocation where_;
};

// Leading blanks are skipped; then an optional sign and either decimal digits or a hexadecimal
// number introduced by "$", "x" or "0x" (either case). The value must fit in signed 32 bits.
// Anything else, trailing blanks included, throws ConversionError; so does every byte above 0x7F,
// which is how the UTF-8 of any text beyond ASCII arrives.
std::int32_t parseInt32(std::string_view text,
                        SourceLocation where = SourceLocation::current());

// Uppercase, zero-padded to at least minDigits; a negative value gives the eight digits of its
// two's-complement pattern.
std::string toHex(std::int32_t value, int minDigits);

} // namespace conversions
