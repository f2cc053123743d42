/*
 * Drives a whole game from a test: the constructor wires a director to the test's own sound, ads
 * and drawing before it launches the game, and the other methods feed it frames, touches, keys and
 * trips to the background. The ad provider is shared beyond the device, so it is swapped on
 * construction and put back on destruction. The free functions at the end check the exit popups in
 * the running scene's tree against the global open_check.
 */
#include "tests/reliability/device.h"

#include "app/globals.h"
#include "app/screen_registry.h"
#include "menus/exit_popup.h"

namespace reliability {

Device::Device(const std::string& screen, const DeviceOptions& options) {
    director_ = std::make_unique<engine::Director>();
    previousAds_ = app::AdService::provider();
    app::AdService::setProvider(&ads_);
    director_->files().setAssetRoot(options.assets.empty() ? std::string(ASSET_DIR)
                                                           : options.assets);
    audio_.recordCalls = false;  // it only counts: a soak plays for long
    director_->audio().setBackend(options.audio ? options.audio : &audio_);
    director_->random().seed(options.gameSeed);
    director_->setViewFactory([](const std::string& name) {
        return std::make_unique<engine::View>(name, engine::Size(kWindowWidth, kWindowHeight));
    });
    // Has to be in place before the launch below, or the first screen could be missing from
    // visited_ and starts_.
    director_->setSceneStartedListener([this](engine::Scene* scene) {
        visited_.insert(app::screenName(scene));
        starts_.emplace_back(director_->getFrameCount(), app::screenName(scene));
    });
    if (options.drawFrames) director_->setRenderBackend(&renderer_);
    // Comes after the settings above, so the hook can override them.
    if (options.beforeLaunch) options.beforeLaunch(*director_);
    app_.initSurfaceAttributes();
    started_ = app_.applicationDidFinishLaunching(screen);
}

Device::~Device() {
    // The scenes go with the director, while the ads they may call are still in place.
    director_.reset();
    app::AdService::setProvider(previousAds_);
}

bool Device::frame() {
    return director_->mainLoop(kFrame);
}

void Device::frames(int n) {
    for (int i = 0; i < n && !ended(); ++i) frame();
}

void Device::touch(engine::TouchPhase phase, int finger, engine::Vec2 viewPixels) {
    director_->events().queueTouch(phase, finger, viewPixels);
}

void Device::backKey() {
    director_->events().queueKeyReleased(engine::KeyCode::Back);
}

// As the shell does it: the loop stops, the sound device pauses, the fingers are cancelled.
void Device::background() {
    if (background_) return;
    background_ = true;
    app_.applicationDidEnterBackground();
    director_->audio().backend().pauseDevice();
    director_->events().cancelAllTouches();
}

void Device::foreground() {
    background_ = false;
    director_->audio().backend().resumeDevice();
    app_.applicationWillEnterForeground();
}

std::string Device::screen() const {
    return app::screenName(director_->getRunningScene());
}

bool Device::clearToEmptyScene() {
    if (background_) foreground();
    // Another replacement can win over the empty scene, so each round offers a new one. `wanted`
    // is only compared, never followed, because a losing scene may already be gone.
    for (int attempt = 0; attempt < 20 && !ended(); ++attempt) {
        auto empty = engine::make<engine::Scene>();
        engine::Scene* wanted = empty.get();
        director_->replaceScene(std::move(empty));
        frame();
        if (director_->getRunningScene() == wanted && !director_->isInTransition()) {
            frame();  // the old scene's nodes are freed at the end of a frame
            return true;
        }
    }
    return false;
}

// A popup node without children counts as closed even while it is still in the tree.
int openPopups(const engine::Node* root) {
    if (!root) return 0;
    int open = 0;
    if (dynamic_cast<const Exit_PopUp_Ad_View*>(root) && root->getChildrenCount() > 0) ++open;
    for (const engine::Node* child : root->getChildren()) open += openPopups(child);
    return open;
}

// Past the first check the count is 0 or 1, and open_check must equal it: one open popup with
// open_check at 0 fails. `failure` is written only when the result is false.
bool popupsAgree(Device& device, std::string& failure) {
    const int open = openPopups(device.director().getRunningScene());
    if (open > 1) {
        failure = std::to_string(open) + " exit popups open at once on " + device.screen();
    } else if (open_check != open) {
        failure = "open_check is " + std::to_string(open_check) + " with " + std::to_string(open) +
                  " exit popup open on " + device.screen();
    } else {
        return true;
    }
    return false;
}

}  // namespace reliability
