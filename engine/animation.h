// Frame-by-frame animations from a list of picture files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace engine {

class Animation {
  public:
    // Loads the pictures through the director's texture cache; missing frames are skipped.
    static std::shared_ptr<Animation> create(const std::vector<std::string>& files,
                                             float delayPerFrame, int loops = 1);
    const std::vector<std::shared_ptr<Texture>>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    int loops() const { return loops_; }
    double duration() const { return double(delay_) * double(frames_.size()) * loops_; }

  private:
    std::vector<std::shared_ptr<Texture>> frames_;
    float delay_ = 0.1f;
    int loops_ = 1;
};

}  // namespace engine
