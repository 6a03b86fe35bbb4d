// A repeating timer whose events arrive through the message loop. Expiries
// that pass while the program is busy arrive as one event.
#pragma once

#include <cstdint>

#include "ui/control.h"

namespace ui {

class TApplication;

class TTimer {
  public:
    // Starts at once; throws EOSError when the system has no timer to give.
    TTimer(TApplication& app, uint32_t intervalMs, TNotifyEvent onTimer);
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
