#include "minigames/bathroom/tub.h"

#include "app/design.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "minigames/scrub.h"

using engine::Vec2;

namespace {

using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;
using minigames::kRetired;
using minigames::marked;

// A foam spot: not yet counted, counted.
constexpr int kFoamWaiting = 255;
constexpr int kFoamCounted = 254;

const Vec2 kFoamSpots[Tub_cleaning::kFoamCount] = {
    {204, 472}, {166, 401}, {169, 307}, {195, 242}, {266, 466}, {327, 462}, {245, 389}, {233, 330},
    {253, 242}, {329, 236}, {243, 222}, {307, 380}, {312, 312}, {368, 440}, {437, 444}, {493, 439},
    {393, 352}, {398, 257}, {471, 250}, {460, 323}, {455, 359}, {556, 446}, {621, 451}, {685, 463},
    {747, 476}, {783, 466}, {813, 400}, {811, 323}, {802, 269}, {732, 390}, {665, 388}, {579, 388},
    {724, 308}, {755, 234}, {699, 229}, {667, 301}, {596, 313}, {529, 296}, {540, 244}, {622, 238}};

// The panel and its tools, in view; each waits 200 points further right.
const Vec2 kPanelIn{930, 340};
const Vec2 kSprayIn{930, 435};
const Vec2 kBrushIn{930, 220};
constexpr float kOutOfView = 200;
const Vec2 kAway{2000, 261};            // the brush in use and the probe, until used
const Vec2 kMistParked{10000, 100000};  // layer coordinates, not scaled
const Vec2 kHandAtTap{344, 509};
const Vec2 kDrain{725, 235};

// Where the tools work: the spray's nozzle (scaled) and the brush's bristles (points).
const Vec2 kNozzle{-27, 67};
const Vec2 kBristles{-58, 63};
constexpr int kLiquidFull = 239;     // the spraying is done on the move after the liquid passes it
constexpr int kFoamFade = 5;         // dirt and liquid fade this much for each counted spot
constexpr float kFoamStart = 0.01f;  // a spot grows only from below this scale

constexpr float kSlide = 0.5f;
constexpr float kFlyBack = 0.5f;
constexpr float kUpdateEvery = 0.1f;

engine::Vec2 design(Vec2 p) {
    return app::designPoint(p.x, p.y);
}
engine::Vec2 outOfView(Vec2 p) {
    return design(p) + Vec2{kOutOfView, 0};
}

engine::ActionPtr slide(float after, Vec2 to) {
    return engine::sequence(engine::delay(after), engine::easeBackOut(engine::moveTo(kSlide, to)));
}

}  // namespace

// --- layout ----------------------------------------------------------------------------------

void Tub_cleaning::buildLayout() {
    backgroundSprite = addSprite("Tub_bg.png", 512, 384);
    addTopButtons();
    tubDirt = addSprite("Dust.png", 481, 334);
    tubLiquid = addSprite("Liquid.png", 489, 348);
    tubLiquid->setOpacity(0);
    for (int n = 1; n <= kFoamCount; ++n) {
        tubFoams[n - 1] = addSprite("Foam.png", kFoamSpots[n - 1].x, kFoamSpots[n - 1].y);
        tubFoams[n - 1]->setScale(0.0f);
    }
    tubWater = addSprite("Tub-Water.png", 289, 428);
    tubWater->setAnchorPoint({0.25f, 0.7f});
    tubWater->setScale(0.0f);
    tap = addSprite("Tap.png", 300, 508);

    toolPanel = addSprite("LeftPenal.png", kPanelIn.x, kPanelIn.y);
    toolPanel->setPosition(outOfView(kPanelIn));
    sprayCleaner = addSprite("SprayCleaner.png", kSprayIn.x, kSprayIn.y);
    sprayCleaner->setPosition(outOfView(kSprayIn));
    sprayCleaner->setOpacity(kReady);
    sprayMist = addChild(engine::ParticleSystem::create("brenwick_spray.plist"), 0);
    if (sprayMist) app::designScale(sprayMist);
    parkMist();
    brushIcon = addSprite("Brush_Penal.png", kBrushIn.x, kBrushIn.y);
    brushIcon->setPosition(outOfView(kBrushIn));
    brushIcon->setOpacity(kReady);
    brushInUse = addSprite("Brush_Use.png", kAway.x, kAway.y);
    scrubProbe = addSprite("bag_4.png", kAway.x, kAway.y);
    scrubProbe->setVisible(false);
    handPointer = addSprite("pointer_hand.png", kHandAtTap.x, kHandAtTap.y);
    handPointer->setVisible(false);
    pulseForever(handPointer, 1.1f, 0.5f);

    panelState = 1;
    scheduleOnce(&Tub_cleaning::panel_Movement, 1.0f);
}

// --- touch began -----------------------------------------------------------------------------

bool Tub_cleaning::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);  // next and more; the level button comes last

    // One finger carries one tool: while one is carried, nothing else is picked up.
    if (!carrying() && hits(sprayCleaner, point) && marked(sprayCleaner, kReady)) {
        playSound("button_press.mp3");
        toolHome = design(kSprayIn);
        grab(sprayCleaner);  // caught while sliding in or flying home, it stays in the hand
    }
    // The brush icon's place answers while the icon is hidden, but a brush already in the hand
    // is not picked up a second time.
    if (!carrying() && hits(brushIcon, point) && marked(sprayCleaner, kDone) &&
        !marked(brushIcon, kHeld)) {
        towelSoundId = playLoop("towel.mp3");
        schedule(&Tub_cleaning::Update, kUpdateEvery);
        playSound("button_press.mp3");
        toolHome = design(kBrushIn);
        grab(brushIcon);
        stopFlight(brushInUse);
        brushInUse->setPosition(point);
        brushInUse->setVisible(true);
        brushIcon->setVisible(false);
    }
    if (hits(tap, point) && marked(brushIcon, kDone)) {
        handPointer->setVisible(false);
        playLoop("water pouring sound.mp3");
        brushIcon->setOpacity(kRetired);  // the tap answers once
        tubWater->runAction(engine::scaleTo(3.0, app::meanScale()));
        scheduleOnce(&Tub_cleaning::Wash_Out, 4.0f);
    }
    testLevelButton(point);
    return true;
}

// --- touch moved -----------------------------------------------------------------------------

void Tub_cleaning::touchMoved(engine::Touch& touch) {
    if (!carrying()) return;
    const Vec2 point = touchPoint(touch);
    if (marked(sprayCleaner, kHeld)) spray(point);
    if (marked(brushIcon, kHeld)) brush(point);
}

void Tub_cleaning::spray(Vec2 point) {
    sprayCleaner->setPosition(point);
    scrubProbe->setPosition(sprayCleaner->getPosition() +
                            Vec2{kNozzle.x * app::designScaleX(), kNozzle.y * app::designScaleY()});
    if (sprayMist) sprayMist->setPosition(scrubProbe->getPosition());

    // One step of liquid for each move over the tub: 241 moves fill it from nothing.
    minigames::RaiseRule rule;
    rule.step = 1;
    rule.limit = kLiquidFull;
    rule.onContact = [this](engine::Node*, std::size_t) {
        if (spraySoundOn) return;
        spraySoundOn = true;
        spraySoundId = playLoop("spray.mp3");
    };
    rule.onFull = [this](engine::Node*, std::size_t) { sprayDone(); };
    minigames::raiseSpot(scrubProbe->getBoundingBox(), tubLiquid, 0, rule);
}

void Tub_cleaning::sprayDone() {
    stopAllSounds();
    parkMist();
    tubLiquid->setOpacity(255);
    sprayCleaner->setOpacity(kDone);
    flyBack(sprayCleaner);
    playSound("Good.mp3");
    letGo();
}

void Tub_cleaning::brush(Vec2 point) {
    brushInUse->setPosition(point);
    scrubProbe->setPosition(point + kBristles);
    minigames::GrowRule rule;
    rule.below = kFoamStart;
    rule.to = app::meanScale();
    rule.seconds = 1.0f;
    rule.onStart = [this](engine::Node*, std::size_t) {
        if (wipeSoundOn) return;
        wipeSoundOn = true;
        resumeLoop(towelSoundId);
    };
    minigames::grow(scrubProbe, tubFoams, rule);
}

// --- touch ended -----------------------------------------------------------------------------

void Tub_cleaning::touchEnded(engine::Touch&) {
    if (!carrying()) return;  // (a finger that carries nothing)
    if (marked(sprayCleaner, kHeld)) {
        // The spraying stops with the finger; the next spraying starts the sound again.
        stopLoop(spraySoundId);
        spraySoundOn = false;
        parkMist();
        playSound("tool_back_to_place.mp3");
        sprayCleaner->setOpacity(kReady);
        flyBack(sprayCleaner);
    }
    if (marked(brushIcon, kHeld)) {
        wipeSoundOn = false;
        stopLoop(towelSoundId);
        playSound("tool_back_to_place.mp3");
        brushIcon->setOpacity(kReady);
        putBrushAway();
        unschedule(&Tub_cleaning::Update);
    }
}

void Tub_cleaning::flyBack(engine::Node* tool) {
    flyHome(tool, engine::easeBackOut(engine::moveTo(kFlyBack, toolHome)));
}

void Tub_cleaning::putBrushAway() {
    flyHome(brushInUse, engine::sequence(engine::easeBackOut(engine::moveTo(kFlyBack, toolHome)),
                                         engine::hide()));
    flyHome(brushIcon, engine::sequence(engine::delay(kFlyBack), engine::show()));
}

void Tub_cleaning::parkMist() {
    if (sprayMist) sprayMist->setPosition(kMistParked);
}

// --- timed steps -----------------------------------------------------------------------------

void Tub_cleaning::panel_Movement(float) {
    playSound("tool_come.mp3");
    if (panelState == 1) {
        toolPanel->runAction(slide(0.0f, design(kPanelIn)));
        flyHome(sprayCleaner, slide(0.3f, design(kSprayIn)));  // a pick-up on the way calls it off
        flyHome(brushIcon, slide(0.5f, design(kBrushIn)));
    } else if (panelState == 2) {
        playSound("you_did_it.mp3");
        toolPanel->runAction(slide(0.7f, outOfView(kPanelIn)));
        flyHome(sprayCleaner, slide(0.3f, outOfView(kSprayIn)));
        flyHome(brushIcon, slide(0.5f, outOfView(kBrushIn)));
        // The hand points at the tap only while the tap is still to be used.
        if (marked(brushIcon, kDone)) handPointer->setVisible(true);
    }
}

void Tub_cleaning::Update(float) {
    // The brush raises foam to the mean design scale, which the scale-to reaches exactly.
    const float full = app::meanScale();
    for (engine::Sprite* spot : tubFoams) {
        if (spot->getScale() != full || !marked(spot, kFoamWaiting)) continue;
        spot->setOpacity(kFoamCounted);
        tubDirt->setOpacity(tubDirt->getOpacity() - kFoamFade);
        tubLiquid->setOpacity(tubLiquid->getOpacity() - kFoamFade);
        ++cleanCount;
    }
    if (cleanCount == kFoamCount) foamDone();
}

void Tub_cleaning::foamDone() {
    playSound("Excellent.mp3");
    unschedule(&Tub_cleaning::Update);
    stopLoop(towelSoundId);
    brushIcon->setOpacity(kDone);
    sprayCleaner->setOpacity(kRetired);
    tubDirt->setOpacity(0);
    tubLiquid->setOpacity(0);
    putBrushAway();
    panelState = 2;
    scheduleOnce(&Tub_cleaning::panel_Movement, 1.0f);
    letGo();  // the finger may stay down: the brush has gone home
}

void Tub_cleaning::Wash_Out(float) {
    stopAllSounds();  // the pouring water
    const Vec2 drain = design(kDrain);
    for (engine::Sprite* spot : tubFoams)
        spot->runAction(engine::spawn(engine::moveTo(3.0, drain), engine::scaleTo(3.0, 0.0f)));
    playLoop("water_out.mp3");
    tubWater->runAction(engine::spawn(engine::moveTo(3.0, drain), engine::scaleTo(3.0, 0.0f)));
    scheduleOnce(&Tub_cleaning::Level_Complete, 4.0f);
}

void Tub_cleaning::Level_Complete(float) {
    stopAllSounds();  // the draining water
    addStarShower("full_screen.plist", 384, 512);
    playSound("win_contest_music.mp3");
    nextButton->runAction(engine::scaleTo(0.5, app::meanScale()));
    bath_cleaned = 1;  // the bathroom shows the tub clean from now on
}

QUILLOPA_SCREEN(Tub_cleaning, Tub_cleaning::createScene)
