// The whole program: one application, one main window, the loop.
#pragma once

#include <string>

// The program's name: its file (the build's target), and on X11 its window
// class, which the menu entry's StartupWMClass names too.
inline constexpr const char* kProgramName = "HLV_Pelvoran";

// Runs Pelvoran and returns its exit code: 0 when the window was closed; 1
// when building the window failed (the failure has been reported in the
// error box, the window never shown) or when there is no window system.
int RunProgram(const std::string& programPath);
