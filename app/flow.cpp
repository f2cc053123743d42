/*
 * Turns a Screen value into a new scene, through its kFlow name.
 */
#include "app/flow.h"

#include "app/screen_registry.h"

namespace app {

std::unique_ptr<engine::Scene> createScreen(Screen screen) {
    if (screen == Screen::None) return nullptr;
    return ScreenRegistry::create(nameOf(screen));
}

}  // namespace app
