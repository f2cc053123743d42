/*
 * Lays out the room and runs the search from the first tap to the hand-over. ToolCome moves the
 * game on by stage: it opens the popup, and a later call made while Waiting lets the search begin.
 * From then on touchBegan passes hits on wanted items to find, which starts the animations and
 * raises foundCount; at six, Level_Complete celebrates and schedules Open_Level. The found flags,
 * not the animations, decide what still counts, so a tap need not wait for an earlier flight to
 * end.
 */
#include "minigames/bag/hidden_objects.h"

#include <string>

#include "app/design.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/particles.h"

using engine::Vec2;

namespace {

// Where the twenty-one items lie (1 to 6 are wanted) and the six silhouettes they fly into.
const Vec2 kItemPlaces[Bag_Hidden_Object::kItemCount] = {
    {420, 371}, {792, 236}, {587, 338}, {575, 238}, {425, 245}, {782, 330}, {315, 368},
    {699, 524}, {645, 418}, {915, 239}, {562, 437}, {932, 430}, {670, 246}, {913, 542},
    {837, 424}, {584, 524}, {741, 416}, {708, 334}, {818, 538}, {897, 334}, {326, 223},
};
// Same order as the first six item places: item 3 flies from {587, 338} to {457, 76}.
const Vec2 kSlotPlaces[Bag_Hidden_Object::kWantedCount] = {
    {227, 76}, {329, 66}, {457, 76}, {583, 71}, {689, 73}, {781, 70},
};
constexpr int kSlotWaitingOpacity = 150;

constexpr float kFlyTime = 0.5f;
constexpr float kFadeTime = 0.5f;
constexpr float kHandOverDelay = 2.0f;
const Vec2 kStarShower{488, 726};

}  // namespace

// --- layout ----------------------------------------------------------------------------------

void Bag_Hidden_Object::buildLayout() {
    background = addSprite("hidden_bg.png", 512, 384);
    addTopButtons();  // level and more; no next button: the game hands over by itself
    bottomPanel = addSprite("Bottom-Penal.png", 513, 79);
    for (int n = 1; n <= kItemCount; ++n) {
        const Vec2 where = kItemPlaces[n - 1];
        hiddenItems[n - 1] = addSprite("bag_" + std::to_string(n) + ".png", where.x, where.y);
    }
    for (int k = 1; k <= kWantedCount; ++k) {
        slotPositions[k - 1] = kSlotPlaces[k - 1];
        itemSlots[k - 1] = addSprite("object_panel_" + std::to_string(k) + ".png",
                                     slotPositions[k - 1].x, slotPositions[k - 1].y);
        itemSlots[k - 1]->setOpacity(kSlotWaitingOpacity);
    }
}

// --- touches ---------------------------------------------------------------------------------

bool Bag_Hidden_Object::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);
    if (at(Stage::Instructions)) {
        testIntroClose(point);
        return true;
    }
    if (!at(Stage::Searching)) return true;

    // Every item under the finger answers: two wanted ones under one touch are both found.
    for (int n = 1; n <= kItemCount; ++n) {
        if (!hits(item(n), point) || !answers(n)) continue;
        playSound("button_press.mp3");
        if (n <= kWantedCount) find(n, point);
    }
    // Tested after the loop, so a touch that finds two items, taking the count from 4 to 6, still
    // celebrates once. Moving the count on to 7 keeps later taps from matching six again and
    // starting a second celebration.
    if (foundCount == kWantedCount) {
        foundCount = kAllFound;
        Level_Complete(0);
    }
    return true;
}

// The order of the last test matters: found has six entries, so isFound(7) would read past its
// end.
bool Bag_Hidden_Object::answers(int n) const {
    if (!minigames::marked(item(n), minigames::kReady)) return false;
    return n > kWantedCount || !isFound(n);  // decoys always answer
}

void Bag_Hidden_Object::find(int k, Vec2 point) {
    found[k - 1] = true;
    // The slots are kept in design points; the actions need them scaled to the screen.
    const Vec2 slotAt = app::designPoint(slotPositions[k - 1]);
    // The sparkling trail follows the item to its silhouette; it stops emitting by itself.
    if (engine::ParticleSystem* trail = addBurst("tail.plist", point))
        trail->runAction(engine::moveTo(kFlyTime, slotAt));
    ++foundCount;
    item(k)->runAction(
        engine::sequence(engine::moveTo(kFlyTime, slotAt), engine::fadeTo(kFadeTime, 0)));
    // The delay equals the flight: the item travels until 0.5 s, then fades out while its
    // silhouette brightens from 150 to 255, done at 1.0 s.
    slot(k)->runAction(engine::sequence(engine::delay(kFlyTime), engine::fadeTo(kFadeTime, 255)));
    Appreciation(0);
}

// --- timed steps -----------------------------------------------------------------------------

void Bag_Hidden_Object::ToolCome(float) {
    if (at(Stage::Instructions)) {
        openIntroPopup();
    } else if (at(Stage::Waiting)) {
        stage = int(Stage::Searching);
    }
}

minigames::NextTouch Bag_Hidden_Object::nextTouch() const {
    using minigames::NextTouch;
    if (at(Stage::Instructions)) return NextTouch::tap(introCloseButton);
    if (!at(Stage::Searching)) return NextTouch::none();
    // The lowest-numbered item still missing is suggested, never a decoy.
    for (int k = 1; k <= kWantedCount; ++k)
        if (!isFound(k)) return NextTouch::tap(item(k));
    return NextTouch::none();  // all found: bag packing comes by itself
}

void Bag_Hidden_Object::Appreciation(float) {
    praise();
}

// The 2.0 s delay outlasts the last item's flight and fade, which take 1.0 s together.
void Bag_Hidden_Object::Level_Complete(float) {
    addStarShower("Star_fall_full_screen.plist", kStarShower.x, kStarShower.y);
    playSound("win_contest_music.mp3");
    scheduleOnce(&Bag_Hidden_Object::Open_Level, kHandOverDelay);
}

void Bag_Hidden_Object::Open_Level(float) {
    handOverToNext();  // bag packing fades in
}

QUILLOPA_SCREEN(Bag_Hidden_Object, Bag_Hidden_Object::createScene)
