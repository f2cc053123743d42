#include "minigames/house/garden.h"

#include <string>

#include "app/design.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "minigames/scrub.h"

using engine::Vec2;

namespace {

using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;
using minigames::marked;

// Where things are, in design points.
const Vec2 kSandUnderAt{521, 282};
const Vec2 kSandTopAt{512, 290};
const Vec2 kPilesAt[] = {{684, 253}, {496, 269}, {319, 278}};
const Vec2 kLeavesAt[] = {{176, 330}, {114, 253}, {360, 374}, {343, 206}, {194, 222},
                          {573, 200}, {361, 373}, {548, 361}, {837, 240}, {709, 203},
                          {836, 396}, {445, 343}, {693, 349}, {566, 317}};
// Tools wait off screen to the right and come in to these places.
const Vec2 kVacuumOut{1931, 487};
const Vec2 kVacuumIn{931, 487};
const Vec2 kScraperOut{1941, 185};  // the shovel, the soil tool and the spade
const Vec2 kScraperIn{941, 185};

// The probes sit this far from the finger (design units).
const Vec2 kVacuumNozzle{-91, -68};
const Vec2 kScraperBlade{-154, -87};

// Scraping: a leaf pile at 11 or more loses 5 on each move that meets the shovel's blade; the
// top soil loses 1 on each move of the soil tool, wherever it goes.
constexpr int kPileStep = 5;
constexpr int kScrapeThreshold = 11;
constexpr int kSoilStep = 1;

const Vec2 kSparklesAt{525, 280};

constexpr float kToolWait = 0.5f;
constexpr float kToolExitTime = 0.5f;
constexpr float kToolExitDistance = 1000;  // design units to the right
constexpr float kReturnTime = 0.91f;
constexpr float kReturnFade = 0.1f;

}  // namespace

// --- layout ----------------------------------------------------------------------------------

void Garden_View::buildLayout() {
    stage = 0;
    holeIndex = 1;
    background = addSprite("garden_bg.png", 512, 384);
    sandUnder = addSprite("Sand 2.png", kSandUnderAt.x, kSandUnderAt.y);
    sandTop = addSprite("Sand 1.png", kSandTopAt.x, kSandTopAt.y);
    sandTop->setOpacity(kReady);
    addTopButtons();
    for (int i = 0; i < kPileCount; ++i)
        leafPiles[i] = addSprite("Leaf.png", kPilesAt[i].x, kPilesAt[i].y, 1.0f, 100);
    for (int i = 0; i < kLeafCount; ++i)
        looseLeaves[i] = addSprite("Leaf" + std::to_string(i + 1) + ".png", kLeavesAt[i].x,
                                   kLeavesAt[i].y, 1.0f, 100);
    vacuum = addSprite("garden_vacuum_cleaner.png", kVacuumOut.x, kVacuumOut.y, 1.0f, 100);
    shovel = addSprite("sovel.png", kScraperOut.x, kScraperOut.y, 1.0f, 100);
    soilTool = addSprite("Tool_Use.png", kScraperOut.x, kScraperOut.y, 1.0f, 500);
    buildPlanting();
}

// --- touch began -----------------------------------------------------------------------------

bool Garden_View::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);  // level, more
    // The touch that closes the popup goes on to the tool tests (the vacuum is not in yet).
    testIntroClose(point);

    if (stage == 1 && hits(vacuum, point) && marked(vacuum, kReady)) {
        playSound("button_press.mp3");
        grab(vacuum);  // caught while it comes in: it stays in the hand
        playLoop("vaccum.mp3");
    }
    if (stage == 2 && hits(shovel, point) && marked(shovel, kReady)) {
        playSound("button_press.mp3");
        grab(shovel);
    }
    if (stage == 3 && hits(soilTool, point) && marked(soilTool, kReady)) {
        playSound("button_press.mp3");
        grab(soilTool);
    }
    pickUpPlantingTools(point);
    return true;
}

// --- touch moved -----------------------------------------------------------------------------

void Garden_View::touchMoved(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    vacuumLeaves(point);
    scrapePiles(point);
    workSoil(point);
    dig(point);
    sow(point);
    water(point);
}

void Garden_View::probeAt(Vec2 point, Vec2 offset) {
    scrubProbe->setPosition(point +
                            Vec2{offset.x * app::designScaleX(), offset.y * app::designScaleY()});
}

void Garden_View::vacuumLeaves(Vec2 point) {
    if (!inHand(vacuum)) return;
    vacuum->setPosition(point);
    probeAt(point, kVacuumNozzle);
    const engine::Rect nozzle = scrubProbe->getBoundingBox();
    for (engine::Sprite* leaf : looseLeaves) {
        if (!marked(leaf, kReady) || !leaf->getBoundingBox().intersectsRect(nozzle)) continue;
        ++leavesSucked;
        leaf->setOpacity(kHeld);  // counted once
        // The leaf whirls up and into the nozzle.
        leaf->runAction(
            engine::sequence(engine::jumpBy(0.5, {0, 0}, 100, 1), engine::scaleTo(0.25, 0.0f)));
        leaf->runAction(engine::sequence(engine::rotateBy(0.5, 360),
                                         engine::moveTo(0.25, scrubProbe->getPosition())));
    }
    if (leavesSucked != kLeafCount) return;

    addParticles("floorSparkles.plist", kSparklesAt);
    stopAllSounds();
    playSound("well done.mp3");
    vacuum->setOpacity(kDone);
    toolExit(vacuum);
    stage = 2;
    scheduleOnce(&Garden_View::ToolCome, 1.0f);
}

void Garden_View::startScrubSound() {
    if (scrubSoundOn) return;
    scrubSoundOn = true;
    playLoop("mop.mp3");
}

void Garden_View::scrapePiles(Vec2 point) {
    if (!inHand(shovel)) return;
    shovel->setPosition(point);
    probeAt(point, kScraperBlade);
    minigames::ScrubRule rule;
    rule.step = kPileStep;
    rule.threshold = kScrapeThreshold;
    rule.onContact = [this](engine::Node*, std::size_t) { startScrubSound(); };
    minigames::scrub(scrubProbe, leafPiles, rule);
    if (!minigames::allCleared(leafPiles)) return;

    scrubSoundOn = false;
    stopAllSounds();
    shovel->setOpacity(kDone);
    toolExit(shovel);
    Appreciation(0);
    stage = 3;
    scheduleOnce(&Garden_View::ToolCome, 1.0f);
}

void Garden_View::workSoil(Vec2 point) {
    if (!inHand(soilTool)) return;
    soilTool->setPosition(point);
    probeAt(point, kScraperBlade);
    // The top soil wears away wherever the tool goes.
    startScrubSound();
    const int opacity = sandTop->getOpacity();
    sandTop->setOpacity(opacity >= kScrapeThreshold ? opacity - kSoilStep : 0);
    if (sandTop->getOpacity() != 0) return;

    stopAllSounds();
    soilTool->setOpacity(kDone);
    toolExit(soilTool);
    Appreciation(0);
    stage = 4;
    scheduleOnce(&Garden_View::ToolCome, 1.0f);
}

// --- touch ended -----------------------------------------------------------------------------

void Garden_View::touchEnded(engine::Touch&) {
    if (inHand(vacuum)) {
        stopAllSounds();
        toolReturn(vacuum, kVacuumIn);
    }
    if (inHand(wateringCan)) {
        stopAllSounds();
        if (canShower) canShower->setPosition(10000, 100000);  // points, out of view
        toolReturn(wateringCan, {929, 144});
    }
    if (inHand(shovel)) {
        stopAllSounds();
        toolReturn(shovel, kScraperIn);
        scrubSoundOn = false;
    }
    if (inHand(soilTool)) {
        stopAllSounds();
        toolReturn(soilTool, kScraperIn);
        scrubSoundOn = false;
    }
}

// --- tools coming and going ------------------------------------------------------------------

void Garden_View::toolExit(engine::Sprite* tool) {
    tool->runAction(
        engine::sequence(engine::delay(kToolWait),
                         engine::easeBackIn(engine::moveBy(
                             kToolExitTime, {kToolExitDistance * app::designScaleX(), 0}))));
}

void Garden_View::toolReturn(engine::Sprite* tool, Vec2 home) {
    // It stays held (254) on the way and can be picked up again once it is home.
    flyHome(tool, engine::sequence(engine::moveTo(kReturnTime, app::designPoint(home.x, home.y)),
                                   engine::fadeTo(kReturnFade, kReady)));
}

void Garden_View::ToolCome(float) {
    auto comeIn = [this](engine::Sprite* tool, float seconds, Vec2 to) {
        playSound("tool_come.mp3");
        flyHome(tool, engine::easeBackOut(engine::moveTo(seconds, app::designPoint(to.x, to.y))));
    };
    switch (stage) {
        case 0:
            openIntroPopup();
            break;
        case 1:
            comeIn(vacuum, 1.0f, kVacuumIn);
            break;
        case 2:
            comeIn(shovel, 0.5f, kScraperIn);
            break;
        case 3:
            comeIn(soilTool, 0.5f, kScraperIn);
            break;
        case 4:
            comeIn(spade, 0.5f, {953, 464});
            break;
        default:  // the bowl and the can come in by themselves
            break;
    }
}

void Garden_View::Appreciation(float) {
    praise();
}

void Garden_View::addParticles(const char* file, Vec2 designAt) {
    addBurst(file, app::designPoint(designAt.x, designAt.y), 1000);
}

QUILLOPA_SCREEN(Garden_View, Garden_View::createScene)
