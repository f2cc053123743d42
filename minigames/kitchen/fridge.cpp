/*
 * Runs a fridge clean-up as a chain of steps held in stage: the door opens, spoiled things go into
 * the can, dirt spots are sprayed with foam, foam and dirt are wiped away, and fresh things are
 * laid on their shadows. buildLayout creates the sprites up front, with the can, tools and fresh
 * things waiting left of the screen, and the method that finishes one step sends in what the next
 * one needs. touchBegan chooses by stage what may be taken, while touchMoved goes by the markers
 * in sprite opacity and by selectedItem and selectedFresh. Opacity is therefore state as well as
 * looks, and changing it elsewhere can drop or lock a thing. The foam opacities that spray builds
 * up to 255 are the ones wipe takes down, so the two depend on that order.
 */
#include "minigames/kitchen/fridge.h"

#include <string>

#include "app/design.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "minigames/scrub.h"
#include "minigames/targets.h"

using engine::Vec2;

namespace {

// Drag markers carried in a sprite's opacity (a fresh thing in its place carries kHeld).
using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;

// Where things are and go, in design points.
const Vec2 kItemHomes[6] = {{631, 479}, {793, 197}, {597, 342}, {580, 179}, {808, 496}, {743, 338}};
const Vec2 kShadowPlaces[6] = {{611, 475}, {819, 498}, {596, 340},
                               {790, 333}, {606, 173}, {797, 165}};
// Where a fresh thing finally rests, apart from the shadow that catches it: the second is caught
// by the shadow at 819, 498 but comes to rest at 838, 496. Keep the order the same as in
// kShadowPlaces, since one number picks from both.
const Vec2 kFreshTargets[6] = {{611, 475}, {838, 496}, {596, 339},
                               {790, 333}, {613, 172}, {802, 162}};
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
const Vec2 kNozzle{73, 115};  // the spray's nozzle from the finger, node units
const Vec2 kStarShower{512, 768};

// Hint hand places.
const Vec2 kHandOut{2000, 280};
const Vec2 kHandAtDoor{649, 280};
const Vec2 kHandAtItem{681, 431};
const Vec2 kHandAtCan{348, 188};

// Spraying raises a spot's foam by 10 a move until it is finished; wiping lowers it by 10.
constexpr int kSprayStep = 10;
// Foam starts at 0, so 25 moves over a spot bring it to 250 and the 26th finishes it at 255.
// Stopping the steps at 250 keeps the sum within the opacity range.
constexpr int kSprayFinishedFrom = 250;
constexpr int kWipeStep = 10;
// Foam comes here at 255, and 24 steps of 10 take it to 15, the first value below 16. The steps
// never land on 0 exactly, so the limit has to lie above it.
constexpr int kWipeCleanBelow = 16;

// Needed wherever a design place goes into a move action or a burst. app::placeAt and
// addWindowSprite are given plain design numbers instead, so do not convert twice.
Vec2 design(Vec2 p) {
    return app::designPoint(p.x, p.y);
}

}  // namespace

std::unique_ptr<Fridge_View> Fridge_View::create() {
    return engine::make<Fridge_View>();
}

// --- layout ----------------------------------------------------------------------------------

void Fridge_View::windowScale(engine::Node* node, float k) const {
    // The axes scale separately, so the art stretches with the window: at 2048 by 768 a sprite is
    // drawn twice as wide and at its normal height.
    node->setScale(k * windowScaleX, k * windowScaleY);
}

engine::Sprite* Fridge_View::addWindowSprite(const char* file, Vec2 at, float k) {
    engine::Sprite* sprite = addSprite(file, at.x, at.y);
    windowScale(sprite, k);
    return sprite;
}

void Fridge_View::buildLayout() {
    // The scales must be set before the first windowScale or addWindowSprite call below, as both
    // multiply by them.
    windowSize = engine::director().getWinSize();
    windowScaleX = windowSize.width / 1024.0f;
    windowScaleY = windowSize.height / 768.0f;

    backgroundSprite = addChild(engine::Sprite::create("fridge_bg.png"), 0);
    backgroundSprite->setPosition(windowSize.width / 2, windowSize.height / 2);
    windowScale(backgroundSprite);
    fridgeInside = addWindowSprite("FRIDGE_1.png", kInsideAt);
    fridgeInside->setVisible(false);

    addTopButtons();
    windowScale(levelButton, 0.7f);
    // Zero width keeps the button out of sight until finale scales it up.
    nextButton->setScale(0.0f, windowScaleY);

    for (int i = 0; i < 2; ++i) fridgeSwings[i] = addWindowSprite("swing.png", kSwingsAt[i]);
    trashCanFront = addWindowSprite("Fridge_trashCan_front.png", kCanFrontOut);
    trashCanLid = addWindowSprite("Fridge_trashCan_top.png", kCanLidOut);

    for (int i = 0; i < kSpotCount; ++i) {
        dirtSpots[i] = addWindowSprite(("fridge_dirt_" + std::to_string(i + 1) + ".png").c_str(),
                                       kSpotPlaces[i]);
        dirtSpots[i]->setVisible(false);
    }
    for (int i = 0; i < kSpotCount; ++i) {
        // Each foam patch shares its place and index with a dirt spot; wipe relies on this when it
        // fades the dirt by the foam's index.
        sprayFoam[i] = addSprite("fog.png", kSpotPlaces[i].x, kSpotPlaces[i].y);
        sprayFoam[i]->setOpacity(0);
    }
    for (int i = 0; i < kSpoiledCount; ++i) {
        itemHome[i] = kItemHomes[i];
        spoiledItems[i] =
            addWindowSprite(("fridge_Item_" + std::to_string(i + 1) + ".png").c_str(), itemHome[i]);
        spoiledItems[i]->setVisible(false);
    }
    sprayBottle = addWindowSprite("Shaper.png", kBottleOut);

    soapBubbles = addMirroredParticles("soap_bubble.plist");

    sponge = addWindowSprite("fridge_sponge.png", kSpongeOut);
    // Never shown: its bounding box is the contact area for both spraying and wiping, so its size
    // decides how close the tool must come to a spot.
    scrubProbe = addWindowSprite("Icon-29.png", kSpongeOut);
    scrubProbe->setVisible(false);

    for (int i = 0; i < kFreshCount; ++i) {
        freshShadows[i] = addWindowSprite(
            ("good_Item__shadow_" + std::to_string(i + 1) + ".png").c_str(), kShadowPlaces[i]);
        freshShadows[i]->setOpacity(150);
        freshShadows[i]->setVisible(false);
    }
    for (int i = 0; i < kFreshCount; ++i)
        freshItems[i] =
            addWindowSprite(("good_Item_" + std::to_string(i + 1) + ".png").c_str(), kFreshOut);

    fridgeDoor = addWindowSprite("fridge_door.png", kDoorAt);
    handPointer = addWindowSprite("Hand.png", kHandOut);

    sprayMist = addMirroredParticles("spray.plist");

    nextFresh = 1;
    for (int i = 0; i < kFreshCount; ++i) freshTargets[i] = kFreshTargets[i];
    // The instruction popup follows (the frame builds it and schedules ToolCome after 1 s).
}

// --- touch began -----------------------------------------------------------------------------

bool Fridge_View::touchBegan(engine::Touch& touch) {
    touchPoint = MiniGameFrame::touchPoint(touch);
    const Vec2 point = touchPoint;
    testTopButtons(point);  // next, more, level

    if (stage == 0) testIntroClose(point);  // the same touch then tries the door
    if (stage == 1) {
        // Only once the popup has shrunk away can the door be opened.
        if (hits(fridgeDoor, point) && introPopup->getScaleX() == 0.0f &&
            introPopup->getScaleY() == 0.0f)
            openFridge();
    } else if (stage == 2) {
        // One touch carries one thing: the last one under the finger. A thing in the can is
        // shrinking away and is not taken out again.
        const int i = lastHit(spoiledItems, point, [](const engine::Node* item) {
            // The visibility test matters just after the door opens: stage is already 2, but the
            // things appear only half a second later.
            return item->isVisible() && !minigames::marked(item, kDone);
        });
        // lastHit answers with a number counted from 1, and 0 means nothing was hit.
        if (i != 0) pickSpoiled(i);
    } else if (stage == 3) {
        if (hits(sprayBottle, point) && minigames::marked(sprayBottle, kReady)) {
            playSound("button_press.mp3");
            grab(sprayBottle);
        }
    } else if (stage == 4) {
        if (hits(sponge, point) && minigames::marked(sponge, kReady)) {
            playSound("button_press.mp3");
            grab(sponge);
        }
    } else if (stage == 5) {
        const int i = lastHit(freshItems, point, [](const engine::Node* item) {
            // A placed thing carries kHeld, so this test also keeps it from being picked up again.
            return minigames::marked(item, kReady);
        });
        if (i != 0) {
            stopFlight(freshItem(i));  // caught as it comes in, it stays in the hand
            playSound("button_press.mp3");
            // Unlike the bottle and sponge, a fresh thing is not grabbed: its number alone marks
            // it as carried, and its opacity stays kReady because dragFresh asks for that before
            // placing it.
            selectedFresh = i;
        }
    }
    return true;
}

void Fridge_View::openFridge() {
    playSound("fridge_open.mp3");
    stage = 2;
    fridgeDoor->setVisible(false);
    fridgeInside->setVisible(true);
    trashCanFront->runAction(engine::moveTo(1.0, design(kCanFrontIn)));
    trashCanLid->runAction(engine::moveTo(1.0, design(kCanLidIn)));
    // The hand shows the way from a spoiled thing to the can.
    handPointer->stopAllActions();
    // Both moves go to fixed places, so the loop does not drift, whatever point the hand starts
    // from.
    handPointer->runAction(engine::repeatForever(engine::sequence(
        engine::moveTo(1.0, design(kHandAtItem)), engine::moveTo(1.0, design(kHandAtCan)))));
    for (engine::Sprite* item : spoiledItems)
        item->runAction(engine::sequence(engine::delay(0.5), engine::show()));
    for (engine::Sprite* spot : dirtSpots)
        spot->runAction(engine::sequence(engine::delay(0.5), engine::show()));
}

void Fridge_View::pickSpoiled(int i) {
    playSound("Dustbin_jump.mp3");
    playSound("button_press.mp3");
    selectedItem = i;
    grab(spoiledItem(i));  // caught on its way back to the shelf, it stays in the hand
    handPointer->stopAllActions();
    handPointer->setVisible(false);
    openLid();
}

// Two sequences run side by side, 0.6 seconds in all: the lid shrinks to 70 percent, then turns
// and moves together from 0.2 to 0.4 seconds, then grows back. Changing one duration alone pulls
// the turn and the move apart.
void Fridge_View::openLid() {
    const float m = app::meanScale();
    trashCanLid->runAction(engine::sequence(engine::scaleTo(0.2, m * 0.7f),
                                            engine::rotateTo(0.2, -45), engine::scaleTo(0.2, m)));
    trashCanLid->runAction(engine::sequence(
        engine::delay(0.2), engine::moveTo(0.2, design(kCanLidOpen)), engine::scaleTo(0.2, m)));
}

// The same timing as openLid, back to angle 0 and the closed place. Both a binned thing and a
// dropped one end here, once for each pick.
void Fridge_View::closeLid() {
    const float m = app::meanScale();
    trashCanLid->runAction(engine::sequence(engine::scaleTo(0.2, m * 0.7f),
                                            engine::rotateTo(0.2, 0), engine::scaleTo(0.2, m)));
    trashCanLid->runAction(engine::sequence(
        engine::delay(0.2), engine::moveTo(0.2, design(kCanLidIn)), engine::scaleTo(0.2, m)));
}

// --- touch moved -----------------------------------------------------------------------------

void Fridge_View::touchMoved(engine::Touch& touch) {
    // The four rules below do not look at stage; each checks its own marker or selected number, so
    // at most the thing in hand reacts.
    touchPoint = MiniGameFrame::touchPoint(touch);
    dragSpoiled();
    if (sprayBottle->getOpacity() == kHeld) spray();
    if (sponge->getOpacity() == kHeld) wipe();
    dragFresh();
}

void Fridge_View::dragSpoiled() {
    if (selectedItem == 0) return;
    engine::Sprite* item = spoiledItem(selectedItem);
    // selectedItem keeps its number after the thing is dropped or binned, so the marker decides
    // whether it is still in the hand.
    if (item->getOpacity() != kHeld) return;
    item->setPosition(touchPoint);
    if (kCanMouth.meets(item)) binItem(item);
}

void Fridge_View::binItem(engine::Sprite* item) {
    Appreciation(0);
    playSound("item_in_bin.mp3");
    addBurst("trashBagParticles.plist", design(kBinSparkle));
    // Marking it done before anything else moves it ends the drag: later moves skip it, touchEnded
    // does not fly it home, and touchBegan no longer offers it.
    item->setOpacity(kDone);
    app::placeAt(item, kCanMouth.X, kCanMouth.Y);
    // The hop and the shrinking run at the same time, so the thing vanishes over the can's mouth.
    item->runAction(engine::jumpBy(0.5, {0, 0}, 30, 1));
    item->runAction(engine::scaleTo(0.5, 0.0f));
    closeLid();
    if (++itemsBinned != kSpoiledCount) return;

    // All six are out: the can goes and the spray bottle comes.
    flyHome(sprayBottle,
            engine::sequence(engine::delay(1.0), engine::moveTo(0.5, design(kBottleIn))));
    // A relative move is not converted by design, so the distance is scaled here. The can front at
    // 253 ends at -247. The one second wait outlasts the 0.6 seconds of closeLid, so the lid is
    // shut before it leaves, and the bottle slides in during the same half second.
    const Vec2 away{-500 * app::designScaleX(), 0};
    for (engine::Sprite* part : {trashCanLid, trashCanFront})
        part->runAction(engine::sequence(engine::delay(1.0), engine::moveBy(0.5, away)));
    stage = 3;
}

void Fridge_View::spray() {
    sprayBottle->setPosition(touchPoint);
    // The contact box sits at the nozzle, not under the finger, so the spots are hit where the
    // mist appears.
    scrubProbe->setPosition(touchPoint + kNozzle);
    moveParticles(sprayMist, scrubProbe->getPosition());
    const engine::Rect probe = scrubProbe->getBoundingBox();
    for (int i = 1; i <= kSpotCount; ++i) {
        if (!dirtSpot(i)->getBoundingBox().intersectsRect(probe)) continue;
        // The flag keeps the loop from being started again on each move. It is cleared when a spot
        // is finished, so the next contact starts the sound anew.
        if (!spraySoundOn) {
            spraySoundOn = true;
            playLoop("spray.mp3");
        }
        const int v = foam(i)->getOpacity();
        if (v < kSprayFinishedFrom) {
            foam(i)->setOpacity(v + kSprayStep);
        } else if (v != 255) {
            // This spot is covered: the spraying stops, so that the praise is heard.
            spraySoundOn = false;
            // This silences everything, so it has to come before the praise and the star sound,
            // not after them.
            stopAllSounds();
            Appreciation(0);
            foam(i)->setOpacity(255);
            playSound("magical_stars.mp3");
            addBurst("ticket_success_particle.plist", foam(i)->getPosition());
        }
    }
    // Only 255 counts as finished; a spot at 250 still needs one more move over it.
    for (engine::Sprite* f : sprayFoam)
        if (f->getOpacity() != 255) return;

    // Every spot is covered in foam: the bottle goes and the sponge comes.
    moveParticles(sprayMist, kParked);
    // Takes the bottle out of the held state, so touchMoved stops calling spray and the move away
    // is not overridden by the finger.
    sprayBottle->setOpacity(kDone);
    stage = 4;
    sprayBottle->runAction(engine::moveTo(1.0, sprayBottle->getPosition() + Vec2{-1000, 0}));
    flyHome(sponge, 1.0f, kSpongeIn);
}

void Fridge_View::wipe() {
    sponge->setPosition(touchPoint);
    scrubProbe->setPosition(touchPoint);
    moveParticles(soapBubbles, scrubProbe->getPosition());

    minigames::ScrubRule rule;
    rule.step = kWipeStep;
    rule.threshold = kWipeCleanBelow;
    rule.onContact = [this](engine::Node*, std::size_t) {
        if (wipeSoundOn) return;
        wipeSoundOn = true;
        playLoop("towel.mp3");
    };
    rule.onLowered = [this](engine::Node*, std::size_t i) {
        engine::Sprite* dirt = dirtSpots[i];
        // Dirt fades along with its foam; the floor at 0 keeps the subtraction from going
        // negative.
        dirt->setOpacity(dirt->getOpacity() >= kWipeStep ? dirt->getOpacity() - kWipeStep : 0);
    };
    rule.onClear = [this](engine::Node* f, std::size_t i) {
        // The wiping stops first, so that the praise is heard.
        wipeSoundOn = false;
        stopAllSounds();
        Appreciation(0);
        // The foam is cleared while its dirt may still have some opacity left, so the rest is
        // removed at once.
        dirtSpots[i]->setOpacity(0);
        playSound("magical_stars.mp3");
        addBurst("ticket_success_particle.plist", f->getPosition());
    };
    // The rule runs over the foam, not the dirt, so the index handed to the callbacks is a foam
    // index that also fits dirtSpots.
    minigames::scrub(scrubProbe, sprayFoam, rule);
    if (!minigames::allCleared(sprayFoam)) return;

    // The fridge is clean: the sponge goes and the first fresh thing comes.
    moveParticles(soapBubbles, kBubblesParked);
    sponge->setOpacity(kDone);
    stage = 5;
    sponge->runAction(engine::moveTo(1.0, sponge->getPosition() + Vec2{-1000, 0}));
    flyHome(freshItem(1), 1.0f, kFreshOffered);
    // All shadows appear together, but the things come one at a time, each sent by placeFresh
    // after the one before.
    for (engine::Sprite* shadow : freshShadows) shadow->setVisible(true);
}

void Fridge_View::dragFresh() {
    if (selectedFresh == 0) return;
    // Carried from the touch that chose it until it is in its place, across touches.
    engine::Sprite* item = freshItem(selectedFresh);
    item->setPosition(touchPoint);
    // Any overlap of the two boxes is enough, so the thing snaps into place before it fully covers
    // its shadow. Only its own shadow counts; passing over another does nothing.
    if (item->getBoundingBox().intersectsRect(freshShadow(selectedFresh)->getBoundingBox()) &&
        item->getOpacity() == kReady)
        placeFresh();
}

void Fridge_View::placeFresh() {
    engine::Sprite* item = freshItem(selectedFresh);
    item->setOpacity(kHeld);
    Appreciation(0);
    playSound("sparkle.mp3");
    freshShadow(selectedFresh)->setVisible(false);
    const Vec2 target = freshTargets[selectedFresh - 1];
    app::placeAt(item, target.x, target.y);
    addBurst("ticket_success_particle.plist", item->getPosition());

    selectedFresh = 0;
    // nextFresh starts at 1 for the thing sent by wipe. Placing the first makes it 2 and sends
    // that one; placing the last takes it past kFreshCount and ends the game.
    if (++nextFresh <= kFreshCount)
        flyHome(freshItem(nextFresh), 1.0f, kFreshOffered);
    else
        finale();
}

void Fridge_View::finale() {
    // The fridge closes on the fresh food.
    fridgeInside->runAction(engine::sequence(engine::delay(1.0), engine::hide()));
    // Waits as long as the hiding of the inside, so door and inside swap in the same moment and
    // the last placed thing is seen first.
    fridgeDoor->runAction(engine::sequence(engine::delay(1.0), engine::show()));
    playSound("win.mp3");
    addStarShower("Star_fall_full_screen.plist", kStarShower.x, kStarShower.y);
    nextButton->runAction(engine::scaleTo(0.5, app::meanScale()));
}

// --- touch ended -----------------------------------------------------------------------------

void Fridge_View::touchEnded(engine::Touch& touch) {
    touchPoint = MiniGameFrame::touchPoint(touch);
    // Sounds are cut only when a loop is running, so lifting the finger at other times leaves a
    // praise or effect playing.
    if (spraySoundOn || wipeSoundOn) {
        stopAllSounds();
        spraySoundOn = wipeSoundOn = false;
    }
    if (selectedItem != 0 && spoiledItem(selectedItem)->getOpacity() == kHeld) {
        engine::Sprite* item = spoiledItem(selectedItem);
        playSound("tool_fly_back.mp3");
        closeLid();
        // Back to ready before the flight, so the thing can be caught again on its way.
        item->setOpacity(kReady);
        flyHome(item, 0.5f, itemHome[selectedItem - 1]);
    }
    // The bottle, the sponge and a carried fresh thing stay where the finger left them.
}

// --- timed steps -----------------------------------------------------------------------------

void Fridge_View::ToolCome(float) {
    if (stage == 0) {
        openIntroPopup();
    } else if (stage == 1) {
        // Brings the hint hand in from its place off the screen, to pulse over the door until
        // openFridge stops it.
        app::placeAt(handPointer, kHandAtDoor.x, kHandAtDoor.y);
        pulseForever(handPointer, 1.1f, 0.5f);
    }
}

void Fridge_View::Appreciation(float) {
    praise();
}

engine::ParticleSystem* Fridge_View::addMirroredParticles(const char* file) {
    engine::ParticleSystem* system = addChild(engine::ParticleSystem::create(file), 0);
    if (!system) return nullptr;
    // An idle system is parked far away rather than stopped; the negative x scale flips the effect
    // left to right.
    system->setPosition(kParked);
    system->setScale(-app::designScaleX(), app::designScaleY());
    return system;
}

void Fridge_View::moveParticles(engine::ParticleSystem* system, Vec2 position) {
    // A system that could not be created is null, and the game then goes on without that effect.
    if (system) system->setPosition(position);
}

QUILLOPA_SCREEN(Fridge_View, Fridge_View::createScene)
