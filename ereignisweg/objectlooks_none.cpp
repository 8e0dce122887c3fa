#include "looks.h"

// Until the objects are read: none.
namespace ereignisweg {
std::vector<ObjectLook> lookAtObjects(const LiveObjects&) { return {}; }
} // namespace ereignisweg
