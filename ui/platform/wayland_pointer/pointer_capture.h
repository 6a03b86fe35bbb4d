// The arithmetic of the cursor capture source (pointer_capture.cpp), apart
// from the Wayland connection so that any layout of outputs can be tried on
// it: where an output lies on the desktop, and where a cursor session's
// position lies there.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/platform/wayland_pointer/pointer_source.h"

namespace ui::platform::pointer {

// The pointer lies on no output the source has a session for.
inline constexpr uint32_t kErrPointerOffOutputs = 0x5100;

// What the compositor told of one output.
struct OutputFacts {
    // wl_output.mode (current): the mode in the output's own pixels, before
    // its transform.
    bool haveMode = false;
    int32_t modeW = 0, modeH = 0;
    // wl_output.geometry: the position in the desktop's coordinates and the
    // transform (wl_output_transform; the odd ones turn by 90 or 270
    // degrees). wl_output.scale: the whole-number scale.
    bool haveGeometry = false;
    int32_t x = 0, y = 0;
    int32_t transform = 0;
    int32_t scale = 1;
    // xdg-output: the logical place and size, exact at fractional scales.
    bool haveLogical = false;
    int32_t logicalX = 0, logicalY = 0, logicalW = 0, logicalH = 0;
};

// An output's rectangle on the desktop in logical pixels, and its buffer's
// size in the pixels a cursor session counts in (the mode as shown, after
// the transform).
struct OutputPlace {
    double x = 0, y = 0, w = 0, h = 0;
    int32_t bufferW = 0, bufferH = 0;
};

// The place from the facts; false while they do not tell it (no mode yet,
// or a size of 0).
bool PlaceOf(const OutputFacts& facts, OutputPlace& place);

// What one output's cursor session last told: whether the cursor is in its
// area (between enter and leave) and the hotspot's position in buffer
// pixels, which lies outside the buffer when only the cursor's image
// overlaps the output.
struct CursorSeen {
    bool entered = false;
    bool havePosition = false;
    int32_t x = 0, y = 0;
};

struct OutputView {
    OutputPlace place;
    bool placed = false;
    CursorSeen cursor;
};

// The pointer on the desktop in logical pixels: the position of the first
// output whose session holds the hotspot within its buffer. False when none
// does: the pointer is on an output without a session, or between an
// output's leave and the next one's enter; no position is made up then.
bool PointerOnDesktop(const std::vector<OutputView>& outputs, double& x, double& y);

// The bounding box of the outputs whose place is known, in logical pixels
// (w 0: none is known).
LogicalDesktop DesktopOf(const std::vector<OutputView>& outputs);

}  // namespace ui::platform::pointer
