// The module's side: its one entry hands the backend the pointer sources.
#include "ui/platform/wayland_pointer/pointer_module.h"

#include "ui/platform/wayland_pointer/pointer_source.h"

namespace {

namespace pointer = ui::platform::pointer;

const pointer::ModuleApi kApi{
    sizeof(pointer::ModuleApi), pointer::Start,  pointer::Active,   pointer::Read,
    pointer::MotionFd,          pointer::Listen, pointer::Dispatch, pointer::MovedSinceRead,
    pointer::SilentDueNs,       pointer::Notice, pointer::Stop,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const pointer::ModuleApi*
pelvoran_pointer_module() {
    return &kApi;
}
