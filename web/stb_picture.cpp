// PNG pictures decoded with stb_image (Debian's libstb-dev).
#include <array>
#include <cstring>

#include "web/decoders.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384  // our own limit is checked on the header first
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wsign-compare"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb_image.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace web {

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The checksum PNG uses, computed a byte at a time from a table built at the first call. The four
// bytes IEND alone give 0xAE426082.
uint32_t crc32(const uint8_t* p, std::size_t n) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG stores numbers with the highest byte first: 0, 0, 1, 2 is 258. Widening before the shift
// keeps a high first byte out of the sign bit.
uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// stb_image does not look at the chunks' checksums; libpng refuses a picture whose critical
// chunks (those named with a capital) are damaged, and so do we.
bool criticalChunksIntact(const uint8_t* data, std::size_t size) {
    // Chunks start after the 8 signature bytes. Each has 12 bytes besides its data: length, type
    // and checksum, 4 each. A header chunk at 8 with 13 bytes of data puts the next one at 33.
    std::size_t at = 8;
    while (at + 12 <= size) {
        const uint32_t length = bigEndian(data + at);
        // The loop's condition keeps this subtraction from wrapping below zero. Past this test the
        // data and the checksum lie inside the file.
        if (length > size - at - 12) return false;
        const uint8_t* type = data + at + 4;
        // Bit 0x20 tells small letters from capitals: it is clear in I (0x49) and set in t (0x74).
        // The checksum covers the type and the data but not the length, hence length + 4.
        const bool critical = (type[0] & 0x20) == 0;
        if (critical && crc32(type, length + 4) != bigEndian(type + 4 + length)) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    // The chunks ran out before an IEND, so the file is cut short.
    return false;
}

// stb_image decodes a picture in one go, so the page's decoder does it all at its first step
// (the page spreads its work a picture at a time). stb's own buffer is copied into one that is
// not cleared first.
class StbDecoder : public engine::PictureDecoder {
  public:
    explicit StbDecoder(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Judges the file and learns its size without decoding the pixels, so an oversized picture is
    // refused before its buffer is allocated. decode() relies on the width and height set here.
    bool open() {
        const uint8_t* data = bytes_.data();
        const std::size_t size = bytes_.size();
        if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
        // stb takes lengths as int, so a larger file could not be passed on.
        if (size > std::size_t(INT32_MAX) || !criticalChunksIntact(data, size)) return false;
        int w = 0, h = 0, channels = 0;
        if (!stbi_info_from_memory(data, int(size), &w, &h, &channels)) return false;
        if (w <= 0 || h <= 0 || w > engine::kMaxPictureSide || h > engine::kMaxPictureSide)
            return false;
        width_ = w;
        height_ = h;
        return true;
    }

    // The work limit passed in is ignored. A failure is final, and after a success further calls
    // just return true. Both matter because the file's bytes are dropped after the one attempt.
    bool decode(uint64_t) override {
        if (failed_) return false;
        if (texture_ || taken_) return true;
        failed_ = !decodeWhole();
        bytes_ = {};
        return !failed_;
    }

    bool done() const override { return texture_ != nullptr || taken_; }

    // Hands the texture over once; a second call gives null. taken_ keeps done() true when
    // texture_ has been moved away.
    std::shared_ptr<engine::Texture> take() override {
        if (!texture_) return nullptr;
        taken_ = true;
        return std::move(texture_);
    }

  private:
    bool decodeWhole() {
        const int length = int(bytes_.size());
        int w = 0, h = 0, channels = 0;
        // Sized from the header's figures, so a decoded picture of another size is turned away
        // below before anything is copied. The 4 passed to stb asks for RGBA whatever channels the
        // file has, which makes the sample counts match.
        engine::PixelBuffer rgba(std::size_t(width_) * std::size_t(height_) * 4);
        if (stbi_is_16_bit_from_memory(bytes_.data(), length)) {
            // 16 bits to 8 rounding to the nearest, as libpng's scaling does.
            stbi_us* wide = stbi_load_16_from_memory(bytes_.data(), length, &w, &h, &channels, 4);
            if (!wide) return false;
            if (w != width_ || h != height_) {
                stbi_image_free(wide);
                return false;
            }
            // 65535 becomes 255; 128 becomes 0 and 129 becomes 1, the halfway point being 128.5.
            // The largest sum still fits in 32 bits.
            for (std::size_t i = 0; i < rgba.size(); ++i)
                rgba[i] = uint8_t((uint32_t(wide[i]) * 255 + 32895) >> 16);
            stbi_image_free(wide);
        } else {
            stbi_uc* narrow = stbi_load_from_memory(bytes_.data(), length, &w, &h, &channels, 4);
            if (!narrow) return false;
            if (w != width_ || h != height_) {
                stbi_image_free(narrow);
                return false;
            }
            std::memcpy(rgba.data(), narrow, rgba.size());
            stbi_image_free(narrow);
        }
        decoded_ = uint64_t(width_) * uint64_t(height_);
        texture_ = std::make_shared<engine::Texture>(width_, height_, std::move(rgba));
        return true;
    }

    std::vector<uint8_t> bytes_;
    std::shared_ptr<engine::Texture> texture_;
    bool failed_ = false, taken_ = false;
};

}  // namespace

std::unique_ptr<engine::PictureDecoder> openPicture(std::vector<uint8_t> bytes) {
    auto decoder = std::make_unique<StbDecoder>(std::move(bytes));
    if (!decoder->open()) return nullptr;
    return decoder;
}

// Decodes in a single call, which is enough because the decoder's first step does everything. Null
// stands for every failure, from missing data to a damaged picture.
std::shared_ptr<engine::Texture> decodePng(const uint8_t* data, std::size_t size) {
    if (!data) return nullptr;
    std::unique_ptr<engine::PictureDecoder> decoder =
        openPicture(std::vector<uint8_t>(data, data + size));
    if (!decoder || !decoder->decode(UINT64_MAX)) return nullptr;
    return decoder->take();
}

}  // namespace web
