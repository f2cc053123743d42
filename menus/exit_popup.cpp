#include "menus/exit_popup.h"

#include "app/ad_service.h"
#include "app/design.h"
#include "app/globals.h"
#include "app/pictures_ahead.h"
#include "engine/director.h"
#include "menus/level_screen.h"

namespace {

constexpr int kRectangleAdPlace = 5;

// Each button reacts to the finger going down on it, never to its move, release or cancel.
bool pressed(engine::ButtonEvent event) {
    return event == engine::ButtonEvent::Pressed;
}

}  // namespace

std::unique_ptr<Exit_PopUp_Ad_View> Exit_PopUp_Ad_View::create() {
    return engine::make<Exit_PopUp_Ad_View>();
}

// --- layout --------------------------------------------------------------------------------------

bool Exit_PopUp_Ad_View::init() {
    if (!engine::Layer::init()) return false;
    open_check = 1;
    open_ = true;
    app::AdService::hideBannerAds();
    app::AdService::showRectangleBanner(kRectangleAdPlace);
    // Yes leads back to the room menu: its pictures are decoded while the question is up.
    app::prepareScreen(app::Screen::Level_Screen);

    // A screen-sized transparent button on top of the mini-game: every touch ends here, so the
    // game below gets none while the question is asked.
    blockerButton = addChild(engine::Button::create("Transparant-BG.png", "Transparant-BG.png",
                                                    [](engine::Button*, engine::ButtonEvent) {}));
    if (blockerButton) blockerButton->setPosition(app::windowCentre());

    questionPicture = addChild(engine::Sprite::create("text.png"));
    app::placeScaled(questionPicture, 430, 100);

    auto button = [this](
                      const char* file, float X, float Y,
                      void (Exit_PopUp_Ad_View::*handler)(engine::Button*, engine::ButtonEvent)) {
        engine::Button* b = addChild(engine::Button::create(
            file, file, [this, handler](engine::Button* which, engine::ButtonEvent event) {
                (this->*handler)(which, event);
            }));
        app::placeAt(b, X, Y);
        return b;
    };
    yesButton = button("YES.png", 900, 600, &Exit_PopUp_Ad_View::yesPressed);
    noButton = button("NO.png", 900, 450, &Exit_PopUp_Ad_View::noPressed);
    morePopupButton = button("MORE.png", 900, 300, &Exit_PopUp_Ad_View::morePressed);

    engine::TouchListener listener;
    listener.onBegan = [](engine::Touch&) { return true; };
    addTouchListener(std::move(listener));
    return true;
}

// --- buttons -------------------------------------------------------------------------------------

void Exit_PopUp_Ad_View::yesPressed(engine::Button*, engine::ButtonEvent event) {
    if (!pressed(event)) return;
    close();
    // The mini-game and this popup go with the old scene.
    engine::director().replaceScene(Level_Screen::createScene());
}

void Exit_PopUp_Ad_View::noPressed(engine::Button*, engine::ButtonEvent event) {
    if (!pressed(event)) return;
    close();
    // The popup goes from the mini-game with everything in it (its touch listener too): play
    // goes on, and however often it is opened and closed nothing of it stays behind.
    removeAllChildren();
    blockerButton = nullptr;
    questionPicture = nullptr;
    yesButton = noButton = morePopupButton = nullptr;
    removeFromParent();
}

void Exit_PopUp_Ad_View::morePressed(engine::Button*, engine::ButtonEvent event) {
    if (!pressed(event)) return;
    app::AdService::showMoreApps();
}

void Exit_PopUp_Ad_View::closeOpenIn(engine::Node* screen) {
    if (!screen) return;
    for (engine::Node* child : screen->getChildren())
        if (auto* popup = dynamic_cast<Exit_PopUp_Ad_View*>(child)) popup->close();
}

// --- leaving -------------------------------------------------------------------------------------

// However the popup leaves the screen (yes, no, or the scene below replacing itself while the
// question is up), the next popup must be able to open and the top banner must come back.
void Exit_PopUp_Ad_View::close() {
    if (!open_) return;
    open_ = false;
    open_check = 0;
    app::AdService::hideRectangleBanner();
    app::AdService::showBannerAdsTop();
}

void Exit_PopUp_Ad_View::onExit() {
    close();
    engine::Layer::onExit();
}

Exit_PopUp_Ad_View::~Exit_PopUp_Ad_View() {
    close();
}
