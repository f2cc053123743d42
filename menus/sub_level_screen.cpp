#include "menus/sub_level_screen.h"

#include <string>

#include "app/ad_service.h"
#include "app/design.h"
#include "app/flow.h"
#include "app/framing.h"
#include "app/pictures_ahead.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "menus/icon_menu.h"
#include "menus/level_screen.h"

namespace {

constexpr engine::Vec2 kMoreAt{160, 685}, kBackAt{56, 685};
constexpr float kTopButtonScale = 0.7f;

// The icons grow in their places, job 1 to 4 (index 0 to 3).
constexpr engine::Vec2 kIconPlaces[4] = {{302, 488}, {690, 492}, {314, 174}, {699, 171}};

// The mini-game each icon opens, by its class name: bathroom, washbasin, bathtub, toilet. A game
// that cannot be made leaves the menu as it is.

constexpr float kIconGrowStep = 0.5f;  // icon k grows for k x 0.5 s
constexpr float kIconSpin = 0.5f;      // then turns once in 0.5 s
constexpr float kOpenDelay = 1.0f;     // from the tap to the job opening

}  // namespace

std::unique_ptr<engine::Scene> SubLevel_Screen::createScene() {
    return engine::make<SubLevel_Screen>();
}

// --- layout --------------------------------------------------------------------------------------

bool SubLevel_Screen::init() {
    if (!engine::Scene::init()) return false;
    app::frameAndWatch(this);

    background = addChild(engine::Sprite::create("SubLevel_Bg.png"));
    app::placeScaled(background, 512, 384);

    moreButton = addChild(engine::Sprite::create("more_btn.png"));
    app::placeScaled(moreButton, kMoreAt.x, kMoreAt.y, kTopButtonScale);
    backButton = addChild(engine::Sprite::create("Level_btn.png"));
    app::placeScaled(backButton, kBackAt.x, kBackAt.y, kTopButtonScale);

    // The pop plays as each icon arrives: 0.5, 1.0, 1.5 and 2.0 s. Scheduling the pop again for
    // every icon only restates its interval.
    menus::growIcons(*this, "SubLevel_", kIconPlaces, subLevelIcons.size(), subLevelIcons.data(),
                     kIconGrowStep, kIconSpin);
    for (int k = 0; k < 4; ++k) schedule(&SubLevel_Screen::Open_Sound, 0.5f, 3, 0.5f);

    engine::TouchListener listener;
    listener.onBegan = [this](engine::Touch& touch) { return touchBegan(touch); };
    addTouchListener(std::move(listener));
    return true;
}

// --- touches -------------------------------------------------------------------------------------

bool SubLevel_Screen::touchBegan(engine::Touch& touch) {
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    for (int k = 0; k < 4; ++k) {
        // An icon still at scale 0 has no size and cannot be hit; a half-grown one can.
        if (!subLevelIcons[k]->getBoundingBox().containsPoint(point)) continue;
        engine::audio().playEffect("sparkle.mp3");
        selectedSubLevel = k + 1;
        // A second tap within the delay only changes the job: it opens 1.0 s after the first.
        app::prepareScreen(app::kBathroomMenu[k]);  // decoded while the delay runs
        scheduleOnce(&SubLevel_Screen::Open_Level, kOpenDelay);
    }
    // Back to the room menu at once; a job still waiting to open dies with this screen.
    if (backButton->getBoundingBox().containsPoint(point)) {
        engine::audio().playEffect("button_press.mp3");
        engine::director().replaceScene(
            app::createScreen(app::nextOf(app::Screen::SubLevel_Screen)));
    }
    if (moreButton->getBoundingBox().containsPoint(point)) app::AdService::showMoreApps();
    return true;
}

// --- timed steps ---------------------------------------------------------------------------------

void SubLevel_Screen::Open_Sound(float) {
    engine::audio().playEffect("pop_up_open.mp3");
}

// The interstitial ad is asked for whichever job was chosen, then the job replaces the menu.
void SubLevel_Screen::Open_Level(float) {
    app::AdService::showInterstitialAds();
    if (selectedSubLevel < 1 || selectedSubLevel > 4) return;
    engine::director().replaceScene(app::createScreen(app::kBathroomMenu[selectedSubLevel - 1]));
}

QUILLOPA_SCREEN(SubLevel_Screen, SubLevel_Screen::createScene)
