#include "minigames/hints.h"

#include "app/design.h"
#include "engine/actions.h"

using engine::Vec2;

namespace minigames {

namespace {

// The hand's fingertip lies this far from the middle of its picture (design points): the hand
// stands so that its fingertip is on the point it shows.
const Vec2 kFingertip{-35, 28};
constexpr float kPress = 0.85f;  // a tap: the hand presses and lifts
constexpr float kPressTime = 0.3f;
constexpr float kCarryTime = 1.2f;   // a drag: from the thing to where it goes
constexpr float kRubStroke = 40.0f;  // a rub: strokes this far each way
constexpr float kRubTime = 0.25f;

Vec2 standFor(Vec2 point) {
    return point - app::designOffset(kFingertip);
}

}  // namespace

Vec2 fingerOver(const engine::Node* spot, Vec2 probeOffset) {
    return spot->getPosition() - app::designOffset(probeOffset);
}

void HintHand::build(engine::Node& screen, int z) {
    hand_ = screen.addChild(engine::Sprite::create("pointer_hand.png"), z);
    app::designScale(hand_);
    hand_->setVisible(false);
}

void HintHand::show(const NextTouch& touch, Vec2 at) {
    if (!hand_ || touch.kind == NextTouch::Kind::None) return;
    hide();
    const float m = app::meanScale();
    const Vec2 from = standFor(at), to = standFor(touch.to);
    hand_->setPosition(from);
    hand_->setScale(m);
    hand_->setVisible(true);
    switch (touch.kind) {
        case NextTouch::Kind::Tap:
            hand_->runAction(engine::repeatForever(
                engine::sequence(engine::scaleTo(kPressTime, m * kPress),
                                 engine::scaleTo(kPressTime, m), engine::delay(kPressTime))));
            break;
        case NextTouch::Kind::Drag:
            hand_->runAction(engine::repeatForever(
                engine::sequence(engine::moveTo(0.0, from), engine::scaleTo(kPressTime, m * kPress),
                                 engine::moveTo(kCarryTime, to), engine::scaleTo(kPressTime, m),
                                 engine::delay(kPressTime))));
            break;
        case NextTouch::Kind::Rub: {
            const Vec2 stroke = app::designOffset({kRubStroke, 0});
            hand_->runAction(engine::repeatForever(engine::sequence(
                engine::moveTo(0.0, from), engine::scaleTo(kPressTime, m * kPress),
                engine::moveTo(kCarryTime, to), engine::moveTo(kRubTime, to + stroke),
                engine::moveTo(2 * kRubTime, to - stroke),
                engine::moveTo(2 * kRubTime, to + stroke), engine::moveTo(kRubTime, to),
                engine::scaleTo(kPressTime, m), engine::delay(kPressTime))));
            break;
        }
        case NextTouch::Kind::None:
            break;
    }
}

void HintHand::hide() {
    if (!hand_) return;
    hand_->stopAllActions();
    hand_->setVisible(false);
}

bool HintHand::showing() const {
    return hand_ && hand_->isVisible();
}

}  // namespace minigames
