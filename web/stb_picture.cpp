// PNG pictures decoded with stb_image (Debian's libstb-dev).
#include <array>
#include <cstring>

#include "web/decoders.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// stb_image refuses a picture with a longer side; decodePng() applies the engine's own limits as
// well.
#define STBI_MAX_DIMENSIONS 16384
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

// The table is built on the first call and kept. Entry 128, for example, shifts down to 1 in seven
// rounds, and the eighth turns it into 0xEDB88320. The sum starts with all bits set and is
// inverted at the end, as PNG wants.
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

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// stb_image does not look at the chunks' checksums; libpng refuses a picture whose critical
// chunks (those named with a capital) are damaged, and so do we.
bool criticalChunksIntact(const uint8_t* data, std::size_t size) {
    std::size_t at = 8;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes
    // besides the data.
    while (at + 12 <= size) {
        const uint32_t length = bigEndian(data + at);
        // Subtracting from size, which the loop condition keeps from wrapping, avoids adding a
        // huge length to at.
        if (length > size - at - 12) return false;
        const uint8_t* type = data + at + 4;
        // Bit 0x20 marks a small letter: clear in the 'I' of IDAT, set in the 't' of tEXt.
        const bool critical = (type[0] & 0x20) == 0;
        // The checksum covers the type and the data but not the length field, hence length + 4.
        if (critical && crc32(type, length + 4) != bigEndian(type + 4 + length)) return false;
        // Bytes after IEND are ignored; data that runs out before it is refused.
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

}  // namespace

std::shared_ptr<engine::Texture> decodePng(const uint8_t* data, std::size_t size) {
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) return nullptr;
    if (size > std::size_t(INT32_MAX) || !criticalChunksIntact(data, size)) return nullptr;
    const int length = int(size);
    int w = 0, h = 0, channels = 0;
    // The header alone gives the size, so an oversized picture is turned away before memory is
    // taken for its pixels.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return nullptr;
    if (w <= 0 || h <= 0 || w > engine::kMaxPictureSide || h > engine::kMaxPictureSide ||
        uint64_t(w) * uint64_t(h) > engine::kMaxPicturePixels)
        return nullptr;
    std::vector<uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    if (stbi_is_16_bit_from_memory(data, length)) {
        // 16 bits to 8 rounding to the nearest, as libpng's scaling does.
        stbi_us* wide = stbi_load_16_from_memory(data, length, &w, &h, &channels, 4);
        if (!wide) return nullptr;
        // For example, 128 gives 65535 >> 16 = 0, 129 gives 65790 >> 16 = 1, and 65535 gives 255.
        for (std::size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = uint8_t((uint32_t(wide[i]) * 255 + 32895) >> 16);
        stbi_image_free(wide);
    } else {
        // Asking for 4 channels makes grey or opaque pictures RGBA too, so the result fills rgba
        // exactly.
        stbi_uc* narrow = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
        if (!narrow) return nullptr;
        std::memcpy(rgba.data(), narrow, rgba.size());
        stbi_image_free(narrow);
    }
    return std::make_shared<engine::Texture>(w, h, std::move(rgba));
}

}  // namespace web
