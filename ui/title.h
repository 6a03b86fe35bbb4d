// Texts the application object derives by rule.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// The application title from the program file's path: the name without its
// folder and without everything from its first dot, the first character kept
// and every later letter in lower case as the system lower-cases it
// ("C:\x\HLV_Pelvoran.exe" gives "Hlv_pelvoran", "PELVOR\u00c4N" "Pelvor\u00e4n").
std::string ApplicationTitle(std::string_view programPath);

// The text an error box shows: a full stop is appended unless the text is
// empty or already ends in a full stop or a character that sorts below it.
std::string ErrorBoxText(std::string_view message);

}  // namespace ui
