// The headless backend's controls: tests and the scenario runner set what
// the system reports and drive the loops. It keeps real state (cursor,
// topmost flag, the presented picture, the open error box), not stubs.
//
// What a file of headless/ may include: ui/platform.h, the standard
// library, the files of this folder, what it shares with the X11 backend at
// the top of ui/platform/ (classic_colors.h, pointer_rest.h) and
// ui/latin1.h; no system header, so that it builds everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/platform.h"

namespace ui::headless {

// Back to the defaults: screen 1024 wide, desktop 1024 x 768, 96 dots per
// inch, cursor at 0,0, classic system colours, no window, no box.
void Reset();

void SetCursor(int32_t x, int32_t y);
// Every cursor read fails with this code and text until SetCursor; code 0
// is a failure the system gives no code for.
void FailCursor(uint32_t code, const std::string& text);
void SetScreenWidth(int32_t width);
void SetDesktop(int32_t width, int32_t height);
void SetDpi(int32_t dpi);
// What SessionNotice reports (empty: nothing, the default).
void SetSessionNotice(const std::string& text);
// Like the system, both tell a running program (Sink::SystemColorsChanged).
void SetSystemColor(platform::SysColor which, uint32_t rgb);
void SetHighContrast(bool on);
// The window moves to a screen of that many dots per inch: Dpi() reports it
// from now on and the program is told (Sink::DpiChanged).
void ChangeDpi(int32_t dpi);
// Makes the next StartTimer calls fail (a system out of timers).
void FailTimers(bool fail);
// Whether the system tells of pointer motion (the default), so that the
// pointer sampler sleeps while the pointer rests; without it the sampler
// fires at every FireTimers, like a system that cannot tell.
void SetMotionEvents(bool on);
// Whether the pointer sampler is asleep: FireTimers leaves it out until the
// cursor moves (SetCursor to another place, FailCursor) or the window or
// the error box gets a click.
bool SamplerAsleep();
// Where the client area's top-left sits on the screen; without it the first
// show centres the client area on the desktop (no frame).
void SetOrigin(int32_t x, int32_t y);
int32_t OriginX();
int32_t OriginY();
int32_t CursorX();
int32_t CursorY();

// The loops call this for every step; it returns false when there is no
// more input, which ends whichever loop is running.
void SetDriver(std::function<bool()> step);
// Called whenever an error box opens.
void OnErrorBox(std::function<void(const platform::ErrorBoxParams&)> observer);

// Delivers one event to every running timer.
void FireTimers();
// Mouse in client pixels; refused (returns false) while an error box is open
// or no window is shown.
bool MouseMove(int32_t x, int32_t y);
bool MouseDown(int32_t x, int32_t y);
bool MouseUp(int32_t x, int32_t y);
bool MouseLeave();
void RequestClose();
// Someone else switches whether the window stays above normal windows (the
// window manager's menu, a pager): the state changes and the core is told
// when that is a change. Refused (false) while an error box is open or no
// window is shown.
bool SetTopmostBySystem(bool topmost);

bool ErrorBoxOpen();
// Presses OK on the open error box.
void DismissErrorBox();
const std::string& LastErrorCaption();
const std::string& LastErrorText();

bool WindowShown();
bool Topmost();
int32_t ClientWidth();
int32_t ClientHeight();
const std::string& Caption();
// The title the application object handed to the backend.
const std::string& ApplicationTitle();
// The picture on the "screen": what has been presented so far.
const std::vector<uint32_t>& Presented();
uint64_t PixelsPresented();

}  // namespace ui::headless
