/* The line protocol both pointer helpers (pelvoran-kwin-pointer,
 * pelvoran-wlr-pointer) speak with the end-to-end driver: "X Y" lines (the
 * desktop's logical pixels) on standard input move the pointer there,
 * "click X Y" moves there and clicks the left button, and each line is
 * answered "ok" once the compositor has handled it ("bad line: ..." for one
 * that is neither). */
#pragma once

#include <stdint.h>
#include <wayland-client.h>

struct pointer_device {
    void (*move_to)(int x, int y);
    void (*button)(uint32_t state); /* WL_POINTER_BUTTON_STATE_* of the left button */
    /* How long a click waits between the move and the press. */
    unsigned press_delay_us;
};

/* Serves standard input until it ends (0) or the connection to the
 * compositor is lost (1, said on standard output). */
int serve_pointer_lines(struct wl_display* display, const struct pointer_device* device);
