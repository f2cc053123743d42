// The sprite stress scene: n small sprites, each with a repeat-forever move, turn and fade (three
// running actions a sprite).
#pragma once

#include <memory>

#include "engine/node.h"

namespace bench {

std::unique_ptr<engine::Scene> stressScene(int n);

}  // namespace bench
