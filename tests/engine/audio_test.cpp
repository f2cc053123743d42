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

// Each facade call lands in one ordered log, so both the sequence and the arguments are pinned.
// The effect is started with a file and a loop flag alone, so the pitch, pan and gain checks cover
// the values filled in for omitted arguments.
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
    // 1.2 is kept as 1 and -0.5 as 0. NaN fails every ordered comparison, so a clamp built from
    // plain comparisons could let it through; here it must become 0.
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

// With no backend the facade still keeps its own state: music counts as playing once started, and
// two plays of one effect get different ids.
TEST(AudioFacade, SilentByDefaultAndAfterANullBackend) {
    Audio audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("background5.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    unsigned a = audio.playEffect("missing.mp3");
    unsigned b = audio.playEffect("missing.mp3");
    EXPECT_NE(a, b);
    RecordingAudio rec;
    // The empty log shows two things: attaching a recorder replays nothing to it, not even the
    // music already started, and a null backend detaches it before the stop.
    audio.setBackend(&rec);
    audio.setBackend(nullptr);
    audio.stopAllEffects();
    EXPECT_TRUE(rec.calls.empty());
}

}  // namespace

namespace {

TEST(AudioFacade, OneVoiceSpeaksAtATime) {
    RecordingAudio rec;
    Audio audio;
    audio.setBackend(&rec);
    double now = 0;
    // The clock reads the local by reference, so assigning to now moves time without any waiting.
    audio.setClock([&] { return now; });
    audio.setLengths([](const std::string& file) { return file == "long.mp3" ? 2.0 : 1.0; });
    const unsigned first = audio.playVoice("long.mp3");
    EXPECT_NE(first, 0u);
    now = 1.9;
    EXPECT_TRUE(audio.voiceSpeaking());
    EXPECT_EQ(audio.playVoice("short.mp3"), 0u) << "dropped while the first still speaks";
    EXPECT_NE(audio.playEffect("chime.mp3"), 0u) << "effects play on";
    // The long voice began at 0 and lasts 2.0, so it still speaks at 1.9 and is over at exactly
    // 2.0: the end itself counts as free.
    now = 2.0;
    const unsigned second = audio.playVoice("short.mp3");
    EXPECT_NE(second, 0u);
    // Stopping the voice, or every effect, ends it at once.
    audio.stopEffect(second);
    // The clock still stands at 2.0 and the stopped voice would have lasted until 3.0, so only the
    // stop can have made room for this one.
    EXPECT_NE(audio.playVoice("short.mp3"), 0u);
    audio.stopAllEffects();
    EXPECT_NE(audio.playVoice("long.mp3"), 0u);
    // A dropped voice leaves no entry here, and accepted voices reach the backend as ordinary
    // effects without a loop.
    EXPECT_EQ(rec.calls,
              (std::vector<std::string>{"effect long.mp3", "effect chime.mp3", "effect short.mp3",
                                        "effect-stop short.mp3", "effect short.mp3", "effects-stop",
                                        "effect long.mp3"}));
}

}  // namespace
