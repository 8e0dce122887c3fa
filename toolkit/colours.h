#pragma once

#include <QColor>

#include <cstdint>

// The fixed colours of the layouts, and the packed form (red in bits 0-7, green 8-15,
// blue 16-23) in which fill colours are handed to the shapes.
namespace toolkit {

inline const QColor clRed{255, 0, 0};
inline const QColor clLime{0, 255, 0};
inline const QColor clBlue{0, 0, 255};
inline const QColor clYellow{255, 255, 0};
inline const QColor clAqua{0, 255, 255};
inline const QColor clOlive{128, 128, 0};
inline const QColor clBlack{0, 0, 0};

// Only the low 24 bits of a packed value count.
inline QColor fromPacked(std::int32_t packed)
{
    const auto bits = static_cast<std::uint32_t>(packed);
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

// A channel's intensity from a component: its low 8 bits (0 off, 255 full).
inline int lowByte(std::int32_t component)
{
    return int(static_cast<std::uint32_t>(component) & 0xFF);
}

// The packed value of three channels, each from its component's low 8 bits, combined with OR:
// unlike the model's sum, no component can spill into its neighbour.
inline std::int32_t packLowBytes(std::int32_t r, std::int32_t g, std::int32_t b)
{
    return lowByte(b) << 16 | lowByte(g) << 8 | lowByte(r);
}

} // namespace toolkit
