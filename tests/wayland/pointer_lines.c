#include "pointer_lines.h"

#include <stdio.h>
#include <unistd.h>

int serve_pointer_lines(struct wl_display* display, const struct pointer_device* device) {
    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        int x = 0, y = 0;
        const int click = sscanf(line, "click %d %d", &x, &y) == 2;
        if (!click && sscanf(line, "%d %d", &x, &y) != 2) {
            printf("bad line: %s", line);
            fflush(stdout);
            continue;
        }
        device->move_to(x, y);
        int ok = wl_display_roundtrip(display) >= 0;
        if (click && ok) {
            if (device->press_delay_us) usleep(device->press_delay_us);
            device->button(WL_POINTER_BUTTON_STATE_PRESSED);
            ok = wl_display_roundtrip(display) >= 0;
            device->button(WL_POINTER_BUTTON_STATE_RELEASED);
            ok = ok && wl_display_roundtrip(display) >= 0;
        }
        if (!ok) {
            printf("connection to the compositor lost\n");
            return 1;
        }
        printf("ok\n");
        fflush(stdout);
    }
    return 0;
}
