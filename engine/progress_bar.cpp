// Progress bars of the bar kind: the shown part of the picture grows from the midpoint along
// the bar change rate as the percentage rises.
#include "engine/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/render.h"

namespace engine {

std::unique_ptr<ProgressBar> ProgressBar::create(const std::string& file) {
    return make<ProgressBar>(file);
}

bool ProgressBar::init(const std::string& file) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    if (Director* d = Director::current()) {
        if (!file.empty()) texture_ = d->textures().get(file);
    }
    setContentSize(texture_ ? Size(float(texture_->width()), float(texture_->height())) : Size());
    return true;  // a missing picture gives an empty bar
}

void ProgressBar::setPercentage(float p) {
    if (!std::isfinite(p)) p = 0.0f;
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

Rect ProgressBar::shownFraction() const {
    const float alpha = percentage_ / 100.0f;
    const float rate[2] = {std::clamp(rate_.x, 0.0f, 1.0f), std::clamp(rate_.y, 0.0f, 1.0f)};
    const float mid[2] = {std::clamp(midpoint_.x, 0.0f, 1.0f), std::clamp(midpoint_.y, 0.0f, 1.0f)};
    float lo[2], hi[2];
    for (int axis = 0; axis < 2; ++axis) {
        const float offset = ((1.0f - rate[axis]) + alpha * rate[axis]) * 0.5f;
        lo[axis] = mid[axis] - offset;
        hi[axis] = mid[axis] + offset;
        // Keep the shown part inside the picture: a bar that starts at an edge grows inwards.
        if (lo[axis] < 0.0f) {
            hi[axis] += -lo[axis];
            lo[axis] = 0.0f;
        }
        if (hi[axis] > 1.0f) {
            lo[axis] -= hi[axis] - 1.0f;
            hi[axis] = 1.0f;
        }
    }
    return Rect(lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]);
}

void ProgressBar::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    const Rect f = shownFraction();
    if (!f.hasArea()) return;
    const Size s = getContentSize();
    const Rect local(f.minX() * s.width, f.minY() * s.height, f.size.width * s.width,
                     f.size.height * s.height);
    // Texture rows run top to bottom, the fraction's origin is at the bottom.
    const Color3B c = getColor();
    queue.push(texturedQuad(texture_.get(), nodeToWorld, local, f.minX(), 1.0f - f.maxY(), f.maxX(),
                            1.0f - f.minY(), Color4B{c.r, c.g, c.b, uint8_t(getOpacity())}));
}

}  // namespace engine
