#include "platform/large_blocks.h"

namespace quillet::platform {

// Windows gives large pages only to accounts holding the right to lock pages in memory, which
// an ordinary user does not have, and such pages are never paged out: the default resource is
// left as it is.
void TakeLargeBlocksInHugePages() {}

}  // namespace quillet::platform
