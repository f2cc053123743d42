// The garden's second half: three holes dug with the spade, three beans sown from the bowl, the
// holes watered with the can; then the flowers grow and the fence repair moves in.
#include <string>

#include "app/design.h"
#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/director.h"
#include "minigames/house/garden.h"

using engine::Vec2;

namespace {

using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;
using minigames::marked;
constexpr int kPutAway = 250;  // the spade after the third hole: nothing takes it again

// Places by hole number (design points).
const Vec2 kHolesAt[] = {{809, 293}, {525, 288}, {246, 290}};
const Vec2 kSpadeRests[] = {{910, 359}, {603, 360}, {328, 354}};
const Vec2 kSoilPilesAt[] = {{761, 403}, {481, 396}, {211, 402}};
constexpr float kSoilPileShift = 30;  // points to the right of its place
const Vec2 kWaterSpotsAt[] = {{798, 356}, {511, 352}, {243, 352}};
const Vec2 kFlowersAt[] = {{817, 514}, {532, 506}, {242, 510}};
// Beans: their places in the bowl (in the bowl's layer) and where each is sown (the lower-left
// corner of a 30 x 30 point square). Bean 1 goes by hole 3 and bean 3 by hole 1.
const Vec2 kBeanHomes[] = {{125, 84}, {97, 79}, {75, 92}};
const Vec2 kBeanTargets[] = {{245, 283}, {533, 271}, {811, 288}};
constexpr float kBeanTargetSize = 30;

const Vec2 kSpadeOut{1941, 185};
const Vec2 kBowlLayerOut{-500, 0};  // points
const Vec2 kBowlAt{102, 60};
const Vec2 kCanOut{1920, 498};
const Vec2 kCanIn{929, 144};
const Vec2 kHandOut{52100, 282};
const Vec2 kProbeAt{1931, 487};
const Vec2 kHandAtBowl{169, 88};
const Vec2 kShowerAway{10000, 100000};  // points, out of view

// The can: the shower falls from its spout, the water lands further down (design units).
const Vec2 kSpout{-79, -83};
const Vec2 kWaterLands{-112, -123};

// Over the hint hand and the bursts (1000), under the exit popup.
constexpr int kHoleMarkerZ = 2000;
// The ring round the hole that takes the bean, and the lids of the others: over the holes, under
// the beans' bowl and the soil piles.
constexpr int kHoleMarkZ = 202;
constexpr float kRingPulse = 1.08f;
constexpr float kRingPulseHalf = 0.4f;
constexpr float kMarksAfterDigging = 1.0f;  // the last hole has opened

const Vec2 kStarsAt{525, 280};
constexpr float kFrameTime = 1.0f;  // the flowers' four frames, one second each
constexpr float kHandOverDelay = 5.0f;

}  // namespace

void Garden_View::buildPlanting() {
    const float sy = app::designScaleY();
    for (int k = 1; k <= kHoleCount; ++k) {
        holeSprites[k - 1] = addSprite("Hole.png", kHolesAt[k - 1].x, kHolesAt[k - 1].y, 1.0f, 201);
        holeSprites[k - 1]->setScale(0.0f, sy);  // zero width until it is dug
    }
    for (int k = 1; k <= kHoleCount; ++k) {
        engine::Sprite* pile =
            addSprite("send.png", kSoilPilesAt[k - 1].x, kSoilPilesAt[k - 1].y, 1.0f, 301);
        pile->setPosition(pile->getPositionX() + kSoilPileShift, pile->getPositionY());
        pile->setScale(0.0f, sy);
        soilPiles[k - 1] = pile;
    }
    spade = addSprite("SPadeds.png", kSpadeOut.x, kSpadeOut.y, 1.0f, 301);
    for (int k = 1; k <= kHoleCount; ++k) {
        flowerSprites[k - 1] =
            addSprite("flower_1.png", kFlowersAt[k - 1].x, kFlowersAt[k - 1].y, 1.0f, 301);
        flowerSprites[k - 1]->setOpacity(0);
    }
    bowlLayer = addChild(engine::make<engine::Layer>(), 201);
    bowlLayer->setPosition(kBowlLayerOut);
    bowl = addSpriteTo(bowlLayer, "bowle.png", kBowlAt.x, kBowlAt.y, 1.0f, 201);
    for (int k = 1; k <= kHoleCount; ++k) {
        beanHome[k - 1] = kBeanHomes[k - 1];
        beanTarget[k - 1] = kBeanTargets[k - 1];
        beanSprites[k - 1] =
            addSpriteTo(bowlLayer, "beans.png", beanHome[k - 1].x, beanHome[k - 1].y, 1.0f, 201);
    }
    for (int k = 1; k <= kHoleCount; ++k) {
        waterSpots[k - 1] =
            addSprite("water.png", kWaterSpotsAt[k - 1].x, kWaterSpotsAt[k - 1].y, 1.0f, 302);
        waterSpots[k - 1]->setOpacity(0);
    }
    wateringCan = addSprite("can.png", kCanOut.x, kCanOut.y, 1.0f, 301);
    canShower = addChild(engine::ParticleSystem::create("can_shower.plist"), 301);
    if (canShower) app::placeScaled(canShower, kCanOut.x, kCanOut.y);
    scrubProbe = addSprite("beans.png", kProbeAt.x, kProbeAt.y, 1.0f, 0);
    scrubProbe->setVisible(false);
    handPointer = addSprite("pointer_hand.png", kHandOut.x, kHandOut.y, 1.0f, 1000);
    for (int k = 1; k <= kHoleCount; ++k) {
        engine::Sprite* marker =
            addSprite("Indicate.png", kHolesAt[k - 1].x, kHolesAt[k - 1].y, 1.0f, kHoleMarkerZ);
        marker->setVisible(false);
        pulseForever(marker, 1.1f, 0.3f);
        holeMarkers[k - 1] = marker;
    }
    for (int k = 1; k <= kHoleCount; ++k) {
        holeLids[k - 1] =
            addSprite("hole_closed.png", kHolesAt[k - 1].x, kHolesAt[k - 1].y, 1.0f, kHoleMarkZ);
        holeLids[k - 1]->setVisible(false);
    }
    holeRing = addSprite("hole_ring.png", kHolesAt[2].x, kHolesAt[2].y, 1.0f, kHoleMarkZ);
    holeRing->setVisible(false);
    pulseForever(holeRing, kRingPulse, kRingPulseHalf);
    beanIndex = 1;
}

// --- what a finger carries -------------------------------------------------------------------

void Garden_View::carryPlantingThings() {
    minigames::Carry digging;
    digging.thing = spade;
    digging.ready = [this] { return at(Stage::Digging); };
    digging.sounds = {"button_press.mp3"};
    // Caught while it comes in, it stays in the hand; the marker pulses over the hole to dig.
    digging.picked = [this](Vec2) { holeMarker(holeIndex)->setVisible(true); };
    digging.moved = [this](Vec2) { dig(); };
    // Let go short of its hole, it stays there held: the next finger carries it on.
    digging.home = minigames::Home::stayHeld();
    carry(std::move(digging));

    for (int k = 1; k <= kHoleCount; ++k) {
        minigames::Carry sowing;
        sowing.thing = bean(k);
        // Whichever bean in the bowl is touched, the bean whose turn it is comes up.
        sowing.touches = [this](Vec2 point) { return onBowlBean(point); };
        sowing.ready = [this, k] { return at(Stage::Sowing) && beanIndex == k && bowlIn(); };
        sowing.sounds = {"button_press.mp3"};
        sowing.moved = [this](Vec2) { sow(); };
        // Let go short of its place, it stays there held: the next finger carries it on.
        sowing.home = minigames::Home::stayHeld();
        carry(std::move(sowing));
    }

    minigames::Carry watering =
        tool(wateringCan, Stage::Watering, kCanIn, kWaterLands, &Garden_View::water);
    watering.sounds.clear();  // the shower is its sound
    watering.picked = [this](Vec2) { playLoop("shower.mp3"); };
    watering.released = [this] {
        letGoOfTool();
        if (canShower) canShower->setPosition(kShowerAway);
    };
    carry(std::move(watering));
}

bool Garden_View::onBowlBean(Vec2 point) const {
    const Vec2 inBowl = bowlLayer->convertToNodeSpace(convertToWorldSpace(point));
    for (int n = beanIndex; n <= kHoleCount; ++n)
        if (hits(bean(n), inBowl)) return true;
    return false;
}

bool Garden_View::bowlIn() const {
    return bowlLayer->getNumberOfRunningActions() == 0;
}

// --- what the spade, the beans and the can do as they move -----------------------------------

void Garden_View::dig() {
    // A hole not yet dug has zero width: its box is a line through its centre.
    const int k = holeIndex;
    if (k < 1 || k > kHoleCount || !marked(hole(k), kReady)) return;
    if (spade->getBoundingBox().intersectsRect(hole(k)->getBoundingBox())) digHole(k);
}

void Garden_View::digHole(int k) {
    holeMarker(k)->setVisible(false);
    playSound("digging.mp3");
    hole(k)->setOpacity(kDone);

    // The spade rests by the hole and rocks, the finger letting it go; it keeps the held
    // marker while it rocks. By holes 1 and 2 it is then ready to be taken again; after hole 3
    // it goes out of view for good.
    place(spade, kHeld);
    const Vec2 rest = kSpadeRests[k - 1];
    app::placeAt(spade, rest.x, rest.y);
    auto rock = [] {
        return engine::sequence(engine::rotateBy(0.25, -10), engine::rotateBy(0.25, 10),
                                engine::rotateBy(0.25, -10), engine::rotateBy(0.25, 10));
    };
    if (k < kHoleCount)
        spade->runAction(engine::sequence(rock(), engine::fadeTo(0.1, kReady)));
    else
        spade->runAction(
            engine::sequence(rock(), engine::moveTo(0.5, app::designPoint(rest.x + 1000, rest.y)),
                             engine::fadeTo(0.1, kPutAway)));

    const float sx = app::designScaleX(), sy = app::designScaleY();
    soilPile(k)->runAction(engine::scaleTo(1.0, sx, sy));
    hole(k)->runAction(engine::scaleTo(1.0, sx, sy));
    addParticles("dust.plist", kHolesAt[k - 1]);

    if (k < kHoleCount) {
        holeIndex = k + 1;
        return;
    }
    // All three are dug: the bowl of beans slides in from the left and the hand shows the way
    // of the first bean.
    bowlLayer->runAction(engine::sequence(engine::delay(1.0), engine::moveTo(0.5, {0, 0})));
    stage = int(Stage::Sowing);
    holeRing->runAction(engine::sequence(engine::delay(kMarksAfterDigging),
                                         engine::callFunc([this] { markTheHoleOfThisTurn(); })));
    app::placeAt(handPointer, kHandAtBowl.x, kHandAtBowl.y);
    handPointer->runAction(engine::repeatForever(
        engine::sequence(engine::moveTo(0.5, app::designPoint(kHolesAt[2])), engine::hide(),
                         engine::moveTo(0.5, app::designPoint(kHandAtBowl)), engine::show())));
}

void Garden_View::sow() {
    // The bowl's layer rests at (0, 0) while beans are sown: its points are the scene's.
    const engine::Rect square(app::designPoint(beanTarget[beanIndex - 1]),
                              engine::Size(kBeanTargetSize, kBeanTargetSize));
    if (bean(beanIndex)->getBoundingBox().intersectsRect(square)) sowBean();
}

void Garden_View::sowBean() {
    engine::Sprite* b = bean(beanIndex);
    playSound("magical_stars.mp3");
    b->setPosition(app::designPoint(beanTarget[beanIndex - 1]));
    place(b, kDone);
    addBurst("multi_star_small.plist", b->getPosition(), 1000);
    // The hand that showed the first bean its way has done its job.
    handPointer->setVisible(false);
    handPointer->stopAllActions();
    ++beanIndex;
    markTheHoleOfThisTurn();
    if (beanIndex <= kHoleCount) return;

    // All three are sown: the bowl goes, the soil goes back over the holes, the can comes.
    Appreciation(0);
    bowl->runAction(engine::sequence(engine::delay(1.0), engine::moveTo(0.5, kBowlLayerOut)));
    for (engine::Sprite* pile : soilPiles)
        pile->runAction(engine::sequence(engine::fadeOut(0.5), engine::moveBy(0.5, {0, -100}),
                                         engine::fadeIn(0.5)));
    stage = int(Stage::Watering);
    // A finger that catches it on its way in keeps it.
    flyHome(wateringCan,
            engine::sequence(engine::delay(1.0), engine::moveTo(0.5, app::designPoint(kCanIn))));
}

void Garden_View::water() {
    if (canShower) canShower->setPosition(wateringCan->getPosition() + app::designOffset(kSpout));
    const engine::Rect wet = scrubProbe->getBoundingBox();
    for (engine::Sprite* spot : waterSpots)
        if (spot->getOpacity() == 0 && spot->getBoundingBox().intersectsRect(wet))
            spot->runAction(engine::fadeIn(0.5));  // started once: from here on it is above 0
    for (engine::Sprite* spot : waterSpots)
        if (spot->getOpacity() != 255) return;

    stopAllSounds();
    if (canShower) canShower->setVisible(false);
    place(wateringCan, kDone);
    wateringCan->runAction(
        engine::sequence(engine::delay(0.5), engine::moveBy(0.5, {1500 * app::designScaleX(), 0})));
    scheduleOnce(&Garden_View::Flower_Growing, 1.0f);
}

void Garden_View::markTheHoleOfThisTurn() {
    const bool sowing = at(Stage::Sowing) && beanIndex >= 1 && beanIndex <= kHoleCount;
    for (int k = 1; k <= kHoleCount; ++k) {
        // A hole is closed until its bean's turn; then it is open, and stays open once sown.
        const int bean = kHoleCount + 1 - k;
        holeLids[k - 1]->setVisible(sowing && bean > beanIndex);
    }
    holeRing->setVisible(sowing);
    if (sowing)
        app::placeAt(holeRing, kHolesAt[holeOfBean(beanIndex) - 1].x,
                     kHolesAt[holeOfBean(beanIndex) - 1].y);
}

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch Garden_View::plantingTouch() const {
    using minigames::NextTouch;
    if (at(Stage::Digging) && holeIndex >= 1 && holeIndex <= kHoleCount)
        return NextTouch::drag(spade, hole(holeIndex)->getPosition());
    if (at(Stage::Sowing) && beanIndex >= 1 && beanIndex <= kHoleCount) {
        const Vec2 corner = app::designPoint(beanTarget[beanIndex - 1]);
        return NextTouch::drag(bean(beanIndex), corner + app::designOffset({kBeanTargetSize / 2,
                                                                            kBeanTargetSize / 2}));
    }
    if (at(Stage::Watering))
        for (const engine::Sprite* spot : waterSpots)
            if (spot->getOpacity() == 0)
                return NextTouch::rub(wateringCan, minigames::fingerOver(spot, kWaterLands));
    return NextTouch::none();
}

// --- timed steps -----------------------------------------------------------------------------

void Garden_View::Flower_Growing(float) {
    addParticles("full_screen.plist", kStarsAt);
    playSound("sparkleing.mp3");
    for (int i = 1; i <= kHoleCount; ++i) {
        auto growing = engine::Animation::create(
            {"flower_1.png", "flower_2.png", "flower_3.png", "flower_4.png"}, kFrameTime, 1);
        flower(i)->runAction(engine::fadeIn(0.5));
        flower(i)->runAction(engine::animate(growing));
        soilPile(i)->runAction(engine::fadeOut(0.5));
        bean(i)->runAction(engine::fadeOut(0.5));
        waterSpot(i)->runAction(engine::fadeOut(2.0));
        hole(i)->runAction(engine::fadeOut(4.0));
    }
    scheduleOnce(&Garden_View::Open_Level, kHandOverDelay);
}

void Garden_View::Open_Level(float) {
    handOverToNext();  // the fence moves in from the top
}
