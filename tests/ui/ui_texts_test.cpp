// The texts the library derives by rule: the application title and the
// error box's full stop.
#include <gtest/gtest.h>

#include "ui/error_box.h"
#include "ui/errors.h"
#include "ui/latin1.h"
#include "ui/title.h"

namespace {

// A text given and the text expected of it.
struct TextCase {
    const char* given;
    const char* expected;
};

TEST(ApplicationTitle, FollowsTheProgramFileName) {
    const TextCase cases[] = {
        {"HLV_Pelvoran.exe", "Hlv_pelvoran"},
        {"HLV_Pelvoran", "Hlv_pelvoran"},
        {"C:\\Programme\\Werkzeug\\HLV_Pelvoran.exe", "Hlv_pelvoran"},
        {"/usr/local/bin/HLV_Pelvoran", "Hlv_pelvoran"},
        {"./build/window/HLV_Pelvoran", "Hlv_pelvoran"},
        {"C:\\a.b\\HLV_PELVORAN.backup.exe", "Hlv_pelvoran"},  // dots in folders do not count
        {"x", "x"},
        {"", ""},
        // Latin-1 capitals are lower-cased too; the sign × is no letter and stays.
        {"/opt/PELVOR\xc3\x84N.exe", "Pelvor\xc3\xa4n"},
        {"\xc3\x84RGER\xc3\x97\xc3\x9e\xc3\x98", "\xc3\x84rger\xc3\x97\xc3\xbe\xc3\xb8"},
        {"A\xc5\x81-A\xc3", "A\xc5\x81-a\xc3"},  // beyond Latin-1 and a cut-off byte: kept
    };
    for (const auto& c : cases) EXPECT_EQ(ui::ApplicationTitle(c.given), c.expected) << c.given;
}

// What the bitmap font and the old X11 name properties get of UTF-8 text.
TEST(Latin1FromUtf8, KeepsLatin1AndGivesOneQuestionMarkPerBrokenRun) {
    const TextCase cases[] = {
        {"Zoll 19", "Zoll 19"},
        {"\xc2\x80\xc2\xa0\xc3\x84\xc3\x9f\xc3\xbf", "\x80\xa0\xc4\xdf\xff"},  // U+0080..U+00FF
        {"\xe2\x82\xac=\xf0\x9f\x98\x80", "?=?"},  // beyond Latin-1: one '?' a character
        {"\xc3(ab", "?(ab"},                       // a lead byte without its continuation
        {"\xc3", "?"},                             // cut off at the end
        {"\xe2\x82", "?"},                         // a three-byte character cut off
        {"\xe2\x82x", "?x"},                       // ... and broken off by the next character
        {"\xf0\x9f\x98", "?"},                     // a four-byte character cut off
        {"a\x80\xbf b", "a?? b"},                  // lone continuation bytes
        {"\xc0\xaf\xc1\x81", "????"},              // overlong forms of '/' and 'A'
        {"\xe0\x80\xaf", "???"},                   // an overlong three-byte form
        {"\xed\xa0\x80", "???"},                   // a UTF-16 surrogate
        {"\xf4\x90\x80\x80", "????"},              // above U+10FFFF
        {"\xf5\xff", "??"},                        // bytes that never start a character
    };
    for (const auto& c : cases) EXPECT_EQ(ui::Latin1FromUtf8(c.given), c.expected) << c.given;
    // A NUL inside the text is a character like any other.
    EXPECT_EQ(ui::Latin1FromUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterCharactersAboveIt) {
    const TextCase cases[] = {
        {"", ""},
        {"Zugriff verweigert", "Zugriff verweigert."},
        {"Fertig.", "Fertig."},
        {"Wirklich!", "Wirklich!"},                     // '!' sorts below '.'
        {"Bereich 1-", "Bereich 1-"},                   // '-' sorts below '.'
        {"Pfad /", "Pfad /."},                          // '/' sorts just above '.'
        {"Zeile\n", "Zeile\n"},                         // a line break sorts below
        {"Gr\xc3\xb6\xc3\x9f", "Gr\xc3\xb6\xc3\x9f."},  // a non-ASCII letter sorts above
    };
    for (const auto& c : cases) EXPECT_EQ(ui::ErrorBoxText(c.given), c.expected) << c.given;
}

TEST(EOSError, NamesTheCodeAndTheSystemText) {
    const ui::EOSError e(5, "Zugriff verweigert");
    EXPECT_EQ(e.Code(), 5u);
    EXPECT_STREQ(e.what(), "Systemfehler. Code: 5.\nZugriff verweigert");
    EXPECT_EQ(ui::ErrorBoxText(e.what()), "Systemfehler. Code: 5.\nZugriff verweigert.");
}

// Where the system gave no code there is none to name: the text alone.
TEST(EOSError, WithoutACodeShowsTheTextAlone) {
    const ui::EOSError e(0, "Die Position des Mauszeigers kann nicht gelesen werden");
    EXPECT_EQ(e.Code(), 0u);
    EXPECT_STREQ(e.what(), "Die Position des Mauszeigers kann nicht gelesen werden");
}

}  // namespace
