// A repeating timer whose events arrive through the message loop. Expiries
// that pass while the program is busy arrive as one event.
#pragma once

#include <cstdint>

#include "ui/control.h"

namespace ui {

class TApplication;

// What a timer's handler does. A pointer sampler only reads the cursor and
// acts on how it moved, so the system may leave its firings out while the
// pointer rests (see platform::SetPointerSampler); the positions it reads
// are those of a timer that never paused.
enum class TTimerKind { Plain, PointerSampler };

class TTimer {
  public:
    // Starts at once; throws EOSError when the system has no timer to give.
    TTimer(TApplication& app, uint32_t intervalMs, TNotifyEvent onTimer,
           TTimerKind kind = TTimerKind::Plain);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    void Fire();

  private:
    TApplication& app_;
    TNotifyEvent onTimer_;
    int id_;
};

}  // namespace ui
