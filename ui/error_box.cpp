#include "ui/error_box.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "ui/canvas.h"
#include "ui/color.h"

namespace ui {

namespace {

constexpr int32_t kMargin = 12;
constexpr int32_t kIconSize = 32;
constexpr int32_t kTextLeft = kMargin + kIconSize + 12;
constexpr int32_t kButtonWidth = 75;
constexpr int32_t kButtonHeight = 23;

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

uint32_t Blend(uint32_t a, uint32_t b, int32_t coverage, int32_t total) {
    auto channel = [&](int shift) {
        const int32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return static_cast<uint32_t>((ca * (total - coverage) + cb * coverage) / total) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// A red disc with a white cross, antialiased by 4 x 4 supersampling.
void DrawErrorIcon(Framebuffer& fb, int32_t x0, int32_t y0, uint32_t background) {
    constexpr int32_t kSub = 4;
    const double c = kIconSize / 2.0, radius = 15.0, arm = 6.5, halfWidth = 1.8;
    for (int32_t y = 0; y < kIconSize; ++y) {
        for (int32_t x = 0; x < kIconSize; ++x) {
            int32_t disc = 0, cross = 0;
            for (int32_t sy = 0; sy < kSub; ++sy) {
                for (int32_t sx = 0; sx < kSub; ++sx) {
                    const double px = x + (sx + 0.5) / kSub - c, py = y + (sy + 0.5) / kSub - c;
                    if (px * px + py * py > radius * radius) continue;
                    ++disc;
                    const double u = (px + py) / 1.41421356, v = (px - py) / 1.41421356;
                    const bool onArm = (std::abs(u) <= halfWidth && std::abs(v) <= arm) ||
                                       (std::abs(v) <= halfWidth && std::abs(u) <= arm);
                    if (onArm) ++cross;
                }
            }
            constexpr int32_t total = kSub * kSub;
            const uint32_t red = Blend(0xC42B1C, 0xE81123, y, kIconSize);
            uint32_t px = Blend(background, red, disc, total);
            if (disc > 0) px = Blend(px, 0xFFFFFF, cross, total);
            fb.Row(y0 + y)[x0 + x] = px;
        }
    }
}

}  // namespace

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

ErrorBoxPicture RenderErrorBox(const std::string& text) {
    const FontFace& font = FaceForEm(11);
    const std::vector<std::string_view> lines = SplitLines(text);
    int32_t textWidth = 0;
    for (std::string_view l : lines) textWidth = std::max(textWidth, TextWidth(font, l));
    const int32_t textHeight = static_cast<int32_t>(lines.size()) * font.lineHeight;

    const int32_t width =
        std::max({kTextLeft + textWidth + 2 * kMargin, 2 * kMargin + kButtonWidth, 220});
    const int32_t bodyHeight = std::max(kIconSize, textHeight);
    const int32_t height = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;

    ErrorBoxPicture out;
    const uint32_t buttonFace = Resolve(clBtnFace), ink = Resolve(clWindowText);
    out.frame.Resize(width, height, buttonFace);
    Canvas canvas(out.frame, {0, 0, width, height});
    DrawErrorIcon(out.frame, kMargin, kMargin, buttonFace);
    int32_t y = kMargin + (bodyHeight - textHeight) / 2;
    for (std::string_view l : lines) {
        canvas.Text(font, kTextLeft, y, l, ink);
        y += font.lineHeight;
    }

    // The default button: a black outline around a raised edge.
    const Rect b{(width - kButtonWidth) / 2, height - kMargin - kButtonHeight, kButtonWidth,
                 kButtonHeight};
    const uint32_t light = Resolve(clBtnHighlight), shadow = Resolve(clBtnShadow);
    canvas.FillRect(b, ink);
    canvas.FillRect({b.x + 1, b.y + 1, b.w - 2, b.h - 2}, shadow);
    canvas.FillRect({b.x + 1, b.y + 1, b.w - 3, b.h - 3}, light);
    canvas.FillRect({b.x + 2, b.y + 2, b.w - 4, b.h - 4}, buttonFace);
    canvas.Text(font, b.x + (b.w - TextWidth(font, "OK")) / 2, b.y + (b.h - font.lineHeight) / 2,
                "OK", ink);
    out.okButton = b;
    return out;
}

}  // namespace ui
