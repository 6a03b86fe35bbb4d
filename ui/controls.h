// The components a form is built from.
#pragma once

#include <string>

#include "ui/bitmap.h"
#include "ui/control.h"

namespace ui {

// One line of opaque, left-aligned text that sizes itself to its text.
class TLabel : public TControl {
  public:
    using TControl::TControl;
    const std::string& Caption() const { return caption_; }
    // Setting the text it already shows does nothing, not even a repaint.
    void SetCaption(const std::string& text);
    // Uses the form's font instead of its own.
    void SetParentFont(bool parentFont);
    TFont& Font() { return font_; }
    const TFont& EffectiveFont() const;
    void AdjustSize();
    void Paint(Canvas& canvas, const Rect& bounds) override;
    void ScaleBy(int32_t num, int32_t den) override;

  private:
    std::string caption_;
    TFont font_;
    bool parentFont_ = false;
};

// A flat speed button: no frame at rest, a raised edge under the mouse, a
// sunken edge and its content moved one pixel while pressed. A click fires
// when the left button is released over it.
class TSpeedButton : public TControl {
  public:
    using TControl::TControl;
    std::string Caption;
    Bitmap Glyph;  // empty: the caption is drawn
    TNotifyEvent OnClick;

    bool Down() const { return down_ && hot_; }
    void Paint(Canvas& canvas, const Rect& bounds) override;
    bool WantsMouse() const override { return true; }
    void MouseEnter() override;
    void MouseExit() override;
    void MousePress() override;
    void MouseDrag(bool inside) override;
    void MouseRelease(bool inside) override;

  private:
    bool hot_ = false;
    bool down_ = false;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A panel with a one-pixel outer bevel and no inner bevel.
class TPanel : public TControl {
  public:
    using TControl::TControl;
    TColor PanelColor = clBtnFace;
    TColor Color() const override { return PanelColor; }
    void SetBevelOuter(TBevelCut bevel);
    // The area inside the bevel, in the panel's own coordinates.
    Rect ClientRect() const override;
    void Paint(Canvas& canvas, const Rect& bounds) override;

  private:
    TBevelCut bevel_ = TBevelCut::bvRaised;
};

// A picture; with AlignClient it fills its parent's client area. The
// bitmap is drawn 1:1, centred when the control is larger.
class TImage : public TControl {
  public:
    using TControl::TControl;
    Bitmap Picture;
    TNotifyEvent OnClick;
    void Paint(Canvas& canvas, const Rect& bounds) override;
    bool WantsMouse() const override { return static_cast<bool>(OnClick); }
    void MouseRelease(bool inside) override;
};

// A framed group with a caption in its top edge.
class TGroupBox : public TControl {
  public:
    using TControl::TControl;
    std::string Caption;
    void Paint(Canvas& canvas, const Rect& bounds) override;
};

}  // namespace ui
