#pragma once

#include <cstdint>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

// The run-time conversions between text and integers that the windows use. No Qt here.
namespace conversions {

class ConversionError : public std::invalid_argument {
public:
    explicit ConversionError(std::string_view text);
};

// Leading blanks are skipped; then an optional sign and either decimal digits or a hexadecimal
// number introduced by "$", "x" or "0x" (either case). The value must fit in signed 32 bits.
// Anything else, trailing blanks included, throws ConversionError; so does every byte above 0x7F,
// which is how the UTF-8 of any text beyond ASCII arrives.
// A refusal is told to refusalHook, if set, with the statement that asked, before the throw.
std::int32_t parseInt32(std::string_view text,
                        std::source_location where = std::source_location::current());

// Who hears of every text that parseInt32 refuses: the text, why in the program's words, and the
// statement that asked for the conversion.
using RefusalHook = void (*)(std::string_view text, const char* reason,
                             const std::source_location& where);
inline RefusalHook refusalHook = nullptr;

// Uppercase, zero-padded to at least minDigits; a negative value gives the eight digits of its
// two's-complement pattern.
std::string toHex(std::int32_t value, int minDigits);

} // namespace conversions
