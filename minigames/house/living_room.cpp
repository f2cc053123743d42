/*
 * Runs a tidying game as a chain of stages, where the shared `stage` decides what may be picked
 * up, what the timed step brings in and what the hint proposes. buildLayout creates the sprites,
 * several of them off screen or hidden, then registers drag rules whose callbacks do the work. The
 * drop or wipe that completes a stage marks the thing kDone and enters the next stage; where
 * something has to arrive, it also schedules ToolCome one second later. ToolCome reads the stage
 * when it runs, not when it is scheduled, so the new stage must be set by then.
 */
#include "minigames/house/living_room.h"

#include <string>

#include "app/design.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/particles.h"
#include "minigames/scrub.h"
#include "minigames/targets.h"

using engine::Vec2;
using View = Living_Room_View;

namespace {

using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;
using minigames::marked;

// Where things go.
const Vec2 kItemHomes[7] = {{281, 512}, {552, 334}, {762, 500}, {270, 268},
                            {848, 524}, {757, 281}, {914, 276}};
// X and Y are where a dropped thing is put through placeAt; the hint aims at centre() instead.
// Moving a square therefore shifts the drop test, the resting place and the hint together.
const minigames::TargetSquare kBagMouth{167, 440};
const minigames::TargetSquare kCanMouth{287, 174};
const minigames::TargetSquare kTablePlace{590, 449};

// The bag and both parts of the can start at these heights with x negated, for example -277 for a
// front that ends at 277, so they slide in level from the left.
const Vec2 kBagOpenIn{168, 371};
const Vec2 kCanFrontIn{277, 106};
const Vec2 kCanLidIn{276, 194};
const Vec2 kCanLidOpen{212, 256};
const Vec2 kTableHome{585, 217};
const Vec2 kTablePlaced{548, 481};
const Vec2 kBroomOut{-151, 300};
const Vec2 kBroomIn{188, 300};
const Vec2 kMopOut{-200, 310};
const Vec2 kMopIn{175, 310};
const Vec2 kMopRest{185, 494};  // where a mop let go too early waits

// The dirt under the tools: the probe sits this far from the finger (points, not scaled).
const Vec2 kBroomProbe{-90, -234};
// The hint uses this offset backwards. With no scaling, a wet spot at (855, 56) is under the probe
// when the finger is at (912, 300).
const Vec2 kMopProbe{-57, -244};
constexpr int kBroomStep = 10;
constexpr int kMopStep = 5;
constexpr int kScrubThreshold = 11;

// Hint hand places.
const Vec2 kHandAtBag{215, 421};
const Vec2 kHandAtClosedBag{195, 355};
const Vec2 kHandAtCan{373, 173};
const Vec2 kHandTableFrom{653, 252};
const Vec2 kHandTableTo{539, 434};
const Vec2 kHandAtTable{720, 468};

const Vec2 kStarShower{488, 726};

}  // namespace

std::unique_ptr<Living_Room_View> Living_Room_View::create() {
    return engine::make<Living_Room_View>();
}

// --- layout ----------------------------------------------------------------------------------

void Living_Room_View::buildLayout() {
    background = addSprite("Living_Bg.png", 512, 384);
    addTopButtons();
    trashBagOpen = addSprite("trashBagFront.png", -168, 371);  // waits off screen, left
    // Already in its place but fully transparent; bagItem fades it in when the last item has gone
    // in.
    trashBagClosed = addSprite("trashBagClosed.png", 170, 353);
    trashBagClosed->setOpacity(0);
    trashCanFront = addSprite("trashCan_front.png", -277, 106);
    trashCanLid = addSprite("trashCan_top.png", -276, 194);

    const Vec2 dirtAt[4] = {{308, 244}, {497, 111}, {735, 263}, {778, 86}};
    for (int i = 0; i < 4; ++i)
        dirtSpots[i] =
            addSprite("dirtFloor_0" + std::to_string(i + 1) + ".png", dirtAt[i].x, dirtAt[i].y);
    const Vec2 wetAt[2] = {{855, 56}, {796, 242}};
    for (int i = 0; i < 2; ++i)
        wetSpots[i] =
            addSprite("wetSpot_0" + std::to_string(i + 1) + ".png", wetAt[i].x, wetAt[i].y);

    tabelSprite = addSprite("Tabel.png", kTableHome.x, kTableHome.y);
    // A second picture of the same table. It waits hidden at this point, which is where its jump
    // to kTablePlaced starts once the dragged picture is swapped out.
    table1Sprite = addSprite("Table_1.png", 612, 417);
    table1Sprite->setVisible(false);

    // File names count from 1 and the arrays from 0, so itemSprites[0] shows item_1.png.
    for (int i = 0; i < 7; ++i) {
        itemHome[i] = kItemHomes[i];
        itemSprites[i] =
            addSprite("item_" + std::to_string(i + 1) + ".png", itemHome[i].x, itemHome[i].y);
    }

    broom = addSprite("Living_broom.png", kBroomOut.x, kBroomOut.y, 0.7f);
    broom->setAnchorPoint({0.6f, 0.6f});
    mop = addSprite("Mop copy.png", kMopOut.x, kMopOut.y);
    mop->setAnchorPoint({0.8f, 0.6f});
    // One probe serves both the broom and the mop. It is never shown: it only marks the place
    // where the tool touches the floor.
    scrubProbe = addSprite("Icon-29.png", -161, 302);
    scrubProbe->setVisible(false);
    handPointer = addSprite("Hand.png", 595, 302);
    handPointer->setVisible(false);

    // Has to come last: the drag rules copy the sprite pointers and item homes, which would still
    // be null or zero before the sprites above exist.
    carryThings();
}

// What the finger carries, stage by stage.
void Living_Room_View::carryThings() {
    // The callbacks capture i by value because they run long after this loop has ended.
    for (int i = 0; i < 7; ++i) {
        minigames::Carry item;
        item.thing = itemSprites[i];
        item.ready = [this] { return at(Stage::Litter); };
        item.sounds = {"button_press.mp3"};
        item.picked = [this, i](Vec2) {
            selectedItem = i + 1;
            app::placeAt(handPointer, kHandAtBag.x, kHandAtBag.y);
            handPointer->setVisible(true);
        };
        // Tested on each move, so an item drops in as soon as it meets the mouth of the bag,
        // without waiting for the finger to lift.
        item.moved = [this, i](Vec2) {
            if (kBagMouth.meets(itemSprites[i])) bagItem(itemSprites[i]);
        };
        item.home = minigames::Home::to(itemHome[i].x, itemHome[i].y, 0.5f);
        carry(std::move(item));
    }

    minigames::Carry bag;
    bag.thing = trashBagClosed;
    bag.ready = [this] { return at(Stage::Bag); };
    bag.sounds = {"jump.mp3"};
    // Picking up the bag is what opens the can; a release closes it again, so the lid is open only
    // while the bag is being carried.
    bag.picked = [this](Vec2) {
        app::placeAt(handPointer, kHandAtCan.x, kHandAtCan.y);
        handPointer->setVisible(true);
        openCan();
    };
    bag.moved = [this](Vec2) {
        if (kCanMouth.meets(trashBagClosed)) binBag();
    };
    bag.released = [this] { closeLid(); };
    bag.home = minigames::Home::stay();  // it stays where it was let go
    carry(std::move(bag));

    minigames::Carry table;
    table.thing = tabelSprite;
    table.ready = [this] { return at(Stage::Table); };
    table.sounds = {"button_press.mp3"};
    table.picked = [this](Vec2) {
        // Stopping the actions comes with the hiding because binBag queues a delayed show: a quick
        // child who grabs the table within that second would otherwise see the hand come back.
        handPointer->stopAllActions();
        handPointer->setVisible(false);
    };
    table.moved = [this](Vec2) {
        if (kTablePlace.meets(tabelSprite)) placeTable();
    };
    table.home = minigames::Home::to(kTableHome.x, kTableHome.y, 0.5f);
    carry(std::move(table));

    // The broom and the mop: each cleans under its probe as it moves, and a let-go stops the
    // swish and sends it home.
    auto tool = [this](engine::Sprite* sprite, Stage s, Vec2 probe, void (View::*cleans)(),
                       Vec2 home) {
        minigames::Carry c;
        c.thing = sprite;
        c.ready = [this, s] { return at(s); };
        c.sounds = {"button_press.mp3"};
        c.probe = scrubProbe;
        c.probeOffset = probe;
        c.moved = [this, cleans](Vec2) { (this->*cleans)(); };
        c.released = [this] { stopScrubbing(); };
        c.home = minigames::Home::to(home.x, home.y, 1.0f);
        carry(std::move(c));
    };
    // A broom let go returns to the spot where it first arrived, but the mop goes to kMopRest
    // rather than kMopIn.
    tool(broom, Stage::Broom, kBroomProbe, &View::sweep, kBroomIn);
    tool(mop, Stage::Mop, kMopProbe, &View::mopFloor, kMopRest);
}

// --- touch began -----------------------------------------------------------------------------

bool Living_Room_View::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);  // next, level, more
    // The touch that closes the popup goes on: it may already pick up an item.
    testIntroClose(point);
    pickUp(touch, point);
    // finish() leaves TableBack at once, so a second tap on the table cannot start the ending
    // again.
    if (at(Stage::TableBack) && hits(table1Sprite, point)) finish();
    return true;
}

// The lid's two sequences run side by side: it shrinks to 70% until 0.2 s, turns and slides during
// the same 0.2 s, and is back to full size at 0.6 s. The lid uses the mean scale; the front is
// squashed and restored with separate x and y scales, so its rest size must stay (sx, sy).
void Living_Room_View::openCan() {
    const float m = app::meanScale();
    trashCanLid->runAction(engine::sequence(engine::scaleTo(0.2, m * 0.7f),
                                            engine::rotateTo(0.2, -45), engine::scaleTo(0.2, m)));
    trashCanLid->runAction(engine::sequence(engine::delay(0.2),
                                            engine::moveTo(0.2, app::designPoint(kCanLidOpen)),
                                            engine::scaleTo(0.2, m)));
    const float sx = app::designScaleX(), sy = app::designScaleY();
    trashCanFront->runAction(
        engine::sequence(engine::scaleTo(0.5, sx * 1.1f, sy * 0.8f), engine::scaleTo(0.5, sx, sy)));
}

// The mirror of openCan, also 0.6 s long. Its targets are absolute, so calling it on a lid that is
// already shut plays the movement and ends in the same place.
void Living_Room_View::closeLid() {
    const float m = app::meanScale();
    trashCanLid->runAction(engine::sequence(engine::scaleTo(0.2, m * 0.7f),
                                            engine::rotateTo(0.2, 0), engine::scaleTo(0.2, m)));
    trashCanLid->runAction(engine::sequence(engine::delay(0.2),
                                            engine::moveTo(0.2, app::designPoint(kCanLidIn)),
                                            engine::scaleTo(0.2, m)));
}

// --- touch moved: where a carried thing is dropped, what the tools clean ---------------------

void Living_Room_View::bagItem(engine::Sprite* item) {
    handPointer->setVisible(false);
    playSound("pillow_spin.mp3");
    // The marker is kept in the sprite's opacity, and nextTouch proposes kReady items only, so a
    // bagged item is not suggested again. That is also why the item vanishes by shrinking to
    // nothing and not by fading.
    place(item, kDone);
    app::placeAt(item, kBagMouth.X, kBagMouth.Y);
    item->runAction(engine::jumpBy(0.5, {0, 0}, 30, 1));
    item->runAction(engine::scaleTo(0.5, 0.0f));
    playSound("magical_stars.mp3");
    addBurst("trashBagParticles.plist", item->getPosition());
    Appreciation(0);
    // Items one to six stop here; the seventh makes the count 7 and goes on to close the bag.
    if (++itemsBagged != 7) return;

    // Everything is in: the bag closes itself.
    Appreciation(0);
    enter(Stage::Bag);
    trashBagOpen->runAction(engine::fadeOut(0.5));
    trashBagClosed->runAction(engine::fadeIn(0.5));
    // The wobble takes 0.9 s in all, so it is over just before ToolCome brings in the can after 1
    // s.
    trashBagClosed->runAction(engine::sequence(
        engine::rotateTo(0.3, 20), engine::rotateTo(0.3, -20), engine::rotateTo(0.3, 0)));
    trashBagClosed->runAction(engine::jumpBy(0.5, {0, 0}, 30, 1));
    scheduleOnce(&Living_Room_View::ToolCome, 1.0f);
}

void Living_Room_View::binBag() {
    handPointer->setVisible(false);
    playSound("item_in_bin.mp3");
    place(trashBagClosed, kDone);
    app::placeAt(trashBagClosed, kCanMouth.X, kCanMouth.Y);
    trashBagClosed->runAction(engine::jumpBy(0.5, {0, 0}, 20, 1));
    trashBagClosed->runAction(engine::scaleTo(0.5, 0.0f));
    // The lid needs 0.6 s to shut and the can leaves after 1 s, so it goes away closed.
    closeLid();
    // The can goes away to the left.
    const Vec2 away{-500 * app::designScaleX(), 0};
    // moveBy works in layer units, hence the scaling of `away`. Front and lid get the same delay
    // and distance and stay together: in design points the front goes from 277 to -223.
    trashCanFront->runAction(engine::sequence(engine::delay(1.0), engine::moveBy(0.5, away)));
    trashCanLid->runAction(engine::sequence(engine::delay(1.0), engine::moveBy(0.5, away)));
    // The hand shows the way the table goes.
    handPointer->setPosition(app::designPoint(kHandTableFrom));
    // The hand was hidden above and appears after 1 s. Each round of the loop lasts 3 s: a pause,
    // a second to get back to the start, which changes nothing the first time, and a second
    // towards the rug.
    handPointer->runAction(engine::sequence(engine::delay(1.0), engine::show()));
    handPointer->runAction(engine::repeatForever(
        engine::sequence(engine::delay(1.0), engine::moveTo(1.0, app::designPoint(kHandTableFrom)),
                         engine::moveTo(1.0, app::designPoint(kHandTableTo)))));
    // No ToolCome is scheduled here, since the table is already in the room.
    enter(Stage::Table);
    Appreciation(0);
}

void Living_Room_View::placeTable() {
    playSound("table_put.mp3");
    enter(Stage::Broom);
    place(tabelSprite, kDone);
    // The dragged picture is only hidden, not removed, because finish() shows it again for the
    // jump home.
    tabelSprite->setVisible(false);
    table1Sprite->setVisible(true);
    table1Sprite->runAction(engine::jumpTo(1.0, app::designPoint(kTablePlaced), 100, 1));
    scheduleOnce(&Living_Room_View::ToolCome, 1.0f);
}

// A template because the dirt and wet spots are arrays of different lengths. The rule is built
// afresh on each move, so whatever must last between moves, such as scrubSoundOn, lives in the
// view.
template <class Spots>
void Living_Room_View::scrubSpots(const Spots& spots, int step) {
    minigames::ScrubRule rule;
    rule.step = step;
    rule.threshold = kScrubThreshold;
    rule.onContact = [this](engine::Node*, std::size_t) {
        // Contact is reported again and again while rubbing; without this flag the loop would be
        // started anew each time.
        if (scrubSoundOn) return;
        scrubSoundOn = true;
        playLoop("mop.mp3");  // the broom uses the same swishing loop
    };
    rule.onClear = [this](engine::Node* spot, std::size_t) {
        playSound("magical_stars.mp3");
        addBurst("sucessParticles.plist", spot->getPosition());
    };
    minigames::scrub(scrubProbe, spots, rule);
}

void Living_Room_View::sweep() {
    scrubSpots(dirtSpots, kBroomStep);
    if (!minigames::allCleared(dirtSpots)) return;

    // Silence comes before the praise, which stopAllSounds would otherwise cut off. Clearing
    // scrubSoundOn also matters for the next tool: were it still set, the mop would rub without a
    // sound.
    stopScrubbing();
    Appreciation(0);
    place(broom, kDone);
    enter(Stage::Mop);
    broom->runAction(engine::moveTo(1.0, app::designPoint(kBroomOut)));
    scheduleOnce(&Living_Room_View::ToolCome, 1.0f);
}

void Living_Room_View::mopFloor() {
    scrubSpots(wetSpots, kMopStep);
    if (!minigames::allCleared(wetSpots)) return;

    // Stopped before the praise for the same reason as in sweep.
    stopAllSounds();
    Appreciation(0);
    place(mop, kDone);
    enter(Stage::TableBack);
    mop->runAction(engine::moveTo(1.0, app::designPoint(kMopOut)));
    // Nothing has to be brought in for the next stage, so the hand is shown straight away instead
    // of through ToolCome.
    app::placeAt(handPointer, kHandAtTable.x, kHandAtTable.y);
    handPointer->setVisible(true);
}

// --- touch ended: a tool let go stops scrubbing (the frame sends it home) -------------------

void Living_Room_View::stopScrubbing() {
    stopAllSounds();
    scrubSoundOn = false;
}

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch Living_Room_View::nextTouch() const {
    using minigames::NextTouch;
    // Only reads state, so it can be asked at any time. The Litter, Broom and Mop cases take the
    // first unfinished thing in array order and give none() if there is none left to propose.
    switch (Stage(stage)) {
        case Stage::Intro:
            return NextTouch::tap(introCloseButton);
        case Stage::Litter:
            for (const engine::Sprite* item : itemSprites)
                if (marked(item, kReady)) return NextTouch::drag(item, kBagMouth.centre());
            return NextTouch::none();
        case Stage::Bag:
            return NextTouch::drag(trashBagClosed, kCanMouth.centre());
        case Stage::Table:
            return NextTouch::drag(tabelSprite, kTablePlace.centre());
        case Stage::Broom:
            for (const engine::Sprite* spot : dirtSpots)
                if (spot->getOpacity() != 0)
                    return NextTouch::rub(broom, minigames::fingerOver(spot, kBroomProbe));
            return NextTouch::none();
        case Stage::Mop:
            for (const engine::Sprite* spot : wetSpots)
                if (spot->getOpacity() != 0)
                    return NextTouch::rub(mop, minigames::fingerOver(spot, kMopProbe));
            return NextTouch::none();
        case Stage::TableBack:
            return NextTouch::tap(table1Sprite);
        case Stage::Finished:
            return NextTouch::tap(nextButton);
    }
    // `stage` is a plain int, so a number outside the enum would match no case and end up here.
    return NextTouch::none();
}

// --- timed steps -----------------------------------------------------------------------------

void Living_Room_View::ToolCome(float) {
    // Stages without a case, such as Table and TableBack, bring nothing in. The float is the
    // argument the scheduler's callback form asks for and is not used.
    switch (Stage(stage)) {
        case Stage::Intro:
            openIntroPopup();
            break;
        case Stage::Litter:  // the open bag
            playSound("tool_come.mp3");
            trashBagOpen->runAction(engine::moveTo(0.5, app::designPoint(kBagOpenIn)));
            // The hand waits 0.5 s, the time the bag needs to arrive.
            handPointer->runAction(engine::sequence(engine::delay(0.5), engine::show()));
            pulseForever(handPointer);
            break;
        case Stage::Bag:  // the trash can
            playSound("tool_come.mp3");
            app::placeAt(handPointer, kHandAtClosedBag.x, kHandAtClosedBag.y);
            handPointer->setVisible(true);
            // Front and lid share delay and duration so that they travel as one can.
            trashCanFront->runAction(engine::sequence(
                engine::delay(0.1), engine::moveTo(0.5, app::designPoint(kCanFrontIn))));
            trashCanLid->runAction(engine::sequence(
                engine::delay(0.1), engine::moveTo(0.5, app::designPoint(kCanLidIn))));
            break;
        case Stage::Broom:
            playSound("tool_come.mp3");
            // Its way in, like its way home, stops when a finger catches it.
            flyHome(broom, engine::sequence(engine::delay(0.5),
                                            engine::moveTo(0.5, app::designPoint(kBroomIn))));
            break;
        case Stage::Mop:
            playSound("tool_come.mp3");
            flyHome(mop, 1.0f, kMopIn);
            instruct("Lets dry the floor.mp3");
            break;
        default:
            break;
    }
}

void Living_Room_View::Appreciation(float) {
    praise();
}

// Swaps the two table pictures back: the rug version disappears and the first one jumps to its
// starting place.
void Living_Room_View::finish() {
    enter(Stage::Finished);
    addStarShower("Star_fall_full_screen.plist", kStarShower.x, kStarShower.y);
    playSound("win_contest_music.mp3");
    handPointer->setVisible(false);
    playSound("table_put.mp3");
    table1Sprite->setVisible(false);
    tabelSprite->setVisible(true);
    tabelSprite->runAction(engine::jumpTo(1.0, app::designPoint(kTableHome), 100, 1));
    pulseForever(nextButton);
}

QUILLOPA_SCREEN(Living_Room_View, Living_Room_View::createScene)
