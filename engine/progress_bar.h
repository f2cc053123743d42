// A progress bar wrapping a sprite: its percentage (0 to 100) decides how much of the picture
// shows. Bar kind: the shown part grows from the midpoint along the bar change rate.
#pragma once

#include <memory>
#include <string>

#include "engine/sprite.h"

namespace engine {

class ProgressBar : public Node {
  public:
    static std::unique_ptr<ProgressBar> create(const std::string& file);
    bool init(const std::string& file);

    // Only the horizontal and vertical bar kinds exist; the midpoint (0, 1) with change rate
    // (1, 0) fills from the left edge to the right.
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    // The shown part of the picture as fractions of its size, origin bottom left.
    Rect shownFraction() const;

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

  private:
    std::shared_ptr<Texture> texture_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.0f, 1.0f};
    float percentage_ = 0.0f;
};

}  // namespace engine
