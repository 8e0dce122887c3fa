/*
 * Turns text into a 32-bit integer and an integer into hexadecimal digits. parseInt32 walks one
 * index over leading blanks, sign and base prefix, then adds up digits until the text ends;
 * whatever does not fit leaves through refuse as a ConversionError carrying the text, the reason
 * and the given location.
 */
#include "conversions.h"

#include <optional>

namespace conversions {

namespace {

std::optional<int> digitValue(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    if (v < 0 || v >= base)
        return std::nullopt;
    return v;
}

[[noreturn]] void refuse(std::string_view text, const char* reason,
                         const SourceLocation& where)
{
    throw ConversionError(text, reason, where);
}

constexpr char noNumber[] = "keine Zahl";
constexpr char tooLarge[] = "zu groß für 32 Bit";

} // namespace

ConversionError::ConversionError(std::string_view text, const char* reason, SourceLocation where)
    : std::invalid_argument(std::string("'").append(text).append("' is not a valid integer value")),
      text_(text), reason_(reason), where_(where)
{
}

std::int32_t parseInt32(std::string_view text, SourceLocation where)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }

    // Catches empty text as well as a lone sign or prefix, such as "-" or "0x".
    if (i == text.size())
        refuse(text, noNumber, where);

    // Accumulate the magnitude in 64 bits and stop as soon as it cannot fit any more.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const auto digit = digitValue(text[i], base);
        if (!digit)
            refuse(text, noNumber, where);
        magnitude = magnitude * base + *digit;
        if (magnitude > limit)
            refuse(text, tooLarge, where);
    }
    // The magnitude 2147483648 fits only with a minus sign, so "-$80000000" is accepted and
    // "$80000000" refused.
    if (!negative && magnitude == limit)
        refuse(text, tooLarge, where);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string toHex(std::int32_t value, int minDigits)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // Unsigned, so that the shift brings in zeros and the loop ends: -1 gives "FFFFFFFF", which
    // parseInt32 refuses as too large even with a "$" in front.
    auto bits = static_cast<std::uint32_t>(value);
    std::string out;
    do {
        out.insert(out.begin(), digits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    // Pads but never shortens: 10 with minDigits 2 gives "0A", 256 still gives "100".
    if (static_cast<int>(out.size()) < minDigits)
        out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
    return out;
}

} // namespace conversions
