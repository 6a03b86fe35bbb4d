// The cursor capture source against a small compositor of its own (a
// libwayland-server display on a private socket, in a thread): a desktop
// that serves cursor sessions, one that refuses them, and the pointer
// leaving every output.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#include <wayland-server.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "ext-image-capture-source-v1-server-protocol.h"
#include "ext-image-copy-capture-v1-server-protocol.h"
#include "ui/platform/wayland_pointer/pointer_capture.h"
#include "ui/platform/wayland_pointer/pointer_source.h"

namespace {

namespace pointer = ui::platform::pointer;

void Destroy(wl_client*, wl_resource* r) {
    wl_resource_destroy(r);
}

// One output of 2560x2048 at scale 2 (1280x1024 logical) at 0,0, a seat
// with a pointer, and the two capture globals. A cursor session is told
// that the cursor is at `hotX, hotY` (buffer pixels) on the output; its
// capture session is served, or stopped at once where `refuse`.
class FakeCompositor {
  public:
    FakeCompositor(bool refuse, int hotX, int hotY) : refuse_(refuse), hotX_(hotX), hotY_(hotY) {
        char dir[] = "/tmp/pelvoran-capture-XXXXXX";
        runtime_ = mkdtemp(dir);
        display_ = wl_display_create();
        wl_display_add_socket(display_, (runtime_ + "/wayland-test").c_str());
        wl_global_create(display_, &wl_seat_interface, 5, this, BindSeat);
        wl_global_create(display_, &wl_output_interface, 4, this, BindOutput);
        wl_global_create(display_, &ext_output_image_capture_source_manager_v1_interface, 1, this,
                         BindSources);
        wl_global_create(display_, &ext_image_copy_capture_manager_v1_interface, 1, this, BindCopy);
        if (pipe(wake_) != 0) std::abort();
        wakeSource_ = wl_event_loop_add_fd(wl_display_get_event_loop(display_), wake_[0],
                                           WL_EVENT_READABLE, OnWake, this);
        thread_ = std::thread([this] {
            while (!stop_) {
                wl_event_loop_dispatch(wl_display_get_event_loop(display_), 20);
                wl_display_flush_clients(display_);
            }
        });
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        setenv("WAYLAND_DISPLAY", "wayland-test", 1);
    }

    ~FakeCompositor() {
        stop_ = true;
        thread_.join();
        wl_event_source_remove(wakeSource_);
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
        close(wake_[0]);
        close(wake_[1]);
        unlink((runtime_ + "/wayland-test").c_str());
        unlink((runtime_ + "/wayland-test.lock").c_str());
        rmdir(runtime_.c_str());
    }

    // The cursor leaves the output, as when it moves onto one without a
    // session; handled in the compositor's thread.
    void Leave() {
        const char c = 'l';
        if (write(wake_[1], &c, 1) != 1) std::abort();
    }
    // The cursor enters again at a new place.
    void MoveTo(int x, int y) {
        hotX_ = x;
        hotY_ = y;
        const char c = 'm';
        if (write(wake_[1], &c, 1) != 1) std::abort();
    }

  private:
    static int OnWake(int fd, uint32_t, void* data) {
        auto* self = static_cast<FakeCompositor*>(data);
        char c = 0;
        if (read(fd, &c, 1) != 1) return 0;
        for (wl_resource* cursor : {self->cursor_}) {
            if (!cursor) continue;
            if (c == 'l') {
                ext_image_copy_capture_cursor_session_v1_send_leave(cursor);
            } else {
                ext_image_copy_capture_cursor_session_v1_send_enter(cursor);
                ext_image_copy_capture_cursor_session_v1_send_position(cursor, self->hotX_,
                                                                       self->hotY_);
            }
        }
        return 0;
    }

    static void BindSeat(wl_client* client, void* data, uint32_t version, uint32_t id) {
        static const struct wl_pointer_interface kPointer { nullptr, Destroy };
        static const struct wl_seat_interface kSeat {
            [](wl_client* c, wl_resource* seat, uint32_t pid) {
                wl_resource* p = wl_resource_create(c, &wl_pointer_interface,
                                                    wl_resource_get_version(seat), pid);
                wl_resource_set_implementation(p, &kPointer, nullptr, nullptr);
            },
                [](wl_client*, wl_resource*, uint32_t) {},
                [](wl_client*, wl_resource*, uint32_t) {}, Destroy
        };
        wl_resource* r = wl_resource_create(client, &wl_seat_interface, int(version), id);
        wl_resource_set_implementation(r, &kSeat, data, nullptr);
        wl_seat_send_capabilities(r, WL_SEAT_CAPABILITY_POINTER);
    }

    static void BindOutput(wl_client* client, void* data, uint32_t version, uint32_t id) {
        static const struct wl_output_interface kOutput { Destroy };
        wl_resource* r = wl_resource_create(client, &wl_output_interface, int(version), id);
        wl_resource_set_implementation(r, &kOutput, data, nullptr);
        wl_output_send_geometry(r, 0, 0, 400, 300, 0, "test", "test", WL_OUTPUT_TRANSFORM_NORMAL);
        wl_output_send_mode(r, WL_OUTPUT_MODE_CURRENT, 2560, 2048, 60000);
        wl_output_send_scale(r, 2);
        wl_output_send_done(r);
    }

    static void BindSources(wl_client* client, void* data, uint32_t version, uint32_t id) {
        static const struct ext_image_capture_source_v1_interface kSource { Destroy };
        static const struct ext_output_image_capture_source_manager_v1_interface kManager {
            [](wl_client* c, wl_resource*, uint32_t sid, wl_resource*) {
                wl_resource* s =
                    wl_resource_create(c, &ext_image_capture_source_v1_interface, 1, sid);
                wl_resource_set_implementation(s, &kSource, nullptr, nullptr);
            },
                Destroy
        };
        wl_resource* r = wl_resource_create(
            client, &ext_output_image_capture_source_manager_v1_interface, int(version), id);
        wl_resource_set_implementation(r, &kManager, data, nullptr);
    }

    static void BindCopy(wl_client* client, void* data, uint32_t version, uint32_t id) {
        static const struct ext_image_copy_capture_session_v1_interface kSession {
            nullptr, Destroy
        };
        static const struct ext_image_copy_capture_cursor_session_v1_interface kCursor {
            Destroy, [](wl_client* c, wl_resource* cursor, uint32_t sid) {
                auto* self = static_cast<FakeCompositor*>(wl_resource_get_user_data(cursor));
                wl_resource* s =
                    wl_resource_create(c, &ext_image_copy_capture_session_v1_interface, 1, sid);
                wl_resource_set_implementation(s, &kSession, nullptr, nullptr);
                if (self->refuse_) {
                    ext_image_copy_capture_session_v1_send_stopped(s);
                } else {
                    ext_image_copy_capture_session_v1_send_buffer_size(s, 24, 24);
                    ext_image_copy_capture_session_v1_send_shm_format(s, 0);
                    ext_image_copy_capture_session_v1_send_done(s);
                }
            }
        };
        static const struct ext_image_copy_capture_manager_v1_interface kManager {
            [](wl_client*, wl_resource* m, uint32_t, wl_resource*, uint32_t) {
                wl_resource_post_error(m, 0, "no frames here");
            },
                [](wl_client* c, wl_resource* m, uint32_t sid, wl_resource*, wl_resource*) {
                    auto* self = static_cast<FakeCompositor*>(wl_resource_get_user_data(m));
                    wl_resource* s = wl_resource_create(
                        c, &ext_image_copy_capture_cursor_session_v1_interface, 1, sid);
                    wl_resource_set_implementation(s, &kCursor, self, [](wl_resource* gone) {
                        auto* owner = static_cast<FakeCompositor*>(wl_resource_get_user_data(gone));
                        if (owner->cursor_ == gone) owner->cursor_ = nullptr;
                    });
                    self->cursor_ = s;
                    // Positions even where the capture is refused: the
                    // refusal alone must turn the source down.
                    ext_image_copy_capture_cursor_session_v1_send_enter(s);
                    ext_image_copy_capture_cursor_session_v1_send_position(s, self->hotX_,
                                                                           self->hotY_);
                },
                Destroy
        };
        wl_resource* r = wl_resource_create(client, &ext_image_copy_capture_manager_v1_interface,
                                            int(version), id);
        wl_resource_set_implementation(r, &kManager, data, nullptr);
    }

    bool refuse_;
    std::atomic<int> hotX_, hotY_;
    std::string runtime_;
    wl_display* display_ = nullptr;
    wl_resource* cursor_ = nullptr;
    int wake_[2] = {-1, -1};
    wl_event_source* wakeSource_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Reads until the source gives `want` (or a read fails with `code` when
// want is false), within a second.
bool ReadsAs(pointer::Source& source, bool want, int32_t wx, int32_t wy, uint32_t code = 0) {
    for (int i = 0; i < 100; ++i) {
        int32_t x = -1, y = -1;
        const ui::platform::SysError e = source.Read(x, y);
        if (want && !e && x == wx && y == wy) return true;
        if (!want && e && e.code == code) return true;
        usleep(10000);
    }
    return false;
}

TEST(CaptureSession, ServedSessionsGiveThePointerInLogicalPixels) {
    FakeCompositor desk(false, 2000, 1000);
    auto source = pointer::OpenCapture();
    ASSERT_NE(source, nullptr);
    // Buffer pixels at scale 2; the X screen's size is not known here.
    EXPECT_TRUE(ReadsAs(*source, true, 1000, 500));
    EXPECT_GE(source->MotionFd(), 0);
    EXPECT_FALSE(source->MovedSinceRead());
    // Off every output: no position, a failure the box can tell.
    desk.Leave();
    EXPECT_TRUE(ReadsAs(*source, false, 0, 0, pointer::kErrPointerOffOutputs));
    desk.MoveTo(20, 40);
    EXPECT_TRUE(ReadsAs(*source, true, 10, 20));
}

TEST(CaptureSession, ARefusedSessionFallsThrough) {
    FakeCompositor desk(true, 0, 0);
    EXPECT_EQ(pointer::OpenCapture(), nullptr);
}

TEST(CaptureSession, NoCompositorNoSource) {
    char dir[] = "/tmp/pelvoran-capture-XXXXXX";
    setenv("XDG_RUNTIME_DIR", mkdtemp(dir), 1);
    setenv("WAYLAND_DISPLAY", "wayland-none", 1);
    EXPECT_EQ(pointer::OpenCapture(), nullptr);
    rmdir(dir);
}

}  // namespace
