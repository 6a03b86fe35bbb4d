/* pelvoran-kwin-pointer: moves KWin's pointer through the Wayland protocol
 * org_kde_kwin_fake_input (offered when KWin runs with
 * KWIN_WAYLAND_NO_PERMISSION_CHECKS=1), as the end-to-end driver's pointer
 * helper: reads "X Y" lines (KWin's logical pixels) on standard input, moves
 * the pointer there, and answers "ok" once KWin has handled the move. A line
 * "click X Y" moves there and clicks the left button: a click through the
 * compositor reaches an X client where XTest's input does not (KWin 6
 * headless). */
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
#include <wayland-client.h>

#include "fake-input-client-protocol.h"

static struct org_kde_kwin_fake_input* fake;

static void global_added(void* data, struct wl_registry* registry, uint32_t name,
                         const char* interface, uint32_t version) {
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3)
        fake = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 3);
}

static void global_removed(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener listener = {global_added, global_removed};

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "pelvoran-kwin-pointer: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, NULL);
    wl_display_roundtrip(display);
    if (!fake) {
        fprintf(stderr, "pelvoran-kwin-pointer: the compositor offers no fake input (version 3)\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake, "pelvoran-kwin-pointer", "end-to-end tests");
    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        int x = 0, y = 0;
        const int click = sscanf(line, "click %d %d", &x, &y) == 2;
        if (!click && sscanf(line, "%d %d", &x, &y) != 2) {
            printf("bad line: %s", line);
            fflush(stdout);
            continue;
        }
        org_kde_kwin_fake_input_pointer_motion_absolute(fake, wl_fixed_from_int(x),
                                                        wl_fixed_from_int(y));
        int ok = wl_display_roundtrip(display) >= 0;
        if (click && ok) {
            /* The X client learns of the move from Xwayland before the press. */
            usleep(100 * 1000);
            org_kde_kwin_fake_input_button(fake, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
            ok = wl_display_roundtrip(display) >= 0;
            org_kde_kwin_fake_input_button(fake, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
            ok = ok && wl_display_roundtrip(display) >= 0;
        }
        if (!ok) {
            printf("connection to the compositor lost\n");
            return 1;
        }
        printf("ok\n");
        fflush(stdout);
    }
    wl_display_disconnect(display);
    return 0;
}
