// Timed actions that change a node's properties over time.
//
// An action captures its start values when it starts (a step of a sequence when that step is
// reached), makes its first step in the frame it was started in, by that frame's time, and at its
// end sets the exact end value. Several actions on one node run side by side in the order they
// were started; when two drive the same property, the one started later wins.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;
class Animation;

class Action {
  public:
    virtual ~Action() = default;
    // Called once when the action begins on its target.
    virtual void start(Node* target) { target_ = target; }
    // Advances by dt seconds.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    Node* target() const { return target_; }

  protected:
    Node* target_ = nullptr;
};

// An action with a known duration (zero for instant ones). update(t) applies progress t in
// [0, 1]; update(1) sets the exact end value.
class FiniteAction : public Action {
  public:
    explicit FiniteAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double duration() const { return duration_; }
    void start(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    virtual void update(double t) = 0;
    virtual std::unique_ptr<FiniteAction> clone() const = 0;

  protected:
    double elapsed_ = 0.0;
    bool started_ = false;
    bool finished_ = false;

  private:
    double duration_;
};

using ActionPtr = std::unique_ptr<FiniteAction>;

ActionPtr moveTo(double duration, Vec2 position);
ActionPtr moveBy(double duration, Vec2 delta);
// Jumps from the start position to position (or by delta), with `jumps` arcs of `height`.
ActionPtr jumpTo(double duration, Vec2 position, float height, int jumps);
ActionPtr jumpBy(double duration, Vec2 delta, float height, int jumps);
ActionPtr scaleTo(double duration, float scale);
ActionPtr scaleTo(double duration, float scaleX, float scaleY);
// Turns straight from the start angle to the given one (no wrapping to the shorter way).
ActionPtr rotateTo(double duration, float degrees);
ActionPtr rotateBy(double duration, float degrees);
ActionPtr fadeTo(double duration, int opacity);
ActionPtr fadeIn(double duration);
ActionPtr fadeOut(double duration);
ActionPtr show();
ActionPtr hide();
ActionPtr delay(double duration);
ActionPtr callFunc(std::function<void()> fn);
// Plays the animation's frames on a sprite.
ActionPtr animate(std::shared_ptr<const Animation> animation);

ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);
template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr spawn(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return spawn(std::move(v));
}

// Easings with the usual overshoot of 1.70158.
ActionPtr easeBackOut(ActionPtr inner);
ActionPtr easeBackIn(ActionPtr inner);
ActionPtr easeBackInOut(ActionPtr inner);

// Restarts the inner action whenever it ends, for as long as the node lives.
std::unique_ptr<Action> repeatForever(ActionPtr inner);

// The engine's list of running actions, updated once a frame in start order.
//
// Each node's actions are also indexed by the node, so that what a node does as it enters or
// leaves the scene (resume, pause, remove) costs as much as its own actions, whatever else runs:
// starting or ending a scene of thousands of running actions grows with their number only.
class ActionManager {
  public:
    // Room for the nodes whose actions end in one frame, so that a busy frame makes no list grow.
    ActionManager() { endedTargets_.reserve(64); }
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    Action* add(Node* target, std::unique_ptr<Action> action, bool targetRunning);
    void removeAllFor(Node* target);
    // Stops an action wherever it runs (looked for first among likelyTarget's); one that has
    // ended (and is gone) is ignored.
    void remove(Action* action, const Node* likelyTarget = nullptr);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    std::size_t countFor(const Node* target) const;
    void update(double dt);
    // The actions running or waiting to run.
    std::size_t size() const { return live_; }
    // How many actions have been started in all.
    uint64_t started() const { return started_; }

  private:
    struct Entry {
        Node* target = nullptr;
        std::unique_ptr<Action> action;
        bool paused = false;
        bool dead = false;
        uint64_t stepsFrom = 0;  // steps only in updates after this one
    };
    struct Targeted {
        std::vector<Entry*> entries;  // in start order; ended ones until the end of an update
        bool ended = false;           // some entry ended during this update
    };
    void kill(Entry& e);
    void noteEnded(const Node* target, Targeted& targeted);
    // Drops the dead entries from the list (and their actions).
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Targeted> byTarget_;
    std::vector<const Node*> endedTargets_;  // targets with entries ended in this update
    std::size_t live_ = 0;
    uint64_t started_ = 0;
    std::size_t dead_ = 0;  // dead entries still in entries_
    bool updating_ = false;
    uint64_t updates_ = 0;  // updates begun so far
};

}  // namespace engine
