#pragma once

#include "ereignisweg.h"

// What only the window's tests read.
namespace ereignisweg {

struct EreigniswegWindowInspector {
    const EreigniswegWindow& window;

    // The outline that the selected row shows, if any.
    const Outline* outline() const;
};

} // namespace ereignisweg
