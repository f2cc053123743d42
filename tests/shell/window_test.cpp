// The game window on SDL's dummy video and sound drivers: SDL's events in, the game's touches,
// back key and background handling out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/screen_registry.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "shell/desktop.h"

namespace {

// Scene callbacks write here and test bodies read it. The static inside the function outlives a
// single test, so SetUp has to clear it.
std::vector<std::string>& windowLog() {
    static std::vector<std::string> log;
    return log;
}

// Touch id 0 is logged as the mouse and any other id as a finger. The %g format drops trailing
// zeros, so a touch at (512, 384) reads "began mouse 512 384", the form the expected lists are
// written in.
void note(const char* what, const engine::Touch& t) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %s %g %g", what, t.getId() == 0 ? "mouse" : "finger",
                  t.getLocation().x, t.getLocation().y);
    windowLog().push_back(buf);
}

}  // namespace

// Writes down every touch and key; the back key ends the game.
class ShellWindowScreen : public engine::Scene {
  public:
    bool init() override {
        if (!engine::Scene::init()) return false;
        std::vector<uint8_t> green(16 * 16 * 4, 255);
        // The buffer starts as opaque white; zeroing bytes 0 and 2 of each pixel leaves green and
        // alpha at 255.
        for (std::size_t i = 0; i < green.size(); i += 4) green[i] = green[i + 2] = 0;
        auto sprite = engine::Sprite::create();
        sprite->setTexture(std::make_shared<engine::Texture>(16, 16, std::move(green)));
        sprite->setPosition(512, 384);
        addChild(std::move(sprite));

        engine::TouchListener touch;
        touch.onBegan = [](engine::Touch& t) {
            note("began", t);
            return true;
        };
        touch.onMoved = [](engine::Touch& t) { note("moved", t); };
        touch.onEnded = [](engine::Touch& t) { note("ended", t); };
        touch.onCancelled = [](engine::Touch& t) { note("cancelled", t); };
        addTouchListener(touch);
        engine::KeyListener key;
        key.onReleased = [](engine::KeyCode code) {
            windowLog().push_back(code == engine::KeyCode::Back ? "key back" : "key other");
            // Ending the game makes the next result of Desktop::step false, which the tests use to
            // tell whether a back key got through to the scene.
            if (code == engine::KeyCode::Back) engine::director().end();
        };
        addKeyListener(key);
        return true;
    }
};

namespace {

// Registration happens during static initialisation, before a test can run. The name must match
// the one SetUp passes to start(), and SetUp also reads the flag.
const bool registered = [] {
    app::ScreenRegistry::add("ShellWindowScreen", [] { return engine::make<ShellWindowScreen>(); });
    return true;
}();

constexpr double kFrame = 1.0 / 60.0;

// Owns a running desktop on ShellWindowScreen for one test. The helpers push synthetic events into
// SDL's queue and return; nothing reaches the scene until the test calls step().
struct DummyWindow : ::testing::Test {
    std::unique_ptr<shell::Desktop> desktop;
    Uint32 windowId = 0;

    void SetUp() override {
        ASSERT_TRUE(registered);
        windowLog().clear();
        // SHELL_TEST_VIDEODRIVER=x11 runs the same checks on a real display (e.g. under xvfb-run).
        const char* driver = std::getenv("SHELL_TEST_VIDEODRIVER");
        // Both drivers must be chosen before the Desktop is built, because SDL reads these
        // variables when its subsystems start. The last argument overwrites a value already in the
        // environment.
        setenv("SDL_VIDEODRIVER", driver ? driver : "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        shell::DesktopOptions options;
        options.window.width = 640;
        options.window.height = 480;
        options.mute = true;
        options.assets = ASSET_DIR;
        desktop = std::make_unique<shell::Desktop>(options);
        // A machine that can't open a window skips the test instead of failing it, and the skip in
        // SetUp keeps the body from running. A screen that doesn't start is a real failure.
        if (!desktop->ok()) GTEST_SKIP() << desktop->error();
        ASSERT_TRUE(desktop->start("ShellWindowScreen")) << desktop->error();
        // The id exists only once the window does; the mouse, key and window helpers stamp it on
        // their events.
        windowId = SDL_GetWindowID(desktop->window().sdlWindow());
    }
    void TearDown() override { desktop.reset(); }

    // Coordinates are window pixels counted from the top left, unlike the design points in the
    // log. Motion events leave their button state at zero even during a drag, so a drag has to be
    // recognised from the press before it.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId;
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = windowId;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, so x 0.25 becomes design x 256 of
    // 1024. No window id is set on these events.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // Sends the release alone, without a press before it, matching the scene's onReleased
    // listener.
    void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.windowID = windowId;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
};

TEST_F(DummyWindow, OpensTheQuillopaViewAndDrawsIntoIt) {
    engine::Director& director = desktop->director();
    ASSERT_NE(director.getView(), nullptr);
    EXPECT_EQ(director.getView()->name(), "quillopa");
    EXPECT_EQ(std::string(SDL_GetWindowTitle(desktop->window().sdlWindow())), "quillopa");
    EXPECT_EQ(director.getView()->getFrameSize(), engine::Size(640, 480));
    EXPECT_EQ(director.getWinSize(), engine::Size(1024, 768));
    EXPECT_TRUE(desktop->step(kFrame));
    // The statistics describe the last drawn frame, so they mean something only after step(). The
    // single copy is the scene's one green sprite.
    EXPECT_EQ(desktop->window().backend()->lastFrameStats().copies, 1) << "the sprite was drawn";
}

// The 640 x 480 window maps onto 1024 x 768 design points with y turned over: pixel (160, 120)
// gives x = 160 * 1024 / 640 = 256 and y = (480 - 120) * 768 / 480 = 576.
TEST_F(DummyWindow, TheLeftMouseButtonAndFingersAreTouches) {
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 320, 240);
    mouse(SDL_MOUSEMOTION, 160, 120);
    mouse(SDL_MOUSEBUTTONUP, 160, 120);
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);  // made up by SDL from a touch
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    ASSERT_TRUE(desktop->step(kFrame));
    // Eight events give six lines, in the order they were pushed: the hover without a button and
    // the press carrying SDL_TOUCH_MOUSEID leave no trace. Were that press let through, one finger
    // would count as two touches.
    const std::vector<std::string> want = {
        "began mouse 512 384",  "moved mouse 256 576",  "ended mouse 256 576",
        "began finger 256 384", "moved finger 512 576", "ended finger 512 576",
    };
    EXPECT_EQ(windowLog(), want);
}

TEST_F(DummyWindow, OnlyTheBackKeysReachTheGame) {
    key(SDLK_F11);
    key(SDLK_a);
    ASSERT_TRUE(desktop->step(kFrame));
    // The log is empty, without even a "key other", so these keys are held back before the scene's
    // listener sees them.
    EXPECT_TRUE(windowLog().empty());
    key(SDLK_ESCAPE);
    EXPECT_FALSE(desktop->step(kFrame)) << "the screen ends the game on the back key";
    EXPECT_EQ(windowLog(), std::vector<std::string>{"key back"});
}

TEST_F(DummyWindow, MinimisedIsTheBackground) {
    engine::Director& director = desktop->director();
    mouse(SDL_MOUSEBUTTONDOWN, 320, 240);
    // This frame delivers the press before the window is minimised. Without it there would be no
    // active touch to cancel, which is the case the next test covers.
    ASSERT_TRUE(desktop->step(kFrame));
    window(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(desktop->step(kFrame));
    EXPECT_FALSE(director.isAnimating());
    // A touch held when the game goes to the background is cancelled where it last was, so a
    // screen isn't left waiting for a release.
    EXPECT_EQ(windowLog().back(), "cancelled mouse 512 384");
    window(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(desktop->step(kFrame));
    EXPECT_TRUE(director.isAnimating());
    window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(desktop->step(kFrame)) << "closing the window quits";
}

TEST_F(DummyWindow, WhatComesWhileMinimisedNeverArrives) {
    engine::Director& director = desktop->director();
    // A press in the same batch as the minimising: it was still waiting for its frame.
    mouse(SDL_MOUSEBUTTONDOWN, 320, 240);
    // Press and minimise share one batch, so the press is dropped unseen: the log later lacks both
    // a "began" and a "cancelled".
    window(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(desktop->step(kFrame));
    mouse(SDL_MOUSEBUTTONUP, 320, 240);
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 5, 0.25f, 0.5f);
    key(SDLK_ESCAPE);
    // Several frames pass while minimised, so the input is taken off SDL's queue in the background
    // and not merely left waiting there.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(desktop->step(kFrame));
    window(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(desktop->step(kFrame)) << "the back key sent while away does not end the game";
    // A second frame after the return gives input that was held back a chance to show itself
    // before the log is checked.
    ASSERT_TRUE(desktop->step(kFrame));
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(windowLog(), std::vector<std::string>{}) << "nothing arrives in a burst on return";
    EXPECT_EQ(director.events().activeTouches(), 0u);
    // The finger that went down while away lifts: nothing. A new one is heard.
    finger(SDL_FINGERUP, 5, 0.25f, 0.5f);
    // Finger 6 is new, so its press is heard, while finger 5, whose press was dropped, lifts
    // without an "ended" line.
    finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f);
    ASSERT_TRUE(desktop->step(kFrame));
    EXPECT_EQ(windowLog(), std::vector<std::string>{"began finger 512 384"});
}

}  // namespace

namespace {

// Stands apart from DummyWindow because that fixture requires start() to succeed. Here the desktop
// itself opens properly, and it is start() that refuses the folder, keeps the reason in
// assetProblem() and leaves the window closed.
TEST(DesktopStart, AnAssetFolderThatIsNotTheGamesOpensNoGame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    shell::DesktopOptions options;
    options.mute = true;
    options.assets = "/no/such/quillopa/assets";
    shell::Desktop desktop(options);
    if (!desktop.ok()) GTEST_SKIP() << desktop.error();
    EXPECT_FALSE(desktop.start());
    EXPECT_EQ(desktop.assetProblem(), "the asset folder /no/such/quillopa/assets does not exist");
    EXPECT_FALSE(desktop.window().isOpen()) << "the message takes the game's place";
}

}  // namespace
