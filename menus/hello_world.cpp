#include "menus/hello_world.h"

#include "app/ad_service.h"
#include "app/design.h"
#include "app/flow.h"
#include "app/framing.h"
#include "app/screen_registry.h"
#include "engine/director.h"

namespace {

constexpr engine::Vec2 kTitleAt{655, 531};
// The play button rolls in from off screen on the right: one turn while it travels.
constexpr engine::Vec2 kPlayFrom{1863, 133}, kPlayAt{863, 133};
constexpr float kRollIn = 0.5f;
constexpr engine::Vec2 kMoreAt{873, 300};
constexpr float kMoreScale = 0.7f;

// A press pulse: down to 0.8 of the normal size and back, half a second each way.
constexpr float kPulseStep = 0.5f;
constexpr float kPulseDepth = 0.8f;
constexpr float kOpenDelay = 1.0f;  // from the tap to the room menu

}  // namespace

std::unique_ptr<engine::Scene> HelloWorld::createScene() {
    return create();
}

std::unique_ptr<HelloWorld> HelloWorld::create() {
    return engine::make<HelloWorld>();
}

// --- layout --------------------------------------------------------------------------------------

bool HelloWorld::init() {
    if (!engine::Scene::init()) return false;
    engine::audio().playVoice("tittle.mp3");
    app::frameAndWatch(this);
    app::AdService::showBannerAdsTop();

    background = addChild(engine::Sprite::create("Main_bg.png"));
    app::placeScaled(background, 512, 384);
    titlePicture = addChild(engine::Sprite::create("Tittle.png"));
    app::placeScaled(titlePicture, kTitleAt.x, kTitleAt.y);
    playButton = addChild(engine::Sprite::create("play_btn.png"));
    app::placeScaled(playButton, kPlayFrom.x, kPlayFrom.y);
    playButton->runAction(
        engine::spawn(engine::moveTo(kRollIn, app::designPoint(kPlayAt.x, kPlayAt.y)),
                      engine::rotateBy(kRollIn, 360.0f)));

    moreButton = addChild(engine::Sprite::create("more_btn.png"));
    app::placeScaled(moreButton, kMoreAt.x, kMoreAt.y, kMoreScale);

    engine::TouchListener listener;
    listener.onBegan = [this](engine::Touch& touch) { return touchBegan(touch); };
    addTouchListener(std::move(listener));
    return true;
}

// --- touches -------------------------------------------------------------------------------------

bool HelloWorld::touchBegan(engine::Touch& touch) {
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    // Counts as soon as the rolling button covers the finger. Every tap pulses it again, but the
    // room menu opens once, a second after the first tap.
    if (playButton->getBoundingBox().containsPoint(point)) {
        const float m = app::meanScale();
        playButton->runAction(engine::sequence(engine::scaleTo(kPulseStep, kPulseDepth * m),
                                               engine::scaleTo(kPulseStep, m)));
        engine::audio().playEffect("Button_Click.mp3");
        scheduleOnce(&HelloWorld::Open_Level, kOpenDelay);
    }
    if (moreButton->getBoundingBox().containsPoint(point)) {
        engine::audio().playEffect("Button_Click.mp3");
        app::AdService::showMoreApps();
    }
    return true;
}

// --- timed steps ---------------------------------------------------------------------------------

void HelloWorld::Open_Level(float) {
    engine::director().replaceScene(app::createScreen(app::nextOf(app::Screen::HelloWorld)));
}

QUILLOPA_SCREEN(HelloWorld, HelloWorld::createScene)
