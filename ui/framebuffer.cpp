#include "ui/framebuffer.h"

#include <algorithm>

namespace ui {

namespace {
constexpr size_t kMaxDirtyAreas = 6;

bool Touch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

Rect Union(const Rect& a, const Rect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    int32_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int32_t x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Framebuffer::Resize(int32_t width, int32_t height, uint32_t fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
    dirty_.clear();
    Invalidate({0, 0, width_, height_});
}

void Framebuffer::Invalidate(Rect r) {
    r = Intersect(r, {0, 0, width_, height_});
    if (IsEmpty(r)) return;
    // Merge with every area it touches until no merge is possible.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < dirty_.size(); ++i) {
            if (Touch(dirty_[i], r)) {
                r = Union(r, dirty_[i]);
                dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    if (dirty_.size() == kMaxDirtyAreas) {
        for (const Rect& d : dirty_) r = Union(r, d);
        dirty_.clear();
    }
    dirty_.push_back(r);
}

std::vector<Rect> Framebuffer::TakeDirty() {
    std::vector<Rect> out;
    out.swap(dirty_);
    return out;
}

}  // namespace ui
