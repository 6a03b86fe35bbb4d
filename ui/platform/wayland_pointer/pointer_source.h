// Where the Linux backend reads the pointer from in a Wayland session.
//
// The window stays an X window through Xwayland, but Xwayland sees the
// pointer only while it is over an X window. A compositor that tells the
// pointer's position by an interface of its own is asked instead: the
// sources are tried in order at start and the first that answers is kept.
// Without one, the backend asks the X server as on an X11 desktop.
//
// Positions are in the unit pointer_module.h names.
//
// What a file of wayland_pointer/ may include: ui/platform.h, the POSIX and
// standard headers, the files of this folder and posix/posix_time.h (the
// module links its own copy of the clock); no X header and nothing of the
// X11 backend, which reaches the module only through pointer_module.h. The
// session bus library is loaded with dlopen (session_bus.h), so no header
// of it is needed either.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/platform.h"
#include "ui/platform/wayland_pointer/pointer_module.h"

namespace ui::platform::pointer {

// Failure codes of the pointer sources, beside the system's errno values
// (which are all far below them).
enum ErrorCode : uint32_t {
    kErrSourceStopped = 0x5000,  // the compositor's side stopped answering
    kErrBadReply = 0x5001,       // an answer that does not hold a position
};

class Source {
  public:
    virtual ~Source() = default;
    // The pointer now; a failure when the source did not answer. A source
    // that failed tries to come back on a later call by itself.
    virtual SysError Read(int32_t& x, int32_t& y) = 0;

    // A source the compositor calls at every move lets the sampler sleep
    // while the pointer rests: the descriptor the calls arrive on; -1 for a
    // source that only answers when asked (the sampler keeps its timer).
    virtual int MotionFd() const { return -1; }
    // on: from now the loop watches MotionFd and answers each call as it
    // comes (the sampler sleeps); off: calls wait for the next Read again.
    virtual void Listen(bool) {}
    // Handles what arrived on the descriptor, without waiting; false when
    // the connection broke (it stays readable: stop watching it).
    virtual bool Dispatch() { return true; }
    // Whether a position other than the one the last Read gave arrived since.
    virtual bool MovedSinceRead() const { return true; }
    // When the first move since the last Read happened (monotonic
    // nanoseconds), as the compositor's side told it; 0 when it did not tell
    // (the sampler then takes the time the news came).
    virtual int64_t MovedNs() const { return 0; }
    // When a sleeping sampler must read again to notice that the compositor's
    // side fell silent (monotonic nanoseconds); 0: never.
    virtual int64_t SilentDueNs() const { return 0; }
};

// A position on the compositor's desktop in its logical pixels, as X
// pixels: `desktop` is the desktop's bounding box in logical pixels (w 0:
// not known, the position is taken as it is), `xScreen` the X screen's
// size. The screen spans the same desktop, so each axis scales by the ratio
// of the two sizes; a position lands on the nearest X pixel.
struct LogicalDesktop {
    double x = 0, y = 0, w = 0, h = 0;
};
void ToXPixels(double lx, double ly, const LogicalDesktop& desktop, Rect xScreen, int32_t& x,
               int32_t& y);
// The X screen's size now (asked of the backend; {} when unknown).
Rect XScreen();

// Each returns the source when it answered once at start, else nullptr.
std::unique_ptr<Source> OpenHyprland();  // pointer_hyprland.cpp
std::unique_ptr<Source> OpenKWin();      // pointer_kwin.cpp
// `notice` is set when GNOME Shell runs without the project's extension.
std::unique_ptr<Source> OpenGnome(std::string& notice);  // pointer_gnome.cpp
// Cursor capture sessions (wlroots desktops, COSMIC); nullptr also where the
// module was built without them.
std::unique_ptr<Source> OpenCapture();  // pointer_capture.cpp

// pointer_sources.cpp: the one source of this run, behind the module's
// table of calls (pointer_module.h). Without a source, read fails and the
// others answer as for a source that only answers when asked.
const ModuleApi& Module();

}  // namespace ui::platform::pointer
