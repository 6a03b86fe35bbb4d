// The X11 backend's loop on a real X server (a private Xvfb, no window
// manager): what the server sends while a handler runs is handled before the
// loop sleeps. Xlib reads the connection on its own (a flush, a round trip,
// a request written while input waits), and what it has read is no longer on
// the socket: a loop that then sleeps in poll() leaves it unhandled until
// something else wakes it, and one whose timers all rest (the sampler asleep
// while the pointer rests) may never wake.
// GoogleTest before Xlib, whose macros (Bool, None) would break its headers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/e2e/driver/xclient.h"
#include "ui/platform.h"

namespace {

namespace platform = ui::platform;

constexpr const char* kCaption = "Pelvoran loop test";
constexpr int kTimer = 1;

// Closes when asked. The timer's first firing has the close request sent
// and stops the timer: nothing is due after it, and only the request can
// end the loop.
class CloseDuringHandler : public platform::Sink {
  public:
    explicit CloseDuringHandler(XClient& other) : other_(other) {}

    bool closed = false;
    bool sent = false;

    void CloseRequested() override {
        closed = true;
        platform::Quit();
    }
    void TimerFired(int id) override {
        platform::StopTimer(id);
        const Window w = other_.FindWindow(getpid(), kCaption);
        if (!w) {
            platform::Quit();
            return;
        }
        // As a window manager sends it, delivered before the handler returns:
        // the server has written it to the backend's connection once it has
        // gone back to waiting, a moment after the round trip.
        other_.SendDeleteWindow(w);
        XSync(other_.Dpy(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sent = true;
    }
    void MouseMove(int32_t, int32_t) override {}
    void MouseDown(int32_t, int32_t) override {}
    void MouseUp(int32_t, int32_t) override {}
    void MouseLeave() override {}
    void TopmostChanged(bool) override {}
    void SystemColorsChanged(bool) override {}
    void DpiChanged(int32_t) override {}

  private:
    XClient& other_;
};

TEST(X11Loop, InputThatArrivesDuringAHandlerIsHandledBeforeTheLoopSleeps) {
    XClient other;
    std::string why;
    ASSERT_TRUE(other.Open(why)) << why;
    CloseDuringHandler sink(other);
    ASSERT_FALSE(platform::Init(sink));
    platform::WindowParams params;
    params.caption = kCaption;
    params.windowClass = "PelvoranLoopTest";
    params.clientWidth = 40;
    params.clientHeight = 20;
    ASSERT_FALSE(platform::CreateMainWindow(params));
    platform::ShowMainWindow();
    // Late enough that the window's placement after its first show has
    // settled: nothing else wakes the loop after the firing.
    ASSERT_FALSE(platform::StartTimer(kTimer, 500));

    // A loop that sleeps on a handled-by-nobody request never returns: the
    // watch ends the test with a failure instead of hanging it.
    std::atomic<bool> done{false};
    std::thread watch([&] {
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (done) return;
        std::fprintf(stderr,
                     "the close request, sent while a timer's handler ran, was still "
                     "unhandled 10 s later: the loop sleeps on input Xlib has read\n");
        std::fflush(stderr);
        _exit(1);
    });
    platform::RunLoop();
    done = true;
    watch.join();

    EXPECT_TRUE(sink.sent) << "the main window was not found from another connection";
    EXPECT_TRUE(sink.closed);
    platform::DestroyMainWindow();
    platform::Shutdown();
}

}  // namespace
