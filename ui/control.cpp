#include "ui/control.h"

#include <cstdlib>

#include "ui/form.h"

namespace ui {

const FontFace& TFont::Face() const {
    return FaceForEm(std::abs(Height));
}

int32_t MulDivRound(int32_t value, int32_t num, int32_t den) {
    const int64_t p = static_cast<int64_t>(value) * num;
    const int64_t half = den / 2;
    return static_cast<int32_t>(p >= 0 ? (p + half) / den : (p - half) / den);
}

TControl::TControl(TForm& form, TControl* parent, std::string name)
    : form_(form), parent_(parent), name_(std::move(name)) {}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    Invalidate();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
}

Rect TControl::BoundsInForm() const {
    Rect r{left_, top_, width_, height_};
    for (const TControl* p = parent_; p; p = p->parent_) {
        r.x += p->left_;
        r.y += p->top_;
    }
    return r;
}

TColor TControl::BackgroundColor() const {
    return parent_ ? parent_->Color() : form_.Color;
}

void TControl::Invalidate() {
    form_.InvalidateRect(BoundsInForm());
}

void TControl::ScaleBy(int32_t num, int32_t den) {
    const int32_t l = MulDivRound(left_, num, den), t = MulDivRound(top_, num, den);
    const int32_t w = MulDivRound(width_, num, den), h = MulDivRound(height_, num, den);
    SetBounds(l, t, w, h);
}

}  // namespace ui
