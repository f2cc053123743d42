/*
 * Passes music and effect calls on to the backend in use, and clamps the two volumes before
 * storing and forwarding them, so the getters report the clamped value rather than the one asked
 * for.
 */
#include "engine/audio.h"

namespace engine {

namespace {

float clampVolume(float v) {
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}

}  // namespace

// Starts on the built-in silent backend; as setBackend also falls back to it, backend_ is never
// null and the calls below need no check.
Audio::Audio() : backend_(&silent_) {}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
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
    return backend_->playEffect(file, loop, pitch, pan, gain);
}

void Audio::pauseEffect(unsigned id) {
    backend_->pauseEffect(id);
}
void Audio::resumeEffect(unsigned id) {
    backend_->resumeEffect(id);
}
void Audio::stopEffect(unsigned id) {
    backend_->stopEffect(id);
}
void Audio::stopAllEffects() {
    backend_->stopAllEffects();
}

}  // namespace engine
