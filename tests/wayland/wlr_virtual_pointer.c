/* pelvoran-wlr-pointer: moves a wlroots desktop's pointer (sway, labwc)
 * through a virtual pointer of the protocol zwlr_virtual_pointer_v1, as the
 * end-to-end driver's pointer helper, speaking the lines of
 * pointer_lines.h.
 *
 * The virtual pointer stays for the helper's whole life: it is the seat's
 * pointer in a headless session (which has no other), and a cursor session
 * needs the seat's wl_pointer.
 *
 * Moves are relative, from the top-left corner the helper pushes the pointer
 * into at start: whole-pixel steps land exactly where an absolute move
 * (a fraction of the desktop's size) could fall a hair short of a pixel.
 *
 * NOTE: no Debian package ships this protocol's description (it lives in
 * wlroots' own protocol collection), so its two interfaces are declared here
 * from the protocol's published signatures: the requests this helper sends
 * and the ones before them, in their order. */
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "pointer_lines.h"

static const struct wl_interface zwlr_virtual_pointer_v1_interface;

static const struct wl_interface* create_types[] = {&wl_seat_interface,
                                                    &zwlr_virtual_pointer_v1_interface};
static const struct wl_message manager_requests[] = {
    {"create_virtual_pointer", "?on", create_types},
    {"destroy", "", NULL},
};
static const struct wl_interface zwlr_virtual_pointer_manager_v1_interface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, manager_requests, 0, NULL};

enum { VP_MOTION = 0, VP_BUTTON = 2, VP_FRAME = 4, VP_DESTROY = 8 };
static const struct wl_interface* no_types[] = {NULL, NULL, NULL, NULL, NULL};
static const struct wl_message pointer_requests[] = {
    {"motion", "uff", no_types},   {"motion_absolute", "uuuuu", no_types},
    {"button", "uuu", no_types},   {"axis", "uuf", no_types},
    {"frame", "", no_types},       {"axis_source", "u", no_types},
    {"axis_stop", "uu", no_types}, {"axis_discrete", "uufi", no_types},
    {"destroy", "", no_types},
};
static const struct wl_interface zwlr_virtual_pointer_v1_interface = {
    "zwlr_virtual_pointer_v1", 1, 9, pointer_requests, 0, NULL};

static struct wl_proxy* manager;
static struct wl_seat* seat;

static void global_added(void* data, struct wl_registry* registry, uint32_t name,
                         const char* interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0 && !manager)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void global_removed(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener listener = {global_added, global_removed};

static uint32_t now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

static struct wl_proxy* pointer;

static void button(uint32_t state) {
    wl_proxy_marshal_flags(pointer, VP_BUTTON, NULL, 1, 0, now_ms(), BTN_LEFT, state);
    wl_proxy_marshal_flags(pointer, VP_FRAME, NULL, 1, 0);
}

static void move_by(int dx, int dy) {
    wl_proxy_marshal_flags(pointer, VP_MOTION, NULL, 1, 0, now_ms(), wl_fixed_from_int(dx),
                           wl_fixed_from_int(dy));
    wl_proxy_marshal_flags(pointer, VP_FRAME, NULL, 1, 0);
}

/* Where the last move left the pointer, from the top-left corner. */
static int atX, atY;

static void move_to(int x, int y) {
    move_by(x - atX, y - atY);
    atX = x;
    atY = y;
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "pelvoran-wlr-pointer: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, NULL);
    wl_display_roundtrip(display);
    if (!manager) {
        fprintf(stderr, "pelvoran-wlr-pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    pointer = wl_proxy_marshal_flags(manager, 0, &zwlr_virtual_pointer_v1_interface, 1, 0,
                                     (struct wl_proxy*)seat, NULL);
    /* Into the top-left corner: the desktop's edge stops the pointer there. */
    move_by(-100000, -100000);
    if (wl_display_roundtrip(display) < 0) {
        fprintf(stderr, "pelvoran-wlr-pointer: the compositor refused the virtual pointer\n");
        return 1;
    }
    const struct pointer_device device = {move_to, button, 0};
    if (serve_pointer_lines(display, &device)) return 1;
    wl_proxy_marshal_flags(pointer, VP_DESTROY, NULL, 1, WL_MARSHAL_FLAG_DESTROY);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
