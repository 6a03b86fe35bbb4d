#include "ui/controls.h"

#include "ui/form.h"

namespace ui {

namespace {
// A one-pixel frame: top and left in one colour, bottom and right in another.
void Edge(Canvas& c, const Rect& r, uint32_t topLeft, uint32_t bottomRight) {
    c.HLine(r.x, r.y, r.w - 1, topLeft);
    c.VLine(r.x, r.y, r.h - 1, topLeft);
    c.HLine(r.x, r.y + r.h - 1, r.w, bottomRight);
    c.VLine(r.x + r.w - 1, r.y, r.h, bottomRight);
}

// The outline of a rectangle in one colour.
void Frame(Canvas& c, const Rect& r, uint32_t color) {
    Edge(c, r, color, color);
}
}  // namespace

// --- TLabel -------------------------------------------------------------------

void TLabel::SetCaption(const std::string& text) {
    if (text == caption_) return;
    caption_ = text;
    Invalidate();
    AdjustSize();
}

void TLabel::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    AdjustSize();
}

const TFont& TLabel::EffectiveFont() const {
    return parentFont_ ? form_.Font : font_;
}

void TLabel::AdjustSize() {
    const FontFace& face = EffectiveFont().Face();
    SetBounds(Left(), Top(), TextWidth(face, caption_), face.lineHeight);
}

// The text stays inside the label: a glyph whose ink reaches past its advance
// (the 17-pixel "_") would otherwise leave pixels beside the label that its
// next, narrower text does not repaint.
void TLabel::Paint(Canvas& canvas, const Rect& b) {
    canvas.FillRect(b, Resolve(BackgroundColor()));
    const TFont& font = EffectiveFont();
    Canvas inside(canvas, b);
    inside.Text(font.Face(), b.x, b.y, caption_, ResolveInk(font.Color, form_.HighContrast()));
}

void TLabel::ScaleBy(int32_t num, int32_t den) {
    if (!parentFont_) font_.Height = MulDivRound(font_.Height, num, den);
    TControl::ScaleBy(num, den);
    AdjustSize();
}

// --- TSpeedButton ---------------------------------------------------------------

void TSpeedButton::Paint(Canvas& canvas, const Rect& b) {
    canvas.FillRect(b, Resolve(BackgroundColor()));
    const uint32_t shadow = Resolve(clBtnShadow), light = Resolve(clBtnHighlight);
    int32_t shift = 0;
    if (Down()) {
        Edge(canvas, b, shadow, light);
        shift = 1;
    } else if (hot_ && !down_) {
        Edge(canvas, b, light, shadow);
    }
    if (!Glyph.pixels.empty()) {
        const uint32_t transparent =
            Glyph.pixels[static_cast<size_t>(Glyph.height - 1) * Glyph.width];
        const int32_t x = b.x + (b.w - Glyph.width) / 2 + shift;
        const int32_t y = b.y + (b.h - Glyph.height) / 2 + shift;
        if (form_.HighContrast()) {
            // The glyph's shape in the scheme's text colour; its background
            // marked with a value no 0x00RRGGBB colour has.
            constexpr uint32_t kClear = 0xFF000000u;
            const uint32_t color = Resolve(clWindowText);
            Bitmap ink = Glyph;
            for (uint32_t& p : ink.pixels) p = p == transparent ? kClear : color;
            canvas.Blit(ink, x, y, &kClear);
        } else {
            canvas.Blit(Glyph, x, y, &transparent);
        }
    } else {
        const FontFace& face = form_.Font.Face();
        canvas.Text(face, b.x + (b.w - TextWidth(face, Caption)) / 2 + shift,
                    b.y + (b.h - face.lineHeight) / 2 + shift, Caption, Resolve(form_.Font.Color));
    }
}

void TSpeedButton::MouseEnter() {
    hot_ = true;
    Invalidate();
}

void TSpeedButton::MouseExit() {
    hot_ = false;
    Invalidate();
}

void TSpeedButton::MousePress() {
    down_ = true;
    hot_ = true;
    Invalidate();
}

void TSpeedButton::MouseDrag(bool inside) {
    if (inside == hot_) return;
    hot_ = inside;
    Invalidate();
}

void TSpeedButton::MouseRelease(bool inside) {
    down_ = false;
    hot_ = inside;
    Invalidate();
    if (inside && OnClick) OnClick();
}

// --- TPanel -----------------------------------------------------------------------

void TPanel::SetBevelOuter(TBevelCut bevel) {
    if (bevel == bevel_) return;
    bevel_ = bevel;
    Invalidate();
}

Rect TPanel::ClientRect() const {
    const int32_t inset = bevel_ == TBevelCut::bvNone ? 0 : 1;
    return {inset, inset, Width() - 2 * inset, Height() - 2 * inset};
}

void TPanel::Paint(Canvas& canvas, const Rect& b) {
    canvas.FillRect(b, Resolve(PanelColor));
    const uint32_t shadow = Resolve(clBtnShadow), light = Resolve(clBtnHighlight);
    if (bevel_ == TBevelCut::bvLowered) Edge(canvas, b, shadow, light);
    if (bevel_ == TBevelCut::bvRaised) Edge(canvas, b, light, shadow);
}

// --- TImage -------------------------------------------------------------------------

void TImage::Paint(Canvas& canvas, const Rect& b) {
    canvas.FillRect(b, Resolve(BackgroundColor()));
    canvas.Blit(Picture, b.x + (b.w - Picture.width) / 2, b.y + (b.h - Picture.height) / 2);
}

void TImage::MouseRelease(bool inside) {
    if (inside && OnClick) OnClick();
}

// --- TGroupBox ----------------------------------------------------------------------

void TGroupBox::Paint(Canvas& canvas, const Rect& b) {
    canvas.FillRect(b, Resolve(BackgroundColor()));
    const FontFace& face = form_.Font.Face();
    const int32_t top = b.y + face.lineHeight / 2 - 1;
    const Rect frame{b.x, top, b.w, b.y + b.h - top};
    Frame(canvas, {frame.x + 1, frame.y + 1, frame.w - 1, frame.h - 1}, Resolve(clBtnHighlight));
    Frame(canvas, {frame.x, frame.y, frame.w - 1, frame.h - 1}, Resolve(clBtnShadow));
    const int32_t textWidth = TextWidth(face, Caption);
    canvas.FillRect({b.x + 8, b.y, textWidth, face.lineHeight}, Resolve(BackgroundColor()));
    canvas.Text(face, b.x + 8, b.y, Caption, Resolve(form_.Font.Color));
}

}  // namespace ui
