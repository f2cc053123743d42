// The next touch, shown when a child has done nothing that counts for a while: a hint hand that
// taps the thing to touch, carries it to where it goes, or rubs where it cleans. Every game
// names its next touch for the step it is at (`NextTouch nextTouch()`, read by the frame); the
// frame shows the hand after five seconds of nothing, hides it at the first touch that counts,
// and shows it again after the next five seconds. A hint hand a game shows of its own (the
// `handPointer` of a step) stands for the frame's: while it is in view the frame shows none.
#pragma once

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace minigames {

struct NextTouch {
    enum class Kind { None, Tap, Drag, Rub };
    Kind kind = Kind::None;
    const engine::Node* node = nullptr;  // what to touch (the hint waits until it is in view)
    engine::Vec2 to{};                   // a drag: where it goes; a rub: where it cleans

    static NextTouch none() { return {}; }
    static NextTouch tap(const engine::Node* node) { return {Kind::Tap, node, {}}; }
    // `to` in the screen's own coordinates (a node's position, app::designPoint(X, Y)).
    static NextTouch drag(const engine::Node* node, engine::Vec2 to) {
        return {Kind::Drag, node, to};
    }
    static NextTouch rub(const engine::Node* node, engine::Vec2 at) {
        return {Kind::Rub, node, at};
    }
};

// Where the finger goes for a tool, taken by its grip, to meet a spot with its probe (the probe's
// offset from the tool in design units).
engine::Vec2 fingerOver(const engine::Node* spot, engine::Vec2 probeOffset);
// The first spot of a set not cleared yet (opacity above 0), or null.
template <class Spots>
const engine::Node* firstUncleared(const Spots& spots) {
    for (const engine::Node* spot : spots)
        if (spot && spot->getOpacity() != 0) return spot;
    return nullptr;
}

// Seconds of nothing that counts before the hint shows.
constexpr float kHintAfter = 5.0f;

// The hand itself: one sprite of the screen's, drawn over the screen's own things.
class HintHand {
  public:
    // Adds the hand to the screen, hidden, at this z-order.
    void build(engine::Node& screen, int z);
    // Shows the hand acting out the touch from `at` (the screen point of the thing to touch).
    void show(const NextTouch& touch, engine::Vec2 at);
    void hide();
    bool showing() const;
    engine::Sprite* sprite() const { return hand_; }

  private:
    engine::Sprite* hand_ = nullptr;
};

}  // namespace minigames
