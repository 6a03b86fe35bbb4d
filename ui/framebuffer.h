// The client area as 32-bit 0x00RRGGBB pixels plus the list of areas that
// changed since they were last presented.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/platform.h"

namespace ui {

using Rect = platform::Rect;
using platform::Contains;
using platform::Intersect;

inline bool IsEmpty(const Rect& r) {
    return r.w <= 0 || r.h <= 0;
}
Rect Union(const Rect& a, const Rect& b);

class Framebuffer {
  public:
    void Resize(int32_t width, int32_t height, uint32_t fill);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint32_t* Row(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* Row(int32_t y) const {
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    uint32_t At(int32_t x, int32_t y) const { return Row(y)[x]; }
    platform::PixelView View() const { return {pixels_.data(), width_, height_, width_}; }

    // Marks an area as changed. Overlapping or touching areas merge; a few
    // separate areas are kept apart so that two far-apart labels do not
    // present everything between them.
    void Invalidate(Rect r);
    bool HasDirty() const { return !dirty_.empty(); }
    // Hands out the changed areas and forgets them.
    std::vector<Rect> TakeDirty();

  private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<Rect> dirty_;
};

}  // namespace ui
