#include "ui/platform/posix/posix_time.h"

#include <ctime>

namespace ui::platform::posix {

int64_t NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace ui::platform::posix
