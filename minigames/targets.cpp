/*
 * Places a square's design corner on the screen through app::designPoint and tests boxes against
 * it, computed anew on each call.
 */
#include "minigames/targets.h"

#include "app/design.h"

namespace minigames {

engine::Rect TargetSquare::rect() const {
    return engine::Rect(app::designPoint(X, Y), engine::Size(size, size));
}

bool TargetSquare::meets(const engine::Rect& box) const {
    return box.intersectsRect(rect());
}

bool TargetSquare::meets(const engine::Node* node) const {
    return node && meets(node->getBoundingBox());
}

}  // namespace minigames
