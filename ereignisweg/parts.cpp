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

// Light enough for black text on them, apart enough to tell at a projector.
QColor partColour(Part part)
{
    switch (part) {
    case Part::Steuerung:
        return {255, 224, 178};
    case Part::Modell:
        return {200, 230, 201};
    case Part::Ansicht:
        return {187, 222, 251};
    }
    return {};
}

QColor partOutlineColour(Part part)
{
    switch (part) {
    case Part::Steuerung:
        return {230, 81, 0};
    case Part::Modell:
        return {46, 125, 50};
    case Part::Ansicht:
        return {21, 101, 192};
    }
    return {};
}

} // namespace ereignisweg
