/* pelvoran-kwin-pointer: moves KWin's pointer through the Wayland protocol
 * org_kde_kwin_fake_input (offered when KWin runs with
 * KWIN_WAYLAND_NO_PERMISSION_CHECKS=1), as the end-to-end driver's pointer
 * helper, speaking the lines of pointer_lines.h. A click through the
 * compositor reaches an X client where XTest's input does not (KWin 6
 * headless). */
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

#include "fake-input-client-protocol.h"
#include "pointer_lines.h"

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

static void move_to(int x, int y) {
    org_kde_kwin_fake_input_pointer_motion_absolute(fake, wl_fixed_from_int(x),
                                                    wl_fixed_from_int(y));
}

static void button(uint32_t state) {
    org_kde_kwin_fake_input_button(fake, BTN_LEFT, state);
}

/* The X client learns of the move from Xwayland before the press. */
static const unsigned press_delay_us = 100 * 1000;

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
    const struct pointer_device device = {move_to, button, press_delay_us};
    if (serve_pointer_lines(display, &device)) return 1;
    wl_display_disconnect(display);
    return 0;
}
