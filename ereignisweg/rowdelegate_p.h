#pragma once

#include "rowdelegate.h"

// What only the rows' tests read.
namespace ereignisweg {

struct RowDelegateInspector {
    const RowDelegate& delegate;

    // How many cell texts are kept wrapped.
    int cachedTexts() const;
};

} // namespace ereignisweg
