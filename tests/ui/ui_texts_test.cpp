// The texts the library derives by rule: the application title and the
// error box's full stop.
#include <gtest/gtest.h>

#include "ui/errors.h"
#include "ui/title.h"

namespace {

TEST(ApplicationTitle, FollowsTheProgramFileName) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"HLV_Pelvoran.exe", "Hlv_pelvoran"},
        {"HLV_Pelvoran", "Hlv_pelvoran"},
        {"C:\\Programme\\Werkzeug\\HLV_Pelvoran.exe", "Hlv_pelvoran"},
        {"/usr/local/bin/HLV_Pelvoran", "Hlv_pelvoran"},
        {"./build/window/HLV_Pelvoran", "Hlv_pelvoran"},
        {"C:\\a.b\\HLV_PELVORAN.backup.exe", "Hlv_pelvoran"},  // dots in folders do not count
        {"x", "x"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::ApplicationTitle(c.path), c.title) << c.path;
}

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterCharactersAboveIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"Zugriff verweigert", "Zugriff verweigert."},
        {"Fertig.", "Fertig."},
        {"Wirklich!", "Wirklich!"},                     // '!' sorts below '.'
        {"Bereich 1-", "Bereich 1-"},                   // '-' sorts below '.'
        {"Pfad /", "Pfad /."},                          // '/' sorts just above '.'
        {"Zeile\n", "Zeile\n"},                         // a line break sorts below
        {"Gr\xc3\xb6\xc3\x9f", "Gr\xc3\xb6\xc3\x9f."},  // a non-ASCII letter sorts above
    };
    for (const auto& c : cases) EXPECT_EQ(ui::ErrorBoxText(c.message), c.shown) << c.message;
}

TEST(EOSError, NamesTheCodeAndTheSystemText) {
    const ui::EOSError e(5, "Zugriff verweigert");
    EXPECT_EQ(e.Code(), 5u);
    EXPECT_STREQ(e.what(), "Systemfehler. Code: 5.\nZugriff verweigert");
    EXPECT_EQ(ui::ErrorBoxText(e.what()), "Systemfehler. Code: 5.\nZugriff verweigert.");
}

}  // namespace
