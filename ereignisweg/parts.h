#pragma once

#include <QColor>
#include <QString>

namespace ereignisweg {

// The three parts of the split; each step belongs to one.
enum class Part { Steuerung, Modell, Ansicht };

// The part's name as the window and the diagrams give it: "Steuerung", "Modell", "Ansicht".
QString partName(Part part);
// The part's light colour, behind its name in the window and behind its arrows in a diagram.
QColor partColour(Part part);
// The part's strong colour, for the outline of a step's controls.
QColor partOutlineColour(Part part);

} // namespace ereignisweg
