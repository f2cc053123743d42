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

// libpng reports errors by calling this, which must not return: it jumps back to the setjmp of
// the decoder's call into libpng. Warnings are ignored (nothing is logged).
void onPngError(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}
void onPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Frees the libpng structures however decoding ends.
struct PngReadGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadGuard() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// One picture read row by row with libpng's sequential reader. Every call into libpng is made
// from a function that holds no objects with destructors of its own and sets its own jump
// target, so an error's jump back skips nothing that needs cleaning up.
class PngDecoder : public PictureDecoder {
  public:
    explicit PngDecoder(std::vector<uint8_t> bytes)
        : bytes_(std::move(bytes)), reader_{bytes_.data(), bytes_.size(), 0} {}

    bool open() {
        if (bytes_.size() < 8 || png_sig_cmp(bytes_.data(), 0, 8) != 0) return false;
        guard_.png =
            png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
        if (!guard_.png) return false;
        guard_.info = png_create_info_struct(guard_.png);
        if (!guard_.info) return false;
        png_set_read_fn(guard_.png, &reader_, readFromMemory);
        if (!readHeader()) return false;
        pixels_ = PixelBuffer(std::size_t(width_) * std::size_t(height_) * 4);  // uninitialised
        return true;
    }

    bool decode(uint64_t pixels) override {
        if (failed_) return false;
        if (done()) return true;
        const uint64_t wide = uint64_t(width_);
        uint64_t rows = pixels / wide;
        if (rows == 0) rows = 1;
        if (!readRows(rows)) {
            failed_ = true;
            return false;
        }
        return true;
    }

    bool done() const override { return finished_; }

    std::shared_ptr<Texture> take() override {
        if (!finished_ || taken_) return nullptr;
        taken_ = true;
        return std::make_shared<Texture>(width_, height_, std::move(pixels_));
    }

  private:
    bool readHeader() {
        png_structp png = guard_.png;
        png_infop info = guard_.info;
        if (setjmp(png_jmpbuf(png))) return false;

        png_set_user_limits(png, kMaxSide, kMaxSide);
        // A chunk's length is read before its data, and libpng allocates whatever length a
        // chunk it keeps claims (a 76-byte file claiming a 1.9 GB suggested palette took
        // 1.9 GB). Only the chunks that shape the pixels are kept; every other one is skipped,
        // read in small pieces, so a claim longer than the file ends the decoding.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        static const png_byte kSkipped[] =
            "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
            "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped,
                                    int(sizeof kSkipped / 5));
        png_read_info(png, info);

        png_uint_32 width = 0, height = 0;
        int bitDepth = 0, colorType = 0;
        png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
        if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;

        // Whatever the stored format: palette and low bit depths expand to 8 bits, a
        // transparent colour (tRNS) becomes an alpha channel, 16 bits scale down, grey becomes
        // RGB, and a picture without alpha gets an opaque one.
        png_set_expand(png);
        png_set_scale_16(png);
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
            png_set_gray_to_rgb(png);
        }
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        passes_ = png_set_interlace_handling(png);
        png_read_update_info(png, info);

        if (png_get_rowbytes(png, info) != std::size_t(width) * 4) return false;
        width_ = int(width);
        height_ = int(height);
        return true;
    }

    // Reads up to `rows` rows of the passes left; the last one ends the picture.
    bool readRows(uint64_t rows) {
        png_structp png = guard_.png;
        rowsLeft_ = rows;
        if (setjmp(png_jmpbuf(png))) return false;
        for (; rowsLeft_ > 0 && pass_ < passes_; --rowsLeft_) {
            png_read_row(png, pixels_.data() + std::size_t(row_) * std::size_t(width_) * 4,
                         nullptr);
            decoded_ += uint64_t(width_);
            if (++row_ == height_) {
                row_ = 0;
                ++pass_;
            }
        }
        if (pass_ == passes_) {
            png_read_end(png, nullptr);
            finished_ = true;
        }
        return true;
    }

    std::vector<uint8_t> bytes_;
    MemoryReader reader_;
    PngReadGuard guard_;
    PixelBuffer pixels_;
    uint64_t rowsLeft_ = 0;  // of this call (a member: a jump back must not clobber it)
    int passes_ = 1;
    int pass_ = 0, row_ = 0;
    bool failed_ = false, finished_ = false, taken_ = false;
};

}  // namespace

std::unique_ptr<PictureDecoder> openPicture(std::vector<uint8_t> bytes) {
    auto decoder = std::make_unique<PngDecoder>(std::move(bytes));
    if (!decoder->open()) return nullptr;
    return decoder;
}

}  // namespace engine
