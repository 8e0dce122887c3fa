#pragma once

#include "shapes.h"

// What only the shapes' tests read.
namespace toolkit {

// How often the shape has worked out its pixels: a kept geometry and a rebuilt one paint the same
// pixels, so nothing else shows that a colour change kept it.
int geometryBuilds(const ColourShape& shape);

} // namespace toolkit
