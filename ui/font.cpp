// The generated glyph tables and the choice of face for a font height.
#include "ui/font.h"

#include <cstdlib>

namespace ui {
namespace {

#include "ui/font_data.inc"

}  // namespace

const FontFace& FaceForEm(int32_t emPixels) {
    const FontFace* best = &kFaces[0];
    for (const FontFace& face : kFaces) {
        // Faces are in ascending order, so on a tie the smaller one stays.
        if (std::abs(face.emPixels - emPixels) < std::abs(best->emPixels - emPixels)) best = &face;
    }
    return *best;
}

}  // namespace ui
