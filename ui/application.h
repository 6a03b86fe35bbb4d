// The application object: owns the main form, runs the message loop, routes
// the window system's events, and reports exceptions in the standard error
// box, one box at a time.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "ui/errors.h"
#include "ui/form.h"
#include "ui/platform.h"

namespace ui {

class TTimer;

class TApplication : public platform::Sink {
  public:
    // The title follows from the program file's name: the file the system
    // runs, or programPath where the system cannot tell.
    explicit TApplication(const std::string& programPath);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    std::string Title;
    // The class the window system files the program's windows under (X11's
    // WM_CLASS), where it has one; the program's name.
    std::string WindowClass;

    // Connects to the window system; on failure writes one line to standard
    // error and returns false.
    bool Initialize();

    // Builds the main form: its constructor, then scaling, its window and
    // OnCreate. Exceptions of the constructor or the window propagate.
    template <typename T>
    T& CreateForm() {
        auto form = std::make_unique<T>(*this);
        form->AfterConstruction();
        T& ref = *form;
        mainForm_ = std::move(form);
        return ref;
    }
    TForm* MainForm() const { return mainForm_.get(); }

    // Shows the main form and runs the loop until it closes.
    void Run();
    void Terminate();

    // Runs an event handler: an exception is reported, the loop carries on,
    // and what the handler changed is presented.
    template <typename F>
    void Dispatch(F&& handler) {
        try {
            handler();
        } catch (const std::exception& e) {
            ShowException(e);
        }
        if (mainForm_) mainForm_->Flush();
    }

    // The standard error box. While one is open, further reports are counted
    // but not shown, so a failure that repeats every tick cannot pile boxes up.
    void ShowException(const std::exception& e);
    int ErrorBoxesShown() const { return boxesShown_; }
    int ErrorsSuppressed() const { return suppressed_; }

    // Whether the user asked the system for high contrast, as the backend
    // last reported it.
    bool HighContrast() const { return highContrast_; }

    int RegisterTimer(TTimer* timer);
    void UnregisterTimer(int id);

    // platform::Sink
    void MouseMove(int32_t x, int32_t y) override;
    void MouseDown(int32_t x, int32_t y) override;
    void MouseUp(int32_t x, int32_t y) override;
    void MouseLeave() override;
    void CloseRequested() override;
    void TimerFired(int id) override;
    void TopmostChanged(bool topmost) override;
    void SystemColorsChanged(bool highContrast) override;
    void DpiChanged(int32_t dpi) override;

  private:
    // The message box with the application title as its caption.
    void ShowBox(const std::string& message);

    template <typename F>
    void Input(F&& f) {
        if (mainForm_ && !boxOpen_) Dispatch(std::forward<F>(f));
    }

    std::unique_ptr<TForm> mainForm_;
    std::map<int, TTimer*> timers_;
    int nextTimerId_ = 1;
    bool initialized_ = false;
    bool boxOpen_ = false;
    bool highContrast_ = false;
    int boxesShown_ = 0;
    int suppressed_ = 0;
};

}  // namespace ui
