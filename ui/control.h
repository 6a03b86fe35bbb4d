// The base of every visible component: bounds in its parent, painting,
// and the mouse hooks the form routes to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/canvas.h"
#include "ui/color.h"

namespace ui {

class TForm;

using TNotifyEvent = std::function<void()>;

struct TFont {
    int32_t Height = -11;  // negative: pixel height of the characters
    TColor Color = clWindowText;
    const FontFace& Face() const;
};

int32_t MulDivRound(int32_t value, int32_t num, int32_t den);

class TControl {
  public:
    // parent == nullptr: the control sits directly on the form.
    TControl(TForm& form, TControl* parent, std::string name);
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return name_; }
    TControl* Parent() const { return parent_; }
    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);

    // Bounds in client pixels of the form.
    Rect BoundsInForm() const;
    // The colour behind this control (its parent's, or the form's).
    TColor BackgroundColor() const;
    virtual TColor Color() const { return BackgroundColor(); }

    void Invalidate();
    // Paints the control; the canvas clips to the area being repainted.
    virtual void Paint(Canvas& canvas, const Rect& bounds) = 0;
    // Scales position, size and own font for a new screen setting.
    virtual void ScaleBy(int32_t num, int32_t den);

    // Mouse, for controls that react to it.
    virtual bool WantsMouse() const { return false; }
    virtual void MouseEnter() {}
    virtual void MouseExit() {}
    virtual void MousePress() {}
    // Released after a press on this control; inside: over the control.
    virtual void MouseRelease(bool /*inside*/) {}
    // While pressed: whether the pointer is over the control.
    virtual void MouseDrag(bool /*inside*/) {}

    // The area children are laid out in, in this control's coordinates.
    virtual Rect ClientRect() const { return {0, 0, width_, height_}; }

    int32_t Tag = 0;
    bool Visible = true;
    // Fill the parent's client area (re-applied after every layout change).
    bool AlignClient = false;

  protected:
    TForm& form_;

  private:
    TControl* parent_;
    std::string name_;
    int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace ui
