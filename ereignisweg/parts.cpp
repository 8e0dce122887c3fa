#include "parts.h"

namespace ereignisweg {

QString partName(Part part)
{
    switch (part) {
    case Part::Steuerung:
        return QStringLiteral("Steuerung");
    case Part::Modell:
        return QStringLiteral("Modell");
    case Part::Ansicht:
        return QStringLiteral("Ansicht");
    }
    return {};
}

// Amber, green and blue with the lightness far apart between amber and green: with protanopia
// or deuteranopia those two hues look alike, lightness still tells them apart.
QColor partColour(Part part)
{
    switch (part) {
    case Part::Steuerung:
        return {255, 224, 102};
    case Part::Modell:
        return {96, 168, 96};
    case Part::Ansicht:
        return {170, 190, 255};
    }
    return {};
}

// Dark enough to stand out on the button face (3:1 or more); amber and green apart in lightness
// for the same reason as above.
QColor partOutlineColour(Part part)
{
    switch (part) {
    case Part::Steuerung:
        return {200, 115, 0};
    case Part::Modell:
        return {0, 90, 30};
    case Part::Ansicht:
        return {40, 80, 230};
    }
    return {};
}

QColor partTextColour() { return Qt::black; }

// Neutral grey-blue: not taken for any part's colour, and far lighter than the frame.
QColor selectionBandColour() { return {222, 228, 238}; }

// Near-black navy: 3:1 or more against the white rows, the band and every part colour.
QColor selectionFrameColour() { return {16, 32, 96}; }

} // namespace ereignisweg
