// The script the KWin source hands to KWin's scripting interface.
#pragma once

#include <string>

namespace ui::platform::pointer {

// The object and method a script calls back on the program's own connection.
inline constexpr const char* kKWinCallbackPath = "/org/halvessan/Pelvoran/Pointer";
inline constexpr const char* kKWinCallbackInterface = "org.halvessan.Pelvoran.Pointer";
inline constexpr const char* kKWinCallbackMethod = "Moved";

// The script text: it calls `service` (the program's unique bus name) with
// the pointer's position at every move and once a second, and when a call
// stays unanswered for a second (the program is gone) it stops and unloads
// itself as `pluginName`. Both are put in as they are, so they must hold only
// letters, digits and . : _ - (checked; "" is returned otherwise).
std::string KWinScript(const std::string& service, const std::string& pluginName);

}  // namespace ui::platform::pointer
