#include "minigames/bag/bag_pack.h"

#include <string>

#include "app/design.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/particles.h"

using engine::Vec2;

namespace {

// Opacity markers of a panel thing.
using minigames::kReady;
constexpr int kPacked = minigames::kDone;
constexpr int kCelebrated = minigames::kRetired;  // set on thing 1 once the celebration has started

// Each thing: its outline in the case, its place on the panel, the box its centre must reach
// (limits exclusive), where it then snaps and where it flies back to when let go outside.
// Things 3 and 4 are packed over each other's outlines (their outlines are drawn to match).
struct ThingSpot {
    Vec2 outline;
    Vec2 panelPlace;
    float left, right;  // x strictly between
    float bottom, top;  // y strictly between
    Vec2 packed;
    Vec2 returnPoint;
};
const ThingSpot kSpots[Bag_Pack_View::kThingCount] = {
    {{266, 289}, {933, 604}, 246, 286, 268, 300, {266, 288}, {930, 599}},
    {{448, 317}, {936, 503}, 429, 469, 297, 337, {449, 317}, {935, 499}},
    {{585, 185}, {934, 409}, 441, 481, 144, 184, {461, 164}, {936, 418}},
    {{462, 164}, {931, 313}, 567, 607, 165, 205, {587, 185}, {934, 313}},
    {{587, 325}, {934, 209}, 567, 607, 305, 345, {587, 325}, {932, 215}},
    {{280, 131}, {932, 133}, 259, 299, 111, 151, {279, 131}, {929, 143}},
};
const Vec2 kPackThingParking{3890, 362};  // off screen until first carried
constexpr int kPackThingZ = 100;

constexpr float kFlyBackTime = 0.5f;
constexpr float kReappearTime = 0.5f;
constexpr float kHopTime = 0.5f;
constexpr float kHopHeight = 20;
constexpr float kPanelSlideTime = 0.5f;
constexpr float kPanelSlide = 1000;
const Vec2 kStarShower{488, 726};
constexpr float kTopButtonScale = 0.7f;
constexpr float kHomePulse = 1.08f;
constexpr float kHomePulseHalf = 0.6f;

bool insideDropBox(const ThingSpot& spot, Vec2 p) {
    const float sx = app::designScaleX(), sy = app::designScaleY();
    return p.x > spot.left * sx && p.x < spot.right * sx && p.y > spot.bottom * sy &&
           p.y < spot.top * sy;
}

}  // namespace

// --- layout ----------------------------------------------------------------------------------

void Bag_Pack_View::buildLayout() {
    background = addSprite("BagPackMain-BG.png", 512, 384);
    // The level and more buttons sit bottom-left here; there is no next button.
    levelButton =
        addSprite("Level_btn.png", settings_.levelButtonAt.x, settings_.levelButtonAt.y, 0.7f);
    moreButton =
        addSprite("more_btn.png", settings_.moreButtonAt.x, settings_.moreButtonAt.y, 0.7f);
    sidePanel = addSprite("Penal.png", 934, 374);
    briefcase = addSprite("Brief-Case.png", 424, 343);
    for (int k = 1; k <= kThingCount; ++k) {
        const ThingSpot& spot = kSpots[k - 1];
        const std::string n = std::to_string(k);
        packOutlines[k - 1] =
            addSprite("Bagpack_Shadow_" + n + ".png", spot.outline.x, spot.outline.y);
        panelThings[k - 1] =
            addSprite("BagPack_Pannel_" + n + ".png", spot.panelPlace.x, spot.panelPlace.y);
        packThings[k - 1] = addSprite("BagPack_Use_" + n + ".png", kPackThingParking.x,
                                      kPackThingParking.y, 1.0f, kPackThingZ);
        packThings[k - 1]->setVisible(false);  // shown when the finger carries it

        // The thing on the panel is touched; its own picture follows the finger.
        minigames::Carry thing;
        thing.thing = panelThing(k);
        thing.picture = packThing(k);
        thing.sounds = {"button_press.mp3"};
        // A thing let go outside its box is back once its panel picture has faded in again.
        thing.ready = [this, k] { return !flying(panelThing(k)); };
        thing.picked = [this, k](Vec2) { selectedThing = k; };
        thing.moved = [this, k](Vec2) {
            if (insideDropBox(kSpots[k - 1], packThing(k)->getPosition())) pack(k);
        };
        thing.released = [this] { selectedThing = 0; };
        thing.home = minigames::Home::twinTo(spot.returnPoint.x, spot.returnPoint.y, kFlyBackTime)
                         .heldUntilThingShows(kReappearTime);
        carry(std::move(thing));
    }
}

// --- touches ---------------------------------------------------------------------------------

bool Bag_Pack_View::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);
    // One thing at a time, and one touch carries one thing: the topmost under the finger.
    pickUp(touch, point);
    return true;
}

void Bag_Pack_View::pack(int k) {
    const ThingSpot& spot = kSpots[k - 1];
    Appreciation(0);
    playSound("magical_stars.mp3");
    addBurst("sucessParticles.plist", app::designPoint(spot.packed.x, spot.packed.y));
    app::placeAt(packThing(k), spot.packed.x, spot.packed.y);
    packThing(k)->runAction(engine::jumpBy(kHopTime, {0, 0}, kHopHeight, 1));
    selectedThing = 0;
    place(panelThing(k), kPacked);
}

void Bag_Pack_View::touchEnded(engine::Touch&) {
    if (allPacked()) {
        panelThing(1)->setOpacity(kCelebrated);
        Level_Complete(0);
    }
}

bool Bag_Pack_View::allPacked() const {
    for (engine::Sprite* thing : panelThings)
        if (!minigames::marked(thing, kPacked)) return false;
    return true;
}

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch Bag_Pack_View::nextTouch() const {
    using minigames::NextTouch;
    for (int k = 1; k <= kThingCount; ++k)
        if (!minigames::marked(panelThing(k), kPacked) &&
            !minigames::marked(panelThing(k), kCelebrated))
            return NextTouch::drag(panelThing(k), app::designPoint(kSpots[k - 1].packed));
    return NextTouch::tap(levelButton);  // the end of the chain: home
}

// --- timed steps -----------------------------------------------------------------------------

void Bag_Pack_View::Appreciation(float) {
    praise();
}

void Bag_Pack_View::Level_Complete(float) {
    const Vec2 away = sidePanel->getPosition() + Vec2{kPanelSlide * app::designScaleX(), 0};
    sidePanel->runAction(engine::moveTo(kPanelSlideTime, away));
    addStarShower("Star_fall_full_screen.plist", kStarShower.x, kStarShower.y);
    playSound("win_contest_music.mp3");
    // Only the home and more-games buttons are left: home pulses gently, the way on.
    pulseForever(levelButton, kHomePulse, kHomePulseHalf, kTopButtonScale);
}

QUILLOPA_SCREEN(Bag_Pack_View, Bag_Pack_View::createScene)
