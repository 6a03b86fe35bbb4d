// The application title, derived from the program file by rule.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// The application title from the program file's path: the name without its
// folder and without everything from its first dot, the first character kept
// and every later letter in lower case as the system lower-cases it
// ("C:\x\HLV_Pelvoran.exe" gives "Hlv_pelvoran", "PELVOR\u00c4N" "Pelvor\u00e4n").
std::string ApplicationTitle(std::string_view programPath);

}  // namespace ui
