// Sound through the browser (sound.js): music streamed and looping, effects with ids, paused
// and resumed one by one or all together when the page goes to the background. The browser
// starts sound only after the first touch, click or key; effects asked for before then are not
// heard (the game still gets their ids), and the music starts with that first touch.
#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/texture.h"

namespace web {

class WebAudio : public engine::AudioBackend {
  public:
    // File names are looked up under the asset root of files (copied). Muted: nothing is heard.
    WebAudio(const engine::Files& files, bool muted);

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseDevice() override;
    void resumeDevice() override;

  private:
    engine::Files files_;
    bool musicTold_ = false;  // what the game was told: music plays from playMusic to stopMusic
    bool musicLoops_ = false;
    unsigned nextId_ = 0;
};

}  // namespace web
