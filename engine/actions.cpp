/*
 * Changes nodes over time: a finite action turns elapsed time into a progress t that ends at
 * exactly 1.0, and the manager steps the running actions once a frame. ActionManager::add starts
 * an action, update steps it, and FiniteAction::step calls the action's update(t). Sequences,
 * spawns, eases and repeats drive their inner actions through start and update, not step. start
 * must come first, since it records the target and the starting values. entries_ owns the running
 * actions while byTarget_ points into it, so a removed entry is only marked dead until compact
 * frees it.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {

namespace {

// Summed frame times such as 1/60 can land a hair below a duration; without this slack an action
// could need one more frame to end.
constexpr double kEndSlack = 1e-9;

// t is not clamped: an eased progress of 1.1 takes 0..100 to 110, which is how the back eases
// overshoot.
float lerp(float a, float b, double t) {
    return float(double(a) + (double(b) - double(a)) * t);
}

}  // namespace

// --- FiniteAction ------------------------------------------------------------------------------

void FiniteAction::start(Node* target) {
    // Resets all progress, so the same object can be started again for another run, as
    // repeatForever does.
    Action::start(target);
    elapsed_ = 0.0;
    started_ = true;
    finished_ = false;
}

// With a duration of 0.5 and frames of 0.2 the updates get 0.4, 0.8 and then exactly 1.0, not 1.2.
// A zero duration ends in its first step, so for dt of zero or more the division never sees it.
void FiniteAction::step(double dt) {
    if (finished_) return;
    elapsed_ += dt;
    bool end = elapsed_ >= duration_ - kEndSlack;
    update(end ? 1.0 : elapsed_ / duration_);
    if (end) finished_ = true;
}

bool FiniteAction::isDone() const {
    return finished_;
}

namespace {

// --- moves -------------------------------------------------------------------------------------

// A journey from where the target stands at the start to a point, or by an offset.
class PathAction : public FiniteAction {
  public:
    PathAction(double d, Vec2 v, bool relative) : FiniteAction(d), v_(v), relative_(relative) {}
    // The end point is fixed here, not at construction. A relative move by 5 started at x 10 goes
    // to 15, and started again from there goes to 20, so a repeated moveBy travels on.
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->getPosition();
        to_ = relative_ ? from_ + v_ : v_;
    }

  protected:
    Vec2 v_, from_, to_;
    bool relative_;
};

class MoveAction : public PathAction {
  public:
    using PathAction::PathAction;
    void update(double t) override {
        // The exact end sets to_ itself, leaving no rounding error for the next relative move to
        // build on.
        if (t == 1.0) {
            target_->setPosition(to_);
        } else {
            target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
        }
    }
    ActionPtr clone() const override {
        return std::make_unique<MoveAction>(duration(), v_, relative_);
    }
};

class JumpAction : public PathAction {
  public:
    JumpAction(double d, Vec2 v, float height, int jumps, bool relative)
        : PathAction(d, v, relative), height_(height), jumps_(jumps) {}
    void update(double t) override {
        if (t == 1.0) {
            target_->setPosition(to_);
            return;
        }
        // f is the fraction of the current hop, and 4f(1-f) is a parabola that is 0 at both ends
        // and 1 in the middle. With two jumps, t = 0.25 gives f = 0.5 and the full height, and t =
        // 0.5 gives f = 0, back on the line between the hops.
        double f = t * jumps_;
        f -= std::floor(f);
        double lift = double(height_) * 4.0 * f * (1.0 - f);
        target_->setPosition(lerp(from_.x, to_.x, t), float(lerp(from_.y, to_.y, t) + lift));
    }
    ActionPtr clone() const override {
        return std::make_unique<JumpAction>(duration(), v_, height_, jumps_, relative_);
    }

  private:
    float height_;
    int jumps_;
};

// --- scale, rotation, opacity ------------------------------------------------------------------

class ScaleToAction : public FiniteAction {
  public:
    ScaleToAction(double d, float sx, float sy) : FiniteAction(d), toX_(sx), toY_(sy) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        fromX_ = target->getScaleX();
        fromY_ = target->getScaleY();
    }
    void update(double t) override {
        if (t == 1.0) {
            target_->setScale(toX_, toY_);
        } else {
            target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
        }
    }
    ActionPtr clone() const override {
        return std::make_unique<ScaleToAction>(duration(), toX_, toY_);
    }

  private:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class RotateAction : public FiniteAction {
  public:
    RotateAction(double d, float degrees, bool relative)
        : FiniteAction(d), v_(degrees), relative_(relative) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->getRotation();
        // As with moves, a relative turn adds to the angle found at each start, so repeated turns
        // accumulate.
        to_ = relative_ ? from_ + v_ : v_;
    }
    void update(double t) override { target_->setRotation(t == 1.0 ? to_ : lerp(from_, to_, t)); }
    ActionPtr clone() const override {
        return std::make_unique<RotateAction>(duration(), v_, relative_);
    }

  private:
    float v_, from_ = 0, to_ = 0;
    bool relative_;
};

class FadeToAction : public FiniteAction {
  public:
    FadeToAction(double d, int opacity) : FiniteAction(d), to_(std::clamp(opacity, 0, 255)) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        from_ = target->getOpacity();
    }
    void update(double t) override {
        if (t == 1.0) {
            target_->setOpacity(to_);
        } else {
            // Opacity is a whole number: fading from 255 to 0, t = 0.25 gives 191.25, set as 191.
            target_->setOpacity(int(std::lround(from_ + (to_ - from_) * t)));
        }
    }
    ActionPtr clone() const override { return std::make_unique<FadeToAction>(duration(), to_); }

  private:
    int to_, from_ = 255;
};

// --- instants and waiting ----------------------------------------------------------------------

class VisibilityAction : public FiniteAction {
  public:
    explicit VisibilityAction(bool visible) : FiniteAction(0), visible_(visible) {}
    // Progress below 1 changes nothing, so under an ease the switch waits for the end.
    void update(double t) override {
        if (t >= 1.0) target_->setVisible(visible_);
    }
    ActionPtr clone() const override { return std::make_unique<VisibilityAction>(visible_); }

  private:
    bool visible_;
};

class DelayAction : public FiniteAction {
  public:
    explicit DelayAction(double d) : FiniteAction(d) {}
    void update(double) override {}
    ActionPtr clone() const override { return std::make_unique<DelayAction>(duration()); }
};

// Runs a function once per start. The flag is needed because update(1.0) can come in several
// frames: as the last step of a back-eased sequence it is reached when the eased time first passes
// the end, and is updated again until the sequence really ends.
class CallFuncAction : public FiniteAction {
  public:
    explicit CallFuncAction(std::function<void()> fn) : FiniteAction(0), fn_(std::move(fn)) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        called_ = false;
    }
    void update(double t) override {
        if (t >= 1.0 && !called_) {
            // Set before the call, so an update made from within fn_ cannot run it a second time.
            called_ = true;
            if (fn_) fn_();
        }
    }
    // Like the other clones, this copies the settings and not the progress; the copy must be
    // started itself.
    ActionPtr clone() const override { return std::make_unique<CallFuncAction>(fn_); }

  private:
    std::function<void()> fn_;
    bool called_ = false;
};

// --- composition -------------------------------------------------------------------------------

double totalDuration(const std::vector<ActionPtr>& steps) {
    double sum = 0;
    for (const auto& s : steps) sum += s->duration();
    return sum;
}

double longestDuration(const std::vector<ActionPtr>& parts) {
    double m = 0;
    for (const auto& p : parts) m = std::max(m, p->duration());
    return m;
}

// The elements must not be null; sequence() and spawn() drop nulls before they build their
// actions.
std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& v) {
    std::vector<ActionPtr> out;
    out.reserve(v.size());
    for (const auto& a : v) out.push_back(a->clone());
    return out;
}

// Steps one after the other. A frame that crosses a boundary finishes the earlier step exactly
// and hands the rest of its time to the next one; instant steps fire when they are reached.
class SequenceAction : public FiniteAction {
  public:
    // The base class is initialised before steps_, so totalDuration reads the vector before it is
    // moved from.
    explicit SequenceAction(std::vector<ActionPtr> steps)
        : FiniteAction(totalDuration(steps)), steps_(std::move(steps)) {
        double t = 0;
        // Durations of 0.5, 0 and 1 give the beginnings 0, 0.5 and 0.5.
        for (const auto& s : steps_) {
            begins_.push_back(t);
            t += s->duration();
        }
    }
    // Only rewinds. Each step is started when it is reached, so that a relative move sees where
    // the steps before it left the target.
    void start(Node* target) override {
        FiniteAction::start(target);
        current_ = 0;
        currentStarted_ = false;
    }
    // One call may finish several steps. With steps of 0.5 and 1.0, a time of 0.6 gives the first
    // update(1.0), then starts the second and gives it 0.1. At the end each step not yet finished
    // is started if need be and gets its 1.0, so a long frame skips no call-back.
    void update(double t) override {
        const bool end = t == 1.0;
        const double now = end ? duration() : t * duration();
        while (current_ < steps_.size()) {
            FiniteAction& s = *steps_[current_];
            const double begin = begins_[current_];
            const double stop = begin + s.duration();
            const bool last = current_ + 1 == steps_.size();
            if (!currentStarted_) {
                // A step is reached when the time gets to its beginning.
                if (!end && now < begin - kEndSlack) return;
                s.start(target_);
                currentStarted_ = true;
            }
            // The last step ends with the sequence (an eased time may overshoot before that).
            if (end || (!last && now >= stop - kEndSlack) || (s.duration() <= 0 && !last)) {
                s.update(1.0);
                ++current_;
                currentStarted_ = false;
                continue;
            }
            // Under an ease the last step can get a progress above 1, which carries its target
            // past the end for a while.
            s.update(s.duration() > 0 ? (now - begin) / s.duration() : 1.0);
            return;
        }
    }
    ActionPtr clone() const override { return std::make_unique<SequenceAction>(cloneAll(steps_)); }

  private:
    std::vector<ActionPtr> steps_;
    std::vector<double> begins_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// All parts at once; it lasts as long as the longest part.
class SpawnAction : public FiniteAction {
  public:
    // The duration is taken before parts is moved from, and done_ is sized from parts_, which must
    // therefore stay declared before it.
    explicit SpawnAction(std::vector<ActionPtr> parts)
        : FiniteAction(longestDuration(parts)), parts_(std::move(parts)), done_(parts_.size()) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        std::fill(done_.begin(), done_.end(), false);
        // All parts record their starting values now. Two moves on one spawn thus begin at the
        // same position, and the later in the list overwrites the earlier in each update.
        for (auto& p : parts_) p->start(target);
    }
    void update(double t) override {
        const bool end = t == 1.0;
        const double now = end ? duration() : t * duration();
        // With parts of 0.5 and 1.0, a time of 0.6 gives the first its update(1.0) and the second
        // 0.6. done_ then keeps the first from writing to the target again, even if an eased time
        // falls back below 0.5.
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (done_[i]) continue;
            FiniteAction& p = *parts_[i];
            // A shorter part ends when its time is up, the longest ones with the spawn.
            bool shorter = p.duration() < duration() - kEndSlack;
            if (end || (shorter && now >= p.duration() - kEndSlack)) {
                done_[i] = true;
                p.update(1.0);
            } else {
                p.update(p.duration() > 0 ? now / p.duration() : 1.0);
            }
        }
    }
    ActionPtr clone() const override { return std::make_unique<SpawnAction>(cloneAll(parts_)); }

  private:
    std::vector<ActionPtr> parts_;
    std::vector<bool> done_;
};

// --- easing ------------------------------------------------------------------------------------

enum class Ease { BackIn, BackOut, BackInOut };

// Both ends return exactly 0.0 and 1.0, because the inner actions compare with 1.0 to set their
// end values. In between the result may leave 0..1: at t = 0.5 BackIn gives about -0.088 and
// BackOut about 1.088.
double ease(Ease kind, double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const double s = 1.70158;
    switch (kind) {
        case Ease::BackIn:
            return t * t * ((s + 1) * t - s);
        case Ease::BackOut: {
            double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::BackInOut: {
            const double o = s * 1.525;
            double u = t * 2;
            // The first half of the time covers the first half of the way and dips below 0; the
            // second mirrors it and rises above 1. They meet at 0.5 when t = 0.5.
            if (u < 1) return (u * u * ((o + 1) * u - o)) / 2;
            u -= 2;
            return (u * u * ((o + 1) * u + o)) / 2 + 1;
        }
    }
    return t;
}

class EaseAction : public FiniteAction {
  public:
    // inner must not be null, as its duration is read at once, before the pointer is moved into
    // inner_.
    EaseAction(Ease kind, ActionPtr inner)
        : FiniteAction(inner->duration()), kind_(kind), inner_(std::move(inner)) {}
    void start(Node* target) override {
        FiniteAction::start(target);
        inner_->start(target);
    }
    // The inner action is never stepped, so its own isDone() stays false; the end is decided by
    // this outer action.
    void update(double t) override { inner_->update(ease(kind_, t)); }
    ActionPtr clone() const override {
        return std::make_unique<EaseAction>(kind_, inner_->clone());
    }

  private:
    Ease kind_;
    ActionPtr inner_;
};

// --- repeat forever ----------------------------------------------------------------------------

class RepeatForeverAction : public Action {
  public:
    explicit RepeatForeverAction(ActionPtr inner) : inner_(std::move(inner)) {}
    void start(Node* target) override {
        Action::start(target);
        elapsed_ = 0;
        inner_->start(target);
    }
    // Time left over at the end of a turn carries into the next. With an inner duration of 0.5, a
    // first frame of 1.2 finishes two turns, restarts the inner action after each and leaves it at
    // 0.2 / 0.5 = 0.4. Each turn gets its exact update(1.0), so relative moves do not drift with
    // the frame length.
    void step(double dt) override {
        const double d = inner_->duration();
        elapsed_ += dt;
        if (d <= 0) {
            // An instant inner action runs once a frame.
            inner_->update(1.0);
            // Starting again clears run-once state such as called_ in CallFuncAction, so a
            // call-back runs again in the next frame.
            inner_->start(target_);
            elapsed_ = 0;
            return;
        }
        while (elapsed_ >= d - kEndSlack) {
            inner_->update(1.0);
            elapsed_ -= d;
            // The slack can end a turn slightly early and leave a tiny negative remainder, which
            // would give the next turn a progress below 0.
            if (elapsed_ < 0) elapsed_ = 0;
            inner_->start(target_);
        }
        inner_->update(elapsed_ / d);
    }
    // It ends only by being removed through the manager.
    bool isDone() const override { return false; }

  private:
    ActionPtr inner_;
    double elapsed_ = 0;
};

}  // namespace

// --- factories ---------------------------------------------------------------------------------

ActionPtr moveTo(double d, Vec2 p) {
    return std::make_unique<MoveAction>(d, p, false);
}
ActionPtr moveBy(double d, Vec2 delta) {
    return std::make_unique<MoveAction>(d, delta, true);
}
ActionPtr jumpTo(double d, Vec2 p, float height, int jumps) {
    return std::make_unique<JumpAction>(d, p, height, jumps, false);
}
ActionPtr jumpBy(double d, Vec2 delta, float height, int jumps) {
    return std::make_unique<JumpAction>(d, delta, height, jumps, true);
}
ActionPtr scaleTo(double d, float s) {
    return std::make_unique<ScaleToAction>(d, s, s);
}
ActionPtr scaleTo(double d, float sx, float sy) {
    return std::make_unique<ScaleToAction>(d, sx, sy);
}
ActionPtr rotateTo(double d, float degrees) {
    return std::make_unique<RotateAction>(d, degrees, false);
}
ActionPtr rotateBy(double d, float degrees) {
    return std::make_unique<RotateAction>(d, degrees, true);
}
ActionPtr fadeTo(double d, int opacity) {
    return std::make_unique<FadeToAction>(d, opacity);
}
ActionPtr fadeIn(double d) {
    return fadeTo(d, 255);
}
ActionPtr fadeOut(double d) {
    return fadeTo(d, 0);
}
ActionPtr show() {
    return std::make_unique<VisibilityAction>(true);
}
ActionPtr hide() {
    return std::make_unique<VisibilityAction>(false);
}
ActionPtr delay(double d) {
    return std::make_unique<DelayAction>(d);
}
ActionPtr callFunc(std::function<void()> fn) {
    return std::make_unique<CallFuncAction>(std::move(fn));
}

// Nulls are dropped, so a caller may pass an optional step as null. An empty list gives an action
// that ends in its first step.
ActionPtr sequence(std::vector<ActionPtr> steps) {
    steps.erase(std::remove(steps.begin(), steps.end(), nullptr), steps.end());
    return std::make_unique<SequenceAction>(std::move(steps));
}

ActionPtr spawn(std::vector<ActionPtr> parts) {
    parts.erase(std::remove(parts.begin(), parts.end(), nullptr), parts.end());
    return std::make_unique<SpawnAction>(std::move(parts));
}

// A null inner action gives null, which sequence() and spawn() in turn leave out.
ActionPtr easeBackOut(ActionPtr inner) {
    if (!inner) return nullptr;
    return std::make_unique<EaseAction>(Ease::BackOut, std::move(inner));
}
ActionPtr easeBackIn(ActionPtr inner) {
    if (!inner) return nullptr;
    return std::make_unique<EaseAction>(Ease::BackIn, std::move(inner));
}
ActionPtr easeBackInOut(ActionPtr inner) {
    if (!inner) return nullptr;
    return std::make_unique<EaseAction>(Ease::BackInOut, std::move(inner));
}

// The result is a plain Action without a duration, so it cannot be put into a sequence, spawn or
// ease.
std::unique_ptr<Action> repeatForever(ActionPtr inner) {
    if (!inner) return nullptr;
    return std::make_unique<RepeatForeverAction>(std::move(inner));
}

// --- ActionManager -----------------------------------------------------------------------------

namespace {
// Dead entries are dropped from the list once they outnumber the living (and after every update),
// so that dropping costs a constant per entry on the average.
constexpr std::size_t kCompactAfter = 64;
}  // namespace

// The manager takes ownership and starts the action at once, even for a paused target. The
// returned pointer serves as a handle for remove() and must not be read later, since the action is
// freed some time after it ends. A null target or action adds nothing and gives null.
Action* ActionManager::add(Node* target, std::unique_ptr<Action> action, bool targetRunning) {
    if (!target || !action) return nullptr;
    Action* raw = action.get();
    raw->start(target);
    // Started before this frame's update: stepped in it; started during it: from the next one.
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->action = std::move(action);
    entry->paused = !targetRunning;
    entry->stepsFrom = updates_;
    entries_.push_back(std::move(entry));
    // Entries are held by unique_ptr, so their addresses survive a growing entries_ and can be
    // kept here as raw pointers.
    byTarget_[target].entries.push_back(entries_.back().get());
    ++live_;
    ++started_;
    return raw;
}

// Marks without freeing, so an action can be removed from within its own call-back while its step
// is still running. The early return counts an entry once and keeps live_ + dead_ equal to the
// size of entries_.
void ActionManager::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    --live_;
    ++dead_;
}

void ActionManager::removeAllFor(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Entry* e : it->second.entries) kill(*e);
    // During an update the list keeps its entries until the update ends.
    if (updating_) {
        noteEnded(it->first, it->second);
        return;
    }
    // With the lists gone, a node created later at the same address does not inherit the dead
    // entries still in entries_.
    byTarget_.erase(it);
    // 65 dead against 60 living are dropped now; 65 against 100 wait for the next update.
    if (dead_ > kCompactAfter && dead_ > live_) compact();
}

void ActionManager::remove(Action* action, const Node* likelyTarget) {
    // The action may have ended and be gone already: it is only compared, never read. Mostly it
    // is one of the asking node's own; else it is looked for among all.
    if (!action) return;
    const auto isIt = [action](const Entry* e) { return !e->dead && e->action.get() == action; };
    Entry* entry = nullptr;
    auto it = byTarget_.find(likelyTarget);
    if (it != byTarget_.end()) {
        auto at = std::find_if(it->second.entries.begin(), it->second.entries.end(), isIt);
        if (at != it->second.entries.end()) entry = *at;
    }
    if (!entry) {
        auto at = std::find_if(entries_.begin(), entries_.end(),
                               [&isIt](const std::unique_ptr<Entry>& e) { return isIt(e.get()); });
        if (at == entries_.end()) return;
        entry = at->get();
        // The owner was not likelyTarget, so the list to clean up is looked up again.
        it = byTarget_.find(entry->target);
    }
    kill(*entry);
    if (it == byTarget_.end()) return;
    if (updating_) {
        noteEnded(it->first, it->second);
        return;
    }
    std::vector<Entry*>& list = it->second.entries;
    // The pointer leaves the node's list before compact() can free the entry, else the list would
    // keep a dangling pointer.
    list.erase(std::find(list.begin(), list.end(), entry));
    if (list.empty()) byTarget_.erase(it);
    if (dead_ > kCompactAfter && dead_ > live_) compact();
}

// Affects only the actions the node has now; one added later takes its state from targetRunning.
// Paused actions keep their elapsed time.
void ActionManager::pauseTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Entry* e : it->second.entries) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Entry* e : it->second.entries) {
        if (!e->paused) continue;
        e->paused = false;
        // Resumed during pass 8, an entry gets 8 and waits for pass 9, wherever it stands in the
        // list. Resumed between passes 8 and 9, it also gets 8 and is stepped in pass 9.
        e->stepsFrom = updates_;
    }
}

// Dead entries can stay in the list until an update ends, so they are left out of the count.
std::size_t ActionManager::countFor(const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return 0;
    return std::size_t(std::count_if(it->second.entries.begin(), it->second.entries.end(),
                                     [](const Entry* e) { return !e->dead; }));
}

void ActionManager::update(double dt) {
    updating_ = true;
    ++updates_;
    // Actions added by call-backs during this pass start in the next frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A call-back may add actions and make entries_ reallocate; e stays valid because the
        // Entry itself does not move, and nothing is erased before the loop is over.
        Entry& e = *entries_[i];
        if (e.dead || e.paused || e.stepsFrom >= updates_) continue;
        e.action->step(dt);
        // If the step's call-back removed this action, kill() and noteEnded() have already been
        // done for it.
        if (!e.action->isDone() || e.dead) continue;
        kill(e);
        auto it = byTarget_.find(e.target);
        if (it != byTarget_.end()) noteEnded(it->first, it->second);
    }
    // Cleared only after the loop: until then removals just mark entries, so neither entries_ nor
    // a node's list shrinks under the running pass.
    updating_ = false;
    compact();
}

// The node's list forgets its ended entries once the update is over.
void ActionManager::noteEnded(const Node* target, Targeted& targeted) {
    // The flag puts a node into endedTargets_ once, however many of its actions end in the pass.
    if (targeted.ended) return;
    targeted.ended = true;
    // Used later only as a key for the lookup and never dereferenced, so the node may be gone by
    // then.
    endedTargets_.push_back(target);
}

void ActionManager::compact() {
    const auto isDead = [](const Entry* e) { return e->dead; };
    // The lists of nodes whose actions ended or were removed during an update.
    for (const Node* target : endedTargets_) {
        auto it = byTarget_.find(target);
        if (it == byTarget_.end()) continue;
        // The nodes' lists are cleaned before entries_, because isDead reads entries that the
        // erase below frees.
        std::vector<Entry*>& list = it->second.entries;
        list.erase(std::remove_if(list.begin(), list.end(), isDead), list.end());
        it->second.ended = false;
        // Nodes without actions keep no list, so byTarget_ does not grow with nodes that once had
        // some.
        if (list.empty()) byTarget_.erase(it);
    }
    endedTargets_.clear();
    if (dead_ == 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                   entries_.end());
    dead_ = 0;
}

}  // namespace engine
