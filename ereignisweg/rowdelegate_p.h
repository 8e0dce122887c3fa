#pragma once

#include "rowdelegate.h"

// What only the rows' tests read.
namespace ereignisweg {

struct RowDelegateInspector {
    const RowDelegate& delegate;

    // How many laid-out texts are kept.
    int cachedTexts() const;
};

} // namespace ereignisweg
