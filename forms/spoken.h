#pragma once

#include <QColor>
#include <QString>

class QWidget;

// What screen readers hear of the layouts' displays, in the series' words.
namespace forms {

// A fill colour in words and numbers: "rot 255, grün 128, blau 0 (#FF8000)".
QString describeColour(const QColor& colour);

// Tells screen readers, from the mixer window, that its model now drives the adder window too,
// in the shared colour, and where the focus then stands: nothing under the focus changes.
void announceHandOver(QWidget* mixer, const QColor& colour);

} // namespace forms
