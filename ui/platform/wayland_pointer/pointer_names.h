// The names the pointer sources share with the project's JavaScript, each
// written once: the KWin script takes them at run time (pointer_kwin_script),
// and the build reads this file to put them into both forms of the GNOME
// Shell extension (gnome-extension/install.cmake). Keep each one a plain
// `inline constexpr const char* kName = "value";` line for that reader.
#pragma once

namespace ui::platform::pointer {

// The program's object on the session bus: what the KWin script calls on
// the program's connection, and what the extension offers on GNOME Shell's.
inline constexpr const char* kPointerObjectPath = "/org/halvessan/Pelvoran/Pointer";
inline constexpr const char* kPointerInterface = "org.halvessan.Pelvoran.Pointer";
// The method the KWin script calls at every move and once a beat.
inline constexpr const char* kKWinCallbackMethod = "Moved";
// The method of the extension that gives the pointer's position.
inline constexpr const char* kGnomePositionMethod = "GetPosition";
// The method of the extension the program calls when its sampler goes to
// sleep, with the position it read last and a number of its own: the
// extension then sends the signal below once, at the first move (at once
// when the pointer is elsewhere already), to that caller alone.
inline constexpr const char* kGnomeWatchMethod = "WatchMotion";
// That signal: the position, the move's time (microseconds of the monotonic
// clock) and the number of the watch it answers.
inline constexpr const char* kGnomeMovedSignal = "MotionSeen";
// The extension's name, the command that switches it on names it too.
inline constexpr const char* kGnomeExtensionUuid = "pelvoran-pointer@halvessan";

}  // namespace ui::platform::pointer
