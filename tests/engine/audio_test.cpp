// The audio facade: what reaches the backend, clamped volumes, effect ids.
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Checks what the audio facade hands on, using a fake backend that writes playback calls as text
// in the order they arrive and keeps the last volumes in separate fields. Each test builds its own
// facade, so no state carries over. One test compares the whole call list, one feeds in volumes
// inside and outside the range, and one runs the facade with no backend attached.
class RecordingAudio : public AudioBackend {
  public:
    void playMusic(const std::string& file, bool loop) override {
        calls.push_back("music " + file + (loop ? " loop" : ""));
        playing = true;
    }
    void stopMusic() override {
        calls.push_back("stop music");
        playing = false;
    }
    bool isMusicPlaying() const override { return playing; }
    void setMusicVolume(float v) override { musicVolume = v; }
    void setEffectsVolume(float v) override { effectsVolume = v; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override {
        calls.push_back("effect " + file + (loop ? " loop " : " ") + std::to_string(pitch) + " " +
                        std::to_string(pan) + " " + std::to_string(gain));
        // The id follows from the length of the log after this call was added, so an effect played
        // as the second call gets 40 + 2 = 42.
        return 40 + unsigned(calls.size());
    }
    void pauseEffect(unsigned id) override { calls.push_back("pause " + std::to_string(id)); }
    void resumeEffect(unsigned id) override { calls.push_back("resume " + std::to_string(id)); }
    void stopEffect(unsigned id) override { calls.push_back("stop " + std::to_string(id)); }
    void stopAllEffects() override { calls.push_back("stop all"); }

    std::vector<std::string> calls;
    bool playing = false;
    // -1 lies outside the clamped range, so a volume that never reaches the backend cannot pass
    // for one that did.
    float musicVolume = -1, effectsVolume = -1;
};

TEST(AudioFacade, ForwardsToTheBackend) {
    RecordingAudio rec;
    Audio audio;
    audio.setBackend(&rec);
    audio.playBackgroundMusic("bg_music.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    unsigned id = audio.playEffect("towel.mp3", true);
    EXPECT_EQ(id, 42u);  // the backend's id
    audio.pauseEffect(id);
    audio.resumeEffect(id);
    audio.stopEffect(id);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // std::to_string prints six decimals, hence 1.000000. The test passes no pitch, pan or gain,
    // so this line also pins their defaults at 1, 0 and 1.
    EXPECT_EQ(rec.calls,
              (std::vector<std::string>{
                  "music bg_music.mp3 loop", "effect towel.mp3 loop 1.000000 0.000000 1.000000",
                  "pause 42", "resume 42", "stop 42", "stop all", "stop music"}));
}

TEST(AudioFacade, VolumesAreClampedToZeroToOne) {
    RecordingAudio rec;
    Audio audio;
    audio.setBackend(&rec);
    // NaN compares false with everything, so a plain range check would let it through; here it has
    // to end up as 0.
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
    // With no backend the facade itself remembers that music was started, and still gives out
    // distinct effect ids.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    unsigned a = audio.playEffect("missing.mp3");
    unsigned b = audio.playEffect("missing.mp3");
    EXPECT_NE(a, b);
    RecordingAudio rec;
    audio.setBackend(&rec);
    audio.setBackend(nullptr);
    audio.stopAllEffects();
    // An empty log also shows that attaching a backend does not replay music already started, and
    // that detaching it sends no stop.
    EXPECT_TRUE(rec.calls.empty());
}

}  // namespace
