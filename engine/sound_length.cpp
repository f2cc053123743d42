#include "engine/sound_length.h"

#include <cstring>

namespace engine {

namespace {

struct Frame {
    std::size_t bytes = 0;
    unsigned samples = 0;
    unsigned rate = 0;
    std::size_t sideInfo = 0;  // Layer III side information after the header
};

// The frame whose header starts at p, or one of 0 bytes when it is not a frame header.
Frame frameAt(const uint8_t* p, std::size_t left) {
    Frame f;
    if (left < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return f;
    const unsigned version = (p[1] >> 3) & 3;  // 0: MPEG-2.5, 2: MPEG-2, 3: MPEG-1
    const unsigned layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const unsigned bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return f;
    static const unsigned kRates[3] = {44100, 48000, 32000};
    static const unsigned kBitrates[2][3][15] = {
        // MPEG-1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG-2 and 2.5: layer I, II, III
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    const bool mpeg1 = version == 3;
    const unsigned layerNo = 4 - layer;  // 1, 2, 3
    f.rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const unsigned bitrate = kBitrates[mpeg1 ? 0 : 1][layerNo - 1][bitrateIndex] * 1000;
    if (layerNo == 1) {
        f.samples = 384;
        f.bytes = (12 * bitrate / f.rate + padding) * 4;
    } else {
        f.samples = (layerNo == 3 && !mpeg1) ? 576 : 1152;
        f.bytes = f.samples / 8 * bitrate / f.rate + padding;
    }
    const bool mono = (p[3] >> 6) == 3;
    if (layerNo == 3) f.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    if (f.bytes < 4) f.bytes = 0;
    return f;
}

}  // namespace

double mp3Seconds(const std::vector<uint8_t>& bytes) {
    std::size_t at = 0;
    const std::size_t n = bytes.size();
    // An ID3v2 tag: "ID3", version, flags, then its size in four 7-bit bytes.
    if (n >= 10 && std::memcmp(bytes.data(), "ID3", 3) == 0) {
        at = 10 + ((std::size_t(bytes[6] & 0x7F) << 21) | (std::size_t(bytes[7] & 0x7F) << 14) |
                   (std::size_t(bytes[8] & 0x7F) << 7) | std::size_t(bytes[9] & 0x7F));
    }
    double seconds = 0;
    bool first = true;
    while (at < n) {
        const Frame f = frameAt(bytes.data() + at, n - at);
        if (f.bytes == 0 || at + f.bytes > n) break;
        // The encoder's information frame holds no sound.
        const std::size_t tag = at + 4 + f.sideInfo;
        const bool info = first && tag + 4 <= n &&
                          (std::memcmp(&bytes[tag], "Xing", 4) == 0 ||
                           std::memcmp(&bytes[tag], "Info", 4) == 0);
        if (!info) seconds += double(f.samples) / f.rate;
        first = false;
        at += f.bytes;
    }
    return seconds;
}

}  // namespace engine
