#include "platform/standard_descriptors.h"

namespace quillet::platform {

// Nothing to stand in for: a window program starts without standard handles, and the window
// reaches its files through file handles, never through the C runtime's descriptor numbers.
void OccupyClosedStandardDescriptors() noexcept {}

}  // namespace quillet::platform
