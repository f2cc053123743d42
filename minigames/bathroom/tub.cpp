#include "minigames/bathroom/tub.h"

#include "app/design.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "minigames/scrub.h"

using engine::Vec2;

namespace {

using minigames::kDone;
using minigames::kReady;
using minigames::kRetired;
using minigames::marked;

// A foam spot: not yet counted, counted.
constexpr int kFoamWaiting = 255;
constexpr int kFoamCounted = 254;

// --- layout (design points) ------------------------------------------------------------------
const Vec2 kBackgroundAt{512, 384};
const Vec2 kDirtAt{481, 334};
const Vec2 kLiquidAt{489, 348};
const Vec2 kFoamSpots[Tub_cleaning::kFoamCount] = {
    {204, 472}, {166, 401}, {169, 307}, {195, 242}, {266, 466}, {327, 462}, {245, 389}, {233, 330},
    {253, 242}, {329, 236}, {243, 222}, {307, 380}, {312, 312}, {368, 440}, {437, 444}, {493, 439},
    {393, 352}, {398, 257}, {471, 250}, {460, 323}, {455, 359}, {556, 446}, {621, 451}, {685, 463},
    {747, 476}, {783, 466}, {813, 400}, {811, 323}, {802, 269}, {732, 390}, {665, 388}, {579, 388},
    {724, 308}, {755, 234}, {699, 229}, {667, 301}, {596, 313}, {529, 296}, {540, 244}, {622, 238}};
const Vec2 kWaterAt{289, 428};
const Vec2 kWaterAnchor{0.25f, 0.7f};
const Vec2 kTapAt{300, 508};
// The panel and its tools, in view; each waits 200 points further right.
const Vec2 kPanelIn{930, 340};
const Vec2 kSprayIn{930, 435};
const Vec2 kBrushIn{930, 220};
constexpr float kOutOfView = 200;
const Vec2 kAway{2000, 261};            // the brush in use and the probe, until used
const Vec2 kMistParked{10000, 100000};  // layer coordinates, not scaled
const Vec2 kHandAtTap{344, 509};
const Vec2 kDrain{725, 235};
const Vec2 kStarShower{384, 512};

// Where the tools work: the spray's nozzle (design units) and the brush's bristles (points, not
// scaled), from the tool's position.
const Vec2 kNozzle{-27, 67};
const Vec2 kBristles{-58, 63};
constexpr int kLiquidFull = 239;     // the spraying is done on the move after the liquid passes it
constexpr int kFoamFade = 5;         // dirt and liquid fade this much for each counted spot
constexpr float kFoamStart = 0.01f;  // a spot grows only from below this scale

constexpr float kSlide = 0.5f;
constexpr float kFlyBack = 0.5f;
constexpr float kUpdateEvery = 0.1f;

Vec2 outOfView(Vec2 p) {
    return app::designPoint(p) + Vec2{kOutOfView, 0};
}

engine::ActionPtr slide(float after, Vec2 to) {
    return engine::sequence(engine::delay(after), engine::easeBackOut(engine::moveTo(kSlide, to)));
}

engine::ActionPtr flyTo(Vec2 home) {
    return engine::easeBackOut(engine::moveTo(kFlyBack, home));
}

}  // namespace

// --- layout ----------------------------------------------------------------------------------

void Tub_cleaning::buildLayout() {
    backgroundSprite = addSprite("Tub_bg.png", kBackgroundAt.x, kBackgroundAt.y);
    addTopButtons();
    tubDirt = addSprite("Dust.png", kDirtAt.x, kDirtAt.y);
    tubLiquid = addSprite("Liquid.png", kLiquidAt.x, kLiquidAt.y);
    tubLiquid->setOpacity(0);
    for (int n = 1; n <= kFoamCount; ++n) {
        tubFoams[n - 1] = addSprite("Foam.png", kFoamSpots[n - 1].x, kFoamSpots[n - 1].y);
        tubFoams[n - 1]->setScale(0.0f);
    }
    tubWater = addSprite("Tub-Water.png", kWaterAt.x, kWaterAt.y);
    tubWater->setAnchorPoint(kWaterAnchor);
    tubWater->setScale(0.0f);
    tap = addSprite("Tap.png", kTapAt.x, kTapAt.y);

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

    carryTools();
    panelState = 1;
    scheduleOnce(&Tub_cleaning::panel_Movement, 1.0f);
}

// The two tools a finger carries: the spray cleaner itself, and the brush, whose icon on the
// panel is touched while the brush in use follows the finger.
void Tub_cleaning::carryTools() {
    minigames::Carry cleaner;
    cleaner.thing = sprayCleaner;
    cleaner.sounds = {"button_press.mp3"};
    cleaner.picked = [this](Vec2) { toolHome = app::designPoint(kSprayIn); };
    cleaner.probe = scrubProbe;
    cleaner.probeOffset = kNozzle;
    cleaner.moved = [this](Vec2) { spray(); };
    cleaner.released = [this] {
        // The spraying stops with the finger; the next spraying starts the sound again.
        stopLoop(spraySoundId);
        spraySoundOn = false;
        parkMist();
        playSound("tool_back_to_place.mp3");
    };
    cleaner.home = minigames::Home::to(kSprayIn.x, kSprayIn.y, kFlyBack).eased();
    carry(std::move(cleaner));

    minigames::Carry brushing;
    brushing.thing = brushIcon;
    brushing.picture = brushInUse;
    // Once the tub is sprayed (the icon's own marker is not looked at).
    brushing.readyMarker = minigames::kAnyMarker;
    brushing.ready = [this] { return marked(sprayCleaner, kDone); };
    brushing.picked = [this](Vec2) {
        towelSoundId = playLoop("towel.mp3");
        schedule(&Tub_cleaning::Update, kUpdateEvery);
        playSound("button_press.mp3");
        toolHome = app::designPoint(kBrushIn);
    };
    brushing.moved = [this](Vec2) { brush(); };
    brushing.released = [this] { letGoOfBrush(); };
    brushing.home = minigames::Home::twin(kFlyBack).eased();
    carry(std::move(brushing));
}

// --- touch began -----------------------------------------------------------------------------

bool Tub_cleaning::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);  // next and more; the level button comes last
    pickUp(touch, point);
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

// --- the spray -------------------------------------------------------------------------------

void Tub_cleaning::spray() {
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
    place(sprayCleaner, kDone);  // the finger may stay down: the cleaner goes home
    flyHome(sprayCleaner, flyTo(toolHome));
    praise("Good.mp3");
}

void Tub_cleaning::parkMist() {
    if (sprayMist) sprayMist->setPosition(kMistParked);
}

// --- the brush -------------------------------------------------------------------------------

void Tub_cleaning::brush() {
    scrubProbe->setPosition(brushInUse->getPosition() + kBristles);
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

void Tub_cleaning::letGoOfBrush() {
    wipeSoundOn = false;
    stopLoop(towelSoundId);
    // What has grown full is counted now, however short the hold; spots still growing are
    // counted as they finish. Either may end the brushing, which puts the brush away itself.
    Update(0);
    if (!marked(brushIcon, kDone)) playSound("tool_back_to_place.mp3");
}

void Tub_cleaning::putBrushAway() {
    flyHome(brushInUse, engine::sequence(flyTo(toolHome), engine::hide()));
    flyHome(brushIcon, engine::sequence(engine::delay(kFlyBack), engine::show()));
}

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch Tub_cleaning::nextTouch() const {
    using minigames::NextTouch;
    if (nextButton->getScaleX() > 0) return NextTouch::tap(nextButton);
    // The cleaner over the tub, its nozzle on the liquid's middle.
    if (!marked(sprayCleaner, kDone) && !marked(sprayCleaner, kRetired))
        return NextTouch::rub(sprayCleaner, minigames::fingerOver(tubLiquid, kNozzle));
    if (marked(brushIcon, kDone)) return NextTouch::tap(tap);
    if (marked(brushIcon, kRetired)) return NextTouch::none();  // the water runs
    for (const engine::Sprite* spot : tubFoams)
        if (spot->getScale() < kFoamStart)
            return NextTouch::rub(brushIcon, spot->getPosition() - kBristles);
    return NextTouch::none();
}

// --- timed steps -----------------------------------------------------------------------------

void Tub_cleaning::panel_Movement(float) {
    playSound("tool_come.mp3");
    if (panelState == 1) {
        toolPanel->runAction(slide(0.0f, app::designPoint(kPanelIn)));
        // A pick-up on the way calls the slide off.
        flyHome(sprayCleaner, slide(0.3f, app::designPoint(kSprayIn)));
        flyHome(brushIcon, slide(0.5f, app::designPoint(kBrushIn)));
    } else if (panelState == 2) {
        praise("you_did_it.mp3");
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
    bool growing = false;
    for (engine::Sprite* spot : tubFoams) {
        growing = growing || spot->getNumberOfRunningActions() > 0;
        if (spot->getScale() != full || !marked(spot, kFoamWaiting)) continue;
        spot->setOpacity(kFoamCounted);
        tubDirt->setOpacity(tubDirt->getOpacity() - kFoamFade);
        tubLiquid->setOpacity(tubLiquid->getOpacity() - kFoamFade);
        ++cleanCount;
    }
    if (cleanCount == kFoamCount)
        foamDone();
    else if (!carries(brushIcon) && !growing)
        unschedule(&Tub_cleaning::Update);  // let go, and nothing left to finish
}

void Tub_cleaning::foamDone() {
    praise("Excellent.mp3");
    unschedule(&Tub_cleaning::Update);
    stopLoop(towelSoundId);
    place(brushIcon, kDone);  // held or not, the brush goes home
    sprayCleaner->setOpacity(kRetired);
    tubDirt->setOpacity(0);
    tubLiquid->setOpacity(0);
    putBrushAway();
    panelState = 2;
    scheduleOnce(&Tub_cleaning::panel_Movement, 1.0f);
}

void Tub_cleaning::Wash_Out(float) {
    stopAllSounds();  // the pouring water
    const Vec2 drain = app::designPoint(kDrain);
    for (engine::Sprite* spot : tubFoams)
        spot->runAction(engine::spawn(engine::moveTo(3.0, drain), engine::scaleTo(3.0, 0.0f)));
    playLoop("water_out.mp3");
    tubWater->runAction(engine::spawn(engine::moveTo(3.0, drain), engine::scaleTo(3.0, 0.0f)));
    scheduleOnce(&Tub_cleaning::Level_Complete, 4.0f);
}

void Tub_cleaning::Level_Complete(float) {
    stopAllSounds();  // the draining water
    addStarShower("full_screen.plist", kStarShower.x, kStarShower.y);
    playSound("win_contest_music.mp3");
    nextButton->runAction(engine::scaleTo(0.5, app::meanScale()));
    bath_cleaned = 1;  // the bathroom shows the tub clean from now on
}

QUILLOPA_SCREEN(Tub_cleaning, Tub_cleaning::createScene)
