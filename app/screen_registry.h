// Every screen by its class name, so that the runner can start any of them and the reliability
// tests can visit them all. Each screen's file registers itself:
//
//     QUILLOPA_SCREEN(Living_Room_View, Living_Room_View::createScene)
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace app {

using SceneFactory = std::function<std::unique_ptr<engine::Scene>()>;

class ScreenRegistry {
  public:
    static void add(const std::string& name, SceneFactory factory);
    // Null for an unknown name or a factory that failed.
    static std::unique_ptr<engine::Scene> create(const std::string& name);
    static bool has(const std::string& name);
    static std::vector<std::string> names();
};

// The screen's class name for a scene: the class of the scene itself, or, for a plain scene
// wrapping a layer-based screen, the class of that layer.
std::string screenName(const engine::Scene* scene);

struct ScreenRegistration {
    ScreenRegistration(const char* name, SceneFactory factory) {
        ScreenRegistry::add(name, std::move(factory));
    }
};

}  // namespace app

#define QUILLOPA_SCREEN(NAME, FACTORY) \
    static const ::app::ScreenRegistration quillopaScreen_##NAME{#NAME, [] { return FACTORY(); }};
