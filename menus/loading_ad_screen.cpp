#include "menus/loading_ad_screen.h"

#include <string>

#include "app/ad_service.h"
#include "app/design.h"
#include "app/flow.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/director.h"

namespace {

constexpr int kRectangleAdPlace = 4;
constexpr float kTick = 0.1f;
constexpr float kLabelShrink = 0.5f;
constexpr float kMoreSlide = 1.0f;

}  // namespace

std::unique_ptr<engine::Scene> Loading_Ad_Screen::scene() {
    auto screen = create();
    if (!screen) return nullptr;
    auto scene = engine::make<engine::Scene>();
    if (!scene) return nullptr;
    scene->addChild(std::move(screen));
    return scene;
}

std::unique_ptr<Loading_Ad_Screen> Loading_Ad_Screen::create() {
    return engine::make<Loading_Ad_Screen>();
}

// --- layout --------------------------------------------------------------------------------------

bool Loading_Ad_Screen::init() {
    if (!engine::Layer::init()) return false;
    // The rectangle ad takes the top banner's place while the bar fills.
    app::AdService::hideBannerAds();
    app::AdService::showRectangleBanner(kRectangleAdPlace);

    windowSize = engine::director().getWinSize();
    loadScaleX = windowSize.width / 1024.0f;
    loadScaleY = windowSize.height / 768.0f;

    background = addChild(engine::Sprite::create("Loading_BG.png"));
    background->setPosition(app::windowCentre());
    background->setScale(loadScaleX, loadScaleY);

    const engine::Vec2 barAt{484 * loadScaleX, 121 * loadScaleY - 60};
    barBack = addChild(engine::Sprite::create("Loading_Back.png"));
    barBack->setPosition(barAt);
    barBack->setScale(loadScaleX, loadScaleY);

    progressBar = addChild(engine::ProgressBar::create("Loading_Up.png"));
    progressBar->setMidpoint({0.0f, 1.0f});  // fills from the left edge to the right
    progressBar->setBarChangeRate({1.0f, 0.0f});
    progressBar->setPercentage(0.0f);
    progressBar->setPosition(barAt);
    progressBar->setScale(loadScaleX, loadScaleY);

    // Invisible until the first tick gives it its size and its first number.
    countLabel = addChild(engine::Label::createWithTTF("100", "fonts/Marker Felt.ttf", 30));
    app::placeAt(countLabel, 795, 122);
    countLabel->setScale(0.0f);
    countLabel->setColor(engine::colors::white);

    countValue = 1;
    progressbar_fill_start();

    moreButton = addChild(engine::Sprite::create("more_btn.png"));
    app::placeScaled(moreButton, 1879, 540, 0.7f);  // off screen to the right, then slides in
    moreButton->runAction(
        engine::easeBackOut(engine::moveTo(kMoreSlide, app::designPoint(870, 500))));

    engine::TouchListener listener;
    listener.onBegan = [this](engine::Touch& touch) {
        if (moreButton->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch)))
            app::AdService::showMoreApps();
        return true;
    };
    addTouchListener(std::move(listener));
    return true;
}

void Loading_Ad_Screen::progressbar_fill_start() {
    schedule(&Loading_Ad_Screen::progress_done, kTick);
}

// --- the tick ------------------------------------------------------------------------------------

// Ticks 1 to 99 count 2 to 100; the bar is full at tick 100 (10.0 s); tick 101 (10.1 s) hands
// over to the next mini-game.
void Loading_Ad_Screen::progress_done(float) {
    progressBar->setVisible(true);
    if (progressBar->getPercentage() < 100.0f) {
        progressBar->setPercentage(progressBar->getPercentage() + 1.0f);
    } else {
        unschedule(&Loading_Ad_Screen::progress_done);
        countLabel->runAction(engine::scaleTo(kLabelShrink, 0.0f));
        app::AdService::hideRectangleBanner();
        app::AdService::showBannerAdsTop();
        app::AdService::showInterstitialAds();
        // A value that names no game, or a game that gives nothing, leaves the screen as it
        // is, its bar full.
        engine::director().replaceScene(app::createScreen(app::gameForWhichView(Which_view)));
    }
    if (countValue <= 99) {
        countLabel->setScale(app::meanScale());
        ++countValue;
        countLabel->setString(std::to_string(countValue));
    }
}

QUILLOPA_SCREEN(Loading_Ad_Screen, Loading_Ad_Screen::scene)
