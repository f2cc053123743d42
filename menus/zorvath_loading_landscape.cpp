#include "menus/zorvath_loading_landscape.h"

#include <string>

#include "app/ad_service.h"
#include "app/design.h"
#include "app/flow.h"
#include "app/framing.h"
#include "app/screen_registry.h"
#include "engine/director.h"

namespace {

// The logo: each word flies in from its side to its place.
constexpr engine::Vec2 kWord1From{-230, 603}, kWord1To{340, 643};
constexpr engine::Vec2 kWord2From{1530, 603}, kWord2To{668, 643};
constexpr engine::Vec2 kWord3From{-371, 470}, kWord3To{512, 493};
constexpr float kFlyIn = 0.5f;
constexpr float kWord2Wait = 0.5f;
constexpr float kWord3Wait = 1.0f;
// The flip about the vertical axis: a wait, then full size, edge-on, full size again.
constexpr float kFlipWait = 1.0f;
constexpr float kFlipStep = 0.5f;

constexpr engine::Vec2 kBarFrom{-512, 346}, kBarAt{497, 257};
constexpr float kBarSlide = 0.5f;
constexpr engine::Vec2 kPercentAt{750, 262};
constexpr int kPercentSize = 40;

// The buttons wait out of sight until the loading is complete, then rise to their places.
constexpr engine::Vec2 kPlayWaits{367, -2000}, kPlayAt{512, 115};
constexpr engine::Vec2 kMoreWaits{10000, 118}, kMoreAt{885, 115};
constexpr float kMoreScale = 1.2f;
constexpr float kButtonsRise = 1.0f;

constexpr float kTick = 0.1f;
constexpr int kStep = 2;  // percent a tick
constexpr float kPercentShrink = 0.5f;

// Full size, edge-on, full size: the word turns once about its vertical axis.
engine::ActionPtr flip() {
    const float sx = app::designScaleX(), sy = app::designScaleY();
    return engine::sequence(engine::delay(kFlipWait), engine::scaleTo(kFlipStep, sx, sy),
                            engine::scaleTo(kFlipStep, 0.0f, sy),
                            engine::scaleTo(kFlipStep, sx, sy));
}

}  // namespace

std::unique_ptr<engine::Scene> ZorvathLoadingLandscape::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = engine::make<engine::Scene>();
    if (!scene) return nullptr;
    scene->addChild(std::move(layer));
    return scene;
}

std::unique_ptr<ZorvathLoadingLandscape> ZorvathLoadingLandscape::create() {
    return engine::make<ZorvathLoadingLandscape>();
}

// --- layout --------------------------------------------------------------------------------------

bool ZorvathLoadingLandscape::init() {
    if (!engine::Layer::init()) return false;
    app::frameAndWatch(this);
    const float m = app::meanScale();

    background = addChild(engine::Sprite::create("LoadingbgLandscape.png"));
    app::placeAt(background, 512, 384);
    background->setScale(m);

    // The first word flies in and flips; when its flip is over the counting starts (2.5 s).
    logoWord1 = addChild(engine::Sprite::create("Zorvath.png"));
    app::placeAt(logoWord1, kWord1From.x, kWord1From.y);
    logoWord1->setScale(m);
    logoWord1->runAction(
        engine::easeBackOut(engine::moveTo(kFlyIn, app::designPoint(kWord1To.x, kWord1To.y))));
    logoWord1->runAction(
        engine::sequence(flip(), engine::callFunc([this] { progressbar_fill_start(); })));

    logoWord2 = addChild(engine::Sprite::create("Kids.png"));
    app::placeAt(logoWord2, kWord2From.x, kWord2From.y);
    logoWord2->setScale(m);
    logoWord2->runAction(engine::sequence(
        engine::delay(kWord2Wait),
        engine::easeBackOut(engine::moveTo(kFlyIn, app::designPoint(kWord2To.x, kWord2To.y)))));
    logoWord2->runAction(flip());

    logoWord3 = addChild(engine::Sprite::create("Games.png"));
    app::placeAt(logoWord3, kWord3From.x, kWord3From.y);
    logoWord3->setScale(m);
    logoWord3->runAction(engine::sequence(
        engine::delay(kWord3Wait),
        engine::easeBackOut(engine::moveTo(kFlyIn, app::designPoint(kWord3To.x, kWord3To.y)))));
    logoWord3->runAction(flip());

    barBack = addChild(engine::Sprite::create("progress_bar_down.png"));
    app::placeAt(barBack, kBarFrom.x, kBarFrom.y);
    barBack->setScale(m);
    barBack->runAction(
        engine::easeBackInOut(engine::moveTo(kBarSlide, app::designPoint(kBarAt.x, kBarAt.y))));

    progressBar = addChild(engine::ProgressBar::create("progress_bar_up.png"));
    app::placeAt(progressBar, kBarAt.x, kBarAt.y);
    progressBar->setMidpoint({0.0f, 0.5f});  // fills from its left edge
    progressBar->setBarChangeRate({1.0f, 0.0f});
    progressBar->setPercentage(0.0f);

    // Invisible until the first tick, which shows 2: the counter never shows 0.
    percentLabel = addChild(engine::Label::createWithTTF("0", "fonts/arial.ttf", kPercentSize));
    app::placeAt(percentLabel, kPercentAt.x, kPercentAt.y);
    percentLabel->setScale(0.0f);
    percentLabel->setColor(engine::colors::white);

    playButton = addChild(engine::Sprite::create("loadingPlay.png"));
    app::placeAt(playButton, kPlayWaits.x, kPlayWaits.y);
    playButton->setScale(m);

    moreButton = addChild(engine::Sprite::create("loadingMoreGames.png"));
    app::placeAt(moreButton, kMoreWaits.x, kMoreWaits.y);
    moreButton->setScale(kMoreScale * m);

    // Any key released, at any moment (also while the logo flies in), ends the game.
    engine::KeyListener keys;
    keys.onReleased = [](engine::KeyCode) { engine::director().end(); };
    addKeyListener(std::move(keys));

    engine::TouchListener listener;
    listener.onBegan = [this](engine::Touch& touch) { return touchBegan(touch); };
    addTouchListener(std::move(listener));
    return true;
}

void ZorvathLoadingLandscape::progressbar_fill_start() {
    schedule(&ZorvathLoadingLandscape::progress_done, kTick);
}

// --- touches -------------------------------------------------------------------------------------

// The play button counts as soon as its box covers the finger, also while it rises. A tap on it
// is play: the more-games button, swinging past it on its way in, does not answer there.
bool ZorvathLoadingLandscape::touchBegan(engine::Touch& touch) {
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    if (playButton->getBoundingBox().containsPoint(point)) {
        engine::audio().playEffect("button_sound.mp3");
        engine::director().replaceScene(
            app::createScreen(app::nextOf(app::Screen::ZorvathLoadingLandscape)));
    } else if (moreButton->getBoundingBox().containsPoint(point)) {
        engine::audio().playEffect("button_sound.mp3");
        app::AdService::showMoreApps();
    }
    return true;
}

// --- the tick ------------------------------------------------------------------------------------

// Ticks 1 to 50 (2.6 s to 7.5 s) show 2, 4, ... 100 while the bar fills; tick 51 hides the
// counter and brings in the buttons.
void ZorvathLoadingLandscape::progress_done(float) {
    if (progressBar->getPercentage() < 100.0f)
        progressBar->setPercentage(progressBar->getPercentage() + kStep);
    if (percentValue > 99) {
        unschedule(&ZorvathLoadingLandscape::progress_done);
        percentLabel->runAction(engine::scaleTo(kPercentShrink, 0.0f));
        percentLabel->setVisible(false);
        playButton->runAction(engine::easeBackOut(
            engine::moveTo(kButtonsRise, app::designPoint(kPlayAt.x, kPlayAt.y))));
        moreButton->runAction(engine::easeBackOut(
            engine::moveTo(kButtonsRise, app::designPoint(kMoreAt.x, kMoreAt.y))));
        return;
    }
    percentLabel->setScale(app::meanScale());
    percentValue += kStep;
    percentLabel->setString(std::to_string(percentValue));
}

QUILLOPA_SCREEN(ZorvathLoadingLandscape, ZorvathLoadingLandscape::createScene)
