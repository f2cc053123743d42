/*
 * Maps screen names to factories: registration objects fill the table during static
 * initialisation, and screens are later created from it by name. The reverse lookup, from a scene
 * to its name, uses run-time type information instead of the table.
 */
#include "app/screen_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeinfo>

namespace app {

namespace {
// Built on first use, because registrations in other files may run before a namespace-level map
// here would exist.
std::map<std::string, SceneFactory>& table() {
    static std::map<std::string, SceneFactory> screens;
    return screens;
}

std::string className(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = (status == 0 && name) ? name : type.name();
    // The demangler allocates its result with malloc, so it is released here after being copied;
    // free accepts null.
    std::free(name);
    return result;
}
}  // namespace

void ScreenRegistry::add(const std::string& name, SceneFactory factory) {
    // Registering a name again replaces its factory.
    table()[name] = std::move(factory);
}

std::unique_ptr<engine::Scene> ScreenRegistry::create(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end() || !it->second) return nullptr;
    return it->second();
}

bool ScreenRegistry::has(const std::string& name) {
    return table().count(name) != 0;
}

std::vector<std::string> ScreenRegistry::names() {
    std::vector<std::string> result;
    for (const auto& entry : table()) result.push_back(entry.first);
    return result;
}

std::string screenName(const engine::Scene* scene) {
    if (!scene) return "";
    if (typeid(*scene) == typeid(engine::Scene) && !scene->getChildren().empty()) {
        const engine::Node* layer = scene->getChildren().front();
        return className(typeid(*layer));
    }
    return className(typeid(*scene));
}

}  // namespace app
