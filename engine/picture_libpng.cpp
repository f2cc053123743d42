// PNG pictures decoded with libpng (the desktop's decoder).
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/decoders.h"
#include "engine/texture.h"

namespace engine {

namespace {

constexpr png_uint_32 kMaxSide = png_uint_32(kMaxPictureSide);

struct MemoryReader {
    const uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset) png_error(png, "truncated picture");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// libpng reports errors by calling this, which must not return: it jumps back to the setjmp in
// decodeRows. Warnings are ignored (nothing is logged).
void onPngError(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}
void onPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

struct DecodeResult {
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
};

// Reads the whole picture as 8-bit RGBA. Holds no objects with destructors of its own, so the
// jump back from an error skips nothing that needs cleaning up; the caller owns the buffers.
bool decodeRows(png_structp png, png_infop info, DecodeResult* out) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_user_limits(png, kMaxSide, kMaxSide);
    // A chunk's length is read before its data, and libpng allocates whatever length a chunk it
    // keeps claims (a 76-byte file claiming a 1.9 GB suggested palette took 1.9 GB). Only the
    // chunks that shape the pixels are kept; every other one is skipped, read in small pieces,
    // so a claim longer than the file ends the decoding.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    static const png_byte kSkipped[] =
        "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
        "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, int(sizeof kSkipped / 5));
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (width == 0 || height == 0 || uint64_t(width) * height > kMaxPicturePixels) return false;

    // Whatever the stored format: palette and low bit depths expand to 8 bits, a transparent
    // colour (tRNS) becomes an alpha channel, 16 bits scale down, grey becomes RGB, and a
    // picture without alpha gets an opaque one.
    png_set_expand(png);
    png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) return false;

    out->width = width;
    out->height = height;
    out->pixels.resize(std::size_t(width) * height * 4);
    out->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        out->rows[y] = out->pixels.data() + std::size_t(y) * width * 4;
    }
    png_read_image(png, out->rows.data());
    png_read_end(png, nullptr);
    return true;
}

// Frees the libpng structures however decoding ends.
struct PngReadGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadGuard() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

}  // namespace

std::shared_ptr<Texture> decodePngMemory(const uint8_t* data, std::size_t size) {
    if (!data || size < 8 || png_sig_cmp(const_cast<png_bytep>(data), 0, 8) != 0) return nullptr;

    PngReadGuard guard;
    guard.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!guard.png) return nullptr;
    guard.info = png_create_info_struct(guard.png);
    if (!guard.info) return nullptr;

    MemoryReader reader{data, size, 0};
    png_set_read_fn(guard.png, &reader, readFromMemory);

    DecodeResult result;
    if (!decodeRows(guard.png, guard.info, &result)) return nullptr;
    return std::make_shared<Texture>(int(result.width), int(result.height),
                                     std::move(result.pixels));
}

}  // namespace engine
