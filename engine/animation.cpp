// Frame-by-frame animations and the action that plays them on a sprite.
#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/sprite.h"

namespace engine {

std::shared_ptr<Animation> Animation::create(const std::vector<std::string>& files,
                                             float delayPerFrame, int loops) {
    auto animation = std::make_shared<Animation>();
    if (Director* d = Director::current()) {
        for (const std::string& file : files) {
            if (auto texture = d->textures().get(file)) animation->frames_.push_back(texture);
        }
    }
    animation->delay_ = (std::isfinite(delayPerFrame) && delayPerFrame > 0) ? delayPerFrame : 0;
    animation->loops_ = loops < 1 ? 1 : loops;
    return animation;
}

namespace {

// Shows frame after frame, each for the animation's delay, and ends on the last frame. On a
// target that is not a sprite, or with no frames, it only takes its time.
class Animate : public FiniteAction {
  public:
    explicit Animate(std::shared_ptr<const Animation> animation)
        : FiniteAction(animation ? animation->duration() : 0.0), animation_(std::move(animation)) {}

    void start(Node* target) override {
        sprite_ = dynamic_cast<Sprite*>(target);
        shown_ = -1;
        FiniteAction::start(target);
    }

    void update(double t) override {
        if (!sprite_ || !animation_ || animation_->frames().empty()) return;
        const auto& frames = animation_->frames();
        const long total = long(frames.size()) * animation_->loops();
        long index = total - 1;
        if (t < 1.0) index = std::min(total - 1, long(std::floor(std::max(0.0, t) * total)));
        long frame = index % long(frames.size());
        if (frame == shown_) return;
        shown_ = frame;
        sprite_->setTexture(frames[std::size_t(frame)]);
    }

    std::unique_ptr<FiniteAction> clone() const override {
        return std::make_unique<Animate>(animation_);
    }

  private:
    std::shared_ptr<const Animation> animation_;
    Sprite* sprite_ = nullptr;
    long shown_ = -1;
};

}  // namespace

ActionPtr animate(std::shared_ptr<const Animation> animation) {
    return std::make_unique<Animate>(std::move(animation));
}

}  // namespace engine
