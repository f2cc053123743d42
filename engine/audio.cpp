/*
 * Passes every request on to the current backend and keeps the state that the backend is not asked
 * about: the clamped volumes, the count of sounds asked for and the voice. A voice is an ordinary
 * effect whose end is worked out at its start, as the game clock plus the length of its file.
 * Whether it still speaks is then a comparison of two times, so without a clock no voice counts as
 * speaking.
 */
#include "engine/audio.h"

namespace engine {

namespace {

float clampVolume(float v) {
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}

}  // namespace

Audio::Audio() : backend_(&silent_) {}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    ++asked_;
    backend_->playMusic(file, loop);
}

void Audio::stopBackgroundMusic() {
    backend_->stopMusic();
}

bool Audio::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    ++asked_;
    return backend_->playEffect(file, loop, pitch, pan, gain);
}

void Audio::pauseEffect(unsigned id) {
    backend_->pauseEffect(id);
}
void Audio::resumeEffect(unsigned id) {
    backend_->resumeEffect(id);
}
void Audio::stopEffect(unsigned id) {
    if (id != 0 && id == voice_) voiceEnds_ = -1;
    backend_->stopEffect(id);
}
void Audio::stopAllEffects() {
    voiceEnds_ = -1;
    backend_->stopAllEffects();
}

// Each file is measured once and its length kept, a length of 0 included, until setLengths clears
// the list.
double Audio::lengthOf(const std::string& file) {
    auto it = lengths_.find(file);
    if (it != lengths_.end()) return it->second;
    const double seconds = lengthOf_ ? lengthOf_(file) : 0.0;
    lengths_.emplace(file, seconds);
    return seconds;
}

bool Audio::voiceSpeaking() const {
    return clock_ && voiceEnds_ >= 0 && clock_() < voiceEnds_;
}

unsigned Audio::playVoice(const std::string& file, bool interrupt) {
    ++asked_;
    if (voiceSpeaking()) {
        if (!interrupt) return 0;
        // Goes through stopEffect so that the old voice's end time is dropped too.
        stopEffect(voice_);
    }
    const unsigned id = playEffect(file);
    voice_ = id;
    voiceEnds_ = clock_ ? clock_() + lengthOf(file) : -1;
    return id;
}

}  // namespace engine
