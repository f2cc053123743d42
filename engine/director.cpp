#include "engine/director.h"

#include <cstdio>
#include <cstdlib>

#include "engine/sound_length.h"

namespace engine {

namespace {
// The newest living director; the older ones hang behind it through previous_.
Director* g_current = nullptr;
}

// --- View --------------------------------------------------------------------------------------

void View::setDesignResolutionSize(float w, float h, ResolutionPolicy /*policy*/) {
    design_ = Size(w, h);
}

// Scales to design units and flips y, which grows downwards in the window and upwards in the
// design. With a 1024x768 design in a 512x384 frame, (256, 96) becomes (512, 576). An empty frame
// counts as 1 wide or high to avoid dividing by zero.
Vec2 View::viewToDesign(Vec2 p) const {
    Size d = getDesignSize();
    float fw = frame_.width > 0 ? frame_.width : 1.0f;
    float fh = frame_.height > 0 ? frame_.height : 1.0f;
    return {p.x * d.width / fw, (fh - p.y) * d.height / fh};
}

Vec2 View::designToView(Vec2 p) const {
    Size d = getDesignSize();
    float dw = d.width > 0 ? d.width : 1.0f;
    float dh = d.height > 0 ? d.height : 1.0f;
    return {p.x * frame_.width / dw, frame_.height - p.y * frame_.height / dh};
}

// --- Director ----------------------------------------------------------------------------------

Director::Director() : previous_(g_current) {
    g_current = this;
    // A voice speaks for as long as its file plays, on the game clock.
    audio_.setClock([this] { return time_; });
    audio_.setLengths([this](const std::string& file) {
        return mp3Seconds(files_.read(file, AssetKind::Effect));
    });
}

Director::~Director() {
    // Nodes' destructors talk to the current director: be it while the scenes go.
    Director* saved = g_current;
    g_current = this;
    // The scenes go while the other members still exist, and the flush comes last because
    // destructors may retire more nodes.
    next_.reset();
    outgoing_.reset();
    running_.reset();
    flushDestroyed();
    g_current = saved;

    if (g_current == this) {
        g_current = previous_;
    } else {
        // Destroyed out of order: unlink it from the chain of directors made after it.
        for (Director* d = g_current; d; d = d->previous_) {
            if (d->previous_ == this) {
                d->previous_ = previous_;
                break;
            }
        }
    }
}

Director* Director::current() {
    return g_current;
}

Director& director() {
    Director* d = Director::current();
    if (!d) {
        std::fprintf(stderr, "engine: no director\n");
        std::abort();
    }
    return *d;
}

std::unique_ptr<View> Director::createView(const std::string& name) {
    if (viewFactory_) return viewFactory_(name);
    return std::make_unique<View>(name, Size(1024, 768));
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignSize() : Size(1024, 768);
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    return view_ ? view_->viewToDesign(viewPoint) : viewPoint;
}

// --- scenes ------------------------------------------------------------------------------------

void Director::startScene(Scene* scene) {
    if (picturesAhead_) textures_.prefetch(picturesAhead_(scene));
    scene->onEnter();
    if (sceneStarted_) sceneStarted_(scene);
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    startScene(running_.get());
}

void Director::replaceScene(std::unique_ptr<Scene> scene, Transition transition, float duration) {
    if (!scene) return;
    // The first request of a frame wins; a later one never runs.
    if (next_) {
        deferDestroy(std::move(scene));
        return;
    }
    next_ = std::move(scene);
    nextTransition_ = transition;
    nextDuration_ = duration;
}

bool Director::isInTransition() const {
    return transition_ != Transition::None;
}

void Director::finishTransition() {
    transition_ = Transition::None;
    transitionElapsed_ = transitionDuration_ = 0;
    if (outgoing_) {
        deferDestroy(std::move(outgoing_));
        sceneLeft_ = true;
    }
}

void Director::finishPendingReplacement() {
    if (!next_) return;
    if (isInTransition()) finishTransition();
    std::unique_ptr<Scene> old = std::move(running_);
    running_ = std::move(next_);
    Transition kind = nextDuration_ > 0 ? nextTransition_ : Transition::None;
    if (old) {
        if (old->isRunning()) old->onExit();
        if (kind == Transition::None) {
            deferDestroy(std::move(old));
            sceneLeft_ = true;
        } else {
            outgoing_ = std::move(old);
        }
    }
    if (kind != Transition::None && outgoing_) {
        transition_ = kind;
        transitionDuration_ = nextDuration_;
        transitionElapsed_ = 0;
    }
    startScene(running_.get());
}

void Director::end() {
    if (ended_) return;
    // Set before the listener runs, so a call to end from inside it returns at once.
    ended_ = true;
    if (endListener_) endListener_();
}

// --- loop --------------------------------------------------------------------------------------

void Director::stopAnimation() {
    animating_ = false;
    events_.dropQueued();
}

void Director::startAnimation() {
    animating_ = true;
    // The next frame gets a step of zero, so time spent stopped does not make actions and timers
    // jump.
    resumeWithZeroStep_ = true;
}

bool Director::mainLoop(double dt) {
    if (!animating_ || ended_) return !ended_;
    if (resumeWithZeroStep_) {
        dt = 0;
        resumeWithZeroStep_ = false;
    }
    if (dt < 0) dt = 0;
    time_ += dt;
    ++frames_;
    scheduler_.beginFrame();
    events_.dispatchQueued();
    actions_.update(dt);
    // A scene that is being replaced starts no timed step.
    scheduler_.update(dt, next_ == nullptr);
    if (isInTransition()) {
        transitionElapsed_ += dt;
        if (transitionElapsed_ >= transitionDuration_ - 1e-9) finishTransition();
    }
    finishPendingReplacement();
    flushDestroyed();
    if (sceneLeft_) {
        // The pictures of the scene that went, unless the new one or what follows it wants them.
        // The frame that built and started a scene decodes nothing ahead: it has done enough;
        sceneLeft_ = false;
        textures_.removeUnused();
    } else if (!isInTransition()) {
        // (nor does a transition: the scene going holds its pictures until it has gone)
        textures_.decodeAhead(kAheadPixelsPerFrame);
    }
    if (renderer_) drawScene();
    return !ended_;
}

namespace {

void pushCover(RenderQueue& queue, Size win, float alpha) {
    Quad q;
    q.texture = nullptr;
    q.v[0] = {0, 0, 0, 1};
    q.v[1] = {win.width, 0, 1, 1};
    q.v[2] = {win.width, win.height, 1, 0};
    q.v[3] = {0, win.height, 0, 0};
    // Rounds to the nearest step, so 0.5 gives 128; the clamp below keeps the cast to 8 bits from
    // wrapping.
    int a = int(alpha * 255.0f + 0.5f);
    q.color = Color4B{0, 0, 0, uint8_t(a < 0 ? 0 : a > 255 ? 255 : a)};
    queue.push(q);
}

}  // namespace

void Director::drawScene() {
    queue_.clear();
    const AffineTransform id = AffineTransform::identity();
    Size win = getWinSize();
    if (isInTransition() && outgoing_) {
        double p = transitionDuration_ > 0 ? transitionElapsed_ / transitionDuration_ : 1.0;
        if (p > 1) p = 1;
        // At p = 0.25 the old scene is under half black, at 0.5 the cover is full and hides the
        // switch, and at 0.75 the new scene is under half black.
        if (transition_ == Transition::Fade) {
            // To black over the first half, then in from black.
            if (p < 0.5) {
                outgoing_->visit(queue_, id);
                pushCover(queue_, win, float(p * 2));
            } else {
                if (running_) running_->visit(queue_, id);
                pushCover(queue_, win, float(1 - (p - 0.5) * 2));
            }
        } else {
            // The new scene slides down from above the window over the old one.
            outgoing_->visit(queue_, id);
            AffineTransform shift = id;
            // Starts one window height up and ends at 0: with a height of 768, p = 0.25 gives 576.
            shift.ty = float(double(win.height) * (1 - p));
            if (running_) running_->visit(queue_, shift);
        }
    } else if (running_) {
        running_->visit(queue_, id);
    }
    if (overlay_) overlay_(queue_);
    if (renderer_) renderer_->drawFrame(queue_, win);
}

// --- graveyard ---------------------------------------------------------------------------------

void Director::deferDestroy(std::unique_ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
}

void Director::flushDestroyed() {
    // Destructors may retire further nodes: keep going until none is left.
    while (!graveyard_.empty()) {
        // Emptied through a local batch, so that a destructor calling deferDestroy adds to
        // graveyard_ and not to the vector being cleared.
        std::vector<std::unique_ptr<Node>> batch = std::move(graveyard_);
        graveyard_.clear();
        batch.clear();
    }
}

}  // namespace engine
