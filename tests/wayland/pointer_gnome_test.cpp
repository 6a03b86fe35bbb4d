// The GNOME source against a stand-in GNOME Shell on a private session bus
// (run under dbus-run-session) that runs the project's extension: the
// position read through it, the extension switched off and on during the
// run, the sleeping sampler woken by the first move and by what must end
// its sleep, and what the user is told when it is missing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/platform/wayland_pointer/pointer_gnome.h"
#include "ui/platform/wayland_pointer/pointer_source.h"

#ifndef PELVORAN_WAYLAND_TESTS
#define PELVORAN_WAYLAND_TESTS "."
#endif
#ifndef PELVORAN_GNOME_EXTENSION
#define PELVORAN_GNOME_EXTENSION "."
#endif

namespace {

namespace pointer = ui::platform::pointer;

class GnomeSession : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
        char dir[] = "/tmp/pelvoran-gnome.XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        tmp_ = dir;
        // Where GNOME Shell looks for extensions: empty folders of this test.
        setenv("XDG_DATA_HOME", (tmp_ + "/home").c_str(), 1);
        setenv("XDG_DATA_DIRS", (tmp_ + "/system").c_str(), 1);
        unsetenv("HYPRLAND_INSTANCE_SIGNATURE");
        Point(0, 0);
    }
    void TearDown() override {
        pointer::Module().stop();
        StopShell();
        EXPECT_EQ(std::system(("rm -rf '" + tmp_ + "'").c_str()), 0);
    }

    void Point(int x, int y) { std::ofstream(tmp_ + "/pointer") << x << " " << y << "\n"; }
    // What the stand-in says of the extension (GetExtensionInfo), as JSON.
    void Info(const std::string& json) { std::ofstream(tmp_ + "/info.json") << json; }
    // Starts the stand-in, with the extension or without ("none").
    void StartShell(const std::string& extension) {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        shell_ = fork();
        if (shell_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execlp("gjs", "gjs", "-m", PELVORAN_WAYLAND_TESTS "/shell_standin.js",
                   extension.c_str(), (tmp_ + "/pointer").c_str(), (tmp_ + "/info.json").c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        ASSERT_EQ(line, "ready");
    }
    void StopShell() {
        if (shell_ <= 0) return;
        kill(shell_, SIGTERM);
        waitpid(shell_, nullptr, 0);
        shell_ = 0;
    }
    // Says "position-invalidated" as mutter does at a move of the pointer.
    void Moved() {
        ASSERT_EQ(std::system("dbus-send --session --print-reply --dest=org.gnome.Shell /test "
                              "org.halvessan.Test.Moved >/dev/null"),
                  0);
    }
    void Switch(bool on) {
        const std::string cmd =
            std::string(
                "dbus-send --session --print-reply --dest=org.gnome.Shell /test "
                "org.halvessan.Test.Switch boolean:") +
            (on ? "true" : "false") + " >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    std::string tmp_;
    pid_t shell_ = 0;
};

TEST_F(GnomeSession, ThePositionComesThroughTheExtensionAndItsReturnIsNoticed) {
    StartShell(PELVORAN_GNOME_EXTENSION);
    Point(640, 512);
    pointer::Module().start([] {}, nullptr);
    ASSERT_TRUE(pointer::Module().active());
    EXPECT_EQ(pointer::Module().notice(), "");
    int32_t x = 0, y = 0;
    for (const auto& [px, py] : {std::pair{3, 4}, std::pair{1279, 1023}, std::pair{-1920, 5}}) {
        Point(px, py);
        ASSERT_FALSE(pointer::Module().read(x, y));
        EXPECT_EQ(x, px);
        EXPECT_EQ(y, py);
    }
    // Switched off during the run: each read fails, with no position.
    Switch(false);
    x = y = -1;
    for (int i = 0; i < 2; ++i) {
        const ui::platform::SysError e = pointer::Module().read(x, y);
        EXPECT_EQ(e.code, uint32_t(pointer::kErrSourceStopped));
        EXPECT_NE(e.text.find("GNOME Shell"), std::string::npos) << e.text;
        EXPECT_EQ(x, -1);
    }
    // And on again: read again.
    Switch(true);
    Point(10, 20);
    ASSERT_FALSE(pointer::Module().read(x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

int64_t NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// What the loop does for a sleeping sampler: handles what came already (a
// call to the shell may have read it), then waits up to `ms` for the
// source's descriptor and handles what comes. Whether the sampler woke.
bool WokenWithin(int ms) {
    const auto& source = pointer::Module();
    if (!source.dispatch() || source.moved_since_read()) return true;
    pollfd p{source.motion_fd(), POLLIN, 0};
    const int64_t end = NowNs() + int64_t(ms) * 1000000;
    for (;;) {
        const int left = int((end - NowNs()) / 1000000);
        if (left <= 0 || poll(&p, 1, left) <= 0) return false;
        if (!source.dispatch() || source.moved_since_read()) return true;
    }
}

// The sampler sleeps as the program's loop lets it: the source is asked to
// listen after a read, and each case says whether it must wake.
TEST_F(GnomeSession, TheSleepingSamplerWakesAtTheFirstMoveAndWhenTheShellIsGone) {
    StartShell(PELVORAN_GNOME_EXTENSION);
    Point(640, 512);
    const auto& source = pointer::Module();
    source.start([] {}, nullptr);
    ASSERT_TRUE(source.active());
    ASSERT_GE(source.motion_fd(), 0);
    int32_t x = 0, y = 0;
    auto sleepAfterRead = [&] {
        ASSERT_FALSE(source.read(x, y));
        source.listen(true);
    };

    // At rest nothing wakes it, not even mutter saying the same position.
    sleepAfterRead();
    EXPECT_FALSE(WokenWithin(200));
    Moved();
    EXPECT_FALSE(WokenWithin(300));
    // The first move wakes it, with the move's time.
    const int64_t before = NowNs();
    Point(641, 512);
    Moved();
    EXPECT_TRUE(WokenWithin(2000));
    const int64_t after = NowNs();
    EXPECT_GE(source.moved_ns(), before);
    EXPECT_LE(source.moved_ns(), after);
    source.listen(false);
    ASSERT_FALSE(source.read(x, y));
    EXPECT_EQ(x, 641);
    EXPECT_FALSE(source.moved_since_read());

    // A move between the read and the sleep is not lost.
    Point(700, 700);
    source.listen(true);
    EXPECT_TRUE(WokenWithin(2000));
    source.listen(false);

    // Switched off while it sleeps: it wakes, and its read reports it.
    sleepAfterRead();
    EXPECT_FALSE(WokenWithin(200));
    Switch(false);
    EXPECT_TRUE(WokenWithin(2000));
    source.listen(false);
    EXPECT_TRUE(source.read(x, y));
    // Asleep without a position to watch from (the read failed): it wakes
    // at once, and reads again.
    source.listen(true);
    EXPECT_TRUE(source.moved_since_read());
    source.listen(false);
    Switch(true);

    // GNOME Shell gone while it sleeps: it wakes, and its read reports it.
    sleepAfterRead();
    EXPECT_FALSE(WokenWithin(200));
    StopShell();
    EXPECT_TRUE(WokenWithin(2000));
    source.listen(false);
    const ui::platform::SysError gone = source.read(x, y);
    EXPECT_EQ(gone.code, uint32_t(pointer::kErrSourceStopped)) << gone.text;
}

TEST_F(GnomeSession, WithoutTheExtensionTheNoticeNamesTheCommand) {
    StartShell("none");
    const std::string command =
        std::string("gnome-extensions enable ") + pointer::kGnomeExtensionUuid;
    // Not on the machine: it comes with make install or the package.
    pointer::Module().start([] {}, nullptr);
    EXPECT_FALSE(pointer::Module().active());
    std::string notice = pointer::Module().notice();
    EXPECT_NE(notice.find(command), std::string::npos) << notice;
    EXPECT_NE(notice.find("make install"), std::string::npos) << notice;
    pointer::Module().stop();
    // Installed for every user, or for this one: only the command is left.
    for (const std::string& data : {tmp_ + "/system", tmp_ + "/home"}) {
        SCOPED_TRACE(data);
        const std::string ext = data + "/gnome-shell/extensions/" + pointer::kGnomeExtensionUuid;
        ASSERT_EQ(
            std::system(("mkdir -p '" + ext + "' && touch '" + ext + "/metadata.json'").c_str()),
            0);
        pointer::Module().start([] {}, nullptr);
        EXPECT_FALSE(pointer::Module().active());
        notice = pointer::Module().notice();
        EXPECT_NE(notice.find(command), std::string::npos) << notice;
        EXPECT_EQ(notice.find("make install"), std::string::npos) << notice;
        pointer::Module().stop();
        ASSERT_EQ(std::system(("rm -rf '" + data + "'").c_str()), 0);
    }
}

// The shell's state of the extension, as GetExtensionInfo gives it (with
// keys the program does not read around it), and what the user is told.
TEST_F(GnomeSession, TheNoticeTellsTheStateTheShellReports) {
    StartShell("none");
    const std::string command =
        std::string("gnome-extensions enable ") + pointer::kGnomeExtensionUuid;
    const std::string around = R"("uuid": "x", "name": "n", "hasPrefs": false, "type": 2, )";
    struct Case {
        const char* what;
        std::string info;
        std::vector<std::string> says, saysNot;
    };
    const Case cases[] = {
        {"unknown to the shell", "{}", {"make install", command}, {}},
        {"uninstalled", "{" + around + R"("state": 99, "enabled": false})", {"make install"}, {}},
        {"switched off",
         "{" + around + R"("state": 2, "enabled": false})",
         {"nicht eingeschaltet", command},
         {"make install"}},
        {"never switched on",
         "{" + around + R"("state": 6, "enabled": false})",
         {"nicht eingeschaltet", command},
         {"make install"}},
        {"out of date, though enabled",
         "{" + around + R"("state": 4, "enabled": true})",
         {"GNOME 50.1", "neueres\nPelvoran"},
         {command}},
        {"failed",
         "{" + around + R"("state": 3, "enabled": true, "error": "TypeError: x is null"})",
         {"Fehler der Erweiterung:\nTypeError: x is null"},
         {command}},
        {"on and still silent",
         "{" + around + R"("state": 1, "enabled": true})",
         {"antwortet aber nicht", "GNOME Shell: die Erweiterung antwortet nicht"},
         {command}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Info(c.info);
        pointer::Module().start([] {}, nullptr);
        EXPECT_FALSE(pointer::Module().active());
        const std::string notice = pointer::Module().notice();
        for (const std::string& text : c.says)
            EXPECT_NE(notice.find(text), std::string::npos) << notice;
        for (const std::string& text : c.saysNot)
            EXPECT_EQ(notice.find(text), std::string::npos) << notice;
        pointer::Module().stop();
    }
}

TEST_F(GnomeSession, NoNoticeWhereGnomeShellDoesNotRun) {
    pointer::Module().start([] {}, nullptr);
    EXPECT_FALSE(pointer::Module().active());
    EXPECT_EQ(pointer::Module().notice(), "");
}

}  // namespace
