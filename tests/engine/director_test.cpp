// The director: current director, scene replacement and transitions, the frame, the view.
#include <gtest/gtest.h>

#include "core_support.h"
#include "engine/actions.h"

using namespace engine;
using core_test::EngineTest;
using core_test::Probe;

namespace {

// Draws one plain quad with its lower-left corner at the node's origin.
class Box : public Node {
  public:
    // The four corners all sit at the node's world origin, since the tests read position and
    // colour but no extent. The tag travels in the red channel to tell which scene a quad came
    // from; it is narrowed to eight bits, so tags should stay within 0 to 255.
    void draw(RenderQueue& queue, const AffineTransform& toWorld) override {
        Quad q;
        Vec2 p = toWorld.apply({0, 0});
        for (auto& v : q.v) v = {p.x, p.y, 0, 0};
        q.color = Color4B{uint8_t(getTag()), 0, 0, 255};
        queue.push(q);
    }
};

// Copies the quad count and size out of each frame, so nothing here refers to the queue after the
// call.
class CountingBackend : public RenderBackend {
  public:
    void drawFrame(const RenderQueue& queue, Size designSize) override {
        ++frames;
        lastQuads = queue.quads().size();
        size = designSize;
    }
    int frames = 0;
    std::size_t lastQuads = 0;
    Size size;
};

// A screen whose handlers replace it and then go on using their own members.
class Screen : public Scene {
  public:
    bool init() override {
        if (!Scene::init()) return false;
        marker = addChild(make<Probe>("marker"));
        TouchListener l;
        // The order matters: the handler asks for the replacement first and uses its members
        // afterwards, which works only if the director keeps this scene alive until the handler
        // returns. The counter goes up last, as proof that the lines before it ran.
        l.onBegan = [this](Touch&) {
            director().replaceScene(make<Scene>());
            touched = true;
            marker->setPosition(5, 5);
            if (finished) ++*finished;
            return true;
        };
        addTouchListener(l);
        return true;
    }
    // The timer's counterpart of the touch handler, with the same order of replacing first and
    // touching members after.
    void leave(float) {
        director().replaceScene(make<Scene>());
        marker->setOpacity(1);
        leftAt = director().getTime();
        if (finished) ++*finished;
    }
    Probe* marker = nullptr;
    bool touched = false;
    double leftAt = 0;
    int* finished = nullptr;  // counts handlers that ran to their end
};

class DirectorTest : public EngineTest {};

// Destroying the older of two directors must not disturb the newer one, and once both are gone the
// fixture's director is current again.
TEST_F(DirectorTest, CurrentIsTheLatestLiveDirector) {
    EXPECT_EQ(Director::current(), &director);
    EXPECT_EQ(&engine::director(), &director);
    {
        auto a = std::make_unique<Director>();
        auto b = std::make_unique<Director>();
        EXPECT_EQ(Director::current(), b.get());
        a.reset();  // out of order
        EXPECT_EQ(Director::current(), b.get());
        b.reset();
    }
    EXPECT_EQ(Director::current(), &director);
}

// Scenes can be held in three ways when a director dies: running, with removed nodes not yet
// freed, and waiting as a replacement. The live count must return to its starting value from all
// three.
TEST_F(DirectorTest, TheDestructorFreesEverySceneWhileItIsCurrent) {
    const std::size_t before = Node::liveCount();
    auto d = std::make_unique<Director>();
    Director* seen = nullptr;
    auto s = make<Scene>();
    Probe* p = s->addChild(make<Probe>("p"));
    // Records which director is current at the moment a node of the running scene is destroyed.
    p->onDestroy = [&] { seen = Director::current(); };
    s->addChild(make<Node>())->runAction(moveTo(1, {1, 1}));
    d->runWithScene(std::move(s));
    d->getRunningScene()->addChild(make<Node>())->removeFromParent();  // in the graveyard
    d->replaceScene(make<Scene>());                                    // pending
    Director* raw = d.get();
    // With a newer director alive, d is not the current one just before its reset. The probe must
    // still see d, so the destructor has to make itself current while it frees its scenes and hand
    // the role back afterwards.
    Director later;  // made after d, still alive when d goes
    d.reset();
    EXPECT_EQ(seen, raw);
    EXPECT_EQ(Director::current(), &later);
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(DirectorTest, RunWithSceneStartsTheSceneAtOnce) {
    Director d;
    std::vector<Scene*> started;
    // No frame is run in this test, so the listener and the running state must be settled inside
    // runWithScene itself.
    d.setSceneStartedListener([&](Scene* s) { started.push_back(s); });
    auto s = make<Scene>();
    Scene* raw = s.get();
    d.runWithScene(std::move(s));
    EXPECT_EQ(d.getRunningScene(), raw);
    EXPECT_TRUE(raw->isRunning());
    EXPECT_EQ(started, std::vector<Scene*>{raw});
}

TEST_F(DirectorTest, ReplacementHappensAtTheEndOfTheFrameAndTheFirstRequestWins) {
    std::vector<Scene*> started;
    director.setSceneStartedListener([&](Scene* s) { started.push_back(s); });
    bool oldGone = false, loserGone = false;
    // These hooks show when each losing side is freed: the old scene must survive until the frame,
    // and the refused scene must not leak.
    probe(scene, "old")->onDestroy = [&] { oldGone = true; };
    auto loser = make<Scene>();
    loser->addChild(make<Probe>("loser"))->onDestroy = [&] { loserGone = true; };
    auto winner = make<Scene>();
    Scene* w = winner.get();

    // A tap asks first, a timer of the same frame later: the tap's screen opens.
    director.replaceScene(std::move(winner));
    director.replaceScene(std::move(loser));
    director.replaceScene(nullptr);  // ignored
    EXPECT_EQ(director.getRunningScene(), scene);
    EXPECT_FALSE(oldGone);
    frame();
    EXPECT_EQ(director.getRunningScene(), w);
    EXPECT_TRUE(oldGone);
    EXPECT_TRUE(loserGone);
    // The listener hears of the winner alone; a refused scene is never started.
    EXPECT_EQ(started, std::vector<Scene*>{w});
}

TEST_F(DirectorTest, ASceneMayReplaceItselfFromATouchHandlerOrATimer) {
    // The count is taken with one empty scene running, and each round ends with an empty scene
    // again, so any surplus at the end is a leaked screen or child.
    const std::size_t before = Node::liveCount();
    for (bool byTimer : {false, true}) {
        SCOPED_TRACE(byTimer ? "timer" : "touch");
        auto s = make<Screen>();
        Screen* screen = s.get();
        bool gone = false;
        int finished = 0;
        screen->marker->onDestroy = [&] { gone = true; };
        screen->finished = &finished;
        director.replaceScene(std::move(s));
        frame();
        if (byTimer) {
            // Half a second is 30 frames of 1/60 s, so the step runs in the last of the frames
            // below.
            screen->scheduleOnce(&Screen::leave, 0.5f);
            frames(30);
        } else {
            touch(TouchPhase::Began, {1, 1});
            frame();
        }
        // One means the handler ran to its end after asking for its own replacement; the probe's
        // hook then shows that the screen was freed by the end of that same frame.
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(gone);
        EXPECT_NE(director.getRunningScene(), screen);
    }
    frame();
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(DirectorTest, ASceneBeingReplacedFiresNoTimerInThatFrame) {
    // The tap lands in the frame in which the screen's own timer would open another screen:
    // the tap's screen opens, and the timer's step never runs.
    auto s = make<Screen>();
    Screen* screen = s.get();
    int finished = 0;
    screen->finished = &finished;
    director.replaceScene(std::move(s));
    frame();
    screen->scheduleOnce(&Screen::leave, 0.5f);
    // After 29 frames about 0.483 s have passed and the timer has not fired. The touch queued next
    // is handled in the 30th frame before timers run; had both run, the counter would be 2.
    frames(29);
    EXPECT_EQ(finished, 0);
    touch(TouchPhase::Began, {1, 1});
    frame();  // the timer was due in this frame
    EXPECT_EQ(finished, 1) << "the touch ran, the timed step did not";
    EXPECT_NE(director.getRunningScene(), screen);
}

TEST_F(DirectorTest, AFadeStartsTheNewSceneAtOnceAndDropsInputUntilItEnds) {
    CountingBackend backend;
    director.setRenderBackend(&backend);
    add<Box>(scene)->setTag(1);
    bool oldGone = false;
    probe(scene, "old")->onDestroy = [&] { oldGone = true; };

    auto next = make<Scene>();
    next->addChild(make<Box>())->setTag(2);
    int touches = 0;
    TouchListener l;
    // The comma expression counts the touch and then returns true to claim it.
    l.onBegan = [&](Touch&) { return ++touches, true; };
    next->addTouchListener(l);
    auto* timed = next->addChild(make<Node>());
    bool fired = false;
    timed->scheduleNamed(
        "half", [&](float) { fired = true; }, 0, 0, 0.5f);
    Scene* incoming = next.get();

    director.replaceScene(std::move(next), Transition::Fade, 1.0f);
    // The swap comes at the end of this frame, so the transition's own time starts with the frames
    // that follow.
    frame();
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(director.getRunningScene(), incoming);
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_FALSE(scene->isRunning());  // frozen, still drawn
    EXPECT_FALSE(oldGone);

    frames(10);
    // The old scene under a darkening cover.
    const auto& q = director.lastFrame().quads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].color.r, 1);
    EXPECT_EQ(q[1].texture, nullptr);
    EXPECT_EQ(q[1].color.r, 0);
    // The cover goes from clear to opaque in the first half of the fade, hence the factor 2: after
    // 10 of 60 frames its alpha is 255 * 2 * 10 / 60 = 85.
    EXPECT_NEAR(q[1].color.a, 255 * 2 * 10 / 60.0, 1);

    // This touch falls inside the fade. It must be dropped and not held back, as the count is
    // still 0 after the fade ends.
    touch(TouchPhase::Began, {1, 1});
    // 40 frames are now done. The midpoint at 30 is past, so the cover lies over the new scene,
    // and the half second timer has fired.
    frames(30);
    EXPECT_TRUE(fired);  // the incoming scene counts from the start of the transition
    EXPECT_EQ(director.lastFrame().quads()[0].color.r, 2);
    frames(19);
    EXPECT_TRUE(director.isInTransition());  // 59 frames after it began
    frame();
    EXPECT_FALSE(director.isInTransition());
    EXPECT_TRUE(oldGone);
    // Neither the old scene's box nor the cover is drawn any more.
    EXPECT_EQ(director.lastFrame().quads().size(), 1u);
    EXPECT_EQ(touches, 0);
    touch(TouchPhase::Began, {1, 1});
    frame();
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(backend.size, Size(1024, 768));
    // The backend is a local and dies before the fixture's director, so it is detached first to
    // leave no dangling pointer.
    director.setRenderBackend(nullptr);
}

TEST_F(DirectorTest, MoveInFromTopSlidesTheNewSceneDownOverTheOldOne) {
    CountingBackend backend;
    director.setRenderBackend(&backend);
    add<Box>(scene)->setTag(1);
    auto next = make<Scene>();
    Box* box = next->addChild(make<Box>());
    box->setTag(2);
    box->setPosition(10, 0);
    director.replaceScene(std::move(next), Transition::MoveInFromTop, 0.5f);
    frame();
    // 15 of 30 frames is half way: the new scene has come down half of 768 and stands 384 above
    // its place. Its box keeps its own x of 10, so the slide moves the scene along y alone.
    frames(15);
    const auto& q = director.lastFrame().quads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].color.r, 1);
    EXPECT_EQ(q[1].color.r, 2);
    EXPECT_FLOAT_EQ(q[1].v[0].x, 10);
    EXPECT_NEAR(q[1].v[0].y, 384, 1e-3);
    frames(15);
    EXPECT_FALSE(director.isInTransition());
    // One quad list remains to check: the new scene has landed exactly at 0, with no rest of the
    // slide left over.
    EXPECT_EQ(director.lastFrame().quads()[0].v[0].y, 0);
    director.setRenderBackend(nullptr);
}

TEST_F(DirectorTest, DrawingNeedsABackendAndTakesTheOverlay) {
    frame();
    EXPECT_TRUE(director.lastFrame().quads().empty());
    CountingBackend backend;
    director.setRenderBackend(&backend);
    add<Box>(scene);
    director.setOverlay([](RenderQueue& q) { q.push(Quad{}); });
    // Two frames and still two quads, the box and the overlay's, so the queue starts empty each
    // frame and does not pile up.
    frames(2);
    EXPECT_EQ(backend.frames, 2);
    EXPECT_EQ(backend.lastQuads, 2u);
    director.setRenderBackend(nullptr);
}

TEST_F(DirectorTest, EndingTheGame) {
    int calls = 0;
    director.setEndListener([&] { ++calls; });
    EXPECT_TRUE(director.mainLoop(core_test::kFrame));
    // The second call must be harmless: the listener hears of the end once. The return value of
    // mainLoop is what tells the caller to stop looping.
    director.end();
    director.end();
    EXPECT_TRUE(director.isEnded());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(director.mainLoop(core_test::kFrame));
}

TEST(ViewTest, ExactFitStretchesEachAxis) {
    View v("quillopa", Size(1280, 720));
    EXPECT_EQ(v.getDesignSize(), Size(1280, 720));
    v.setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    EXPECT_EQ(v.getDesignSize(), Size(1024, 768));
    struct Case {
        Vec2 pixel, design;
    };
    // View pixels count down from the top and design points up from the bottom. For (320, 90), x
    // is 320 * 1024 / 1280 = 256 and y is (720 - 90) * 768 / 720 = 672. Each pair is checked in
    // both directions.
    const Case cases[] = {
        {{0, 0}, {0, 768}},
        {{1280, 720}, {1024, 0}},
        {{640, 360}, {512, 384}},
        {{320, 90}, {256, 672}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.viewToDesign(c.pixel), c.design);
        EXPECT_EQ(v.designToView(c.design), c.pixel);
    }
}

TEST(DirectorView, WindowSizeAndConversion) {
    Director d;
    // Without a view the window has a fixed size and convertToGL returns the point as it came,
    // with no flip of y.
    EXPECT_EQ(d.getWinSize(), Size(1024, 768));
    EXPECT_EQ(d.convertToGL({10, 20}), Vec2(10, 20));
    d.setViewFactory(
        [](const std::string& name) { return std::make_unique<View>(name, Size(800, 600)); });
    d.setView(d.createView("quillopa"));
    EXPECT_EQ(d.getView()->name(), "quillopa");
    EXPECT_EQ(d.getWinSize(), Size(800, 600));
    d.getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    // Once a design size is set, it replaces the view's 800 x 600 as the window size. The pixel
    // (400, 600), bottom centre, then becomes (512, 0).
    EXPECT_EQ(d.getWinSize(), Size(1024, 768));
    EXPECT_EQ(d.convertToGL({400, 600}), Vec2(512, 0));
}

}  // namespace
