// The director: the window view, the design resolution, the running scene and the frame loop.
//
// One frame: deliver the queued input; advance the actions; run per-frame updates and fire the
// timers; carry out a pending scene replacement (the replaced scene is destroyed here, never
// inside a handler); free the nodes removed during the frame, and once a scene has gone, the
// pictures nothing uses any more; decode a little of the pictures wanted ahead; draw.
//
// One director is current at a time (the shell or a test makes it); engine nodes reach the
// engine's services through Director::current().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/scheduler.h"
#include "engine/texture.h"

namespace engine {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamples = 0;
};

enum class ResolutionPolicy { ExactFit };

// The drawing surface the game runs in, with its size in pixels and the design resolution.
class View {
  public:
    View(std::string name, Size frameSizePixels)
        : name_(std::move(name)), frame_(frameSizePixels) {}
    virtual ~View() = default;
    const std::string& name() const { return name_; }
    Size getFrameSize() const { return frame_; }
    void setFrameSize(Size s) { frame_ = s; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    bool hasDesignResolution() const { return design_.width > 0 && design_.height > 0; }
    // The design size once set, else the frame size.
    Size getDesignSize() const { return hasDesignResolution() ? design_ : frame_; }
    // View pixels (origin top left) to design coordinates (origin bottom left), x and y
    // stretched independently.
    Vec2 viewToDesign(Vec2 pixels) const;
    Vec2 designToView(Vec2 design) const;

  private:
    std::string name_;
    Size frame_;
    Size design_;
};

enum class Transition { None, Fade, MoveInFromTop };

class Director {
  public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The director made last and not yet destroyed, or null.
    static Director* current();

    // --- view ------------------------------------------------------------------------------
    void setSurfaceAttributes(SurfaceAttributes a) { surface_ = a; }
    SurfaceAttributes getSurfaceAttributes() const { return surface_; }
    // The shell says how a view is made (it opens its window here).
    void setViewFactory(std::function<std::unique_ptr<View>(const std::string& name)> f) {
        viewFactory_ = std::move(f);
    }
    std::unique_ptr<View> createView(const std::string& name);
    void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
    View* getView() const { return view_.get(); }
    // Window size in design points (the frame size before a design resolution is set).
    Size getWinSize() const;
    Vec2 convertToGL(Vec2 viewPoint) const;

    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // --- scenes ----------------------------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    // The replacement happens at the end of the current frame: the first request of a frame
    // wins, and from it on the running scene's timers fire no more. A null scene is ignored.
    void replaceScene(std::unique_ptr<Scene> scene, Transition transition = Transition::None,
                      float duration = 0.0f);
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const;
    // Called whenever a scene starts running (with a transition, when it begins).
    void setSceneStartedListener(std::function<void(Scene*)> f) { sceneStarted_ = std::move(f); }
    // Says, when a scene starts running, the pictures to decode ahead while it runs (those of
    // what may follow it, and its own that it has not asked for yet): see TextureCache.
    void setPicturesAhead(std::function<std::vector<std::string>(Scene*)> f) {
        picturesAhead_ = std::move(f);
    }
    // How many pixels of the pictures wanted ahead a frame decodes: about half a millisecond.
    static constexpr uint64_t kAheadPixelsPerFrame = uint64_t(1) << 17;

    void end();
    bool isEnded() const { return ended_; }
    void setEndListener(std::function<void()> f) { endListener_ = std::move(f); }

    // --- loop ------------------------------------------------------------------------------
    // Stops the loop (the app goes to the background): the input waiting for the next frame is
    // let go, and none is taken until the loop runs again.
    void stopAnimation();
    // Restarts the loop; the first frame after it advances by zero.
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Runs one frame of dt seconds (nothing while stopped). Returns false once ended.
    bool mainLoop(double dt);
    double getTime() const { return time_; }
    uint64_t getFrameCount() const { return frames_; }
    // The quads of the last frame drawn.
    const RenderQueue& lastFrame() const { return queue_; }
    // Draws the current scene into the render queue and hands it to the backend.
    void drawScene();

    // --- services --------------------------------------------------------------------------
    ActionManager& actions() { return actions_; }
    Scheduler& scheduler() { return scheduler_; }
    EventDispatcher& events() { return events_; }
    Audio& audio() { return audio_; }
    Files& files() { return files_; }
    TextureCache& textures() { return textures_; }
    Random& random() { return random_; }
    void setRenderBackend(RenderBackend* backend) { renderer_ = backend; }
    RenderBackend* renderBackend() const { return renderer_; }
    // Adds a solid quad drawn over every frame (the desktop's banner placeholder).
    void setOverlay(std::function<void(RenderQueue&)> f) { overlay_ = std::move(f); }

    // Keeps a removed node alive until the next safe point (engine use).
    void deferDestroy(std::unique_ptr<Node> node);
    void flushDestroyed();

  private:
    void startScene(Scene* scene);
    void finishPendingReplacement();
    // Ends a transition: the outgoing scene is destroyed at the next safe point.
    void finishTransition();

    SurfaceAttributes surface_;
    std::function<std::unique_ptr<View>(const std::string&)> viewFactory_;
    std::unique_ptr<View> view_;
    bool stats_ = true;
    double interval_ = 1.0 / 60.0;

    Files files_;
    TextureCache textures_{files_};
    Audio audio_;
    Random random_;
    ActionManager actions_;
    Scheduler scheduler_;
    EventDispatcher events_{*this};
    RenderBackend* renderer_ = nullptr;
    std::function<void(RenderQueue&)> overlay_;
    RenderQueue queue_;

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> next_;
    Transition nextTransition_ = Transition::None;
    float nextDuration_ = 0.0f;
    std::unique_ptr<Scene> outgoing_;  // drawn under the incoming scene during a transition
    Transition transition_ = Transition::None;
    double transitionElapsed_ = 0.0;
    double transitionDuration_ = 0.0;
    std::function<void(Scene*)> sceneStarted_;
    std::function<std::vector<std::string>(Scene*)> picturesAhead_;
    bool sceneLeft_ = false;  // a scene went this frame: its pictures may go too
    std::function<void()> endListener_;
    bool ended_ = false;
    bool animating_ = true;
    bool resumeWithZeroStep_ = false;
    double time_ = 0.0;
    uint64_t frames_ = 0;
    std::vector<std::unique_ptr<Node>> graveyard_;
    Director* previous_ = nullptr;
};

// The current director's services, for game code.
Director& director();
inline Audio& audio() {
    return director().audio();
}

}  // namespace engine
