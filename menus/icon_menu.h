// What the room menu and the bathroom menu share: their picture icons grow out of nothing in their
// places, each half a second after the one before, and then turn once.
#pragma once

#include <cstddef>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace menus {

// Adds the icons PREFIX1.png, PREFIX2.png, ... to the menu at their design places, at scale 0,
// and starts them growing: icon k (from 1) reaches full size after k x growStep seconds, then
// turns once in spin seconds. An icon still at scale 0 has no size and cannot be hit.
void growIcons(engine::Node& menu, const std::string& prefix, const engine::Vec2* places,
               std::size_t count, engine::Sprite** icons, float growStep, float spin);

}  // namespace menus
