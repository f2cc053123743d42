// Start-up, the design space and the banner framing of screens.
#include "app/framing.h"

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/design.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "support/recorders.h"

using namespace engine;
using testing_support::RecordingAds;
using testing_support::RecordingAudio;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A phone-like device of 1280 x 720 pixels after the game's start-up steps.
struct Device : ::testing::Test {
    Director director;
    RecordingAudio audio;
    RecordingAds ads;

    // Builds the state in the same order as the start-up. The recorders go in first, so sound
    // calls and banner queries from a test land in them.
    Device() {
        director.audio().setBackend(&audio);
        app::AdService::setProvider(&ads);
        director.setView(std::make_unique<View>("quillopa", Size(1280, 720)));
        // Must come before setDesignResolutionSize: afterwards getWinSize reports the design size
        // of 1024 x 768 and no longer the 1280 x 720 pixels. The banner tests rely on the 720 kept
        // here as the height a banner is measured against.
        ResolutionSize = director.getWinSize();
        Device_Resosultion_Height = ResolutionSize.height;
        director.getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    }
    // The provider is set through a static call and points at a member of this fixture, so it is
    // taken back before ads is destroyed.
    ~Device() override { app::AdService::setProvider(nullptr); }

    void run(double seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest frame, so a product just under a
        // whole number loses no frame: run(3.0) is 180 frames.
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) director.mainLoop(kFrame);
    }
};

class FramedLayer : public Layer {
  public:
    bool init() override {
        if (!Layer::init()) return false;
        // Runs during creation, before the layer belongs to a scene, so the first banner query
        // comes before the first frame.
        app::frameAndWatch(this);
        return true;
    }
};

// Takes over the layer. Tests keep a raw pointer to it, which stays good only while the scene
// lives.
std::unique_ptr<Scene> sceneWith(std::unique_ptr<Layer> layer) {
    auto scene = make<Scene>();
    scene->addChild(std::move(layer));
    return scene;
}

TEST(DesignSpace, FactorsAreOneAndHelpersPlaceAndScale) {
    Director director;
    director.setView(std::make_unique<View>("quillopa", Size(1920, 1080)));
    director.getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    // The factors stay at one although the view is 1920 x 1080, because layout is done in the 1024
    // x 768 design space.
    EXPECT_EQ(app::designScaleX(), 1.0f);
    EXPECT_EQ(app::designScaleY(), 1.0f);
    EXPECT_EQ(app::meanScale(), 1.0f);
    auto node = make<Node>();
    app::placeScaled(node.get(), 62, 660, 0.7f);
    EXPECT_EQ(node->getPosition(), Vec2(62, 660));
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.7f);
    EXPECT_EQ(app::windowCentre(), Vec2(512, 384));
    EXPECT_EQ(app::windowScale().x, 1.0f);
    EXPECT_EQ(app::windowScale().y, 1.0f);
}

TEST_F(Device, StartUpCapturesTheDeviceSizeStartsTheMusicAndRunsTheFirstScreen) {
    Director fresh;  // a device before start-up
    fresh.audio().setBackend(&audio);
    fresh.setViewFactory(
        [](const std::string& name) { return std::make_unique<View>(name, Size(1280, 720)); });
    app::ScreenRegistry::add("StartUpTestScreen", [] { return make<Scene>(); });
    app::AppDelegate delegate;
    delegate.initSurfaceAttributes();
    // Fatal on failure, since the checks below read the view and scene that the launch sets up.
    ASSERT_TRUE(delegate.applicationDidFinishLaunching("StartUpTestScreen"));

    EXPECT_EQ(fresh.getView()->name(), "quillopa");
    EXPECT_EQ(ResolutionSize, Size(1280, 720));
    EXPECT_EQ(Device_Resosultion_Height, 720.0f);
    EXPECT_EQ(fresh.getWinSize(), Size(1024, 768));
    EXPECT_FALSE(fresh.isDisplayStats());
    EXPECT_DOUBLE_EQ(fresh.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(fresh.getSurfaceAttributes().depth, 24);
    EXPECT_EQ(fresh.getSurfaceAttributes().stencil, 8);
    EXPECT_EQ(fresh.getSurfaceAttributes().multisamples, 0);
    // Compares the whole list, so an extra call or another order fails too: the track starts
    // first, then its volume is set.
    EXPECT_EQ(audio.calls,
              (std::vector<std::string>{"music bg_music.mp3 loop", "music-volume 0.5"}));
    ASSERT_NE(fresh.getRunningScene(), nullptr);

    // An unregistered screen name is reported through the return value.
    EXPECT_FALSE(delegate.applicationDidFinishLaunching("NoSuchScreen"));
}

TEST_F(Device, BackgroundStopsTheFrameLoopAndTouchesNoSound) {
    app::AppDelegate delegate;
    director.runWithScene(make<Scene>());
    delegate.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    delegate.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_TRUE(audio.calls.empty());
}

TEST_F(Device, BannerFitShrinksOnceTowardsTheBottomEdge) {
    audio.musicPlaying = true;
    auto layer = make<FramedLayer>();
    FramedLayer* screen = layer.get();
    director.runWithScene(sceneWith(std::move(layer)));
    EXPECT_EQ(screen->getScaleY(), 1.0f);  // no banner yet

    run(1.0);
    EXPECT_EQ(screen->getScaleY(), 1.0f);
    const int queriesWithoutBanner = ads.heightQueries;
    // About sixty frames have run, so a query in each frame would show up here as a far larger
    // count.
    EXPECT_EQ(queriesWithoutBanner, 2);  // at creation and on the first tick

    ads.bannerHeight = 90;
    run(1.0);
    // 1 - 90 / 720 = 0.875. With the anchor at the bottom edge, the 768 units of design height
    // shrink to 672 and the free strip is at the top.
    EXPECT_EQ(screen->getScaleY(), 0.875f);
    EXPECT_EQ(screen->getAnchorPoint(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(screen->getBoundingBox().minY(), 0.0f);  // the bottom edge stays at the bottom
    EXPECT_FLOAT_EQ(screen->getBoundingBox().maxY(), 672.0f);

    // A banner of 300 is below half the display and would give about 0.583 on an unscaled screen,
    // so an unchanged 0.875 shows that a fitted screen is not fitted again.
    ads.bannerHeight = 300;
    const int queries = ads.heightQueries;
    run(3.0);
    EXPECT_EQ(screen->getScaleY(), 0.875f);
    EXPECT_EQ(ads.heightQueries, queries);  // asked only while unscaled
    EXPECT_TRUE(audio.calls.empty());       // music was playing: no music call
}

TEST_F(Device, ABannerAboveHalfTheDisplayLeavesTheScreenUnscaledUntilASaneOneComes) {
    audio.musicPlaying = true;
    // The display is 720 pixels high.
    const struct {
        int height;
        float scaleY;
    } cases[] = {{0, 1.0f},   {-40, 1.0f}, {50, 1.0f - 50.0f / 720.0f},
                 {360, 0.5f}, {361, 1.0f}, {719, 1.0f},
                 {720, 1.0f}, {5000, 1.0f}};
    // Each case needs a new scene, since a fitted one would keep its first scale. The limit is
    // inclusive: 360 of 720 gives 0.5, while 361 leaves the scale at 1, as do zero and negative
    // heights.
    for (const auto& c : cases) {
        ads.bannerHeight = c.height;
        auto scene = make<Scene>();
        GetBannerHeight(scene.get());
        EXPECT_EQ(scene->getScaleY(), c.scaleY) << "banner " << c.height;
    }

    // Refused, the fit is tried again every second.
    ads.bannerHeight = 719;
    auto layer = make<FramedLayer>();
    FramedLayer* screen = layer.get();
    director.runWithScene(sceneWith(std::move(layer)));
    run(2.0);
    EXPECT_EQ(screen->getScaleY(), 1.0f);
    ads.bannerHeight = 90;
    run(1.0);
    EXPECT_EQ(screen->getScaleY(), 0.875f);
}

TEST_F(Device, AScreenScaledBySomethingElseIsNeverFitted) {
    audio.musicPlaying = true;
    ads.bannerHeight = 90;
    auto layer = make<Layer>();
    Layer* screen = layer.get();
    // Set before frameAndWatch, so the layer is already scaled at the first check. The scale is
    // tested before the provider is asked, hence no queries at all.
    screen->setScaleY(0.5f);
    app::frameAndWatch(screen);
    director.runWithScene(sceneWith(std::move(layer)));
    run(2.0);
    EXPECT_EQ(screen->getScaleY(), 0.5f);
    EXPECT_EQ(ads.heightQueries, 0);
}

TEST_F(Device, WithoutMusicTheFirstTickStartsTheLoopMusic) {
    auto scene = make<Scene>();
    GetBannerHeight(scene.get());
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"music background5.mp3 loop",
                                                     "music-volume 0.4", "effects-volume 1"}));
    // Leaves only what the second call adds; an empty list then means that the track is not
    // started again.
    audio.calls.clear();
    GetBannerHeight(scene.get());
    EXPECT_TRUE(audio.calls.empty());
}

TEST_F(Device, ATouchOnAFittedScreenStillHitsTheSpriteUnderTheFinger) {
    audio.musicPlaying = true;
    ads.bannerHeight = 90;
    auto layer = make<FramedLayer>();
    FramedLayer* screen = layer.get();
    auto sprite = make<Node>();
    sprite->setContentSize({100, 40});
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(512, 700);
    Node* target = screen->addChild(std::move(sprite));
    int hits = 0;
    TouchListener listener;
    listener.onBegan = [&](Touch& touch) {
        // Both sides are in the layer's own space: the box spans x 462 to 562 and y 680 to 720,
        // and the conversion undoes the layer's scale.
        if (target->getBoundingBox().containsPoint(screen->convertTouchToNodeSpace(touch))) ++hits;
        return true;
    };
    screen->addTouchListener(listener);
    director.runWithScene(sceneWith(std::move(layer)));
    // Fatal, because the pixel positions below are worked out with this scale.
    ASSERT_EQ(screen->getScaleY(), 0.875f);

    // The sprite now shows at design y 700 * 0.875 = 612.5: 720 - 612.5 * 720 / 768 pixels down.
    const float pixelY = 720.0f - 612.5f * 720.0f / 768.0f;
    // x 640 of 1280 pixels is design x 512. The y converts back to 612.5, and 612.5 / 0.875 = 700
    // is the sprite's centre.
    director.events().queueTouch(TouchPhase::Began, 0, {640.0f, pixelY});
    director.mainLoop(kFrame);
    EXPECT_EQ(hits, 1);
    // Where the sprite was before the fit there is nothing any more.
    director.events().queueTouch(TouchPhase::Began, 1, {640.0f, 720.0f - 700.0f * 720.0f / 768.0f});
    // Design y 700 becomes 700 / 0.875 = 800 in the layer's space, above the box's top edge at
    // 720.
    director.mainLoop(kFrame);
    EXPECT_EQ(hits, 1);
}

}  // namespace
