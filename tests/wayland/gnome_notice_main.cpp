// pelvoran-gnome-notice: run in a GNOME session, prints what the program
// would tell the user at start about its GNOME Shell extension (the notice
// the program shows in its box), or "the extension answers".
#include <cstdio>

#include "ui/platform/wayland_pointer/pointer_source.h"

int main() {
    namespace pointer = ui::platform::pointer;
    pointer::Start([] {});
    if (pointer::Active())
        std::puts("the extension answers");
    else
        std::printf("%s\n", pointer::Notice().c_str());
    pointer::Stop();
    return 0;
}
