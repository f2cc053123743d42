/*
 * Runs a fridge-cleaning game in stages: open the door, bin the spoiled things, cover the dirt
 * with foam, wipe it away, then put the fresh things on their outlines. buildLayout creates the
 * pieces and registers the carry rules; from then on the touches drive the game. The rules' moved
 * callbacks reach binItem, spray, wipe and placeFresh, and each of those moves the game on once
 * its own work is complete. Spraying and wiping share one hidden probe sprite, and their progress
 * is kept in the opacity of the foam. nextTouch reads this same state to tell what should be
 * touched next.
 */
#include "minigames/kitchen/fridge.h"

#include <string>

#include "app/design.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "minigames/scrub.h"
#include "minigames/targets.h"

using engine::Vec2;

namespace {

// Drag markers carried in a sprite's opacity (a fresh thing carried keeps kReady and wears kHeld
// once in its place).
using minigames::Home;
using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;

// Where things are and go, in design points.
const Vec2 kItemHomes[6] = {{631, 479}, {793, 197}, {597, 342}, {580, 179}, {808, 496}, {743, 338}};
const Vec2 kShadowPlaces[6] = {{611, 475}, {819, 498}, {596, 340},
                               {790, 333}, {606, 173}, {797, 165}};
// Indexed like kShadowPlaces, but not equal to it: the second thing's outline is at (819, 498)
// while the thing itself comes to rest at (838, 496). Reordering one table means reordering the
// other.
const Vec2 kFreshTargets[6] = {{611, 475}, {838, 496}, {596, 339},
                               {790, 333}, {613, 172}, {802, 162}};
// One table places both the dirt and the foam, so foam i lies over dirt i. The wiping relies on
// that pairing when it uses a foam's index to fade the dirt.
const Vec2 kSpotPlaces[8] = {{520, 210}, {673, 201}, {862, 352}, {629, 364},
                             {634, 287}, {780, 552}, {536, 559}, {187, 502}};

const Vec2 kInsideAt{494, 361};
const Vec2 kDoorAt{707, 328};
const Vec2 kSwingsAt[2] = {{425, 412}, {427, 73}};
const Vec2 kCanFrontOut{-253, 121};
const Vec2 kCanFrontIn{253, 121};
const Vec2 kCanLidOut{-252, 248};
const Vec2 kCanLidIn{252, 248};
const Vec2 kCanLidOpen{208, 343};
const minigames::TargetSquare kCanMouth{276, 259, 20};
const Vec2 kBinSparkle{270, 240};
const Vec2 kBottleOut{-229, 138};
const Vec2 kBottleIn{229, 138};
const Vec2 kSpongeOut{-161, 302};
const Vec2 kSpongeIn{197, 125};
const Vec2 kFreshOut{-500, 300};
const Vec2 kFreshOffered{237, 115};
const Vec2 kParked{10000, 10000};  // particle systems wait here, out of view
const Vec2 kBubblesParked{10000, 100000};
// The same offset serves the carried bottle's probe and the hint in nextTouch; if they differed,
// the hint would aim the wrong part of the bottle at the dirt.
const Vec2 kNozzle{73, 115};          // the spray's nozzle from the bottle's place
constexpr float kFlyBackTime = 0.5f;  // a spoiled thing let go away from the can
const Vec2 kStarShower{512, 768};

// Hint hand places.
const Vec2 kHandOut{2000, 280};
const Vec2 kHandAtDoor{649, 280};
const Vec2 kHandAtItem{681, 431};
const Vec2 kHandAtCan{348, 188};

// Spraying raises a spot's foam by 10 a move until it is finished; wiping lowers it by 10.
constexpr int kSprayStep = 10;
// From 0 in steps of 10, opacity reaches 250 after 25 moves. The 26th sets 255 directly, because
// another step would give 260, beyond the top of the opacity range.
constexpr int kSprayFinishedFrom = 250;
constexpr int kWipeStep = 10;
constexpr int kWipeCleanBelow = 16;

// The window scale (window width / 1024, height / 768) times k.
void windowScale(engine::Node* node, float k = 1.0f) {
    // The two axes are scaled separately, so a node stretches with the window when its proportions
    // differ from 1024 by 768.
    const app::WindowScale w = app::windowScale();
    node->setScale(k * w.x, k * w.y);
}

// File numbers start at 1 while the arrays start at 0, so callers pass i + 1:
// numbered("fridge_dirt_", 3) gives "fridge_dirt_3.png" for index 2.
std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n) + ".png";
}

}  // namespace

std::unique_ptr<Fridge_View> Fridge_View::create() {
    return engine::make<Fridge_View>();
}

// --- layout ----------------------------------------------------------------------------------

void Fridge_View::buildLayout() {
    backgroundSprite = addWindowSprite("fridge_bg.png", 512, 384);
    backgroundSprite->setPosition(app::windowCentre());
    fridgeInside = addWindowSprite("FRIDGE_1.png", kInsideAt.x, kInsideAt.y);
    fridgeInside->setVisible(false);

    addTopButtons();
    windowScale(levelButton, 0.7f);
    // Zero width keeps the button out of view and also serves as the sign that the game is not yet
    // won: nextTouch looks at this scale before it looks at the stage.
    nextButton->setScale(0.0f, app::windowScale().y);

    for (int i = 0; i < 2; ++i)
        fridgeSwings[i] = addWindowSprite("swing.png", kSwingsAt[i].x, kSwingsAt[i].y);
    trashCanFront = addWindowSprite("Fridge_trashCan_front.png", kCanFrontOut.x, kCanFrontOut.y);
    trashCanLid = addWindowSprite("Fridge_trashCan_top.png", kCanLidOut.x, kCanLidOut.y);

    for (int i = 0; i < kSpotCount; ++i) {
        dirtSpots[i] =
            addWindowSprite(numbered("fridge_dirt_", i + 1), kSpotPlaces[i].x, kSpotPlaces[i].y);
        dirtSpots[i]->setVisible(false);
    }
    for (int i = 0; i < kSpotCount; ++i) {
        // Opacity here is a progress counter as well as a look: 0 means no foam, 255 means fully
        // covered. Anything else that changes a foam's opacity would alter the progress.
        sprayFoam[i] = addSprite("fog.png", kSpotPlaces[i].x, kSpotPlaces[i].y);
        sprayFoam[i]->setOpacity(0);
    }
    for (int i = 0; i < kSpoiledCount; ++i) {
        // carryThings reads itemHome for the fly-back place, so these must be filled before it is
        // called.
        itemHome[i] = kItemHomes[i];
        spoiledItems[i] =
            addWindowSprite(numbered("fridge_Item_", i + 1), itemHome[i].x, itemHome[i].y);
        spoiledItems[i]->setVisible(false);
    }
    sprayBottle = addWindowSprite("Shaper.png", kBottleOut.x, kBottleOut.y);

    soapBubbles = addMirroredParticles("soap_bubble.plist");

    sponge = addWindowSprite("fridge_sponge.png", kSpongeOut.x, kSpongeOut.y);
    scrubProbe = addWindowSprite("Icon-29.png", kSpongeOut.x, kSpongeOut.y);
    // Never shown: the probe exists for its position and bounding box, which decide what the spray
    // or the sponge touches. The size of its picture therefore sets how wide a tool reaches.
    scrubProbe->setVisible(false);

    for (int i = 0; i < kFreshCount; ++i) {
        freshShadows[i] = addWindowSprite(numbered("good_Item__shadow_", i + 1), kShadowPlaces[i].x,
                                          kShadowPlaces[i].y);
        freshShadows[i]->setOpacity(150);
        freshShadows[i]->setVisible(false);
    }
    for (int i = 0; i < kFreshCount; ++i)
        freshItems[i] = addWindowSprite(numbered("good_Item_", i + 1), kFreshOut.x, kFreshOut.y);

    fridgeDoor = addWindowSprite("fridge_door.png", kDoorAt.x, kDoorAt.y);
    handPointer = addWindowSprite("Hand.png", kHandOut.x, kHandOut.y);

    sprayMist = addMirroredParticles("spray.plist");

    // Counts from 1, matching freshItem(i) and the ready test of the fresh things.
    nextFresh = 1;
    for (int i = 0; i < kFreshCount; ++i) freshTargets[i] = kFreshTargets[i];
    // Comes last because the rules store the sprite pointers and home places set up above.
    carryThings();
    // The instruction popup follows (the frame builds it and schedules ToolCome after 1 s).
}

void Fridge_View::carryThings() {
    // A spoiled thing opens the can's lid when it is taken; let go away from the can, it flies
    // back to its shelf place and the lid closes. One in the can is not taken out again.
    for (int i = 1; i <= kSpoiledCount; ++i) {
        minigames::Carry item;
        item.thing = spoiledItem(i);
        // The stage is checked when the rule is asked, not now, so all the rules can be registered
        // at once and each wakes in its own stage.
        item.ready = [this] { return at(Stage::Spoiled); };
        item.sounds = {"Dustbin_jump.mp3", "button_press.mp3"};
        item.picked = [this, i](Vec2) {
            selectedItem = i;
            handPointer->stopAllActions();
            handPointer->setVisible(false);
            openLid();
        };
        // Checked on the move, so a thing drops in as soon as it meets the mouth; the finger need
        // not be lifted.
        item.moved = [this, i](Vec2) {
            if (kCanMouth.meets(spoiledItem(i))) binItem(i);
        };
        item.released = [this] {
            playSound("tool_fly_back.mp3");
            closeLid();
        };
        item.home = Home::to(itemHome[i - 1].x, itemHome[i - 1].y, kFlyBackTime);
        carry(std::move(item));
    }

    // The bottle sprays from its nozzle, the sponge wipes under itself. Let go, each stays where
    // it is, still in hand: the next finger carries it on; the spraying or wiping sound stops.
    auto tool = [this](engine::Sprite* thing, Stage s, Vec2 probeOffset,
                       void (Fridge_View::*rule)()) {
        minigames::Carry c;
        c.thing = thing;
        // The lambdas copy s and rule, since they run long after this call has returned.
        c.ready = [this, s] { return at(s); };
        c.sounds = {"button_press.mp3"};
        c.probe = scrubProbe;
        c.probeOffset = probeOffset;
        // Calls spray or wipe through the member pointer, so both tools share this one set-up and
        // differ only in stage, probe offset and rule.
        c.moved = [this, rule](Vec2) { (this->*rule)(); };
        c.released = [this] { stopToolSound(); };
        c.home = Home::stayHeld();
        carry(std::move(c));
    };
    tool(sprayBottle, Stage::Spray, kNozzle, &Fridge_View::spray);
    tool(sponge, Stage::Wipe, {}, &Fridge_View::wipe);

    // The fresh thing on offer is carried, across touches, until it reaches its outline.
    for (int i = 1; i <= kFreshCount; ++i) {
        minigames::Carry fresh;
        fresh.thing = freshItem(i);
        // Only the thing on offer can be carried. Once placeFresh raises nextFresh, the placed
        // thing fails this test and stays on its shelf.
        fresh.ready = [this, i] { return at(Stage::Fresh) && i == nextFresh; };
        fresh.heldMarker = kReady;
        fresh.sounds = {"button_press.mp3"};
        fresh.picked = [this, i](Vec2) { selectedFresh = i; };
        fresh.moved = [this, i](Vec2) {
            // Any overlap of the two boxes is enough; placeFresh then sets the exact position, so
            // the child need not aim precisely.
            if (freshItem(i)->getBoundingBox().intersectsRect(freshShadow(i)->getBoundingBox()))
                placeFresh(i);
        };
        fresh.home = Home::stayHeld();
        carry(std::move(fresh));
    }
}

// --- touch began -----------------------------------------------------------------------------

bool Fridge_View::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);  // next, more, level

    // The result is kept so that a touch which has just closed the popup does not also make the
    // door wobble.
    const bool closed = testIntroClose(point);  // the same touch then tries the door
    // Only once the popup has shrunk away can the door be opened; before, it wobbles.
    if (at(Stage::Door) && hits(fridgeDoor, point)) {
        if (popupGone())
            openFridge();
        else if (!closed)
            notReady(fridgeDoor);
    }
    pickUp(touch, point);
    return true;
}

bool Fridge_View::popupGone() const {
    // Compares with exact zero, so a popup still shrinking, at a scale of 0.05 for instance,
    // counts as present. nextTouch uses the same test and offers no door until then.
    return introPopup->getScaleX() == 0.0f && introPopup->getScaleY() == 0.0f;
}

void Fridge_View::openFridge() {
    playSound("fridge_open.mp3");
    enter(Stage::Spoiled);
    fridgeDoor->setVisible(false);
    fridgeInside->setVisible(true);
    trashCanFront->runAction(engine::moveTo(1.0, app::designPoint(kCanFrontIn)));
    trashCanLid->runAction(engine::moveTo(1.0, app::designPoint(kCanLidIn)));
    // The hand shows the way from a spoiled thing to the can.
    handPointer->stopAllActions();
    // Has no end of its own: it runs until a spoiled thing is picked, whose callback stops the
    // hand and hides it.
    handPointer->runAction(
        engine::repeatForever(engine::sequence(engine::moveTo(1.0, app::designPoint(kHandAtItem)),
                                               engine::moveTo(1.0, app::designPoint(kHandAtCan)))));
    // Items and dirt were hidden by buildLayout; they appear half a second after the door opens.
    for (engine::Sprite* item : spoiledItems)
        item->runAction(engine::sequence(engine::delay(0.5), engine::show()));
    for (engine::Sprite* spot : dirtSpots)
        spot->runAction(engine::sequence(engine::delay(0.5), engine::show()));
}

void Fridge_View::openLid() {
    const float m = app::meanScale();
    // Two sequences run side by side, 0.6 s each: shrink, tilt, grow back, while the second waits
    // 0.2 s and then shifts the lid during the tilt. Both end at scale m, so they agree on the
    // final size.
    trashCanLid->runAction(engine::sequence(engine::scaleTo(0.2, m * 0.7f),
                                            engine::rotateTo(0.2, -45), engine::scaleTo(0.2, m)));
    trashCanLid->runAction(engine::sequence(engine::delay(0.2),
                                            engine::moveTo(0.2, app::designPoint(kCanLidOpen)),
                                            engine::scaleTo(0.2, m)));
}

void Fridge_View::closeLid() {
    const float m = app::meanScale();
    // Mirrors openLid with the same timing. Angle and place are absolute targets, so repeated
    // opening and closing does not make the lid drift.
    trashCanLid->runAction(engine::sequence(engine::scaleTo(0.2, m * 0.7f),
                                            engine::rotateTo(0.2, 0), engine::scaleTo(0.2, m)));
    trashCanLid->runAction(engine::sequence(engine::delay(0.2),
                                            engine::moveTo(0.2, app::designPoint(kCanLidIn)),
                                            engine::scaleTo(0.2, m)));
}

// --- where a carried thing counts ------------------------------------------------------------

void Fridge_View::binItem(int i) {
    engine::Sprite* item = spoiledItem(i);
    Appreciation(0);
    playSound("item_in_bin.mp3");
    addBurst("trashBagParticles.plist", app::designPoint(kBinSparkle));
    // Marks the thing as finished, which also takes it out of the search in nextTouch for things
    // still kReady.
    place(item, kDone);
    app::placeAt(item, kCanMouth.X, kCanMouth.Y);
    // A hop on the spot, 30 high, runs together with the shrinking to nothing, so the thing seems
    // to drop into the can.
    item->runAction(engine::jumpBy(0.5, {0, 0}, 30, 1));
    item->runAction(engine::scaleTo(0.5, 0.0f));
    closeLid();
    // Raised once per binned thing; everything below runs for the last one only.
    if (++itemsBinned != kSpoiledCount) return;

    // All six are out: the can goes and the spray bottle comes.
    flyHome(sprayBottle,
            engine::sequence(engine::delay(1.0), engine::moveTo(0.5, app::designPoint(kBottleIn))));
    // moveBy takes a plain distance that does not pass through designPoint, so the 500 design
    // points are scaled by hand. The 1 s delay below lets the 0.6 s closing of the lid finish
    // first.
    const Vec2 away{-500 * app::designScaleX(), 0};
    for (engine::Sprite* part : {trashCanLid, trashCanFront})
        part->runAction(engine::sequence(engine::delay(1.0), engine::moveBy(0.5, away)));
    // The stage changes at once, while the bottle is still waiting to fly in.
    enter(Stage::Spray);
}

void Fridge_View::spray() {
    moveParticles(sprayMist, scrubProbe->getPosition());
    const engine::Rect probe = scrubProbe->getBoundingBox();
    // Every spot is tested on each move, so a probe lying over two spots covers both together.
    for (int i = 1; i <= kSpotCount; ++i) {
        if (!dirtSpot(i)->getBoundingBox().intersectsRect(probe)) continue;
        // The flag lets the loop start once instead of on every move. It is cleared when a spot is
        // finished or the bottle is let go, so the next contact starts it again.
        if (!spraySoundOn) {
            spraySoundOn = true;
            playLoop("spray.mp3");
        }
        // A spot at 255 matches neither branch below, so its praise and sparkle come only once.
        const int v = foam(i)->getOpacity();
        if (v < kSprayFinishedFrom) {
            foam(i)->setOpacity(v + kSprayStep);
        } else if (v != 255) {
            // This spot is covered: the spraying stops, so that the praise is heard.
            spraySoundOn = false;
            stopAllSounds();
            Appreciation(0);
            foam(i)->setOpacity(255);
            playSound("magical_stars.mp3");
            addBurst("ticket_success_particle.plist", foam(i)->getPosition());
        }
    }
    // A single spot short of 255 keeps the stage going; 250 is not enough.
    for (engine::Sprite* f : sprayFoam)
        if (f->getOpacity() != 255) return;

    // Every spot is covered in foam: the bottle goes and the sponge comes.
    moveParticles(sprayMist, kParked);
    place(sprayBottle, kDone);
    enter(Stage::Wipe);
    sprayBottle->runAction(engine::moveTo(1.0, sprayBottle->getPosition() + Vec2{-1000, 0}));
    flyHome(sponge, 1.0f, kSpongeIn);
}

void Fridge_View::wipe() {
    moveParticles(soapBubbles, scrubProbe->getPosition());

    minigames::ScrubRule rule;
    // The rule is rebuilt on each move; what must last between moves lives in wipeSoundOn and in
    // the sprites' opacities.
    rule.step = kWipeStep;
    rule.threshold = kWipeCleanBelow;
    rule.onContact = [this](engine::Node*, std::size_t) {
        if (wipeSoundOn) return;
        wipeSoundOn = true;
        playLoop("towel.mp3");
    };
    rule.onLowered = [this](engine::Node*, std::size_t i) {
        engine::Sprite* dirt = dirtSpots[i];
        // Stops at 0 rather than going negative: dirt at 255 is at 5 after 25 steps, and the next
        // one makes it 0.
        dirt->setOpacity(dirt->getOpacity() >= kWipeStep ? dirt->getOpacity() - kWipeStep : 0);
    };
    rule.onClear = [this](engine::Node* f, std::size_t i) {
        // The wiping stops first, so that the praise is heard.
        wipeSoundOn = false;
        stopAllSounds();
        Appreciation(0);
        // Clears any dirt left over, so that it vanishes together with its foam whatever its
        // opacity was.
        dirtSpots[i]->setOpacity(0);
        playSound("magical_stars.mp3");
        addBurst("ticket_success_particle.plist", f->getPosition());
    };
    minigames::scrub(scrubProbe, sprayFoam, rule);
    if (!minigames::allCleared(sprayFoam)) return;

    // The fridge is clean: the sponge goes and the first fresh thing comes.
    moveParticles(soapBubbles, kBubblesParked);
    place(sponge, kDone);
    enter(Stage::Fresh);
    sponge->runAction(engine::moveTo(1.0, sponge->getPosition() + Vec2{-1000, 0}));
    flyHome(freshItem(1), 1.0f, kFreshOffered);
    // The outlines stay hidden until now, so they do not show while the dirt is being cleaned.
    for (engine::Sprite* shadow : freshShadows) shadow->setVisible(true);
}

void Fridge_View::placeFresh(int i) {
    engine::Sprite* item = freshItem(i);
    place(item, kHeld);
    Appreciation(0);
    playSound("sparkle.mp3");
    freshShadow(i)->setVisible(false);
    // The outline only decides when the thing counts as delivered; its resting place comes from
    // freshTargets, in design points.
    const Vec2 target = freshTargets[i - 1];
    app::placeAt(item, target.x, target.y);
    addBurst("ticket_success_particle.plist", item->getPosition());

    selectedFresh = 0;
    // After the last thing nextFresh is kFreshCount + 1, which matches no ready test, and finale
    // follows.
    if (++nextFresh <= kFreshCount)
        flyHome(freshItem(nextFresh), 1.0f, kFreshOffered);
    else
        finale();
}

void Fridge_View::finale() {
    // The fridge closes on the fresh food.
    fridgeInside->runAction(engine::sequence(engine::delay(1.0), engine::hide()));
    // Same delay as the line above, so the door appears at the moment the inside disappears.
    fridgeDoor->runAction(engine::sequence(engine::delay(1.0), engine::show()));
    playSound("win.mp3");
    addStarShower("Star_fall_full_screen.plist", kStarShower.x, kStarShower.y);
    // No stage follows Fresh: the button's growing width is what tells nextTouch that the game is
    // over.
    nextButton->runAction(engine::scaleTo(0.5, app::meanScale()));
}

void Fridge_View::stopToolSound() {
    // stopAllSounds would silence the praise too, so it is called only while a tool loop is on.
    // When a spot has just been finished, its flag is already false and letting go leaves the
    // praise playing.
    if (!spraySoundOn && !wipeSoundOn) return;
    stopAllSounds();
    spraySoundOn = wipeSoundOn = false;
}

// --- timed steps -----------------------------------------------------------------------------

void Fridge_View::ToolCome(float) {
    // Does something only in the first two stages; a call in a later stage has no effect.
    if (at(Stage::Popup)) {
        openIntroPopup();
    } else if (at(Stage::Door)) {
        app::placeAt(handPointer, kHandAtDoor.x, kHandAtDoor.y);
        pulseForever(handPointer, 1.1f, 0.5f);
    }
}

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch Fridge_View::nextTouch() const {
    using minigames::NextTouch;
    // Must come before the switch, because the stage is still Fresh after the win.
    if (nextButton->getScaleX() > 0) return NextTouch::tap(nextButton);
    switch (Stage(stage)) {
        case Stage::Popup:
            return NextTouch::tap(introCloseButton);
        case Stage::Door:
            return popupGone() ? NextTouch::tap(fridgeDoor) : NextTouch::none();
        case Stage::Spoiled:
            // Takes the first thing in array order that is still kReady, so the hint moves on as
            // things are binned.
            for (const engine::Sprite* item : spoiledItems)
                if (minigames::marked(item, kReady))
                    return NextTouch::drag(item, kCanMouth.centre());
            return NextTouch::none();
        case Stage::Spray:
            for (int i = 1; i <= kSpotCount; ++i)
                if (foam(i)->getOpacity() != 255)
                    return NextTouch::rub(sprayBottle, minigames::fingerOver(dirtSpot(i), kNozzle));
            return NextTouch::none();
        case Stage::Wipe:
            // Aims straight at the foam with no offset, since the sponge's probe offset is zero.
            for (const engine::Sprite* f : sprayFoam)
                if (f->getOpacity() != 0) return NextTouch::rub(sponge, f->getPosition());
            return NextTouch::none();
        case Stage::Fresh:
            // After the last thing nextFresh is out of range; the check keeps it from being used
            // as an item number.
            if (nextFresh >= 1 && nextFresh <= kFreshCount)
                return NextTouch::drag(freshItem(nextFresh), freshShadow(nextFresh)->getPosition());
            return NextTouch::none();
    }
    return NextTouch::none();
}

void Fridge_View::Appreciation(float) {
    praise();
}

engine::ParticleSystem* Fridge_View::addMirroredParticles(const char* file) {
    engine::ParticleSystem* system = addChild(engine::ParticleSystem::create(file), 0);
    // A system that could not be created stays null in its field, which is why its moves go
    // through moveParticles, where null is skipped.
    if (!system) return nullptr;
    system->setPosition(kParked);
    // The negative horizontal scale flips the effect left to right; the vertical one keeps its
    // direction.
    system->setScale(-app::designScaleX(), app::designScaleY());
    return system;
}

void Fridge_View::moveParticles(engine::ParticleSystem* system, Vec2 position) {
    if (system) system->setPosition(position);
}

QUILLOPA_SCREEN(Fridge_View, Fridge_View::createScene)
