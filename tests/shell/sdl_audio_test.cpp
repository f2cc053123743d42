// The SDL_mixer backend on SDL's dummy sound driver (no sound card needed).
#include "shell/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A short 16-bit mono WAV tone.
void writeTone(const std::string& path, double seconds) {
    const int rate = 22050;
    // Half a second gives 11025 samples, or 22050 bytes of sound.
    const int samples = int(rate * seconds);
    std::ofstream f(path, std::ios::binary);
    // WAV numbers are little-endian, which is the order these raw copies have on a little-endian
    // host.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data header, plus 2 bytes a sample. For half a second that is 36 + 22050 = 22086.
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second, here one channel of 2 bytes a sample; it has to agree with the rate above
    // and the block size and bit depth below.
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    // Casting through int16_t first keeps the sign bits of negative samples. The peak of 8000
    // stays well inside the 16-bit range.
    for (int i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 0.2))));
}

struct MixerOnDummyDevice : ::testing::Test {
    engine::Files files;
    std::unique_ptr<shell::SdlAudio> audio;

    void SetUp() override {
        // Must come before SdlAudio is built, because SDL reads the variable when it opens its
        // sound system.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Each test process writes its own files: ctest runs these tests side by side, and a
        // tone half rewritten by another process does not decode.
        const std::string dir = ::testing::TempDir() + "mixer_" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(dir);
        writeTone(dir + "shell_tone.wav", 0.5);
        // It starts like a WAV but has no valid chunks, so the file is found and then fails to
        // decode.
        std::ofstream(dir + "shell_broken.wav") << "RIFF not really";
        files.setAssetRoot(dir);
        audio = std::make_unique<shell::SdlAudio>(files, false, 4);
        // A skip in SetUp leaves out the test body, but TearDown still runs and removes the
        // folder.
        if (!audio->hasDevice()) GTEST_SKIP() << "SDL's dummy sound driver is not available";
    }
    void TearDown() override {
        // Closes the mixer before the folder with its sound files is removed.
        audio.reset();
        std::filesystem::remove_all(files.assetRoot());
    }
};

TEST_F(MixerOnDummyDevice, AnOldIdNeverReachesTheEffectThatReusedItsChannel) {
    // Looped, so the half-second tone cannot end by itself and make the checks depend on timing.
    const unsigned first = audio->playEffect("shell_tone.wav", true, 1, 0, 1);
    ASSERT_NE(first, 0u);
    audio->stopEffect(first);
    EXPECT_FALSE(audio->isEffectPlaying(first));

    const unsigned second = audio->playEffect("shell_tone.wav", true, 1, 0, 1);  // same channel
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first) << "ids are never reused";
    // The old id must do nothing here, although the channel it once stood for is now playing the
    // second effect.
    audio->pauseEffect(first);
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(second));
    EXPECT_FALSE(audio->isEffectPaused(second));
    audio->stopEffect(second);
    EXPECT_FALSE(audio->isEffectPlaying(second));
}

TEST_F(MixerOnDummyDevice, WhenEveryChannelIsBusyTheNewEffectIsDropped) {
    std::vector<unsigned> loops;
    // Four loops fill the 4 channels asked for in SetUp, and none frees its channel by running
    // out.
    for (int i = 0; i < 4; ++i) loops.push_back(audio->playEffect("shell_tone.wav", true, 1, 0, 1));
    for (unsigned id : loops) ASSERT_NE(id, 0u);
    EXPECT_EQ(audio->playEffect("shell_tone.wav", false, 1, 0, 1), 0u);
    for (unsigned id : loops) EXPECT_TRUE(audio->isEffectPlaying(id)) << "no loop was cut";
    audio->stopAllEffects();
    for (unsigned id : loops) EXPECT_FALSE(audio->isEffectPlaying(id));
    // The channels must be free again as soon as everything is stopped.
    EXPECT_NE(audio->playEffect("shell_tone.wav", false, 1, 0, 1), 0u);
}

TEST_F(MixerOnDummyDevice, MissingOrBrokenFilesAreSilence) {
    EXPECT_EQ(audio->playEffect("no_such.wav", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio->playEffect("shell_broken.wav", false, 1, 0, 1), 0u);
    audio->playMusic("no_such.mp3", true);
    EXPECT_FALSE(audio->isMusicPlaying()) << "so the game may start other music";
}

TEST(MixerMp3, MusicAndEffectsFromMp3) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Files data;
    data.setAssetRoot(TEST_DATA_DIR "/../shell/data");
    shell::SdlAudio mp3(data, true, 4);
    if (!mp3.hasDevice()) GTEST_SKIP() << "SDL's dummy sound driver is not available";
    mp3.playMusic("beep.mp3", true);
    EXPECT_TRUE(mp3.isMusicPlaying());
    const unsigned id = mp3.playEffect("beep.mp3", true, 1, 0, 1);
    EXPECT_NE(id, 0u) << "the effect decodes from MP3";
    mp3.stopMusic();
    EXPECT_FALSE(mp3.isMusicPlaying());
}

TEST_F(MixerOnDummyDevice, TheDeviceResumesWithoutTheEffectsTheGamePaused) {
    const unsigned paused = audio->playEffect("shell_tone.wav", true, 1, 0, 1);
    const unsigned running = audio->playEffect("shell_tone.wav", true, 1, 0, 1);
    // The device has only just opened: the mixer's clock may still read 0, and the pauses must
    // take all the same, in the shell's record and in the mixer itself.
    audio->pauseEffect(paused);
    EXPECT_TRUE(audio->isEffectPaused(paused));
    // Given -1, Mix_Paused returns the number of paused channels, so this checks the mixer itself
    // and not only the record kept by SdlAudio.
    EXPECT_EQ(Mix_Paused(-1), 1) << "the mixer holds the channel";
    // Pauses the running effect too, which raises the count to 2. The effect paused earlier must
    // stay distinguishable, since resumeDevice may wake only the other one.
    audio->pauseDevice();
    EXPECT_TRUE(audio->isEffectPaused(running));
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio->resumeDevice();
    EXPECT_FALSE(audio->isEffectPaused(running));
    EXPECT_TRUE(audio->isEffectPaused(paused));
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio->resumeEffect(paused);
    EXPECT_FALSE(audio->isEffectPaused(paused));
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST(MixerWithoutDevice, PlaysSilentlyAndRemembersTheMusic) {
    // An unknown driver name makes opening the device fail, even on a machine with a sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Files files;
    shell::SdlAudio audio(files, false);
    // The name has done its work once the constructor returns; left set, it would reach later
    // tests in the same process.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio.hasDevice());
    // No asset root is set, yet the music counts as playing and the effect gets a non-zero id,
    // whereas with a device a missing file gives no music and the id 0.
    audio.playMusic("bg_music.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_NE(audio.playEffect("pop.mp3", false, 1, 0, 1), 0u);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

}  // namespace
