/*
 * Turns a block of RGBA bytes, four to a pixel and top row first, into a PNG file through libpng.
 * The size is checked before the file is opened, so a refused picture leaves an existing file
 * alone. After that, success and failure alike close the file and free libpng's structures, and a
 * failure returns false with a message in error.
 */
#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "shell/offscreen.h"

namespace shell {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * height * 4) {
        error = "no picture to write";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        error = "out of memory writing " + path;
        return false;
    }
    // Built before setjmp: libpng reports errors by longjmp, which would skip the destructor of a
    // vector made after it.
    std::vector<png_const_bytep> rows(height);
    for (int y = 0; y < height; ++y) rows[y] = rgba.data() + std::size_t(y) * width * 4;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "cannot write " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), png_uint_32(height));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    bool ok = std::fclose(file) == 0;
    if (!ok) error = "cannot finish " + path;
    return ok;
}

}  // namespace shell
