#include "ui/timer.h"

#include "ui/application.h"
#include "ui/errors.h"

namespace ui {

TTimer::TTimer(TApplication& app, uint32_t intervalMs, TNotifyEvent onTimer, TTimerKind kind)
    : app_(app), onTimer_(std::move(onTimer)), id_(app.RegisterTimer(this)) {
    if (platform::SysError e = platform::StartTimer(id_, intervalMs)) {
        app_.UnregisterTimer(id_);
        throw EOSError(e.code, e.text);
    }
    if (kind == TTimerKind::PointerSampler) platform::SetPointerSampler(id_);
}

TTimer::~TTimer() {
    platform::StopTimer(id_);
    app_.UnregisterTimer(id_);
}

void TTimer::Fire() {
    if (onTimer_) onTimer_();
}

}  // namespace ui
