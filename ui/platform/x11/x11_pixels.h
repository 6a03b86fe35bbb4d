// Pixel values for a TrueColor visual of any depth: the framebuffer's
// 0x00RRGGBB turned into the visual's channel masks (5-6-5 at depth 16,
// 10-10-10 at depth 30, ...). Needs nothing of Xlib, so the end-to-end driver
// converts its expected pictures with the same rule.
#pragma once

#include <bit>
#include <cstdint>

namespace ui::platform::x11 {

class ChannelConverter {
  public:
    ChannelConverter(uint32_t redMask, uint32_t greenMask, uint32_t blueMask)
        : red_(redMask), green_(greenMask), blue_(blueMask) {}

    // True when a pixel value is the 0x00RRGGBB value itself.
    bool Identity() const {
        return red_.mask == 0xFF0000 && green_.mask == 0x00FF00 && blue_.mask == 0x0000FF;
    }

    // Each 8-bit channel scaled to its mask's width, rounded to the nearest
    // level, so that black and white stay black and white at every depth.
    uint32_t operator()(uint32_t rgb) const {
        return red_.Put((rgb >> 16) & 0xFF) | green_.Put((rgb >> 8) & 0xFF) | blue_.Put(rgb & 0xFF);
    }

    uint32_t Masks() const { return red_.mask | green_.mask | blue_.mask; }

  private:
    struct Channel {
        explicit Channel(uint32_t m)
            : mask(m),
              shift(m ? std::countr_zero(m) : 0),
              max(m ? (m >> std::countr_zero(m)) : 0) {}
        uint32_t Put(uint32_t v8) const { return ((v8 * max + 127) / 255) << shift & mask; }
        uint32_t mask;
        int shift;
        uint32_t max;  // the channel's highest level (31 for five bits)
    };
    Channel red_, green_, blue_;
};

}  // namespace ui::platform::x11
