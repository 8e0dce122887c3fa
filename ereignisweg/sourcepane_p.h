#pragma once

#include "sourcepane.h"

// What only the code pane's tests read.
namespace ereignisweg {

struct SourcePaneInspector {
    const SourcePane& pane;

    // The line numbers shown, first and last.
    Excerpt shownLines() const;
};

} // namespace ereignisweg
