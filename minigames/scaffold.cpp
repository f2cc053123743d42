#include "minigames/scaffold.h"

#include <array>

#include "app/ad_service.h"
#include "app/globals.h"
#include "menus/loading_ad_screen.h"

using engine::Vec2;

namespace minigames {

namespace {

const std::array<const char*, 5> kStandardPraise = {"amazing.mp3", "you are very telented.mp3",
                                                    "awesome.mp3", "perfect.mp3", "fantastic.mp3"};
const std::array<const char*, 5> kToiletPraise = {"amazing_02.mp3", "good_01.mp3",
                                                  "well_done_02.mp3", "great_job_02.mp3",
                                                  "youve_got_skills.mp3"};

engine::Audio& audio() { return engine::director().audio(); }

}  // namespace

MiniGameFrame::~MiniGameFrame() = default;

// --- layout ----------------------------------------------------------------------------------

engine::Sprite* MiniGameFrame::addSpriteTo(engine::Node* parent, const std::string& file, float X,
                                           float Y, float k, int z) {
    engine::Sprite* sprite = parent->addChild(engine::Sprite::create(file), z);
    app::placeScaled(sprite, X, Y, k);
    return sprite;
}

engine::Sprite* MiniGameFrame::addSprite(const std::string& file, float X, float Y, float k,
                                         int z) {
    return addSpriteTo(&screen_, file, X, Y, k, z);
}

void MiniGameFrame::addTopButtons() {
    levelButton = addSprite("Level_btn.png", settings_.levelButtonAt.x, settings_.levelButtonAt.y,
                            0.7f);
    moreButton =
        addSprite("more_btn.png", settings_.moreButtonAt.x, settings_.moreButtonAt.y, 0.7f);
    nextButton = addSprite("next_btn.png", settings_.nextButtonX, 660);
    nextButton->setScale(0.0f, app::designScaleY());  // zero width: cannot be hit until it grows
}

// --- touches ---------------------------------------------------------------------------------

Vec2 MiniGameFrame::touchPoint(const engine::Touch& touch) const {
    return screen_.convertTouchToNodeSpace(touch);
}

bool MiniGameFrame::hits(const engine::Node* node, Vec2 point) {
    return node && node->getBoundingBox().containsPoint(point);
}

bool MiniGameFrame::testNextButton(Vec2 point) {
    if (!hits(nextButton, point)) return false;
    Which_view = settings_.whichView;
    playSound("button_press.mp3");
    engine::director().replaceScene(Loading_Ad_Screen::scene());
    return true;
}

bool MiniGameFrame::testLevelButton(Vec2 point) {
    if (!hits(levelButton, point)) return false;
    if (settings_.levelButtonStopsEffects) stopAllSounds();
    playSound(settings_.levelButtonSound);
    openExitPopup();
    return true;
}

bool MiniGameFrame::testMoreButton(Vec2 point) {
    if (!hits(moreButton, point)) return false;
    stopAllSounds();
    playSound("button_press.mp3");
    app::AdService::showMoreApps();
    return true;
}

void MiniGameFrame::testTopButtons(Vec2 point) {
    testLevelButton(point);
    testMoreButton(point);
    testNextButton(point);
}

bool MiniGameFrame::testIntroClose(Vec2 point) {
    // The close button is tested in the popup's own coordinates, which its scale does not
    // change: during the first second a tap where it will appear already closes it.
    if (stage != 0 || !introPopup || !hits(introCloseButton, point)) return false;
    playSound("popup_close.mp3");
    introPopup->runAction(engine::sequence(engine::delay(1.0), engine::scaleTo(0.5, 0.0f)));
    scheduleToolCome(2.0f);
    stage = 1;
    return true;
}

void MiniGameFrame::openExitPopup() {
    if (open_check != 0) return;
    screen_.addChild(Exit_PopUp_Ad_View::create(), settings_.exitPopupZ);
}

// --- timed steps -----------------------------------------------------------------------------

void MiniGameFrame::openIntroPopup() {
    if (!introPopup) return;
    playSound("popup_open.mp3");
    introPopup->runAction(engine::scaleTo(0.5, app::meanScale()));
}

void MiniGameFrame::praise() {
    if (settings_.praise == PraiseSet::None) return;
    const auto& set = settings_.praise == PraiseSet::Toilet ? kToiletPraise : kStandardPraise;
    playSound(set[engine::director().random().uniformInt(0, 4)]);
}

engine::ParticleSystem* MiniGameFrame::addStarShower(const std::string& file, float X, float Y) {
    engine::ParticleSystem* stars = screen_.addChild(engine::ParticleSystem::create(file), 0);
    app::placeScaled(stars, X, Y);
    return stars;
}

void MiniGameFrame::pulseForever(engine::Node* node, float k, float half) {
    if (!node) return;
    const float m = app::meanScale();
    node->runAction(engine::repeatForever(
        engine::sequence(engine::scaleTo(half, m * k), engine::scaleTo(half, m))));
}

// --- sound -----------------------------------------------------------------------------------

unsigned MiniGameFrame::playSound(const std::string& file) { return audio().playEffect(file); }

unsigned MiniGameFrame::playLoop(const std::string& file) {
    const unsigned id = audio().playEffect(file, true);
    if (id != 0) loops_.push_back(id);
    return id;
}

void MiniGameFrame::stopAllSounds() {
    audio().stopAllEffects();
    loops_.clear();
}

void MiniGameFrame::stopOwnLoops() {
    // A looping tool sound never outlives its mini-game; one-shot sounds play out.
    for (unsigned id : loops_) audio().stopEffect(id);
    loops_.clear();
}

}  // namespace minigames
