// ico_to_png ICO OUTDIR SIZE...
// Writes OUTDIR/<SIZE>x<SIZE>.png for each SIZE from the 32-bit image of that
// size in the .ico file (alpha kept): the Linux desktop icons come from the
// same pictures as the window icon. Fails when a size is missing.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "tools/png_write.h"
#include "ui/icon_file.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: ico_to_png ICO OUTDIR SIZE...\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> ico((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    std::vector<ui::IconArgb> images;
    try {
        images = ui::DecodeIco32(ico.data(), ico.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ico_to_png: %s: %s\n", argv[1], e.what());
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const ui::IconArgb* found = nullptr;
        for (const ui::IconArgb& image : images)
            if (image.width == size && image.height == size) found = &image;
        if (!found) {
            std::fprintf(stderr, "ico_to_png: %s has no 32-bit %dx%d image\n", argv[1], size, size);
            return 1;
        }
        const std::string path =
            std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
        if (!pngw::WritePng(path, size, size, found->argb.data(), size, true)) {
            std::fprintf(stderr, "ico_to_png: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
