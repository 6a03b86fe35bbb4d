#include "ui/application.h"

#include <cstdio>

#include "ui/error_box.h"
#include "ui/timer.h"
#include "ui/title.h"

namespace ui {

TApplication::TApplication(const std::string& programPath) {
    const std::string file = platform::ProgramFile();
    Title = ApplicationTitle(file.empty() ? programPath : file);
    platform::SetApplicationTitle(Title);
}

TApplication::~TApplication() {
    mainForm_.reset();
    if (initialized_) platform::Shutdown();
}

bool TApplication::Initialize() {
    if (platform::SysError e = platform::Init(*this)) {
        // fputs, not fprintf: the formatting engine would add 25 KB to the
        // Windows program for this one line.
        std::fputs((Title + ": " + e.text + "\n").c_str(), stderr);
        return false;
    }
    initialized_ = true;
    return true;
}

void TApplication::Run() {
    if (!mainForm_) return;
    mainForm_->Show();
    // Said once, as the window first shows: a session in which the program
    // cannot see all of the pointer's movement.
    const std::string notice = platform::SessionNotice();
    if (!notice.empty()) ShowBox(notice);
    platform::RunLoop();
}

void TApplication::Terminate() {
    platform::Quit();
}

void TApplication::ShowException(const std::exception& e) {
    if (boxOpen_) {
        ++suppressed_;
        return;
    }
    ++boxesShown_;
    ShowBox(e.what());
}

void TApplication::ShowBox(const std::string& message) {
    boxOpen_ = true;
    if (mainForm_) mainForm_->Flush();
    platform::ErrorBoxParams params;
    params.caption = Title;
    params.windowClass = WindowClass;
    params.text = ErrorBoxText(message);
#ifndef UI_PLATFORM_NATIVE_ERROR_BOX
    // The picture for a backend that shows the box as the core draws it.
    const ErrorBoxPicture picture = RenderErrorBox(params.text);
    params.picture = picture.frame.View();
    params.okButton = picture.okButton;
#endif
    platform::RunErrorBox(params);
    boxOpen_ = false;
}

int TApplication::RegisterTimer(TTimer* timer) {
    const int id = nextTimerId_++;
    timers_[id] = timer;
    return id;
}

void TApplication::UnregisterTimer(int id) {
    timers_.erase(id);
}

void TApplication::MouseMove(int32_t x, int32_t y) {
    Input([&] { mainForm_->MouseMove(x, y); });
}
void TApplication::MouseDown(int32_t x, int32_t y) {
    Input([&] { mainForm_->MouseDown(x, y); });
}
void TApplication::MouseUp(int32_t x, int32_t y) {
    Input([&] { mainForm_->MouseUp(x, y); });
}
void TApplication::MouseLeave() {
    Input([&] { mainForm_->MouseLeave(); });
}

void TApplication::CloseRequested() {
    Terminate();
}

void TApplication::TimerFired(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    TTimer* timer = it->second;
    Dispatch([timer] { timer->Fire(); });
}

void TApplication::TopmostChanged(bool topmost) {
    if (!mainForm_) return;
    const TFormStyle style = topmost ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal;
    Dispatch([&] { mainForm_->FormStyleChangedBySystem(style); });
}

void TApplication::SystemColorsChanged(bool highContrast) {
    highContrast_ = highContrast;
    if (mainForm_) Dispatch([this] { mainForm_->RepaintAll(); });
}

void TApplication::DpiChanged(int32_t dpi) {
    if (mainForm_) Dispatch([this, dpi] { mainForm_->ChangeDpi(dpi); });
}

}  // namespace ui
