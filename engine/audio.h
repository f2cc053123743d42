// The audio player: background music and sound effects, through a backend.
//
// A missing or broken sound file is silence, never an error. Volumes are clamped to 0..1.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// The backend receives the game's file names (relative to the asset root) as given.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Returns the effect's id (never reused in a process), or 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    // The whole device, as a phone does when the app goes to the background.
    virtual void pauseDevice() {}
    virtual void resumeDevice() {}
};

// Plays nothing, remembers just enough to answer isMusicPlaying.
class SilentAudio : public AudioBackend {
  public:
    void playMusic(const std::string&, bool) override { playing_ = true; }
    void stopMusic() override { playing_ = false; }
    bool isMusicPlaying() const override { return playing_; }
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override { return ++next_; }
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}

  private:
    bool playing_ = false;
    unsigned next_ = 0;
};

class Audio {
  public:
    Audio();
    // The backend is not owned; null means silence.
    void setBackend(AudioBackend* backend) { backend_ = backend ? backend : &silent_; }
    AudioBackend& backend() { return *backend_; }

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void stopAllEffects();

    // A voice (a praise, an instruction) is an effect that speaks, and one speaks at a time:
    // while a voice is still speaking (its length has not passed on the game clock), a new one
    // does not start and 0 is returned; one that interrupts stops the one speaking first.
    // Stopping the voice, or every effect, ends it.
    unsigned playVoice(const std::string& file, bool interrupt = false);
    bool voiceSpeaking() const;
    // The game clock and how long a sound plays, in seconds (the director sets both).
    void setClock(std::function<double()> now) { clock_ = std::move(now); }
    void setLengths(std::function<double(const std::string&)> lengthOf) {
        lengthOf_ = std::move(lengthOf);
        lengths_.clear();
    }
    double lengthOf(const std::string& file);
    // How many sounds (music, effects, voices) have been asked for in all.
    uint64_t soundsAsked() const { return asked_; }

  private:
    SilentAudio silent_;
    AudioBackend* backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::function<double()> clock_;
    std::function<double(const std::string&)> lengthOf_;
    std::map<std::string, double> lengths_;
    uint64_t asked_ = 0;
    unsigned voice_ = 0;     // the voice speaking, or the last one
    double voiceEnds_ = -1;  // on the game clock
};

}  // namespace engine
