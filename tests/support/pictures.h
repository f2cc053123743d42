// Pictures made in memory for the drawing tests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/texture.h"

namespace testing_support {

// A w x h opaque picture: white, or with the left half red and the right half blue.
inline std::shared_ptr<engine::Texture> testPicture(int w, int h, bool redBlue) {
    std::vector<uint8_t> px(std::size_t(w) * std::size_t(h) * 4, 255);
    if (redBlue)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
                p[0] = x < w / 2 ? 255 : 0;
                p[1] = 0;
                p[2] = x < w / 2 ? 0 : 255;
            }
    return std::make_shared<engine::Texture>(w, h, std::move(px));
}

}  // namespace testing_support
