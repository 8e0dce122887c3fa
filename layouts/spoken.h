#pragma once

#include <QColor>
#include <QString>

// What screen readers hear of the layouts' displays, in the series' words.
namespace layouts {

// A fill colour in words and numbers: "rot 255, grün 128, blau 0 (#FF8000)".
QString describeColour(const QColor& colour);

} // namespace layouts
