// The script the KWin source hands to KWin's scripting interface.
#pragma once

#include <string>

#include "ui/platform/wayland_pointer/pointer_names.h"

namespace ui::platform::pointer {

// KWin on the session bus: its name, and the scripting interface that loads
// and unloads scripts (each loaded script is an object of kKWinScriptInterface).
inline constexpr const char* kKWinService = "org.kde.KWin";
inline constexpr const char* kKWinScriptingPath = "/Scripting";
inline constexpr const char* kKWinScriptingInterface = "org.kde.kwin.Scripting";
inline constexpr const char* kKWinScriptInterface = "org.kde.kwin.Script";

// The script's beat: it calls the program at every move and, besides, once
// a beat; a call still unanswered at the next beat stops it.
inline constexpr int kKWinBeatMs = 1000;

// The script text: it calls `service` (the program's unique bus name) with
// the pointer's position at every move and once a beat, and when a call
// stays unanswered for a beat (the program is gone) it stops and unloads
// itself as `pluginName`. Both are put in as they are, so they must hold only
// letters, digits and . : _ - (checked; "" is returned otherwise).
std::string KWinScript(const std::string& service, const std::string& pluginName);

}  // namespace ui::platform::pointer
