#include "menus/level_screen.h"

#include <string>

#include "app/ad_service.h"
#include "app/design.h"
#include "app/flow.h"
#include "app/framing.h"
#include "app/pictures_ahead.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "menus/icon_menu.h"

namespace {

// Where the room pictures sit, icon 1 to 6 (index 0 to 5).
constexpr engine::Vec2 kIconPlaces[6] = {{216, 486}, {552, 493}, {872, 494},
                                         {215, 173}, {551, 179}, {863, 178}};

// The bathroom menu (icon 3) opens without an interstitial ad.
constexpr int kBathroomIcon = 3;

constexpr float kIconGrowStep = 0.5f;  // icon i grows for i x 0.5 s
constexpr float kIconSpin = 0.5f;      // then turns once in 0.5 s
constexpr float kOpenDelay = 1.0f;     // from the tap to the room opening

}  // namespace

std::unique_ptr<engine::Scene> Level_Screen::createScene() {
    return engine::make<Level_Screen>();
}

// --- layout --------------------------------------------------------------------------------------

bool Level_Screen::init() {
    if (!engine::Scene::init()) return false;
    app::frameAndWatch(this);

    background = addChild(engine::Sprite::create("Level_Background.png"));
    app::placeScaled(background, 512, 384);

    moreButton = addChild(engine::Sprite::create("more_btn.png"));
    app::placeScaled(moreButton, 56, 685, 0.7f);

    // The pop plays as each icon arrives: 0.5, 1.0, ... 3.0 s.
    menus::growIcons(*this, "Level_", kIconPlaces, levelIcons.size(), levelIcons.data(),
                     kIconGrowStep, kIconSpin);
    schedule(&Level_Screen::Open_Sound, 0.5f, 5, 0.5f);

    engine::TouchListener listener;
    listener.onBegan = [this](engine::Touch& touch) { return touchBegan(touch); };
    addTouchListener(std::move(listener));
    return true;
}

// --- touches -------------------------------------------------------------------------------------

bool Level_Screen::touchBegan(engine::Touch& touch) {
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    for (int i = 0; i < 6; ++i) {
        // An icon still at scale 0 has no size and cannot be hit; a half-grown one can.
        if (!levelIcons[i]->getBoundingBox().containsPoint(point)) continue;
        engine::audio().playEffect("sparkle.mp3");
        selectedLevel = i + 1;
        // A second tap within the delay only changes the room: it opens 1.0 s after the first.
        app::prepareScreen(app::kRoomMenu[i]);  // decoded while the delay runs
        scheduleOnce(&Level_Screen::Open_Level, kOpenDelay);
    }
    if (moreButton->getBoundingBox().containsPoint(point)) app::AdService::showMoreApps();
    return true;
}

// --- timed steps ---------------------------------------------------------------------------------

void Level_Screen::Open_Sound(float) {
    engine::audio().playEffect("pop_up_open.mp3");
}

void Level_Screen::Open_Level(float) {
    if (selectedLevel < 1 || selectedLevel > 6) return;
    // A room that gives nothing leaves the menu as it is.
    std::unique_ptr<engine::Scene> room = app::createScreen(app::kRoomMenu[selectedLevel - 1]);
    if (!room) return;
    if (selectedLevel != kBathroomIcon) app::AdService::showInterstitialAds();
    engine::director().replaceScene(std::move(room));
}

QUILLOPA_SCREEN(Level_Screen, Level_Screen::createScene)
