// Hyprland's socket as a pointer source: what counts as an answer, and a
// source that goes and comes back, against a stand-in for the socket.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "tests/wayland/fake_hyprland.h"
#include "ui/platform/wayland_pointer/pointer_hyprland.h"
#include "ui/platform/wayland_pointer/pointer_source.h"

namespace {

namespace pointer = ui::platform::pointer;

struct ReplyCase {
    const char* reply;
    bool ok;
    int32_t x, y;
};

const ReplyCase kReplies[] = {
    {R"({"x": 12, "y": 34})", true, 12, 34},
    {"{\n\t\"x\": 0,\n\t\"y\": 1023\n}\n", true, 0, 1023},
    {R"({"y":-5,"x":-7})", true, -7, -5},
    {R"({"x": -2147483648, "y": 2147483647})", true, INT32_MIN, INT32_MAX},
    {R"({"x": 1, "y": 2, "z": 3.5})", true, 1, 2},  // a member added later is passed over
    {"", false, 0, 0},
    {"ok", false, 0, 0},
    {"unknown request", false, 0, 0},
    {"{}", false, 0, 0},
    {R"({"x": 1})", false, 0, 0},
    {R"({"x": 1.5, "y": 2})", false, 0, 0},
    {R"({"x": 1e3, "y": 2})", false, 0, 0},
    {R"({"x": "1", "y": 2})", false, 0, 0},
    {R"({"x": 01, "y": 2})", false, 0, 0},
    {R"({"x": -, "y": 2})", false, 0, 0},
    {R"({"x": 2147483648, "y": 0})", false, 0, 0},
    {R"({"x": 99999999999, "y": 0})", false, 0, 0},
    {R"({"x": 1, "x": 2, "y": 3})", false, 0, 0},
    {R"({"x": 1, "y": 2} {"x": 3, "y": 4})", false, 0, 0},
    {R"({"x": 1, "y": 2)", false, 0, 0},
    {R"({"x": 1, "y": 2,})", false, 0, 0},
    {R"({"x" 1, "y": 2})", false, 0, 0},
    {R"([1, 2])", false, 0, 0},
    {R"({"x\"": 1, "y": 2})", false, 0, 0},
};

TEST(HyprlandReply, OnlyAnObjectWithWholeNumbersXAndYIsAPosition) {
    for (const ReplyCase& c : kReplies) {
        SCOPED_TRACE(c.reply);
        int32_t x = 77, y = 88;
        EXPECT_EQ(pointer::ParseHyprlandCursorPos(c.reply, x, y), c.ok);
        EXPECT_EQ(x, c.ok ? c.x : 77);
        EXPECT_EQ(y, c.ok ? c.y : 88);
    }
}

// A private runtime folder and the variables Hyprland sets, for one test.
class HyprlandSession : public ::testing::Test {
  protected:
    void SetUp() override {
        char dir[] = "/tmp/pelvoran-hypr.XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        runtime_ = dir;
        Save("XDG_RUNTIME_DIR", runtime_.c_str());
        Save("HYPRLAND_INSTANCE_SIGNATURE", kSignature);
        // No session bus: the other sources find nothing.
        Save("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + runtime_ + "/no-bus").c_str());
    }
    void TearDown() override {
        pointer::Module().stop();
        for (auto& [name, value] : saved_) {
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        const std::string rm = "rm -rf '" + runtime_ + "'";
        EXPECT_EQ(std::system(rm.c_str()), 0);
    }
    void Save(const char* name, const char* value) {
        const char* old = getenv(name);
        saved_.emplace_back(name, std::make_pair(old != nullptr, old ? old : ""));
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    static constexpr const char* kSignature = "v0.41.2_1734250000_4711";
    std::string runtime_;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
};

TEST_F(HyprlandSession, TheSourceAsksForTheCursorAndFollowsTheAnswers) {
    FakeHyprland hypr(runtime_, kSignature);
    ASSERT_TRUE(hypr.Listening());
    hypr.Reply(R"({"x": 640, "y": 512})");
    auto source = pointer::OpenHyprland();
    ASSERT_NE(source, nullptr);
    for (const auto& [px, py] : {std::pair{3, 4}, std::pair{2559, 1439}, std::pair{-1280, 0}}) {
        hypr.Reply("{\"x\": " + std::to_string(px) + ", \"y\": " + std::to_string(py) + "}");
        int32_t x = 0, y = 0;
        ASSERT_FALSE(source->Read(x, y));
        EXPECT_EQ(x, px);
        EXPECT_EQ(y, py);
    }
    const auto requests = hypr.Requests();
    ASSERT_EQ(requests.size(), 4u);  // the one at start and three reads
    for (const std::string& r : requests) EXPECT_EQ(r, "j/cursorpos");
}

TEST_F(HyprlandSession, NoSourceWithoutAnAnsweringSocketInTheSignaturesOwnFolder) {
    {
        // Not set: nothing is looked for.
        FakeHyprland hypr(runtime_, kSignature);
        hypr.Reply(R"({"x": 1, "y": 2})");
        unsetenv("HYPRLAND_INSTANCE_SIGNATURE");
        EXPECT_EQ(pointer::OpenHyprland(), nullptr);
        setenv("HYPRLAND_INSTANCE_SIGNATURE", kSignature, 1);
        ASSERT_NE(pointer::OpenHyprland(), nullptr);
    }
    // The socket is gone with Hyprland.
    EXPECT_EQ(pointer::OpenHyprland(), nullptr);
    {
        // A socket that answers something else.
        FakeHyprland hypr(runtime_, kSignature);
        hypr.Reply("unknown request");
        EXPECT_EQ(pointer::OpenHyprland(), nullptr);
    }
    // A signature that leads out of hypr/ is no signature, even where a
    // socket answers at the place it leads to.
    FakeHyprland elsewhere(runtime_ + "/hypr", "../elsewhere");
    elsewhere.Reply(R"({"x": 1, "y": 2})");
    setenv("HYPRLAND_INSTANCE_SIGNATURE", "../elsewhere", 1);
    EXPECT_EQ(pointer::OpenHyprland(), nullptr);
}

TEST_F(HyprlandSession, AVanishedSocketFailsEachReadWithoutAPositionUntilItIsBack) {
    auto hypr = std::make_unique<FakeHyprland>(runtime_, kSignature);
    hypr->Reply(R"({"x": 10, "y": 20})");
    auto source = pointer::OpenHyprland();
    ASSERT_NE(source, nullptr);
    hypr.reset();
    for (int i = 0; i < 2; ++i) {
        int32_t x = -1, y = -1;
        const ui::platform::SysError e = source->Read(x, y);
        EXPECT_EQ(e.code, uint32_t(ENOENT));
        EXPECT_NE(e.text.find("Hyprland"), std::string::npos) << e.text;
        EXPECT_EQ(x, -1);
        EXPECT_EQ(y, -1);
    }
    hypr = std::make_unique<FakeHyprland>(runtime_, kSignature);
    hypr->Reply(R"({"x": 1, "y"})");
    int32_t x = -1, y = -1;
    EXPECT_EQ(source->Read(x, y).code, uint32_t(pointer::kErrBadReply));
    hypr->Reply("");  // closed without a word
    EXPECT_EQ(source->Read(x, y).code, uint32_t(pointer::kErrBadReply));
    EXPECT_EQ(x, -1);
    hypr->Reply(R"({"x": 11, "y": 21})");
    ASSERT_FALSE(source->Read(x, y));
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 21);
}

// The choice at start: the first source that answers, and the signals that
// end the loop while a source is kept.
bool g_quitCalled = false;

TEST_F(HyprlandSession, StartKeepsTheAnsweringSourceAndLetsTerminationEndTheLoop) {
    FakeHyprland hypr(runtime_, kSignature);
    hypr.Reply(R"({"x": 5, "y": 6})");
    struct sigaction old {};
    sigaction(SIGTERM, nullptr, &old);
    pointer::Module().start([] { g_quitCalled = true; }, nullptr);
    ASSERT_TRUE(pointer::Module().active());
    EXPECT_EQ(pointer::Module().notice(), "");
    int32_t x = 0, y = 0;
    ASSERT_FALSE(pointer::Module().read(x, y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    g_quitCalled = false;
    raise(SIGTERM);
    EXPECT_TRUE(g_quitCalled);
    sigaction(SIGTERM, &old, nullptr);
    pointer::Module().stop();
    EXPECT_FALSE(pointer::Module().active());
    EXPECT_TRUE(pointer::Module().read(x, y));
}

TEST_F(HyprlandSession, WithoutAnySourceStartLeavesTheXServerToAsk) {
    unsetenv("HYPRLAND_INSTANCE_SIGNATURE");
    pointer::Module().start([] {}, nullptr);
    EXPECT_FALSE(pointer::Module().active());
    EXPECT_EQ(pointer::Module().notice(), "");
}

}  // namespace
