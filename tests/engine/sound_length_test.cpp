// How long a sound plays, read from its MP3 frames: the game's own files against what a decoder
// reports, and the bytes that are not a sound.
#include "engine/sound_length.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<uint8_t> file(const std::string& name) {
    std::ifstream in(std::string(ASSET_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundLength, TheGamesSoundsMeasureAsADecoderPlaysThem) {
    // Lengths as sox reports them: one frame (26 ms at 22.05 kHz) is the encoder's own padding.
    const struct {
        const char* file;
        double seconds;
    } cases[] = {{"amazing.mp3", 1.175}, {"you are very telented.mp3", 2.220},
                 {"Lets dry the floor.mp3", 2.456}, {"win_contest_music.mp3", 4.311}};
    for (const auto& c : cases) EXPECT_NEAR(engine::mp3Seconds(file(c.file)), c.seconds, 0.06) << c.file;
}

TEST(SoundLength, BytesThatAreNoSoundLastNothing) {
    EXPECT_EQ(engine::mp3Seconds({}), 0.0);
    EXPECT_EQ(engine::mp3Seconds({'R', 'I', 'F', 'F', 0, 0, 0, 0}), 0.0);
    // A header that promises a frame longer than the file.
    EXPECT_EQ(engine::mp3Seconds({0xFF, 0xF3, 0x80, 0xC4, 0, 0}), 0.0);
    // A tag that claims more than there is.
    EXPECT_EQ(engine::mp3Seconds({'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}), 0.0);
    // A picture is no sound.
    EXPECT_EQ(engine::mp3Seconds(file("Hand.png")), 0.0);
}

}  // namespace
