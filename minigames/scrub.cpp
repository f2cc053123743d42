/*
 * Applies one move event to one spot: lowers its opacity, raises it, or starts a scale action on
 * it. The set templates call these functions spot by spot and count the true results, so true
 * means the spot was met or started, not finished. Nothing is remembered between calls; the node's
 * own opacity, scale and running actions say how far it has got.
 */
#include "minigames/scrub.h"

#include "engine/actions.h"

namespace minigames {

bool scrubSpot(const engine::Rect& probeBox, engine::Node* spot, std::size_t index,
               const ScrubRule& rule) {
    if (!spot || !spot->getBoundingBox().intersectsRect(probeBox)) return false;
    if (rule.skipCleared && spot->getOpacity() == 0) return false;
    if (rule.onContact) rule.onContact(spot, index);
    // Read after onContact, so a change the callback makes to the opacity counts in this move.
    const int opacity = spot->getOpacity();
    if (opacity >= rule.threshold) {
        spot->setOpacity(opacity - rule.step);
        // A spot already at 0 fits neither branch: it still counts as met, but onClear does not
        // run again.
        if (rule.onLowered) rule.onLowered(spot, index);
    } else if (opacity > 0) {
        spot->setOpacity(0);
        if (rule.onClear) rule.onClear(spot, index);
    }
    return true;
}

bool raiseSpot(const engine::Rect& probeBox, engine::Node* spot, std::size_t index,
               const RaiseRule& rule) {
    if (!spot || spot->getOpacity() >= 255 || !spot->getBoundingBox().intersectsRect(probeBox))
        return false;
    if (rule.onContact) rule.onContact(spot, index);
    const int opacity = spot->getOpacity();
    if (opacity <= rule.limit) {
        spot->setOpacity(opacity + rule.step);
        if (rule.onRaised) rule.onRaised(spot, index);
    } else {
        spot->setOpacity(255);
        if (rule.onFull) rule.onFull(spot, index);
    }
    return true;
}

bool growSpot(const engine::Rect& probeBox, engine::Node* spot, std::size_t index,
              const GrowRule& rule) {
    if (!spot || !spot->getBoundingBox().intersectsRect(probeBox)) return false;
    const float scale = spot->getScaleX();
    if (!(scale > rule.above && scale < rule.below)) return false;
    // On its way already (its first frames may still lie inside the window): left alone.
    if (spot->getNumberOfRunningActions() > 0) return false;
    if (rule.onStart) rule.onStart(spot, index);
    spot->runAction(engine::scaleTo(rule.seconds, rule.to));
    return true;
}

}  // namespace minigames
