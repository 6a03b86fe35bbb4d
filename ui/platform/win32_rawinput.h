// The pointer sampler's sleep on Windows (win32_rawinput.cpp): the hooks the
// application window's procedure and the timer functions call.
#pragma once

#include <windows.h>

#include <cstdint>

namespace ui::platform::win32 {

// A WM_TIMER of the application window: fires timer `id` through the sink; a
// sampler firing that found the pointer resting puts the sampler to sleep.
void FireTimer(int id);
// A WM_INPUT: mouse input (motion or a button) wakes the sleeping sampler.
void RawInput();
// StartTimer started timer `id`: its grid counts from now.
void TimerStarted(int id, uint32_t intervalMs);
// Every cursor read the backend makes for the program.
void NoteCursorRead(bool ok, int32_t x, int32_t y);
// Timer `id` stops: if it is the sampler, there is none any more.
void ForgetSampler(int id);

}  // namespace ui::platform::win32
