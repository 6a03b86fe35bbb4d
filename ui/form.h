// A top-level window: owns its components in creation order, paints them into
// its framebuffer and presents only what changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/framebuffer.h"
#include "ui/icon_file.h"

namespace ui {

class TApplication;

enum class TFormStyle { fsNormal, fsStayOnTop };

class TForm {
  public:
    // The caption, the client size at 96 dots per inch and the icons are what
    // the window system is told when the window is created; they stay as
    // they are for the form's life.
    TForm(TApplication& app, std::string caption, int32_t clientWidth, int32_t clientHeight,
          std::vector<IconArgb> icon = {});
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    TColor Color = clBtnFace;
    TFont Font;
    int32_t DesignedPixelsPerInch = 96;
    int32_t DesignedTextHeight = 13;
    TNotifyEvent OnCreate;

    const std::string& Caption() const { return caption_; }
    // The client size, scaled for the screen once the window is created.
    int32_t ClientWidth() const { return clientWidth_; }
    int32_t ClientHeight() const { return clientHeight_; }

    TFormStyle FormStyle() const { return style_; }
    // Switches at run time whether the window stays above normal windows.
    void SetFormStyle(TFormStyle style);
    // The window system switched it by itself (its own menu, another
    // program): FormStyle takes the style already in force, and
    // OnStyleChangedBySystem runs when that is a change.
    void FormStyleChangedBySystem(TFormStyle style);
    TNotifyEvent OnStyleChangedBySystem;

    // Creates a component; components paint in the order they were created.
    template <typename T>
    T* Add(TControl* parent, std::string name) {
        controls_.push_back(std::make_unique<T>(*this, parent, std::move(name)));
        return static_cast<T*>(controls_.back().get());
    }
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }

    // Called once the constructor has built every component: scales for the
    // screen, creates the window (hidden) and runs OnCreate.
    void AfterConstruction();
    void Show();

    // Lays the window out again for another number of dots per inch, by the
    // same rule as at start, from the layout as it was designed.
    void ChangeDpi(int32_t dpi);
    // Paints everything again, in the system colours as they are now.
    void RepaintAll();
    // Whether text and glyphs of fixed colours take the scheme's instead.
    bool HighContrast() const;

    void InvalidateRect(const Rect& r);
    // Repaints and presents the changed areas.
    void Flush();
    const Framebuffer& Frame() const { return frame_; }
    uint64_t PixelsPresented() const { return pixelsPresented_; }

    // Mouse in client pixels, from the application.
    void MouseMove(int32_t x, int32_t y);
    void MouseDown(int32_t x, int32_t y);
    void MouseUp(int32_t x, int32_t y);
    void MouseLeave();

    TApplication& Application() { return app_; }

  private:
    void ScaleForDpi(int32_t dpi);
    void Realign();
    void Repaint(const Rect& area);
    TControl* HitTest(int32_t x, int32_t y) const;
    bool IsShowing(const TControl& c) const;

    TApplication& app_;
    const std::string caption_;
    int32_t clientWidth_;
    int32_t clientHeight_;
    const std::vector<IconArgb> icon_;
    std::vector<std::unique_ptr<TControl>> controls_;
    // Sized once before the window is created and never moved after: the
    // backend may read it again whenever the window system asks for a
    // repaint (platform::Present).
    Framebuffer frame_;
    TFormStyle style_ = TFormStyle::fsNormal;
    bool windowCreated_ = false;
    bool shown_ = false;
    TControl* hot_ = nullptr;
    TControl* captured_ = nullptr;
    uint64_t pixelsPresented_ = 0;

    // The layout as designed (before any scaling), kept for ChangeDpi.
    struct DesignedControl {
        TControl* control;
        int32_t left, top, width, height;
        int32_t fontHeight;  // a label's own font
    };
    struct Design {
        int32_t fontHeight = 0, textHeight = 0, clientWidth = 0, clientHeight = 0;
        std::vector<DesignedControl> controls;
    } design_;
};

}  // namespace ui
