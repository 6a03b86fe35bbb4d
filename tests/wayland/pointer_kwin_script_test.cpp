// The script text the KWin source hands to KWin: what goes into it comes
// from the bus and the program, and nothing may break out of its strings.
#include "ui/platform/wayland_pointer/pointer_kwin_script.h"

#include <gtest/gtest.h>

namespace {

using ui::platform::pointer::KWinScript;

TEST(KWinScript, CallsBackTheGivenNameAndUnloadsItselfByItsOwnName) {
    const std::string text = KWinScript(":1.42", "pelvoran-4711-1-0123456789abcdef");
    EXPECT_NE(text.find("var service = \":1.42\";"), std::string::npos) << text;
    EXPECT_NE(text.find("var name = \"pelvoran-4711-1-0123456789abcdef\";"), std::string::npos);
    EXPECT_NE(text.find(ui::platform::pointer::kPointerObjectPath), std::string::npos);
    EXPECT_NE(text.find("\"unloadScript\", name"), std::string::npos);
    EXPECT_EQ(text.find('@'), std::string::npos) << "a placeholder left: " << text;
}

TEST(KWinScript, RefusesNamesThatCouldLeaveTheirString) {
    const char* const kBad[] = {
        "",    "\"",       "a\";workspace.x=1;\"", "a\\", "a\nb", "a b", "a/b", "a'b", "a`b",
        "a)b", "\xc3\xa4",
    };
    for (const char* bad : kBad) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(KWinScript(bad, "pelvoran-1"), "");
        EXPECT_EQ(KWinScript(":1.2", bad), "");
    }
    EXPECT_EQ(KWinScript(std::string(256, 'a'), "pelvoran-1"), "");
    EXPECT_NE(KWinScript(std::string(255, 'a'), "pelvoran-1"), "");
}

}  // namespace
