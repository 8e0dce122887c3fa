#pragma once

#include <cstdint>

// The arithmetic the colour editions share, private to the model: windows that need a complement
// or a packed colour work it out themselves.
namespace farbe {

// Remainder modulo 256 that keeps the sign of its argument (-300 gives -44), as C++'s % does.
constexpr std::int32_t reduce(std::int32_t value) { return value % 256; }

// blau*65536 + gruen*256 + rot as signed 32-bit addition, not OR: a component outside 0..255
// spills into its neighbour. Unsigned arithmetic keeps a wrap defined instead of undefined.
constexpr std::int32_t packBySum(std::int32_t rot, std::int32_t gruen, std::int32_t blau)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(blau) * 65536u +
                                     static_cast<std::uint32_t>(gruen) * 256u +
                                     static_cast<std::uint32_t>(rot));
}

constexpr std::int32_t complement(std::int32_t packed)
{
    return static_cast<std::int32_t>(0xFFFFFFu - static_cast<std::uint32_t>(packed));
}

} // namespace farbe
