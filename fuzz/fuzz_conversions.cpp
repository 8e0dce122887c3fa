// Differential fuzz of parseInt32: every input is read by parseInt32 and by a reader written
// from the accept/fail rules alone, and the two must agree on acceptance and value. Each input
// also yields an integer whose decimal and hexadecimal texts must read back as that integer.
#include "conversions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

using conversions::ConversionError;

std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

std::string shown(std::optional<std::int32_t> result)
{
    return result ? std::to_string(*result) : std::string("refused");
}

// The fuzz input and the text that went wrong (often the same), then abort so that libFuzzer
// keeps the input as a crash file.
[[noreturn]] void fail(std::string_view input, std::string_view text, const std::string& what)
{
    std::fprintf(stderr, "\nfuzz_conversions: %s\n  text:  \"%s\"\n  input: \"%s\" (%zu bytes)\n",
                 what.c_str(), escaped(text).c_str(), escaped(input).c_str(), input.size());
    std::abort();
}

// What parseInt32 ought to give, worked out from the rules without sharing its approach: the
// text is split by character classes, and the range is checked by comparing the digit string
// with the limit's digit string before any arithmetic is done.
std::optional<std::int32_t> reference(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = text.substr(start);

    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    bool hex = false;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            hex = true;
            rest.remove_prefix(prefix.size());
            break;
        }
    }

    const std::string_view digitClass = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (rest.empty() || rest.find_first_not_of(digitClass) != std::string_view::npos)
        return std::nullopt;

    std::string digits(rest.substr(std::min(rest.find_first_not_of('0'), rest.size())));
    for (char& c : digits) {
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    }
    // Without leading zeros, a longer digit string is larger; at equal length the order of
    // "0".."9" < "A".."F" in ASCII makes string order the numeric order.
    const std::string_view limit =
        hex ? (negative ? "80000000" : "7FFFFFFF") : (negative ? "2147483648" : "2147483647");
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
        return std::nullopt;

    const long long magnitude =
        digits.empty() ? 0 : std::strtoll(digits.c_str(), nullptr, hex ? 16 : 10);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::int32_t> parsed(std::string_view input, std::string_view text)
{
    try {
        return conversions::parseInt32(text);
    } catch (const ConversionError&) {
        return std::nullopt;
    } catch (const std::exception& e) {
        fail(input, text, std::string("threw something other than ConversionError: ") + e.what());
    } catch (...) {
        fail(input, text, "threw something other than ConversionError");
    }
}

void expectParsed(std::string_view input, const std::string& text,
                  std::optional<std::int32_t> expected)
{
    const auto actual = parsed(input, text);
    if (actual != expected)
        fail(input, text, "parseInt32 gave " + shown(actual) + ", expected " + shown(expected));
}

std::string lowercase(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Decimal and hexadecimal text made from value, with every prefix and with a sign where one
// belongs, reads back as value; the bare two's-complement pattern of a negative value is out of
// range and refused.
void roundTrips(std::string_view input, std::int32_t value, int blanks, int minDigits)
{
    const std::string decimal = std::to_string(value);

    char expectedText[32];
    std::snprintf(expectedText, sizeof expectedText, "%0*X", minDigits,
                  static_cast<unsigned>(value));
    const std::string hex = conversions::toHex(value, minDigits);
    if (hex != expectedText)
        fail(input, hex,
             "toHex(" + std::to_string(value) + ", " + std::to_string(minDigits) +
                 ") gave this, expected " + expectedText);

    const std::string lead(static_cast<std::size_t>(blanks), ' ');
    expectParsed(input, lead + decimal, value);
    if (value >= 0)
        expectParsed(input, lead + "+" + decimal, value);

    // INT32_MIN has no positive counterpart, but its pattern 80000000 is also its magnitude.
    const std::string magnitude =
        value >= 0 ? hex : conversions::toHex(value == INT32_MIN ? value : -value, minDigits);
    for (const char* prefix : {"$", "x", "X", "0x", "0X"}) {
        if (value >= 0) {
            expectParsed(input, lead + prefix + hex, value);
            expectParsed(input, lead + prefix + lowercase(hex), value);
            expectParsed(input, lead + "+" + prefix + hex, value);
        } else {
            expectParsed(input, lead + "-" + prefix + magnitude, value);
            expectParsed(input, lead + "-" + prefix + lowercase(magnitude), value);
            expectParsed(input, lead + prefix + hex, std::nullopt);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const auto expected = reference(input);
    const auto actual = parsed(input, input);
    if (actual != expected)
        fail(input, input,
             "parseInt32 gave " + shown(actual) + ", reference gave " + shown(expected));

    // The integer for the round trips comes from the first four bytes; the next two choose the
    // leading blanks and the minimum hex width.
    std::uint32_t bits = 0;
    if (size > 0)
        std::memcpy(&bits, data, std::min<std::size_t>(size, sizeof bits));
    const int blanks = size > 4 ? data[4] % 4 : 0;
    const int minDigits = size > 5 ? data[5] % 12 : 0;
    roundTrips(input, static_cast<std::int32_t>(bits), blanks, minDigits);
    if (expected)
        roundTrips(input, *expected, blanks, minDigits);
    return 0;
}
