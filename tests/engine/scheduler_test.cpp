// Timers on nodes: timelines without drift, the re-schedule rule, repeats and safe call-backs.
#include <gtest/gtest.h>

#include "core_support.h"
#include "engine/actions.h"

using namespace engine;
using core_test::EngineTest;

namespace {

// A screen-like node whose timed steps write down the frame they ran in.
class Ticker : public Node {
  public:
    void tick(float dt) {
        ticks.push_back(Director::current()->getFrameCount());
        lastDt = dt;
        if (onTick) onTick();
    }
    void other(float) { others.push_back(Director::current()->getFrameCount()); }
    void update(float dt) override {
        if (log) log->push_back("update");
        updateDt = dt;
    }

    std::vector<uint64_t> ticks, others;
    float lastDt = -1, updateDt = -1;
    std::function<void()> onTick;
    std::vector<std::string>* log = nullptr;
};

class Timers : public EngineTest {
  protected:
    Ticker* ticker() { return add<Ticker>(scene); }
};

TEST_F(Timers, ATenthOfASecondTimerFiresEverySixthFrameWithoutDrift) {
    Ticker* t = ticker();
    t->schedule(&Ticker::tick, 0.1f);
    frames(606);
    ASSERT_EQ(t->ticks.size(), 101u);
    for (std::size_t i = 0; i < t->ticks.size(); ++i) ASSERT_EQ(t->ticks[i], 6 * (i + 1));
    // The 101st tick falls on the frame whose clock reads 10.1 s.
    EXPECT_NEAR(director.getTime(), 10.1, 1e-9);
    EXPECT_NEAR(t->lastDt, 0.1f, 1e-5);
}

TEST_F(Timers, RepeatsDelayAndLastFire) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<uint64_t> frames;  // frames in which it fires within 4 s
    };
    const Case cases[] = {
        // The pop-up sound of level selection: 0.5 s apart, 5 repeats, first after 0.5 s.
        {"six pops", 0.5f, 5, 0.5f, {30, 60, 90, 120, 150, 180}},
        {"once after 1 s", 0.0f, 0, 1.0f, {60}},
        {"repeat 2 without delay", 1.0f, 2, 0.0f, {60, 120, 180}},
        {"forever after a delay", 1.0f, kRepeatForever, 0.25f, {15, 75, 135, 195}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ticker* t = ticker();
        const uint64_t start = director.getFrameCount();
        t->schedule(&Ticker::tick, c.interval, c.repeat, c.delay);
        frames(240);
        std::vector<uint64_t> rel;
        for (uint64_t f : t->ticks) rel.push_back(f - start);
        EXPECT_EQ(rel, c.frames);
        EXPECT_EQ(t->isScheduled(&Ticker::tick), c.repeat == kRepeatForever);
        t->removeFromParent();
    }
}

TEST_F(Timers, SchedulingAgainOnlyRestatesTheInterval) {
    Ticker* t = ticker();
    // Two taps half a second apart open the room once, 1.0 s after the first.
    t->scheduleOnce(&Ticker::tick, 1.0f);
    frames(30);
    t->scheduleOnce(&Ticker::tick, 1.0f);
    frames(29);
    EXPECT_TRUE(t->ticks.empty());
    frame();
    EXPECT_EQ(t->ticks, std::vector<uint64_t>{60});
    frames(120);
    EXPECT_EQ(t->ticks.size(), 1u);

    // Once it has fired it is gone, and scheduling it again starts afresh.
    EXPECT_FALSE(t->isScheduled(&Ticker::tick));
    t->scheduleOnce(&Ticker::tick, 1.0f);
    frames(60);
    EXPECT_EQ(t->ticks.size(), 2u);

    // Restating the pop-up sound on each of six icons still plays it six times.
    for (int i = 0; i < 6; ++i) t->schedule(&Ticker::other, 0.5f, 5, 0.5f);
    frames(400);
    EXPECT_EQ(t->others.size(), 6u);
}

TEST_F(Timers, ATimerMadeInATouchHandlerCountsFromThatMoment) {
    Ticker* t = ticker();
    TouchListener l;
    l.onBegan = [t](Touch&) {
        t->scheduleOnce(&Ticker::tick, 1.0f);
        return true;
    };
    scene->addTouchListener(l);
    frames(7);
    touch(TouchPhase::Began, {1, 1});
    frame();  // frame k = 8
    frames(59);
    EXPECT_TRUE(t->ticks.empty());
    frame();
    EXPECT_EQ(t->ticks, std::vector<uint64_t>{8 + 60});
}

TEST_F(Timers, SeveralFiresInOneFrameButOneAFrameForIntervalZero) {
    Ticker* fast = ticker();
    fast->schedule(&Ticker::tick, 0.005f);
    Ticker* every = ticker();
    every->schedule(&Ticker::tick, 0.0f);
    frames(60);
    EXPECT_EQ(fast->ticks.size(), 200u);
    EXPECT_EQ(every->ticks.size(), 60u);
}

TEST_F(Timers, ACallBackMayUnscheduleItselfScheduleAnotherOrRemoveItsNode) {
    Ticker* t = ticker();
    t->onTick = [t] {
        t->unschedule(&Ticker::tick);
        t->scheduleOnce(&Ticker::other, 0.5f);
    };
    t->schedule(&Ticker::tick, 0.25f);
    frames(120);
    EXPECT_EQ(t->ticks.size(), 1u);
    EXPECT_EQ(t->others, std::vector<uint64_t>{15 + 30});

    // A last fire rescheduling itself starts afresh.
    Ticker* again = ticker();
    int rounds = 0;
    again->onTick = [&] {
        if (++rounds < 3) again->scheduleOnce(&Ticker::tick, 0.5f);
    };
    again->scheduleOnce(&Ticker::tick, 0.5f);
    frames(200);
    EXPECT_EQ(again->ticks.size(), 3u);

    Ticker* doomed = ticker();
    doomed->onTick = [doomed] { doomed->removeFromParent(); };
    doomed->schedule(&Ticker::tick, 0.0f);
    doomed->schedule(&Ticker::other, 0.0f);
    const std::size_t before = Node::liveCount();
    frame();
    EXPECT_EQ(Node::liveCount(), before - 1);
}

TEST_F(Timers, TimersOfASceneNotYetShownDoNotAge) {
    auto next = make<Scene>();
    Ticker* t = next->addChild(make<Ticker>());
    t->scheduleOnce(&Ticker::tick, 0.5f);
    frames(100);
    director.replaceScene(std::move(next));
    frame();
    const double start = director.getTime();
    frames(29);
    EXPECT_TRUE(t->ticks.empty());
    frame();
    ASSERT_EQ(t->ticks.size(), 1u);
    EXPECT_NEAR(director.getTime(), start + 0.5, 1e-9);
}

TEST_F(Timers, ANodeJoiningTheSceneFromACallBackCountsFromTheNextFrame) {
    for (bool byTimer : {true, false}) {
        SCOPED_TRACE(byTimer ? "added by a timer" : "added by an action");
        const uint64_t start = director.getFrameCount();
        // The host's timer and action come first, so the newcomer's are met later in the pass.
        Ticker* host = ticker();
        std::unique_ptr<Ticker> pending = make<Ticker>();
        auto join = [&] { scene->addChild(std::move(pending)); };
        const float tenFrames = 10 * float(core_test::kFrame);
        if (byTimer) {
            host->onTick = join;
            host->scheduleOnce(&Ticker::tick, tenFrames);
        } else {
            host->runAction(sequence(delay(10 * core_test::kFrame), callFunc(join)));
        }
        Ticker* t = pending.get();
        t->scheduleOnce(&Ticker::tick, 0.5f);
        t->runAction(moveTo(0.5, {30, 0}));
        frames(10);
        ASSERT_TRUE(t->isRunning());
        EXPECT_EQ(t->getPositionX(), 0.0f);
        frames(29);
        EXPECT_TRUE(t->ticks.empty());
        EXPECT_LT(t->getPositionX(), 30.0f);
        frame();
        EXPECT_EQ(t->ticks, std::vector<uint64_t>{start + 40});
        EXPECT_EQ(t->getPositionX(), 30.0f);
        scene->removeAllChildren();
    }
}

TEST_F(Timers, NamedTimersAndPerFrameUpdates) {
    std::vector<std::string> log;
    Ticker* t = ticker();
    t->log = &log;
    t->scheduleUpdate();
    t->scheduleUpdate();  // once is enough
    t->scheduleNamed(
        "named", [&](float) { log.push_back("timer"); }, 0.0f);
    t->runAction(repeatForever(
        sequence(delay(core_test::kFrame), callFunc([&] { log.push_back("action"); }))));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"action", "update", "timer"}));
    EXPECT_FLOAT_EQ(t->updateDt, float(core_test::kFrame));
    t->unscheduleNamed("named");
    t->unscheduleUpdate();
    log.clear();
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"action"});
}

TEST_F(Timers, AStoppedLoopStopsTimersAndResumesWithAZeroStep) {
    Ticker* t = ticker();
    t->schedule(&Ticker::tick, 0.5f);
    frames(20);
    director.stopAnimation();
    frames(100);
    EXPECT_EQ(director.getFrameCount(), 20u);
    director.startAnimation();
    frame();
    EXPECT_NEAR(director.getTime(), 20 * core_test::kFrame, 1e-12);
    frames(9);
    EXPECT_TRUE(t->ticks.empty());
    frame();
    EXPECT_EQ(t->ticks.size(), 1u);
}

// Many nodes at once: unscheduling some between frames and from inside the update, and scheduling
// a method again right after it was unscheduled, leave every other node's timers on time.
TEST_F(Timers, EachOfManyNodesKeepsItsOwnTimers) {
    constexpr int kNodes = 300;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kNodes; ++i) {
        Ticker* t = ticker();
        t->schedule(&Ticker::tick, 0.1f);
        t->scheduleUpdate();
        tickers.push_back(t);
    }
    const uint64_t start = director.getFrameCount();
    // The first node stops every fourth node's tick from inside its own first tick.
    tickers[0]->onTick = [&] {
        if (tickers[0]->ticks.size() != 1) return;
        for (int i = 4; i < kNodes; i += 4) tickers[i]->unschedule(&Ticker::tick);
    };
    frames(3);
    for (int i = 1; i < kNodes; i += 4) tickers[i]->unschedule(&Ticker::tick);  // between frames
    for (int i = 2; i < kNodes; i += 4) {
        tickers[i]->unschedule(&Ticker::tick);
        tickers[i]->schedule(&Ticker::tick, 0.1f);  // a fresh timer, counting from now
    }
    frames(57);
    for (int i = 1; i < kNodes; ++i) {
        SCOPED_TRACE(i);
        std::vector<uint64_t> want;
        if (i % 4 == 2)
            want = {start + 9,  start + 15, start + 21, start + 27, start + 33,
                    start + 39, start + 45, start + 51, start + 57};
        if (i % 4 == 3)
            for (uint64_t f = 6; f <= 60; f += 6) want.push_back(start + f);
        EXPECT_EQ(tickers[i]->ticks, want);
        EXPECT_GE(tickers[i]->updateDt, 0.0f) << "the per-frame update goes on";
    }
    for (int i = 1; i < kNodes; i += 2) tickers[i]->removeFromParent();
    frame();
    // The first node's tick and the 75 fresh ones are left.
    EXPECT_EQ(director.scheduler().timerCount(), 76u);
}

}  // namespace
