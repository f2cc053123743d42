// How long an MP3 sound plays, read from its frame headers (no decoding): a tag at the front
// (ID3v2) is skipped, an encoder's information frame ("Xing", "Info") is not counted, and
// reading stops at the first bytes that are not a frame. 0 for anything that holds no frame.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

double mp3Seconds(const std::vector<uint8_t>& bytes);

}  // namespace engine
