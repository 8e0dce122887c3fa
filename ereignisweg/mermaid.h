#pragma once

#include "recorder.h"

#include <QString>

namespace ereignisweg {

// A block as a Mermaid sequenceDiagram: the user, each window with its class and the model as
// participants in the order they first take part; one arrow a step, from its caller to the
// window or model the step runs in; each run of steps of one part on that part's colour.
QString mermaidOf(const Block& block);

} // namespace ereignisweg
