#pragma once

#include <QColor>
#include <QString>

namespace ereignisweg {

// The three parts of the split; each step belongs to one.
enum class Part { Steuerung, Modell, Ansicht };

// The part's name as the window and the diagrams give it: "Steuerung", "Modell", "Ansicht".
QString partName(Part part);
// The part's light colour, behind its name in the window and behind its arrows in a diagram.
// Black text reads on each; the three stay apart for red-green colour-blind eyes too.
QColor partColour(Part part);
// The part's strong colour, for the outline of a step's controls on a window's button face.
QColor partOutlineColour(Part part);

// The text on a part's colour and on the selection band.
QColor partTextColour();
// A selected row or arrow: a pale band behind its text where no part colour is, and a strong
// frame around it, so that the part colour stays in sight and black text stays readable.
QColor selectionBandColour();
QColor selectionFrameColour();
// How thick the selection frame is, in pixels at the view's font size of 16 px; views scale it
// with their font so that it stays visible at a projector.
constexpr int selectionFrameWidth = 3;

} // namespace ereignisweg
