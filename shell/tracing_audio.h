// The runner's audio backend: plays nothing and writes every sound the game starts or stops to
// the trace.
#pragma once

#include <map>
#include <string>

#include "engine/audio.h"
#include "shell/trace.h"

namespace shell {

class TracingAudio : public engine::AudioBackend {
  public:
    explicit TracingAudio(Trace& trace) : trace_(trace) {}

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override { musicPlaying_ = false; }
    // What the game was told: music plays from playMusic until stopMusic.
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void pauseEffect(unsigned id) override { traceById("effect-pause", id); }
    void resumeEffect(unsigned id) override { traceById("effect-resume", id); }
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

  private:
    void traceById(const char* what, unsigned id);

    Trace& trace_;
    bool musicPlaying_ = false;
    unsigned nextId_ = 0;
    std::map<unsigned, std::string> effects_;  // effects not yet stopped, by id
};

}  // namespace shell
