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

// The script's beat: with no call of its own waiting for an answer, it calls
// the program once a beat; one call left unanswered from one beat to the
// next stops it.
inline constexpr int kKWinBeatMs = 1000;

// What the program's answer to a call asks of the script next.
enum KWinAsk : int32_t {
    kKWinAskNow = 1,     // call again at once with the position now (the sampler's tick)
    kKWinAskMotion = 2,  // the sampler sleeps: call at the first move
};

// The script's calls carry, after the position and the desktop, when the
// move that made the call happened: milliseconds of the wall clock modulo
// this (small enough for every number type of the script engine), or -1
// when the call was not made by a move.
inline constexpr int32_t kKWinStampModulo = 1000000;

// The script text: it calls `service` (the program's unique bus name) with
// the pointer's position, one call at a time, as the answers ask
// (KWinAsk), and once a beat when no call waits; when a call stays
// unanswered for a beat (the program is gone) it stops and unloads itself
// as `pluginName`. Both are put in as they are, so they must hold only
// letters, digits and . : _ - (checked; "" is returned otherwise).
std::string KWinScript(const std::string& service, const std::string& pluginName);

}  // namespace ui::platform::pointer
