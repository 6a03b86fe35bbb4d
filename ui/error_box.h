// The picture of the standard error box: error icon, the text, an OK button.
// A backend without a message box of its own shows it as it is.
#pragma once

#include <string>

#include "ui/framebuffer.h"

namespace ui {

struct ErrorBoxPicture {
    Framebuffer frame;
    Rect okButton;
};

// Lays out the text (lines split at '\n') beside a 32 x 32 error icon in the
// window font at 96 dots per inch, with an OK button centred below.
ErrorBoxPicture RenderErrorBox(const std::string& text);

}  // namespace ui
