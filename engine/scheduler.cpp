#include "engine/scheduler.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kDueSlack = 1e-6;
}

namespace {
// Ended timers and updates are dropped from the lists after every update, and between updates once
// they outnumber the living, so that dropping costs a constant per timer on the average.
constexpr std::size_t kSweepAfter = 64;
}  // namespace

Scheduler::Timer* Scheduler::find(const TimerKey& key) const {
    auto it = byTarget_.find(static_cast<const Node*>(key.owner));
    if (it == byTarget_.end()) return nullptr;
    for (Timer* t : it->second.timers)
        if (!t->dead && t->key == key) return t;
    return nullptr;
}

// The first fire comes after the delay, or after one interval when there is none; then one
// interval after the previous due time (not after the frame it fired in, so nothing drifts).
double Scheduler::dueAfter(const Timer& t) {
    if (t.fired == 0) return t.delay > 0 ? t.delay : t.interval;
    return t.lastDue + t.interval;
}

// The first update a timer made (or resumed) now counts in: a timer made during a frame, before or
// during its update, starts counting with the next frame; one made between frames, with the next.
uint64_t Scheduler::countStart() const {
    return updates_ + (frameOpen_ ? 1 : 0);
}

void Scheduler::kill(Timer& t) {
    if (t.dead) return;
    t.dead = true;
    --liveTimers_;
    ++deadTimers_;
    touch(t.target);
}

void Scheduler::touch(const Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end() || it->second.swept) return;
    it->second.swept = true;
    touched_.push_back(target);
}

void Scheduler::schedule(Node* target, const TimerKey& key, std::function<void(float)> fn,
                         double interval, unsigned repeat, double delay, bool targetRunning) {
    ++scheduled_;
    if (interval < 0) interval = 0;
    if (delay < 0) delay = 0;
    if (Timer* t = find(key)) {
        // Already counting: only the interval changes, its time, delay and repeats stay.
        t->interval = interval;
        t->nextDue = dueAfter(*t);
        return;
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->nextDue = dueAfter(*t);
    t->paused = !targetRunning;
    t->countFrom = countStart();
    byTarget_[target].timers.push_back(t.get());
    timers_.push_back(std::move(t));
    ++liveTimers_;
}

void Scheduler::unschedule(const TimerKey& key) {
    auto it = byTarget_.find(static_cast<const Node*>(key.owner));
    if (it == byTarget_.end()) return;
    for (Timer* t : it->second.timers)
        if (t->key == key) kill(*t);
    sweepIfMostlyDead();
}

bool Scheduler::isScheduled(const TimerKey& key) const {
    return find(key) != nullptr;
}

void Scheduler::unscheduleAllFor(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Timer* t : it->second.timers) kill(*t);
    if (Updater* u = it->second.updater) {
        if (!u->dead) ++deadUpdaters_;
        u->dead = true;
        it->second.updater = nullptr;
    }
    // The node leaves the index at the next sweep.
    touch(target);
    sweepIfMostlyDead();
}

void Scheduler::pauseTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Timer* t : it->second.timers) t->paused = true;
    if (Updater* u = it->second.updater) u->paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Timer* t : it->second.timers) {
        if (!t->paused) continue;
        t->paused = false;
        t->countFrom = countStart();
    }
    if (Updater* u = it->second.updater) u->paused = false;
}

void Scheduler::scheduleUpdate(Node* target, bool targetRunning) {
    Targeted& targeted = byTarget_[target];
    if (targeted.updater && !targeted.updater->dead) return;
    updaters_.push_back(std::make_unique<Updater>(Updater{target, !targetRunning, false}));
    targeted.updater = updaters_.back().get();
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end() || !it->second.updater) return;
    Updater* u = it->second.updater;
    if (!u->dead) ++deadUpdaters_;
    u->dead = true;
    it->second.updater = nullptr;
    touch(target);
    sweepIfMostlyDead();
}

void Scheduler::update(double dt, bool fire) {
    frameOpen_ = false;
    ++updates_;
    if (!fire) return;
    updating_ = true;

    // Per-frame updates first. Ones added meanwhile start next frame.
    const std::size_t nu = updaters_.size();
    for (std::size_t i = 0; i < nu; ++i) {
        Updater& u = *updaters_[i];
        if (u.dead || u.paused) continue;
        u.target->update(float(dt));
    }

    const std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->paused) continue;
        if (t->countFrom >= updates_) continue;  // started or resumed within this frame
        t->elapsed += dt;
        // Fire every due tick of this frame (at most one a frame for interval 0).
        while (!t->dead && !t->paused && t->elapsed >= t->nextDue - kDueSlack) {
            float since = float(t->elapsed - t->lastFire);
            t->lastFire = t->elapsed;
            ++t->fired;
            bool last = t->repeat != kRepeatForever && t->fired > t->repeat;
            // A finished timer is gone before its call, so the call may schedule it afresh.
            if (last) kill(*t);
            t->lastDue = t->nextDue;
            t->nextDue = dueAfter(*t);
            t->fn(since);
            if (last || t->interval <= 0) break;
        }
    }

    updating_ = false;
    sweep();
}

void Scheduler::sweepIfMostlyDead() {
    const std::size_t dead = deadTimers_ + deadUpdaters_;
    if (!updating_ && dead > kSweepAfter && 2 * dead > timers_.size() + updaters_.size()) sweep();
}

void Scheduler::sweep() {
    // The lists of the nodes whose timers or update ended.
    for (const Node* target : touched_) {
        auto it = byTarget_.find(target);
        if (it == byTarget_.end()) continue;
        std::vector<Timer*>& list = it->second.timers;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Timer* t) { return t->dead; }),
                   list.end());
        it->second.swept = false;
        if (list.empty() && !it->second.updater) byTarget_.erase(it);
    }
    touched_.clear();
    if (deadTimers_ > 0) {
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                     [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                      timers_.end());
        deadTimers_ = 0;
    }
    if (deadUpdaters_ > 0) {
        updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(),
                                       [](const std::unique_ptr<Updater>& u) { return u->dead; }),
                        updaters_.end());
        deadUpdaters_ = 0;
    }
}

std::size_t Scheduler::timerCount() const {
    return liveTimers_;
}

}  // namespace engine
