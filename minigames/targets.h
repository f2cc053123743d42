// Drop targets: the small squares a dragged thing must reach. A square has a design lower-left
// corner and a size in points that is not scaled; a dragged sprite meets it when the sprite's
// bounding box intersects it (touching edges count).
#pragma once

#include "engine/geometry.h"
#include "engine/node.h"

namespace minigames {

struct TargetSquare {
    float X = 0;  // design lower-left corner
    float Y = 0;
    float size = 20;  // points, not scaled

    // The square in the screen's own coordinates, and its middle.
    engine::Rect rect() const;
    engine::Vec2 centre() const { return {rect().midX(), rect().midY()}; }
    // True when the node's bounding box intersects the square.
    bool meets(const engine::Node* node) const;
    bool meets(const engine::Rect& box) const;
};

}  // namespace minigames
