// The pointer from cursor capture sessions (ext-image-copy-capture-v1): the
// wlroots desktops (sway, labwc, river, ...), COSMIC and others offer any
// client a session per output that tells where the cursor is on it, at
// every move, without capturing a frame. The source keeps one session per
// output (made from the output's image capture source) and each output's
// place on the desktop (xdg-output, else wl_output), and turns the session
// that holds the hotspot into a desktop position.
//
// The positions arrive as events on the Wayland connection, so the sampler
// sleeps while the pointer rests: the loop watches the connection and the
// first event with another position wakes it. Nothing arrives while the
// pointer rests, and the connection's end is seen on its descriptor.
//
// libwayland-client is loaded with dlopen when the source is tried, so the
// module loads where it is missing and the other sources still work. The
// protocol code comes from wayland-scanner at build time; its calls into the
// library are sent through the loaded functions below.
#include <dlfcn.h>
#include <poll.h>
#include <wayland-client-core.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The few functions of libwayland-client's stable interface that the
// source and the generated protocol code call.
struct WaylandClient {
    wl_display* (*display_connect)(const char*);
    void (*display_disconnect)(wl_display*);
    int (*display_get_fd)(wl_display*);
    int (*display_roundtrip)(wl_display*);
    int (*display_dispatch_pending)(wl_display*);
    int (*display_prepare_read)(wl_display*);
    int (*display_read_events)(wl_display*);
    void (*display_cancel_read)(wl_display*);
    int (*display_flush)(wl_display*);
    int (*display_get_error)(wl_display*);
    wl_proxy* (*proxy_marshal_flags)(wl_proxy*, uint32_t, const wl_interface*, uint32_t, uint32_t,
                                     ...);
    int (*proxy_add_listener)(wl_proxy*, void (**)(void), void*);
    void (*proxy_set_user_data)(wl_proxy*, void*);
    void* (*proxy_get_user_data)(wl_proxy*);
    uint32_t (*proxy_get_version)(wl_proxy*);
    void (*proxy_destroy)(wl_proxy*);
};

WaylandClient g_wl{};

}  // namespace

// The generated code's calls go to the loaded library.
#define wl_proxy_marshal_flags g_wl.proxy_marshal_flags
#define wl_proxy_add_listener g_wl.proxy_add_listener
#define wl_proxy_set_user_data g_wl.proxy_set_user_data
#define wl_proxy_get_user_data g_wl.proxy_get_user_data
#define wl_proxy_get_version g_wl.proxy_get_version
#define wl_proxy_destroy g_wl.proxy_destroy
#include <wayland-client-protocol.h>

#include "ext-image-capture-source-v1-client-protocol.h"
#include "ext-image-copy-capture-v1-client-protocol.h"
#include "ui/platform/wayland_pointer/pointer_capture.h"
#include "ui/platform/wayland_pointer/pointer_source.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace ui::platform::pointer {

namespace {

// Loads the library once; false when it is missing or lacks a function.
bool LoadWaylandClient() {
    static const bool loaded = [] {
        void* lib = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        bool all = true;
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            all = all && fn;
        };
        WaylandClient w{};
        get(w.display_connect, "wl_display_connect");
        get(w.display_disconnect, "wl_display_disconnect");
        get(w.display_get_fd, "wl_display_get_fd");
        get(w.display_roundtrip, "wl_display_roundtrip");
        get(w.display_dispatch_pending, "wl_display_dispatch_pending");
        get(w.display_prepare_read, "wl_display_prepare_read");
        get(w.display_read_events, "wl_display_read_events");
        get(w.display_cancel_read, "wl_display_cancel_read");
        get(w.display_flush, "wl_display_flush");
        get(w.display_get_error, "wl_display_get_error");
        get(w.proxy_marshal_flags, "wl_proxy_marshal_flags");
        get(w.proxy_add_listener, "wl_proxy_add_listener");
        get(w.proxy_set_user_data, "wl_proxy_set_user_data");
        get(w.proxy_get_user_data, "wl_proxy_get_user_data");
        get(w.proxy_get_version, "wl_proxy_get_version");
        get(w.proxy_destroy, "wl_proxy_destroy");
        if (!all) {
            dlclose(lib);
            return false;
        }
        g_wl = w;
        return true;  // stays loaded for the program's life
    }();
    return loaded;
}

constexpr int64_t kMs = 1000000;
// How long the start waits for the compositor to tell where the pointer is.
constexpr int64_t kFirstPositionNs = 1000 * kMs;
// How long a read waits for the first events of sessions it just made.
constexpr int kNewSessionsWaitMs = 200;

int64_t Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// One wl_output, its place, and its cursor session.
struct Output {
    uint32_t name = 0;  // the registry's name of the global
    wl_output* output = nullptr;
    zxdg_output_v1* xdg = nullptr;
    OutputFacts facts;
    bool wlDone = false;  // wl_output.done came at least once
    ext_image_capture_source_v1* source = nullptr;
    ext_image_copy_capture_cursor_session_v1* session = nullptr;
    ext_image_copy_capture_session_v1* probe = nullptr;  // tells whether the session is refused
    bool answered = false;  // the probe got its constraints: the session is served
    bool refused = false;   // the probe was stopped
    CursorSeen cursor;
};

class Capture final : public Source {
  public:
    ~Capture() override { Close(); }

    bool Open() {
        if (!LoadWaylandClient()) return false;
        display_ = g_wl.display_connect(nullptr);
        if (!display_) return false;
        registry_ = wl_display_get_registry(display_);
        wl_registry_add_listener(registry_, &kRegistryListener, this);
        // The globals, then what each bound one tells at once.
        if (g_wl.display_roundtrip(display_) < 0) return false;
        if (!copyManager_ || !sourceManager_ || !seat_ || outputs_.empty()) return false;
        if (g_wl.display_roundtrip(display_) < 0) return false;
        if (!pointer_) return false;  // the seat has no pointer to follow
        // Each session's probe is answered or stopped; then the positions.
        if (g_wl.display_roundtrip(display_) < 0) return false;
        bool served = false;
        for (const auto& o : outputs_) served = served || (o->answered && !o->refused);
        if (!served) return false;
        const int64_t end = Now() + kFirstPositionNs;
        int32_t x = 0, y = 0;
        while (!Current(x, y)) {
            const int64_t left = end - Now();
            if (left <= 0 || !Pump(int(left / kMs) + 1)) return false;
        }
        return true;
    }

    SysError Read(int32_t& x, int32_t& y) override {
        bool ok = Pump(0);
        // An output that came (or the seat's pointer) got its session in
        // what was just handled: its first position is on the way.
        if (ok && sessionsMade_) ok = Sync(kNewSessionsWaitMs);
        if (!ok)
            return {kErrSourceStopped, "Wayland: die Verbindung zum Compositor ist abgebrochen"};
        if (!Current(x, y))
            return {kErrPointerOffOutputs,
                    "Wayland: der Mauszeiger ist auf keinem Bildschirm, den der Compositor "
                    "zeigt"};
        givenX_ = x;
        givenY_ = y;
        given_ = true;
        return {};
    }

    int MotionFd() const override { return display_ ? g_wl.display_get_fd(display_) : -1; }

    bool Dispatch() override { return Pump(0); }

    bool MovedSinceRead() const override {
        int32_t x = 0, y = 0;
        if (!Current(x, y)) return given_;  // it left every output: a read tells so
        return !given_ || x != givenX_ || y != givenY_;
    }

  private:
    // Reads and handles what the compositor sent, waiting at most
    // `timeoutMs` for something to arrive; false once the connection broke.
    bool Pump(int timeoutMs) {
        if (!display_ || broken_) return false;
        while (g_wl.display_prepare_read(display_) != 0) {
            if (g_wl.display_dispatch_pending(display_) < 0) return Broke();
        }
        g_wl.display_flush(display_);
        pollfd pfd{g_wl.display_get_fd(display_), POLLIN, 0};
        int ready = poll(&pfd, 1, timeoutMs);
        while (ready < 0 && errno == EINTR) ready = poll(&pfd, 1, 0);
        if (ready > 0) {
            if (g_wl.display_read_events(display_) < 0) return Broke();
        } else {
            g_wl.display_cancel_read(display_);
        }
        if (g_wl.display_dispatch_pending(display_) < 0) return Broke();
        g_wl.display_flush(display_);
        return g_wl.display_get_error(display_) == 0 || Broke();
    }

    // Waits until the compositor has handled every request sent so far (and
    // sent what they caused), at most `timeoutMs`; false once the connection
    // broke.
    bool Sync(int timeoutMs) {
        sessionsMade_ = false;
        bool done = false;
        wl_callback* callback = wl_display_sync(display_);
        wl_callback_add_listener(callback, &kSyncListener, &done);
        const int64_t end = Now() + int64_t(timeoutMs) * kMs;
        bool ok = true;
        while (ok && !done) {
            const int64_t left = end - Now();
            if (left <= 0) break;
            ok = Pump(int(left / kMs) + 1);
        }
        if (!done) wl_callback_destroy(callback);
        return ok;
    }

    static void OnSynced(void* data, wl_callback* callback, uint32_t) {
        *static_cast<bool*>(data) = true;
        wl_callback_destroy(callback);
    }

    bool Broke() {
        broken_ = true;
        return false;
    }

    // The pointer in the X screen's pixels: the compositor's desktop (the
    // outputs' bounding box) spans the X screen.
    bool Current(int32_t& x, int32_t& y) const {
        std::vector<OutputView> views;
        views.reserve(outputs_.size());
        for (const auto& o : outputs_) {
            OutputView v;
            // Where xdg-output is offered, its logical size is waited for: at
            // fractional scales wl_output's own facts do not tell it.
            v.placed = o->wlDone && (!o->xdg || o->facts.haveLogical) && PlaceOf(o->facts, v.place);
            v.cursor = o->cursor;
            views.push_back(v);
        }
        double lx = 0, ly = 0;
        if (!PointerOnDesktop(views, lx, ly)) return false;
        ToXPixels(lx, ly, DesktopOf(views), XScreen(), x, y);
        return true;
    }

    void Close() {
        for (auto& o : outputs_) Drop(*o);
        outputs_.clear();
        if (pointer_) ReleasePointer();
        if (seat_) {
            if (wl_seat_get_version(seat_) >= WL_SEAT_RELEASE_SINCE_VERSION)
                wl_seat_release(seat_);
            else
                wl_seat_destroy(seat_);
        }
        if (xdgManager_) zxdg_output_manager_v1_destroy(xdgManager_);
        if (sourceManager_) ext_output_image_capture_source_manager_v1_destroy(sourceManager_);
        if (copyManager_) ext_image_copy_capture_manager_v1_destroy(copyManager_);
        if (registry_) wl_registry_destroy(registry_);
        seat_ = nullptr;
        xdgManager_ = nullptr;
        sourceManager_ = nullptr;
        copyManager_ = nullptr;
        registry_ = nullptr;
        if (display_) {
            g_wl.display_flush(display_);
            g_wl.display_disconnect(display_);
        }
        display_ = nullptr;
    }

    // A session for each output whose place is known, once the seat has a
    // pointer.
    void StartSession(Output& o) {
        if (o.session || !pointer_ || !copyManager_ || !sourceManager_) return;
        o.source =
            ext_output_image_capture_source_manager_v1_create_source(sourceManager_, o.output);
        o.session = ext_image_copy_capture_manager_v1_create_pointer_cursor_session(
            copyManager_, o.source, pointer_);
        ext_image_copy_capture_cursor_session_v1_add_listener(o.session, &kCursorListener, &o);
        // A compositor that will not serve the session stops its capture
        // session at once; one that serves it sends the constraints. The
        // probe goes as soon as it answered: no frame is ever asked for.
        o.probe = ext_image_copy_capture_cursor_session_v1_get_capture_session(o.session);
        ext_image_copy_capture_session_v1_add_listener(o.probe, &kProbeListener, &o);
        sessionsMade_ = true;
    }

    static void StopSession(Output& o) {
        if (o.probe) ext_image_copy_capture_session_v1_destroy(o.probe);
        if (o.session) ext_image_copy_capture_cursor_session_v1_destroy(o.session);
        if (o.source) ext_image_capture_source_v1_destroy(o.source);
        o.probe = nullptr;
        o.session = nullptr;
        o.source = nullptr;
        o.answered = o.refused = false;
        o.cursor = {};
    }

    static void Drop(Output& o) {
        StopSession(o);
        if (o.xdg) zxdg_output_v1_destroy(o.xdg);
        if (o.output) {
            if (wl_output_get_version(o.output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
                wl_output_release(o.output);
            else
                wl_output_destroy(o.output);
        }
        o.xdg = nullptr;
        o.output = nullptr;
    }

    void ReleasePointer() {
        for (auto& o : outputs_) StopSession(*o);
        if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION)
            wl_pointer_release(pointer_);
        else
            wl_pointer_destroy(pointer_);
        pointer_ = nullptr;
    }

    void WatchOutput(Output& o) {
        if (xdgManager_ && !o.xdg) {
            o.xdg = zxdg_output_manager_v1_get_xdg_output(xdgManager_, o.output);
            zxdg_output_v1_add_listener(o.xdg, &kXdgListener, &o);
        }
    }

    // --- the registry ---
    static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                         uint32_t version) {
        auto* self = static_cast<Capture*>(data);
        auto bind = [&](const wl_interface& iface, uint32_t most) {
            return wl_registry_bind(registry, name, &iface, version < most ? version : most);
        };
        if (std::strcmp(interface, ext_image_copy_capture_manager_v1_interface.name) == 0) {
            if (!self->copyManager_)
                self->copyManager_ = static_cast<ext_image_copy_capture_manager_v1*>(
                    bind(ext_image_copy_capture_manager_v1_interface, 1));
        } else if (std::strcmp(interface,
                               ext_output_image_capture_source_manager_v1_interface.name) == 0) {
            if (!self->sourceManager_)
                self->sourceManager_ = static_cast<ext_output_image_capture_source_manager_v1*>(
                    bind(ext_output_image_capture_source_manager_v1_interface, 1));
        } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
            if (!self->xdgManager_) {
                self->xdgManager_ =
                    static_cast<zxdg_output_manager_v1*>(bind(zxdg_output_manager_v1_interface, 3));
                for (auto& o : self->outputs_) self->WatchOutput(*o);
            }
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0) {
            // The first seat: a desktop with several has the default one first.
            if (!self->seat_) {
                self->seat_ = static_cast<wl_seat*>(bind(wl_seat_interface, 5));
                wl_seat_add_listener(self->seat_, &kSeatListener, self);
            }
        } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
            auto o = std::make_unique<Output>();
            o->name = name;
            o->output = static_cast<wl_output*>(bind(wl_output_interface, 4));
            wl_output_add_listener(o->output, &kOutputListener, o.get());
            self->WatchOutput(*o);
            self->StartSession(*o);
            self->outputs_.push_back(std::move(o));
        }
    }

    static void OnGlobalRemove(void* data, wl_registry*, uint32_t name) {
        auto* self = static_cast<Capture*>(data);
        for (auto it = self->outputs_.begin(); it != self->outputs_.end(); ++it) {
            if ((*it)->name != name) continue;
            Drop(**it);
            self->outputs_.erase(it);
            return;
        }
    }

    // --- the seat: sessions need its pointer, which comes and goes with
    // the pointing devices ---
    static void OnSeatCapabilities(void* data, wl_seat* seat, uint32_t caps) {
        auto* self = static_cast<Capture*>(data);
        const bool has = caps & WL_SEAT_CAPABILITY_POINTER;
        if (has && !self->pointer_) {
            self->pointer_ = wl_seat_get_pointer(seat);
            for (auto& o : self->outputs_) self->StartSession(*o);
        } else if (!has && self->pointer_) {
            self->ReleasePointer();
        }
    }

    static void OnSeatName(void*, wl_seat*, const char*) {}

    // --- an output's facts ---
    static void OnGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                           const char*, const char*, int32_t transform) {
        auto* o = static_cast<Output*>(data);
        o->facts.haveGeometry = true;
        o->facts.x = x;
        o->facts.y = y;
        o->facts.transform = transform;
    }

    static void OnMode(void* data, wl_output*, uint32_t flags, int32_t w, int32_t h, int32_t) {
        auto* o = static_cast<Output*>(data);
        if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
        o->facts.haveMode = true;
        o->facts.modeW = w;
        o->facts.modeH = h;
    }

    static void OnOutputDone(void* data, wl_output*) { static_cast<Output*>(data)->wlDone = true; }

    static void OnScale(void* data, wl_output*, int32_t factor) {
        static_cast<Output*>(data)->facts.scale = factor;
    }

    static void OnOutputName(void*, wl_output*, const char*) {}
    static void OnOutputDescription(void*, wl_output*, const char*) {}

    static void OnLogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
        auto* o = static_cast<Output*>(data);
        o->facts.logicalX = x;
        o->facts.logicalY = y;
    }

    static void OnLogicalSize(void* data, zxdg_output_v1*, int32_t w, int32_t h) {
        auto* o = static_cast<Output*>(data);
        o->facts.haveLogical = true;
        o->facts.logicalW = w;
        o->facts.logicalH = h;
    }

    // A logical position and size that changed together arrive before
    // wl_output.done (xdg-output 3) or this done (before 3); each is taken
    // as it comes, the two rarely change apart.
    static void OnXdgDone(void*, zxdg_output_v1*) {}
    static void OnXdgName(void*, zxdg_output_v1*, const char*) {}

    static void OnXdgDescription(void*, zxdg_output_v1*, const char*) {}

    // --- the cursor session ---
    static void OnEnter(void* data, ext_image_copy_capture_cursor_session_v1*) {
        static_cast<Output*>(data)->cursor.entered = true;
    }

    static void OnLeave(void* data, ext_image_copy_capture_cursor_session_v1*) {
        auto* o = static_cast<Output*>(data);
        o->cursor.entered = false;
        o->cursor.havePosition = false;
    }

    static void OnPosition(void* data, ext_image_copy_capture_cursor_session_v1*, int32_t x,
                           int32_t y) {
        auto* o = static_cast<Output*>(data);
        o->cursor.havePosition = true;
        o->cursor.x = x;
        o->cursor.y = y;
    }

    static void OnHotspot(void*, ext_image_copy_capture_cursor_session_v1*, int32_t, int32_t) {}

    // --- the probe ---
    static void OnProbeDone(void* data, ext_image_copy_capture_session_v1* probe) {
        auto* o = static_cast<Output*>(data);
        o->answered = true;
        ext_image_copy_capture_session_v1_destroy(probe);
        o->probe = nullptr;
    }

    static void OnProbeStopped(void* data, ext_image_copy_capture_session_v1* probe) {
        auto* o = static_cast<Output*>(data);
        o->answered = true;
        o->refused = true;
        ext_image_copy_capture_session_v1_destroy(probe);
        o->probe = nullptr;
    }

    static void OnBufferSize(void*, ext_image_copy_capture_session_v1*, uint32_t, uint32_t) {}
    static void OnShmFormat(void*, ext_image_copy_capture_session_v1*, uint32_t) {}
    static void OnDmabufDevice(void*, ext_image_copy_capture_session_v1*, wl_array*) {}
    static void OnDmabufFormat(void*, ext_image_copy_capture_session_v1*, uint32_t, wl_array*) {}

    static constexpr wl_callback_listener kSyncListener{OnSynced};
    static constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};
    static constexpr wl_seat_listener kSeatListener{OnSeatCapabilities, OnSeatName};
    static constexpr wl_output_listener kOutputListener{
        OnGeometry, OnMode, OnOutputDone, OnScale, OnOutputName, OnOutputDescription};
    static constexpr zxdg_output_v1_listener kXdgListener{OnLogicalPosition, OnLogicalSize,
                                                          OnXdgDone, OnXdgName, OnXdgDescription};
    static constexpr ext_image_copy_capture_cursor_session_v1_listener kCursorListener{
        OnEnter, OnLeave, OnPosition, OnHotspot};
    static constexpr ext_image_copy_capture_session_v1_listener kProbeListener{
        OnBufferSize, OnShmFormat, OnDmabufDevice, OnDmabufFormat, OnProbeDone, OnProbeStopped};

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_pointer* pointer_ = nullptr;
    ext_image_copy_capture_manager_v1* copyManager_ = nullptr;
    ext_output_image_capture_source_manager_v1* sourceManager_ = nullptr;
    zxdg_output_manager_v1* xdgManager_ = nullptr;
    std::vector<std::unique_ptr<Output>> outputs_;
    bool broken_ = false;
    bool sessionsMade_ = false;  // since the last sync
    // The position the last read gave.
    bool given_ = false;
    int32_t givenX_ = 0, givenY_ = 0;
};

}  // namespace

bool PlaceOf(const OutputFacts& f, OutputPlace& place) {
    if (!f.haveMode || f.modeW <= 0 || f.modeH <= 0) return false;
    const bool turned = f.transform & 1;  // 90 or 270 degrees, flipped or not
    const int32_t shownW = turned ? f.modeH : f.modeW;
    const int32_t shownH = turned ? f.modeW : f.modeH;
    OutputPlace p;
    p.bufferW = shownW;
    p.bufferH = shownH;
    if (f.haveLogical && f.logicalW > 0 && f.logicalH > 0) {
        p.x = f.logicalX;
        p.y = f.logicalY;
        p.w = f.logicalW;
        p.h = f.logicalH;
    } else {
        const int32_t scale = f.scale > 0 ? f.scale : 1;
        p.x = f.x;
        p.y = f.y;
        p.w = double(shownW) / scale;
        p.h = double(shownH) / scale;
    }
    place = p;
    return true;
}

LogicalDesktop DesktopOf(const std::vector<OutputView>& outputs) {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const OutputView& v : outputs) {
        if (!v.placed) continue;
        const OutputPlace& p = v.place;
        left = any ? std::min(left, p.x) : p.x;
        top = any ? std::min(top, p.y) : p.y;
        right = any ? std::max(right, p.x + p.w) : p.x + p.w;
        bottom = any ? std::max(bottom, p.y + p.h) : p.y + p.h;
        any = true;
    }
    LogicalDesktop d;
    if (any) d = {left, top, right - left, bottom - top};
    return d;
}

bool PointerOnDesktop(const std::vector<OutputView>& outputs, double& x, double& y) {
    for (const OutputView& v : outputs) {
        const CursorSeen& c = v.cursor;
        if (!v.placed || !c.entered || !c.havePosition) continue;
        if (c.x < 0 || c.y < 0 || c.x >= v.place.bufferW || c.y >= v.place.bufferH) continue;
        x = v.place.x + c.x * v.place.w / v.place.bufferW;
        y = v.place.y + c.y * v.place.h / v.place.bufferH;
        return true;
    }
    return false;
}

std::unique_ptr<Source> OpenCapture() {
    auto source = std::make_unique<Capture>();
    if (!source->Open()) return nullptr;
    return source;
}

}  // namespace ui::platform::pointer
