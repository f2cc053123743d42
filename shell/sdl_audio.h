// Sound through SDL2_mixer: streamed background music and cached sound effects.
//
// Effects play on a fixed set of mixer channels; when all are busy a new effect is dropped
// (id 0) so that no looping sound is cut. Ids are never reused, and an id only reaches the
// channel while that channel still plays its effect: stopping an old id whose channel now plays
// something else does nothing. With no sound device every call is silence.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/texture.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace shell {

class SdlAudio : public engine::AudioBackend {
  public:
    // Opens the sound device (the SDL audio subsystem is started if need be). Muted: every
    // volume stays 0. File names are looked up under the asset root of files (copied).
    SdlAudio(const engine::Files& files, bool muted, int channels = 32);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return open_; }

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

    // Whether the effect with this id is still sounding (paused counts), and whether it is paused.
    bool isEffectPlaying(unsigned id) const;
    bool isEffectPaused(unsigned id) const;

  private:
    Mix_Chunk* chunk(const std::string& file);
    // The channel that plays this id now, or -1.
    int channelOf(unsigned id) const;
    int toMixVolume(float volume) const;

    engine::Files files_;
    bool muted_;
    bool open_ = false;
    bool startedAudio_ = false;
    Mix_Music* music_ = nullptr;
    bool musicTold_ = false;  // without a device: what the game was told
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;  // decoded once; null: missing or broken
    std::vector<unsigned> channelId_;           // the id each channel was last given
    std::vector<bool> pausedByGame_;            // paused by the game: stays paused on resume
    bool devicePaused_ = false;
};

}  // namespace shell
