#include "shell/tracing_audio.h"

namespace shell {

void TracingAudio::playMusic(const std::string& file, bool loop) {
    musicPlaying_ = true;
    trace_.write("music " + file + (loop ? " loop" : ""));
}

unsigned TracingAudio::playEffect(const std::string& file, bool loop, float, float, float) {
    unsigned id = ++nextId_;
    effects_[id] = file;
    trace_.write("effect " + file + (loop ? " loop" : ""));
    return id;
}

// Calls with an id that names no effect (0, or one already stopped) change nothing and are
// not traced.
void TracingAudio::traceById(const char* what, unsigned id) {
    auto it = effects_.find(id);
    if (it != effects_.end()) trace_.write(std::string(what) + " " + it->second);
}

void TracingAudio::stopEffect(unsigned id) {
    traceById("effect-stop", id);
    effects_.erase(id);
}

void TracingAudio::stopAllEffects() {
    effects_.clear();
    trace_.write("effects-stop");
}

}  // namespace shell
