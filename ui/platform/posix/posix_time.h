// The monotonic clock of the Linux backends and of the Wayland pointer
// module. Standard library only.
#pragma once

#include <cstdint>

namespace ui::platform::posix {

// Nanoseconds on the monotonic clock.
int64_t NowNs();

}  // namespace ui::platform::posix
