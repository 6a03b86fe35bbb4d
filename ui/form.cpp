#include "ui/form.h"

#include <cstdlib>
#include <utility>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/errors.h"

namespace ui {

TForm::TForm(TApplication& app, std::string caption, int32_t clientWidth, int32_t clientHeight,
             std::vector<IconArgb> icon)
    : app_(app),
      caption_(std::move(caption)),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight),
      icon_(std::move(icon)) {}

TForm::~TForm() {
    if (windowCreated_) platform::DestroyMainWindow();
}

void TForm::SetFormStyle(TFormStyle style) {
    if (style == style_) return;
    style_ = style;
    if (windowCreated_) platform::SetTopmost(style_ == TFormStyle::fsStayOnTop);
}

void TForm::FormStyleChangedBySystem(TFormStyle style) {
    if (style == style_) return;
    style_ = style;
    if (OnStyleChangedBySystem) OnStyleChangedBySystem();
}

void TForm::AfterConstruction() {
    design_ = {Font.Height, DesignedTextHeight, clientWidth_, clientHeight_, {}};
    for (const auto& c : controls_) {
        auto* label = dynamic_cast<TLabel*>(c.get());
        design_.controls.push_back({c.get(), c->Left(), c->Top(), c->Width(), c->Height(),
                                    label ? label->Font().Height : 0});
    }
    ScaleForDpi(platform::Dpi());
    Realign();
    frame_.Resize(clientWidth_, clientHeight_, Resolve(Color));

    std::vector<platform::IconImage> icons;
    for (const IconArgb& i : icon_) icons.push_back({i.argb.data(), i.width, i.height});
    platform::WindowParams params;
    params.caption = caption_;
    params.appTitle = app_.Title;
    params.windowClass = app_.WindowClass;
    params.clientWidth = clientWidth_;
    params.clientHeight = clientHeight_;
    params.topmost = style_ == TFormStyle::fsStayOnTop;
    params.icons = icons.data();
    params.iconCount = icons.size();
    if (platform::SysError e = platform::CreateMainWindow(params)) throw EOSError(e.code, e.text);
    windowCreated_ = true;

    // A failure inside OnCreate is reported and the window still opens.
    if (OnCreate) app_.Dispatch([this] { OnCreate(); });
}

void TForm::Show() {
    if (shown_) return;
    shown_ = true;
    platform::ShowMainWindow();
    InvalidateRect({0, 0, clientWidth_, clientHeight_});
    Flush();
}

void TForm::ChangeDpi(int32_t dpi) {
    if (!windowCreated_ || dpi <= 0) return;
    Font.Height = design_.fontHeight;
    DesignedTextHeight = design_.textHeight;
    clientWidth_ = design_.clientWidth;
    clientHeight_ = design_.clientHeight;
    for (const DesignedControl& d : design_.controls) {
        d.control->SetBounds(d.left, d.top, d.width, d.height);
        if (auto* label = dynamic_cast<TLabel*>(d.control)) label->Font().Height = d.fontHeight;
    }
    ScaleForDpi(dpi);
    Realign();
    frame_.Resize(clientWidth_, clientHeight_, Resolve(Color));
    RepaintAll();
}

void TForm::RepaintAll() {
    InvalidateRect({0, 0, clientWidth_, clientHeight_});
}

bool TForm::HighContrast() const {
    return app_.HighContrast();
}

// The window font follows the screen's dots per inch; when that changes the
// height of a line of text, every component, the client area and every own
// label font grow by the same ratio.
void TForm::ScaleForDpi(int32_t dpi) {
    if (dpi <= 0) return;
    Font.Height = MulDivRound(Font.Height, dpi, DesignedPixelsPerInch);
    const int32_t textHeight = Font.Face().lineHeight;
    if (textHeight != DesignedTextHeight) {
        for (const auto& c : controls_) c->ScaleBy(textHeight, DesignedTextHeight);
        clientWidth_ = MulDivRound(clientWidth_, textHeight, DesignedTextHeight);
        clientHeight_ = MulDivRound(clientHeight_, textHeight, DesignedTextHeight);
        DesignedTextHeight = textHeight;
    }
    for (const auto& c : controls_) {
        if (auto* label = dynamic_cast<TLabel*>(c.get())) label->AdjustSize();
    }
}

void TForm::Realign() {
    for (const auto& c : controls_) {
        if (!c->AlignClient) continue;
        Rect r = c->Parent() ? c->Parent()->ClientRect() : Rect{0, 0, clientWidth_, clientHeight_};
        c->SetBounds(r.x, r.y, r.w, r.h);
    }
}

void TForm::InvalidateRect(const Rect& r) {
    frame_.Invalidate(r);
}

void TForm::Flush() {
    if (!shown_ || !frame_.HasDirty()) return;
    for (const Rect& r : frame_.TakeDirty()) {
        Repaint(r);
        platform::Present(frame_.View(), r);
        pixelsPresented_ += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h);
    }
}

bool TForm::IsShowing(const TControl& c) const {
    for (const TControl* p = &c; p; p = p->Parent()) {
        if (!p->Visible) return false;
    }
    return true;
}

void TForm::Repaint(const Rect& area) {
    Canvas canvas(frame_, area);
    canvas.FillRect(area, Resolve(Color));
    for (const auto& c : controls_) {
        const Rect b = c->BoundsInForm();
        if (IsShowing(*c) && !IsEmpty(Intersect(b, area))) c->Paint(canvas, b);
    }
}

TControl* TForm::HitTest(int32_t x, int32_t y) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = it->get();
        if (c->WantsMouse() && IsShowing(*c) && Contains(c->BoundsInForm(), x, y)) return c;
    }
    return nullptr;
}

void TForm::MouseMove(int32_t x, int32_t y) {
    if (captured_) {
        captured_->MouseDrag(Contains(captured_->BoundsInForm(), x, y));
        return;
    }
    TControl* now = HitTest(x, y);
    if (now == hot_) return;
    if (hot_) hot_->MouseExit();
    hot_ = now;
    if (hot_) hot_->MouseEnter();
}

void TForm::MouseDown(int32_t x, int32_t y) {
    MouseMove(x, y);
    captured_ = hot_;
    if (captured_) captured_->MousePress();
}

void TForm::MouseUp(int32_t x, int32_t y) {
    TControl* c = captured_;
    captured_ = nullptr;
    if (c) {
        hot_ = Contains(c->BoundsInForm(), x, y) ? c : nullptr;
        c->MouseRelease(hot_ == c);
    }
    MouseMove(x, y);
}

void TForm::MouseLeave() {
    if (captured_) {
        captured_->MouseDrag(false);
        return;
    }
    if (hot_) hot_->MouseExit();
    hot_ = nullptr;
}

}  // namespace ui
