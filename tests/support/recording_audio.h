// The audio player of the tests: plays nothing and writes down what it was asked, in the words
// of the runner's trace ("effect towel.mp3 loop", "effect-stop towel.mp3", "effects-stop").
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace testing_support {

class RecordingAudio : public engine::AudioBackend {
  public:
    // Every request, in order (unless recordCalls is false: a long run that only counts).
    std::vector<std::string> calls;
    bool recordCalls = true;
    bool musicPlaying = false;
    float musicVolume = -1, effectsVolume = -1;
    // The last effect's pitch, pan and gain.
    float pitch = 0, pan = 0, gain = 0;
    // The ids stopped one by one, in order.
    std::vector<unsigned> stopped;

    void playMusic(const std::string& file, bool loop) override {
        note("music " + file + (loop ? " loop" : ""));
        musicPlaying = true;
    }
    void stopMusic() override {
        note("music-stop");
        musicPlaying = false;
    }
    bool isMusicPlaying() const override { return musicPlaying; }
    void setMusicVolume(float v) override {
        musicVolume = v;
        note("music-volume " + num(v));
    }
    void setEffectsVolume(float v) override {
        effectsVolume = v;
        note("effects-volume " + num(v));
    }
    unsigned playEffect(const std::string& file, bool loop, float p, float pn, float g) override {
        note("effect " + file + (loop ? " loop" : ""));
        pitch = p, pan = pn, gain = g;
        const unsigned id = ++next_;
        names_[id] = file;
        ++heard_[file];
        if (loop) loops_[id] = file;
        return id;
    }
    void pauseEffect(unsigned id) override { note("effect-pause " + name(id)); }
    void resumeEffect(unsigned id) override { note("effect-resume " + name(id)); }
    void stopEffect(unsigned id) override {
        note("effect-stop " + name(id));
        if (recordCalls) stopped.push_back(id);
        loops_.erase(id);
    }
    void stopAllEffects() override {
        note("effects-stop");
        loops_.clear();
    }

    // Looping effects started and not stopped, by id.
    const std::map<unsigned, std::string>& loops() const { return loops_; }
    // How often each effect was started.
    const std::map<std::string, long>& heard() const { return heard_; }
    // The file an id played ("?" for an id never handed out).
    std::string name(unsigned id) const {
        auto it = names_.find(id);
        return it == names_.end() ? "?" : it->second;
    }

  private:
    void note(std::string call) {
        if (recordCalls) calls.push_back(std::move(call));
    }
    static std::string num(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    unsigned next_ = 0;
    std::map<unsigned, std::string> names_;
    std::map<unsigned, std::string> loops_;
    std::map<std::string, long> heard_;
};

}  // namespace testing_support
