// The X11 backend's view of the Wayland pointer sources (pointer_source.h),
// reached through the module pelvoran-pointer.so.
#pragma once

#include <cstdint>
#include <string>

#include "ui/platform.h"

namespace ui::platform::pointer_module {

// Loads the module and tries the sources in order (see pointer::Start).
void LoadAndStart(void (*quit)(), Rect (*xScreen)());
bool Active();
// Only while Active().
SysError Read(int32_t& x, int32_t& y);
// pointer::MotionFd, Listen, Dispatch, MovedSinceRead, SilentDueNs; only
// while Active().
int MotionFd();
void Listen(bool on);
bool Dispatch();
bool MovedSinceRead();
int64_t SilentDueNs();
std::string Notice();
void Stop();

}  // namespace ui::platform::pointer_module
