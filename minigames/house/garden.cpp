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
// Tools wait off screen to the right and come in to these places, where they fly home to.
const Vec2 kVacuumOut{1931, 487};
const Vec2 kVacuumIn{931, 487};
const Vec2 kScraperOut{1941, 185};  // the shovel and the soil tool
const Vec2 kScraperIn{941, 185};
const Vec2 kSpadeIn{953, 464};

// The probes sit this far from the tool (design units).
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
constexpr float kNextToolDelay = 1.0f;

}  // namespace

// --- layout ----------------------------------------------------------------------------------

void Garden_View::buildLayout() {
    stage = int(Stage::Instructions);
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
    carryClearingTools();
    carryPlantingThings();
}

minigames::Carry Garden_View::tool(engine::Sprite* sprite, Stage s, Vec2 home, Vec2 probeOffset,
                                   void (Garden_View::*work)()) {
    minigames::Carry c;
    c.thing = sprite;
    c.ready = [this, s] { return at(s); };
    c.sounds = {"button_press.mp3"};
    c.probe = scrubProbe;
    c.probeOffset = probeOffset;
    c.moved = [this, work](Vec2) { (this->*work)(); };
    c.released = [this] { letGoOfTool(); };
    // It keeps the held marker on its way home and is ready again once there.
    c.home = minigames::Home::to(home.x, home.y, kReturnTime).heldUntilHome(kReturnFade);
    return c;
}

void Garden_View::letGoOfTool() {
    stopAllSounds();
    scrubSoundOn = false;
}

void Garden_View::carryClearingTools() {
    minigames::Carry vacuuming =
        tool(vacuum, Stage::Vacuuming, kVacuumIn, kVacuumNozzle, &Garden_View::vacuumLeaves);
    vacuuming.picked = [this](Vec2) { playLoop("vaccum.mp3"); };
    carry(std::move(vacuuming));
    carry(tool(shovel, Stage::Scraping, kScraperIn, kScraperBlade, &Garden_View::scrapePiles));
    carry(tool(soilTool, Stage::WorkingSoil, kScraperIn, kScraperBlade, &Garden_View::workSoil));
}

// --- touch began -----------------------------------------------------------------------------

bool Garden_View::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);  // level, more
    // The touch that closes the popup goes on to the pick-up (the vacuum is not in yet).
    testIntroClose(point);
    pickUp(touch, point);
    return true;
}

// --- what the clearing tools do as they move -------------------------------------------------

void Garden_View::vacuumLeaves() {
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
    finishClearing(vacuum, Stage::Scraping);
    praise("well done.mp3");
}

void Garden_View::startScrubSound() {
    if (scrubSoundOn) return;
    scrubSoundOn = true;
    playLoop("mop.mp3");
}

void Garden_View::scrapePiles() {
    minigames::ScrubRule rule;
    rule.step = kPileStep;
    rule.threshold = kScrapeThreshold;
    rule.onContact = [this](engine::Node*, std::size_t) { startScrubSound(); };
    minigames::scrub(scrubProbe, leafPiles, rule);
    if (!minigames::allCleared(leafPiles)) return;

    finishClearing(shovel, Stage::WorkingSoil);
    Appreciation(0);
}

void Garden_View::workSoil() {
    // The top soil wears away wherever the tool goes.
    startScrubSound();
    const int opacity = sandTop->getOpacity();
    sandTop->setOpacity(opacity >= kScrapeThreshold ? opacity - kSoilStep : 0);
    if (sandTop->getOpacity() != 0) return;

    finishClearing(soilTool, Stage::Digging);
    Appreciation(0);
}

void Garden_View::finishClearing(engine::Sprite* done, Stage next) {
    scrubSoundOn = false;
    stopAllSounds();
    place(done, kDone);  // the finger lets it go
    toolExit(done);
    stage = int(next);
    scheduleOnce(&Garden_View::ToolCome, kNextToolDelay);
}

// --- tools coming and going ------------------------------------------------------------------

void Garden_View::toolExit(engine::Sprite* done) {
    done->runAction(
        engine::sequence(engine::delay(kToolWait),
                         engine::easeBackIn(engine::moveBy(
                             kToolExitTime, {kToolExitDistance * app::designScaleX(), 0}))));
}

void Garden_View::ToolCome(float) {
    auto comeIn = [this](engine::Sprite* next, float seconds, Vec2 to) {
        playSound("tool_come.mp3");
        // A finger that catches it on its way in keeps it.
        flyHome(next, engine::easeBackOut(engine::moveTo(seconds, app::designPoint(to))));
    };
    switch (Stage(stage)) {
        case Stage::Instructions:
            openIntroPopup();
            break;
        case Stage::Vacuuming:
            comeIn(vacuum, 1.0f, kVacuumIn);
            break;
        case Stage::Scraping:
            comeIn(shovel, 0.5f, kScraperIn);
            break;
        case Stage::WorkingSoil:
            comeIn(soilTool, 0.5f, kScraperIn);
            break;
        case Stage::Digging:
            comeIn(spade, 0.5f, kSpadeIn);
            break;
        case Stage::Sowing:  // the bowl and the can come in by themselves
        case Stage::Watering:
            break;
    }
}

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch Garden_View::nextTouch() const {
    using minigames::NextTouch;
    switch (Stage(stage)) {
        case Stage::Instructions:
            return NextTouch::tap(introCloseButton);
        case Stage::Vacuuming:
            for (const engine::Sprite* leaf : looseLeaves)
                if (marked(leaf, kReady))
                    return NextTouch::rub(vacuum, minigames::fingerOver(leaf, kVacuumNozzle));
            return NextTouch::none();
        case Stage::Scraping:
            for (const engine::Sprite* pile : leafPiles)
                if (pile->getOpacity() != 0)
                    return NextTouch::rub(shovel, minigames::fingerOver(pile, kScraperBlade));
            return NextTouch::none();
        case Stage::WorkingSoil:
            return NextTouch::rub(soilTool, minigames::fingerOver(sandTop, kScraperBlade));
        default:
            return plantingTouch();
    }
}

void Garden_View::Appreciation(float) {
    praise();
}

void Garden_View::addParticles(const char* file, Vec2 designAt) {
    addBurst(file, app::designPoint(designAt), 1000);
}

QUILLOPA_SCREEN(Garden_View, Garden_View::createScene)
