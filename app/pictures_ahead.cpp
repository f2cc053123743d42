/*
 * Works out which pictures to decode ahead for the running scene. The asset table is parsed into
 * lists by screen name, followersOf adds the screens that may come next, and picturesAhead joins
 * their lists without repeats. prepareScreen hands the result to the texture cache.
 */
#include "app/pictures_ahead.h"

#include <set>

#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/director.h"

namespace app {

const char* const kScreenPicturesFile = "screen_pictures.txt";

ScreenPictures parseScreenPictures(const std::string& text) {
    ScreenPictures lists;
    // Points into the map's value, which stays in place when later screens are added to a
    // std::map.
    std::vector<std::string>* current = nullptr;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        // "Fridge_View" has first = 0 and opens a list; "  a.png" has first = 2 and adds "a.png"
        // to it. A name that comes again continues its earlier list.
        if (first == 0) {
            current = &lists[line];
        } else if (current) {
            current->push_back(line.substr(first));
        }
    }
    return lists;
}

ScreenPictures readScreenPictures(const engine::Files& files) {
    const std::vector<uint8_t> bytes = files.read(kScreenPicturesFile, engine::AssetKind::Table);
    return parseScreenPictures(std::string(bytes.begin(), bytes.end()));
}

namespace {

Screen screenNamed(const std::string& name) {
    for (const FlowStep& step : kFlow)
        if (step.screen != Screen::None && name == step.name) return step.screen;
    return Screen::None;
}

}  // namespace

std::vector<Screen> followersOf(Screen screen) {
    if (screen == Screen::None) return {};
    const FlowStep& step = flowOf(screen);
    // With Which_view 3 this gives Tub_cleaning. With 0 it gives None, which picturesAhead skips.
    if (screen == Screen::Loading_Ad_Screen) return {gameForWhichView(Which_view)};
    // Relies on the order of Screen: all values before Living_Room_View are menus or loading
    // screens.
    if (screen < Screen::Living_Room_View) {
        if (step.next == Screen::None) return {};
        return {step.next};
    }
    std::vector<Screen> out;
    // Garden_View has a transition, so FenceView follows directly; Fridge_View writes 2 and goes
    // through the loading screen; Bag_Pack_View has neither, so the list stays empty.
    if (step.transition != engine::Transition::None) {
        out.push_back(step.next);
    } else if (step.whichView != 0) {
        out.push_back(Screen::Loading_Ad_Screen);
    }
    return out;
}

std::vector<std::string> picturesAhead(const engine::Scene* scene, Screen chosen) {
    engine::Director* director = engine::Director::current();
    if (!director || !scene) return {};
    const ScreenPictures lists = readScreenPictures(director->files());
    const Screen running = screenNamed(screenName(scene));
    // The running screen comes first, so its pictures lead the result and a picture shared with a
    // follower keeps that early place.
    std::vector<Screen> screens{running};
    for (Screen s : followersOf(running)) screens.push_back(s);
    screens.push_back(chosen);
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (Screen s : screens) {
        if (s == Screen::None) continue;
        auto found = lists.find(nameOf(s));
        if (found == lists.end()) continue;
        for (const std::string& name : found->second)
            if (seen.insert(name).second) names.push_back(name);
    }
    return names;
}

void prepareScreen(Screen chosen) {
    engine::Director& director = engine::director();
    director.textures().prefetch(picturesAhead(director.getRunningScene(), chosen));
}

}  // namespace app
