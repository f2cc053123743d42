// Timers on nodes.
//
// A timer runs its function every interval seconds, repeat + 1 times or forever, the first time
// after a delay. Time is accumulated without drift: a 0.1 s timer fires on every sixth frame at
// 60 frames per second, and its 101st tick falls at 10.1 s. A timer fires in the frame in which
// its due time is reached. Scheduling a key that is already scheduled only restates its interval;
// a timer that has fired for the last time is gone. A timer may unschedule itself or schedule
// another from inside its call.
//
// A timer's key names its node (the key's owner is the node the timer runs on). Timers and
// per-frame updates are also indexed by their node, so that what a node does as it enters or
// leaves the scene costs as much as its own timers, whatever else is scheduled.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/node.h"

namespace engine {

class Scheduler {
  public:
    // Room for the nodes a frame's timers touch, so that a busy frame makes no list grow.
    Scheduler() { touched_.reserve(64); }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(Node* target, const TimerKey& key, std::function<void(float)> fn, double interval,
                  unsigned repeat, double delay, bool targetRunning);
    void unschedule(const TimerKey& key);
    bool isScheduled(const TimerKey& key) const;
    void unscheduleAllFor(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Per-frame updates (Node::update), run before the timers.
    void scheduleUpdate(Node* target, bool targetRunning);
    void unscheduleUpdate(Node* target);

    // The game clock has moved on to a new frame (the director calls this before delivering the
    // frame's input): timers scheduled or resumed from now until this frame's update start to
    // count with the next frame, so that a timer made in a touch handler counts from that moment.
    void beginFrame() { frameOpen_ = true; }
    // Advances the clock by dt and fires every timer that is due. With fire false (the scene
    // they would run in is being replaced) the frame passes without a per-frame update or a
    // timer firing.
    void update(double dt, bool fire = true);
    std::size_t timerCount() const;
    // How many timers have been scheduled in all.
    uint64_t scheduled() const { return scheduled_; }

  private:
    struct Timer {
        Node* target;
        TimerKey key;
        std::function<void(float)> fn;
        double interval;
        unsigned repeat;     // fires repeat + 1 times; kRepeatForever: forever
        unsigned fired = 0;  // times fired so far
        double delay;
        double lastDue = 0;  // counted time at which the last fire was due
        double nextDue = 0;  // counted time of the next fire
        double elapsed = 0;  // time counted while the target runs
        double lastFire = 0;
        bool paused;
        uint64_t countFrom = 0;  // counts time only in updates after this one
        bool dead = false;
    };
    struct Updater {
        Node* target;
        bool paused;
        bool dead = false;
    };
    // A node's timers and its per-frame update, the ended ones until the next sweep.
    struct Targeted {
        std::vector<Timer*> timers;
        Updater* updater = nullptr;
        bool swept = false;  // listed in touched_
    };
    Timer* find(const TimerKey& key) const;
    static double dueAfter(const Timer& t);
    uint64_t countStart() const;
    void kill(Timer& t);
    // A node whose timers or update ended: its list is tidied at the next sweep.
    void touch(const Node* target);
    void sweep();
    // Between updates, once the ended outnumber the living.
    void sweepIfMostlyDead();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Updater>> updaters_;
    std::unordered_map<const Node*, Targeted> byTarget_;
    std::vector<const Node*> touched_;
    std::size_t liveTimers_ = 0;
    std::size_t deadTimers_ = 0, deadUpdaters_ = 0;  // still in the lists
    bool updating_ = false;
    bool frameOpen_ = false;
    uint64_t updates_ = 0;  // updates begun so far
    uint64_t scheduled_ = 0;
};

}  // namespace engine
