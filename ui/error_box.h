// The picture of the standard error box: error icon, the text, an OK button.
// A backend without a message box of its own shows it as it is.
#pragma once

#include <string>
#include <string_view>

#include "ui/framebuffer.h"

namespace ui {

// The text an error box shows: a full stop is appended unless the text is
// empty or already ends in a full stop or a character that sorts below it.
std::string ErrorBoxText(std::string_view message);

struct ErrorBoxPicture {
    Framebuffer frame;
    Rect okButton;
};

// Lays out the text (lines split at '\n') beside a 32 x 32 error icon in the
// window font at 96 dots per inch, with an OK button centred below.
ErrorBoxPicture RenderErrorBox(const std::string& text);

}  // namespace ui
