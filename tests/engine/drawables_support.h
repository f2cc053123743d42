// Helpers for the drawable tests: PNG pictures made on the spot and a throw-away asset folder.
#pragma once

#include <png.h>
#include <stdlib.h>

#include <csetjmp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace drawables_test {

// Builds PNG bytes in memory through libpng and writes asset files into a temporary folder. A
// filled-in spec goes to encodePng, which lays row pointers over a copy of the pixels and leaves
// the libpng calls to detail::writeRows; appendBytes gathers the output in a vector. solidPng
// fills a spec with one colour and takes the same path. The resulting bytes can go to
// TempAssets::write, whose folder lasts as long as its object.
struct PngSpec {
    int width = 1, height = 1;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    // The length must be height times the bytes of one packed row, since encodePng finds the row
    // size by division. Interlaced pictures are given as plain full rows too: png_write_image
    // splits them into passes.
    std::vector<uint8_t> rows;  // every row as stored, packed, rows top to bottom
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha;  // tRNS of a palette picture
    bool transparentColor = false;      // tRNS of a grey or RGB picture
    png_color_16 transparent{};
};

namespace detail {
// The io pointer is the vector given to png_set_write_fn, so that vector has to outlive the
// writing.
inline void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// With a null flush function libpng would fall back to its own, which treats the io pointer as a
// FILE.
inline void flushNothing(png_structp) {}

// libpng reports an error by longjmp, which lands at the setjmp below and turns into a false
// result. The vectors belong to the caller, so the jump skips no destructor of this function.
inline bool writeRows(png_structp png, png_infop info, const PngSpec* image,
                      std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    // The header comes before the palette because libpng checks the palette against the colour
    // type and bit depth stored here.
    png_set_IHDR(png, info, png_uint_32(image->width), png_uint_32(image->height), image->bitDepth,
                 image->colorType, image->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!image->palette.empty()) {
        png_set_PLTE(png, info, image->palette.data(), int(image->palette.size()));
    }
    if (!image->paletteAlpha.empty()) {
        png_set_tRNS(png, info, image->paletteAlpha.data(), int(image->paletteAlpha.size()),
                     nullptr);
    }
    if (image->transparentColor) {
        png_color_16 t = image->transparent;
        png_set_tRNS(png, info, nullptr, 0, &t);
    }
    png_write_info(png, info);
    png_write_image(png, rows->data());
    png_write_end(png, nullptr);
    return true;
}
}  // namespace detail

// Encodes the picture; empty on failure.
inline std::vector<uint8_t> encodePng(const PngSpec& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, detail::appendBytes, detail::flushNothing);
    // A 2 x 3 RGBA picture has 24 bytes, so the stride is 8 and the rows start at 0, 8 and 16.
    const std::size_t stride = image.rows.size() / std::size_t(image.height);
    std::vector<png_bytep> rows;
    // Row pointers are non-const, hence the copy; it must not be resized once they are taken.
    std::vector<uint8_t> copy = image.rows;
    for (int y = 0; y < image.height; ++y) rows.push_back(copy.data() + std::size_t(y) * stride);
    bool ok = detail::writeRows(png, info, &image, &rows);
    png_destroy_write_struct(&png, &info);
    // A failed write may leave a partial file in the vector.
    if (!ok) out.clear();
    return out;
}

// A plain RGBA8 picture of one colour.
inline std::vector<uint8_t> solidPng(int width, int height, uint8_t r = 255, uint8_t g = 255,
                                     uint8_t b = 255, uint8_t a = 255) {
    PngSpec image;
    image.width = width;
    image.height = height;
    const uint8_t pixel[4] = {r, g, b, a};
    image.rows.resize(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < image.rows.size(); ++i) image.rows[i] = pixel[i % 4];
    return encodePng(image);
}

// A folder of asset files under the system's temporary folder, removed at the end of the test.
class TempAssets {
  public:
    TempAssets() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillopa-assets-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        // mkdtemp replaces the X letters in place and needs a writable, terminated string.
        buf.push_back('\0');
        // On failure root_ stays empty, and the destructor then removes nothing.
        if (mkdtemp(buf.data())) root_ = buf.data();
    }
    ~TempAssets() {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the first object still uses
    // it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::string& root() const { return root_; }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::filesystem::path p = std::filesystem::path(root_) / name;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // return.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void write(const std::string& name, const std::string& text) const {
        write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void remove(const std::string& name) const {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(root_) / name, ec);
    }

  private:
    std::string root_;
};

}  // namespace drawables_test
