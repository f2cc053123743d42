/*
 * Runs the game without a window for the benchmarks, one frame at a time. Touches, the back key
 * and script commands are queued on the director and go through frame(), which calls the main loop
 * and, when a probe is set, hands it a record of that frame. A DrawClock can stand in as the
 * render backend to time the drawing and notice pictures drawn for the first time.
 */
#include "bench/game_world.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/screen_registry.h"
#include "bench/measure.h"
#include "bench/software_target.h"

namespace bench {

std::string assetDir() {
    return QUILLOPA_ASSET_DIR;
}

std::string playthroughPath(const std::string& relative) {
    return std::string(QUILLOPA_PLAYTHROUGHS) + "/" + relative;
}

GameWorld::GameWorld(const std::string& firstScreen) {
    // The provider is process-wide while ads_ lives only as long as this world, so the old one is
    // kept for the destructor to put back.
    previousAds_ = app::AdService::provider();
    app::AdService::setProvider(&ads_);
    director_.files().setAssetRoot(assetDir());
    // A fixed seed makes the game's random choices repeat from run to run.
    director_.random().seed(1);
    const engine::Size window{float(kWidth), float(kHeight)};
    // Must come before either branch below, as both create the view through this factory.
    director_.setViewFactory(
        [window](const std::string& name) { return std::make_unique<engine::View>(name, window); });
    app_.initSurfaceAttributes();
    // Without a screen name only the view and its design resolution are set up: no music, no first
    // scene and no decoding ahead.
    if (firstScreen.empty()) {
        director_.setView(director_.createView("quillopa"));
        director_.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
        ok_ = true;
    } else {
        ok_ = app_.applicationDidFinishLaunching(firstScreen);
    }
}

GameWorld::~GameWorld() {
    // The world only points to the clock, so the director lets go of it before its own teardown.
    director_.setRenderBackend(nullptr);
    app::AdService::setProvider(previousAds_);
}

void DrawClock::drawFrame(const engine::RenderQueue& queue, engine::Size designSize) {
    const Clock::time_point a = Clock::now();
    if (target_) {
        target_->backend().drawFrame(queue, designSize);
        target_->finish();
    }
    // finish() is inside the measured span and the search for new pictures below is outside it.
    // With no target_ nothing is drawn, but new pictures are still noticed.
    seconds_ += secondsBetween(a, Clock::now());
    // insert().second is true only the first time an id is added, so a picture drawn again raises
    // no flag. Fully transparent quads don't count as drawn.
    for (const engine::Quad& q : queue.quads())
        if (q.texture && q.color.a > 0 && drawn_.insert(q.texture->id()).second) newPicture_ = true;
}

void DrawClock::textureDestroyed(const engine::Texture* texture) {
    if (target_) target_->backend().textureDestroyed(texture);
}

void GameWorld::drawThrough(DrawClock* clock) {
    clock_ = clock;
    director_.setRenderBackend(clock);
}

void GameWorld::frame() {
    if (limitReached()) return;
    ++frames_;
    // Taken and cleared before the loop, so one touch or key marks a single frame.
    const bool input = input_;
    input_ = false;
    if (!probe_) {
        director_.mainLoop(kFrame);
        return;
    }
    FrameRecord record;
    record.frame = frames_;
    record.before = director_.getRunningScene();
    record.input = input;
    engine::TextureCache& pictures = director_.textures();
    // These counters are read before the loop and compared after it to tell whether the frame
    // started something.
    const bool decoding = pictures.decodingAhead();
    const std::size_t decoded = pictures.size();
    const uint64_t started = director_.actions().started();
    const uint64_t scheduled = director_.scheduler().scheduled();
    const uint64_t sounds = director_.audio().soundsAsked();
    const std::size_t nodes = engine::Node::liveCount();
    if (clock_) clock_->reset();
    // The snapshots and the clock's reset come before the timed span, so their own cost stays out
    // of it.
    const AllocationCount allocated = allocationCount();
    const Clock::time_point a = Clock::now();
    director_.mainLoop(kFrame);
    record.seconds = secondsBetween(a, Clock::now());
    record.allocations = allocationCount() - allocated;
    record.drawSeconds = clock_ ? clock_->seconds() : 0;
    record.after = director_.getRunningScene();
    record.fingerDown = !fingers_.empty();
    // One change is enough: 40 live nodes before and 41 after set it even when no action, sound or
    // picture is new.
    record.starts = decoding || pictures.size() != decoded ||
                    director_.actions().started() != started ||
                    director_.scheduler().scheduled() != scheduled ||
                    director_.audio().soundsAsked() != sounds ||
                    engine::Node::liveCount() != nodes || (clock_ && clock_->drewNewPicture());
    probe_(record);
}

void GameWorld::touch(engine::TouchPhase phase, engine::Vec2 design) {
    const engine::View* view = director_.getView();
    // The queue gets view coordinates; with no view the design point is passed on unchanged.
    director_.events().queueTouch(phase, finger_, view ? view->designToView(design) : design);
    // The set is updated before frame() runs, so the record of a Began frame has fingerDown true
    // and that of the last finger's lifting has it false.
    if (phase == engine::TouchPhase::Began) {
        fingers_.insert(finger_);
    } else if (phase != engine::TouchPhase::Moved) {
        fingers_.erase(finger_);
    }
    input_ = true;
    frame();
}

void GameWorld::backKey() {
    director_.events().queueKeyReleased(engine::KeyCode::Back);
    input_ = true;
    frame();
}

void GameWorld::background() {
    app_.applicationDidEnterBackground();
    // Touches still held are dropped on both sides, the game's and fingers_, so later records
    // don't report a finger left over.
    director_.events().cancelAllTouches();
    fingers_.clear();
}

void GameWorld::run(const shell::Command& cmd) {
    shell::playMotion(cmd, *this);  // shots, expectations and the start command are skipped
}

void GameWorld::play(const shell::Script& script) {
    for (const shell::Command& cmd : script.commands) {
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
        // Compares only the start of the line, so "wait 1" also stops at "wait 10". The matching
        // line is itself kept.
        if (!until.empty() && line.compare(0, until.size(), until) == 0) {
            found = true;
            break;
        }
    }
    // A missing stop line gives an empty script rather than the whole file.
    if (!found) return {};
    std::istringstream text(kept.str());
    shell::Script script =
        shell::parseScript(text, std::filesystem::path(path).parent_path().string());
    if (!script.ok()) return {};
    return script;
}

}  // namespace bench
