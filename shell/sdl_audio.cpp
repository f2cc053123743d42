#include "shell/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace shell {

namespace {

// The mixer marks a paused channel with the millisecond clock, so a pause made while the clock
// still reads 0 (the first millisecond after SDL starts, or when the 32-bit clock wraps) would
// not take. This waits that millisecond out first.
void pauseChannel(int channel) {
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(channel);
}

}  // namespace

SdlAudio::SdlAudio(const engine::Files& files, bool muted, int channels)
    : files_(files), muted_(muted) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound device: silence
        startedAudio_ = true;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio_ = false;
        return;
    }
    open_ = true;
    const int n = Mix_AllocateChannels(std::max(1, channels));
    channelId_.assign(std::size_t(n), 0);
    pausedByGame_.assign(std::size_t(n), false);
    Mix_VolumeMusic(toMixVolume(musicVolume_));
    Mix_Volume(-1, toMixVolume(effectsVolume_));
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : chunks_)
        if (entry.second) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::toMixVolume(float volume) const {
    if (muted_) return 0;
    return int(std::clamp(std::lround(volume * MIX_MAX_VOLUME), 0L, long(MIX_MAX_VOLUME)));
}

// --- music ---------------------------------------------------------------------------------

void SdlAudio::playMusic(const std::string& file, bool loop) {
    if (!open_) {
        musicTold_ = true;
        return;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    // Streamed from the file, never decoded whole; only a regular file is opened, so that a
    // named pipe in its place cannot hold the game up.
    const int fd = files_.open(file, engine::AssetKind::Music);
    if (fd < 0) return;
    FILE* stream = fdopen(fd, "rb");
    if (!stream) {
        close(fd);
        return;
    }
    SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
    if (!source) {
        fclose(stream);
        return;
    }
    music_ = Mix_LoadMUS_RW(source, 1);
    if (!music_) return;
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        return;
    }
    if (devicePaused_) Mix_PauseMusic();
}

void SdlAudio::stopMusic() {
    musicTold_ = false;
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool SdlAudio::isMusicPlaying() const {
    if (!open_) return musicTold_;
    return music_ && Mix_PlayingMusic() != 0;
}

void SdlAudio::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (open_) Mix_VolumeMusic(toMixVolume(volume));
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (open_) Mix_Volume(-1, toMixVolume(volume));
}

// --- effects -------------------------------------------------------------------------------

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    // Decoded from the bytes of a regular file within an effect's size.
    const std::vector<uint8_t> bytes = files_.read(file, engine::AssetKind::Effect);
    Mix_Chunk* decoded = nullptr;
    if (!bytes.empty()) {
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        if (source) decoded = Mix_LoadWAV_RW(source, 1);
    }
    chunks_[file] = decoded;  // a file that fails is not tried again
    return decoded;
}

int SdlAudio::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (std::size_t ch = 0; ch < channelId_.size(); ++ch)
        if (channelId_[ch] == id) return int(ch);
    return -1;
}

// Pitch is not supported by the mixer; the game always plays at 1.0.
unsigned SdlAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                              float gain) {
    if (!open_) return ++nextId_;
    Mix_Chunk* sound = chunk(file);
    if (!sound) return 0;
    const int ch = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (ch < 0 || std::size_t(ch) >= channelId_.size()) return 0;  // every channel busy
    const unsigned id = ++nextId_;
    channelId_[std::size_t(ch)] = id;
    pausedByGame_[std::size_t(ch)] = false;
    Mix_Volume(ch, toMixVolume(effectsVolume_ * gain));
    if (pan == 0.0f) {
        Mix_SetPanning(ch, 255, 255);  // removes an earlier effect's panning
    } else {
        const float p = std::clamp(pan, -1.0f, 1.0f);
        Mix_SetPanning(ch, Uint8(std::lround(255 * std::min(1.0f, 1.0f - p))),
                       Uint8(std::lround(255 * std::min(1.0f, 1.0f + p))));
    }
    if (devicePaused_) pauseChannel(ch);
    return id;
}

void SdlAudio::pauseEffect(unsigned id) {
    const int ch = channelOf(id);
    if (ch < 0) return;
    pausedByGame_[std::size_t(ch)] = true;
    pauseChannel(ch);
}

void SdlAudio::resumeEffect(unsigned id) {
    const int ch = channelOf(id);
    if (ch < 0) return;
    pausedByGame_[std::size_t(ch)] = false;
    if (!devicePaused_) Mix_Resume(ch);
}

void SdlAudio::stopEffect(unsigned id) {
    const int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelId_[std::size_t(ch)] = 0;
    pausedByGame_[std::size_t(ch)] = false;
}

void SdlAudio::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelId_.begin(), channelId_.end(), 0u);
    std::fill(pausedByGame_.begin(), pausedByGame_.end(), false);
}

bool SdlAudio::isEffectPlaying(unsigned id) const {
    const int ch = channelOf(id);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

// Answered from the shell's own record, not from the mixer's clock-stamped flag.
bool SdlAudio::isEffectPaused(unsigned id) const {
    const int ch = channelOf(id);
    return ch >= 0 && Mix_Playing(ch) != 0 && (pausedByGame_[std::size_t(ch)] || devicePaused_);
}

// --- the whole device ----------------------------------------------------------------------

void SdlAudio::pauseDevice() {
    if (!open_ || devicePaused_) return;
    devicePaused_ = true;
    pauseChannel(-1);
    Mix_PauseMusic();
}

// Effects the game itself paused stay paused.
void SdlAudio::resumeDevice() {
    if (!open_ || !devicePaused_) return;
    devicePaused_ = false;
    for (std::size_t ch = 0; ch < pausedByGame_.size(); ++ch)
        if (!pausedByGame_[ch]) Mix_Resume(int(ch));
    Mix_ResumeMusic();
}

}  // namespace shell
