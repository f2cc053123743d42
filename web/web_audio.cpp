/*
 * Hands the game's sound calls to the browser side through C functions, after turning file names
 * into full paths. The state kept here is what isMusicPlaying() needs and the counter that numbers
 * effects. The later calls for a single effect name it by the id that playEffect() returned.
 */
#include "web/web_audio.h"

#include <algorithm>

extern "C" {
void web_sound_init(int muted);
int web_sound_play_music(const char* file, int loop);
void web_sound_stop_music();
int web_sound_music_ended();
void web_sound_set_music_volume(float volume);
void web_sound_set_effects_volume(float volume);
void web_sound_play_effect(unsigned id, const char* file, int loop, float pitch, float pan,
                           float gain);
void web_sound_pause_effect(unsigned id);
void web_sound_resume_effect(unsigned id);
void web_sound_stop_effect(unsigned id);
void web_sound_stop_all();
void web_sound_pause_device();
void web_sound_resume_device();
}

namespace web {

WebAudio::WebAudio(const engine::Files& files, bool muted) : files_(files) {
    web_sound_init(muted ? 1 : 0);
}

void WebAudio::playMusic(const std::string& file, bool loop) {
    // A zero answer leaves musicTold_ false, so isMusicPlaying() then says no.
    musicTold_ = web_sound_play_music(files_.fullPath(file).c_str(), loop ? 1 : 0) != 0;
    musicLoops_ = loop;
}

void WebAudio::stopMusic() {
    musicTold_ = false;
    web_sound_stop_music();
}

// Music waiting for the first touch counts as playing: the game asked for it and it will come.
bool WebAudio::isMusicPlaying() const {
    // Looping music counts as playing until stopMusic(), without asking the browser whether it has
    // ended.
    return musicTold_ && (musicLoops_ || !web_sound_music_ended());
}

void WebAudio::setMusicVolume(float volume) {
    // Values outside 0 to 1 are brought to the nearer end, so 1.5 becomes 1.
    web_sound_set_music_volume(std::clamp(volume, 0.0f, 1.0f));
}

void WebAudio::setEffectsVolume(float volume) {
    web_sound_set_effects_volume(std::clamp(volume, 0.0f, 1.0f));
}

unsigned WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) {
    // Counting up first makes 1 the first id.
    const unsigned id = ++nextId_;
    // Only the gain is clamped; pitch and pan go on as given.
    web_sound_play_effect(id, files_.fullPath(file).c_str(), loop ? 1 : 0, pitch, pan,
                          std::clamp(gain, 0.0f, 1.0f));
    return id;
}

void WebAudio::pauseEffect(unsigned id) {
    web_sound_pause_effect(id);
}
void WebAudio::resumeEffect(unsigned id) {
    web_sound_resume_effect(id);
}
void WebAudio::stopEffect(unsigned id) {
    web_sound_stop_effect(id);
}
void WebAudio::stopAllEffects() {
    web_sound_stop_all();
}
void WebAudio::pauseDevice() {
    web_sound_pause_device();
}
void WebAudio::resumeDevice() {
    web_sound_resume_device();
}

}  // namespace web
