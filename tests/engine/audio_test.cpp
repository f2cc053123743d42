// The audio facade: what reaches the backend, clamped volumes, effect ids.
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/recording_audio.h"

using namespace engine;

namespace {

using testing_support::RecordingAudio;

TEST(AudioFacade, ForwardsToTheBackend) {
    RecordingAudio rec;
    Audio audio;
    audio.setBackend(&rec);
    audio.playBackgroundMusic("bg_music.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    unsigned id = audio.playEffect("towel.mp3", true);
    EXPECT_EQ(id, 1u);  // the backend's id
    EXPECT_EQ(rec.pitch, 1.0f);
    EXPECT_EQ(rec.pan, 0.0f);
    EXPECT_EQ(rec.gain, 1.0f);
    audio.pauseEffect(id);
    audio.resumeEffect(id);
    audio.stopEffect(id);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(rec.calls,
              (std::vector<std::string>{"music bg_music.mp3 loop", "effect towel.mp3 loop",
                                        "effect-pause towel.mp3", "effect-resume towel.mp3",
                                        "effect-stop towel.mp3", "effects-stop", "music-stop"}));
}

TEST(AudioFacade, VolumesAreClampedToZeroToOne) {
    RecordingAudio rec;
    Audio audio;
    audio.setBackend(&rec);
    const struct {
        float given, kept;
    } cases[] = {{0.4f, 0.4f}, {1.2f, 1.0f}, {-0.5f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        audio.setBackgroundMusicVolume(c.given);
        audio.setEffectsVolume(c.given);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.kept) << c.given;
        EXPECT_EQ(audio.getEffectsVolume(), c.kept) << c.given;
        EXPECT_EQ(rec.musicVolume, c.kept) << c.given;
        EXPECT_EQ(rec.effectsVolume, c.kept) << c.given;
    }
}

TEST(AudioFacade, SilentByDefaultAndAfterANullBackend) {
    Audio audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("background5.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    unsigned a = audio.playEffect("missing.mp3");
    unsigned b = audio.playEffect("missing.mp3");
    EXPECT_NE(a, b);
    RecordingAudio rec;
    audio.setBackend(&rec);
    audio.setBackend(nullptr);
    audio.stopAllEffects();
    EXPECT_TRUE(rec.calls.empty());
}

}  // namespace
