#include "engine/scheduler.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kDueSlack = 1e-6;
}

Scheduler::Timer* Scheduler::find(const TimerKey& key) const {
    for (const auto& t : timers_)
        if (!t->dead && t->key == key) return t.get();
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

void Scheduler::schedule(Node* target, const TimerKey& key, std::function<void(float)> fn,
                         double interval, unsigned repeat, double delay, bool targetRunning) {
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
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const TimerKey& key) {
    for (auto& t : timers_)
        if (t->key == key) t->dead = true;
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const TimerKey& key) const {
    return find(key) != nullptr;
}

void Scheduler::unscheduleAllFor(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    for (auto& u : updaters_)
        if (u.target == target) u.dead = true;
    if (!updating_) sweep();
}

void Scheduler::pauseTarget(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
    for (auto& u : updaters_)
        if (u.target == target) u.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (auto& t : timers_) {
        if (t->target != target || !t->paused) continue;
        t->paused = false;
        t->countFrom = countStart();
    }
    for (auto& u : updaters_)
        if (u.target == target) u.paused = false;
}

void Scheduler::scheduleUpdate(Node* target, bool targetRunning) {
    for (auto& u : updaters_)
        if (u.target == target && !u.dead) return;
    updaters_.push_back(Updater{target, !targetRunning, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updaters_)
        if (u.target == target) u.dead = true;
    if (!updating_) sweep();
}

void Scheduler::update(double dt) {
    frameOpen_ = false;
    updating_ = true;
    ++updates_;

    // Per-frame updates first. Ones added meanwhile start next frame.
    const std::size_t nu = updaters_.size();
    for (std::size_t i = 0; i < nu; ++i) {
        if (updaters_[i].dead || updaters_[i].paused) continue;
        updaters_[i].target->update(float(dt));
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
            if (last) t->dead = true;
            t->lastDue = t->nextDue;
            t->nextDue = dueAfter(*t);
            t->fn(since);
            if (last || t->interval <= 0) break;
        }
    }

    updating_ = false;
    sweep();
}

void Scheduler::sweep() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                  timers_.end());
    updaters_.erase(
        std::remove_if(updaters_.begin(), updaters_.end(), [](const Updater& u) { return u.dead; }),
        updaters_.end());
}

std::size_t Scheduler::timerCount() const {
    return std::size_t(std::count_if(timers_.begin(), timers_.end(),
                                     [](const std::unique_ptr<Timer>& t) { return !t->dead; }));
}

}  // namespace engine
