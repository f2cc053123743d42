// The framing function that almost every screen runs at creation and then every second: it
// keeps the loop music going and, once, squeezes the screen towards its bottom edge by the
// height of the top advertising banner, so nothing the child must touch lies under it.
#pragma once

#include "engine/node.h"

// For screens derived from the engine's scene.
void GetBannerHeight(engine::Scene* scene);
// For screens derived from the engine's layer (applied to the layer, not to its scene).
void GetBannerHeightLayer(engine::Layer* layer);

namespace app {

// Frames the screen now, then every second for as long as it lives (the banner watch).
void frameAndWatch(engine::Scene* scene);
void frameAndWatch(engine::Layer* layer);

}  // namespace app
