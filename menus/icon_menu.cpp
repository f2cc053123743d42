/*
 * Creates every icon in one pass; the staggered arrival then runs entirely on the sprites' own
 * actions.
 */
#include "menus/icon_menu.h"

#include "app/design.h"
#include "engine/actions.h"

namespace menus {

void growIcons(engine::Node& menu, const std::string& prefix, const engine::Vec2* places,
               std::size_t count, engine::Sprite** icons, float growStep, float spin) {
    for (std::size_t k = 0; k < count; ++k) {
        engine::Sprite* icon =
            menu.addChild(engine::Sprite::create(prefix + std::to_string(k + 1) + ".png"));
        app::placeAt(icon, places[k].x, places[k].y);
        icon->setScale(0.0f);
        // All icons start growing together and only the durations differ: at growStep 0.5 the
        // third takes 1.5 s.
        icon->runAction(engine::sequence(engine::scaleTo(float(k + 1) * growStep, 1.0f),
                                         engine::rotateBy(spin, 360.0f)));
        // The menu owns the sprite; icons must have room for count pointers.
        icons[k] = icon;
    }
}

}  // namespace menus
