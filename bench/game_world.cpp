/*
 * Runs a game instance for the benchmarks. The constructor installs its own ad provider and
 * configures the director; playMotion then turns script commands into touches, keys and waits,
 * which advance the game through frame(), where the limit and the probe apply. The provider
 * pointer is process-wide, so worlds that overlap must be destroyed in reverse order of creation.
 */
#include "bench/game_world.h"

#include <dirent.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/screen_registry.h"
#include "bench/measure.h"

namespace bench {

std::string assetDir() {
    return QUILLOPA_ASSET_DIR;
}

std::string playthroughPath(const std::string& relative) {
    return std::string(QUILLOPA_PLAYTHROUGHS) + "/" + relative;
}

GameWorld::GameWorld(const std::string& firstScreen) {
    previousAds_ = app::AdService::provider();
    app::AdService::setProvider(&ads_);
    director_.files().setAssetRoot(assetDir());
    // The fixed seed makes runs of the same script comparable.
    director_.random().seed(1);
    const engine::Size window{float(kWidth), float(kHeight)};
    director_.setViewFactory(
        [window](const std::string& name) { return std::make_unique<engine::View>(name, window); });
    app_.initSurfaceAttributes();
    // Passing the empty name on would open kFirstScreen and start the music, so this branch sets
    // up only the view and its design resolution.
    if (firstScreen.empty()) {
        director_.setView(director_.createView("quillopa"));
        director_.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
        ok_ = true;
    } else {
        ok_ = app_.applicationDidFinishLaunching(firstScreen);
    }
}

GameWorld::~GameWorld() {
    app::AdService::setProvider(previousAds_);
}

void GameWorld::warmPictures() {
    // The folder is listed once per process, while the loading below repeats for each world's own
    // director.
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> names;
        if (DIR* d = opendir(assetDir().c_str())) {
            while (dirent* e = readdir(d)) {
                const std::string name = e->d_name;
                // The length test keeps size() - 4 from wrapping around on short names.
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
                    names.push_back(name);
            }
            closedir(d);
        }
        return names;
    }();
    for (const std::string& name : pictures) director_.textures().get(name);
}

void GameWorld::frame() {
    if (limitReached()) return;
    ++frames_;
    if (!probe_) {
        director_.mainLoop(kFrame);
        return;
    }
    // Read first because the loop may change scenes. A probe should not assume that this pointer
    // still refers to a live scene.
    const engine::Scene* before = director_.getRunningScene();
    const Clock::time_point a = Clock::now();
    director_.mainLoop(kFrame);
    const double seconds = secondsBetween(a, Clock::now());
    probe_(frames_, seconds, before, director_.getRunningScene());
}

void GameWorld::touch(engine::TouchPhase phase, engine::Vec2 design) {
    const engine::View* view = director_.getView();
    // Scripts give design coordinates, but the event queue takes view coordinates.
    director_.events().queueTouch(phase, finger_, view ? view->designToView(design) : design);
    frame();
}

void GameWorld::backKey() {
    director_.events().queueKeyReleased(engine::KeyCode::Back);
    frame();
}

void GameWorld::background() {
    app_.applicationDidEnterBackground();
    director_.events().cancelAllTouches();
}

void GameWorld::run(const shell::Command& cmd) {
    shell::playMotion(cmd, *this);  // shots, expectations and the start command are skipped
}

void GameWorld::play(const shell::Script& script) {
    for (const shell::Command& cmd : script.commands) {
        // A wait that crosses the limit still finishes its loop, but frame() returns at once for
        // the remainder.
        if (limitReached()) return;
        run(cmd);
    }
}

shell::Script loadScriptPrefix(const std::string& path, const std::string& until) {
    std::ifstream in(path);
    std::ostringstream kept;
    std::string line;
    bool found = until.empty();
    while (std::getline(in, line)) {
        kept << line << "\n";
        // Matches by prefix, so "tap 548 481" would also stop at a line starting "tap 548 4812".
        if (!until.empty() && line.compare(0, until.size(), until) == 0) {
            found = true;
            break;
        }
    }
    if (!found) return {};
    std::istringstream text(kept.str());
    // The text now comes from memory, so the script's folder is passed separately.
    shell::Script script =
        shell::parseScript(text, std::filesystem::path(path).parent_path().string());
    // A parse error gives an empty script as well, so callers need only test for missing commands.
    if (!script.ok()) return {};
    return script;
}

}  // namespace bench
