#include "minigames/scrub.h"

namespace minigames {

bool scrubSpot(const engine::Rect& probeBox, engine::Node* spot, std::size_t index,
               const ScrubRule& rule) {
    if (!spot || !spot->getBoundingBox().intersectsRect(probeBox)) return false;
    if (rule.skipCleared && spot->getOpacity() == 0) return false;
    if (rule.onContact) rule.onContact(spot, index);
    const int opacity = spot->getOpacity();
    if (opacity >= rule.threshold) {
        spot->setOpacity(opacity - rule.step);
        if (rule.onLowered) rule.onLowered(spot, index);
    } else if (opacity > 0) {
        spot->setOpacity(0);
        if (rule.onClear) rule.onClear(spot, index);
    }
    return true;
}

}  // namespace minigames
