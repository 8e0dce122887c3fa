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
inline const QColor clWhite{255, 255, 255};
inline const QColor clBlack{0, 0, 0};

// Only the low 24 bits of a packed value count.
inline QColor fromPacked(std::int32_t packed)
{
    const auto bits = static_cast<std::uint32_t>(packed);
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

// Each component contributes its low 8 bits.
inline std::int32_t packRgb(std::int32_t r, std::int32_t g, std::int32_t b)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(b) & 0xFF) << 16 |
                                     (static_cast<std::uint32_t>(g) & 0xFF) << 8 |
                                     (static_cast<std::uint32_t>(r) & 0xFF));
}

} // namespace toolkit
