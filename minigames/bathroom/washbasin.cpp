#include "minigames/bathroom/washbasin.h"

#include <string>

#include "app/design.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "minigames/scrub.h"

using engine::Vec2;
using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;
using minigames::kRetired;
using minigames::marked;

namespace {

// A foam spot: not yet counted, counted as raised, counted as rinsed.
constexpr int kFoamWaiting = 255;
constexpr int kFoamRaised = 254;
constexpr int kFoamRinsed = 253;

const Vec2 kFoamSpots[Washbasin_Cleaning::kFoamCount] = {
    {274, 498}, {346, 504}, {423, 503}, {578, 503}, {651, 508}, {727, 510}, {736, 461},
    {664, 445}, {589, 438}, {527, 427}, {489, 458}, {424, 436}, {355, 436}, {292, 428},
    {335, 359}, {409, 359}, {487, 372}, {574, 365}, {650, 368}, {698, 368}, {628, 324},
    {572, 310}, {505, 304}, {456, 304}, {400, 306}};

// The pipe pieces: where each lies on the repair panel and where it fits.
const Vec2 kPipePanelPlaces[Washbasin_Cleaning::kPipeCount] = {
    {913 - 200, 518}, {913 - 200, 414}, {911 - 200, 316}, {910 - 200, 179}};
const Vec2 kPipeTargets[Washbasin_Cleaning::kPipeCount] = {
    {394, 389}, {545, 420}, {441, 290}, {543, 296}};
const Vec2 kPipeParked{222222, 337};      // a piece waits here until it is picked up
const Vec2 kPanelPieceGone{2000, 20000};  // a fitted piece's place on the panel
constexpr float kFitRadius = 10;          // points, not scaled

// The tool panel; every tool waits 200 points further right.
const Vec2 kPanelIn{930, 340};
const Vec2 kSprayIn{930, 470};
const Vec2 kSpongeIn{930, 320};
const Vec2 kShowerIn{930, 180};
const Vec2 kSprayWaits{930, 435};
const Vec2 kSpongeWaits{930, 220};
const Vec2 kShowerWaits{930, 220};
constexpr float kOutOfView = 200;
const Vec2 kAway{2000, 261};

// Where the mist waits, in layer coordinates (not scaled).
const Vec2 kMistStart{10000, 100000};
const Vec2 kMistAway{20000, 20000};
const Vec2 kMistAfterShower{100000, 100000};

const Vec2 kHandAtCrack{525, 72};
const Vec2 kHandGone{20000, 20000};

// Where the tools work: the spray's nozzle and the water under the shower head (both scaled).
const Vec2 kNozzle{-27, 67};
const Vec2 kShowerHead{20, 123};
constexpr int kSprayStep = 2;
constexpr int kSprayLimit = 239;     // past it the next spray fills an area to 255
constexpr int kFoamFade = 10;        // the dirt and the cleaner fade this much for each raised spot
constexpr float kRaiseBelow = 0.1f;  // foam grows only from below this scale
constexpr float kRinseAbove = 0.9f;  // and is rinsed only from above this one
constexpr int kAllRaised = 25;
constexpr int kAllRinsed = 51;  // 25 raised, one step past them, 25 rinsed

constexpr float kSlide = 0.5f;
constexpr float kFlyBack = 0.5f;
constexpr float kUpdateEvery = 0.1f;

Vec2 design(Vec2 p) {
    return app::designPoint(p.x, p.y);
}
Vec2 outOfView(Vec2 p) {
    return design(p) + Vec2{kOutOfView, 0};
}
Vec2 scaled(Vec2 offset) {
    return {offset.x * app::designScaleX(), offset.y * app::designScaleY()};
}

engine::ActionPtr slide(float after, Vec2 to) {
    return engine::sequence(engine::delay(after), engine::easeBackOut(engine::moveTo(kSlide, to)));
}

}  // namespace

// --- layout ----------------------------------------------------------------------------------

void Washbasin_Cleaning::buildLayout() {
    backgroundSprite = addSprite("washbasin_BG.png", 512, 384);
    addTopButtons();
    basinView = addSprite("Wash-Basin_View.png", 503, 338);
    basinDust = addSprite("Wash-Basin-Dust_View.png", 525, 405);
    pipeCrack = addSprite("Pipe-Crack.png", 463, 102);
    pipeCrack->setOpacity(kReady);
    liquidTop = addSprite("Liquid-Up-Side.png", 502, 480);
    liquidTop->setOpacity(0);
    liquidBottom = addSprite("liquid-Bottom.png", 493, 358);
    liquidBottom->setOpacity(0);
    for (int n = 1; n <= kFoamCount; ++n) {
        basinFoams[n - 1] = addSprite("Basin_Foam.png", kFoamSpots[n - 1].x, kFoamSpots[n - 1].y);
        basinFoams[n - 1]->setScale(0.0f);
    }

    toolPanel = addSprite("LeftPenal.png", kPanelIn.x, kPanelIn.y);
    toolPanel->setPosition(outOfView(kPanelIn));
    sprayCleaner = addSprite("SprayCleaner.png", kSprayWaits.x, kSprayWaits.y);
    sprayCleaner->setPosition(outOfView(kSprayWaits));
    spongeIcon = addSprite("Spounge-Penal.png", kSpongeWaits.x, kSpongeWaits.y);
    spongeIcon->setPosition(outOfView(kSpongeWaits));
    spongeInUse = addSprite("Spounge_Use.png", kAway.x, kAway.y);
    showerIcon = addSprite("Shower_Penal.png", kShowerWaits.x, kShowerWaits.y);
    showerIcon->setPosition(outOfView(kShowerWaits));
    showerInUse = addSprite("Shower-Use.png", kAway.x, kAway.y);
    showerInUse->setAnchorPoint({0.4f, 0.8f});
    sprayMist = addChild(engine::ParticleSystem::create("brenwick_spray.plist"), 0);
    if (sprayMist) app::designScale(sprayMist);
    parkMist(kMistStart);
    scrubProbe = addSprite("bag_9.png", kAway.x, kAway.y);
    scrubProbe->setVisible(false);

    // The repair popup waits closed (scale 0); its pieces still answer at their places.
    pipePopup = addChild(engine::make<engine::Layer>(), 0);
    pipePopup->setPosition(0, 0);
    pipePopup->setScale(0.0f);
    pipePopupBackground = addSpriteTo(pipePopup, "Popup.png", 465, 346);
    pipeOutline = addSpriteTo(pipePopup, "Pipe-Shadoow.png", 463, 337);
    for (int n = 1; n <= kPipeCount; ++n) {
        const std::string number = std::to_string(n);
        pipePieces[n - 1] =
            addSpriteTo(pipePopup, "Pipe-" + number + "_Use.png", kPipeParked.x, kPipeParked.y);
        pipePanelPieces[n - 1] = addSpriteTo(pipePopup, "Pipe-" + number + "_Penal.png",
                                             kPipePanelPlaces[n - 1].x, kPipePanelPlaces[n - 1].y);
        pipeTargets[n - 1] = design(kPipeTargets[n - 1]);
    }
    handPointer = addSprite("pointer_hand.png", 2000, 2000);

    panelState = 1;
    scheduleOnce(&Washbasin_Cleaning::Hand_Pointer_Method, 1.0f);
}

// --- touch began -----------------------------------------------------------------------------

bool Washbasin_Cleaning::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);  // next and more; the level button comes last

    // The crack opens the repair popup, only while the pipe is still to be repaired.
    if (stage == 0 && hits(pipeCrack, point) && marked(pipeCrack, kReady)) {
        handPointer->stopAllActions();
        handPointer->setPosition(kHandGone);
        playSound("popup_open.mp3");
        pipeCrack->setOpacity(kHeld);
        pipePopup->runAction(engine::easeBackIn(engine::scaleTo(0.5, app::meanScale())));
    }
    // One finger carries one thing: the last pipe piece under the finger, open popup or not.
    if (!carrying()) {
        if (const int under = lastHit(pipePanelPieces, point)) {
            pickUpPipe(under, point);
        }
    }
    if (!carrying() && stage == 1 && hits(sprayCleaner, point) && marked(sprayCleaner, kReady)) {
        playSound("button_press.mp3");
        toolHome = design(kSprayIn);
        grab(sprayCleaner);
    }
    if (!carrying() && stage == 2 && hits(spongeIcon, point) && marked(spongeIcon, kReady)) {
        schedule(&Washbasin_Cleaning::Update, kUpdateEvery);
        playSound("button_press.mp3");
        toolHome = design(kSpongeIn);
        grab(spongeIcon);
        stopFlight(spongeInUse);
        spongeInUse->setPosition(point);
        spongeInUse->setVisible(true);
        spongeIcon->setVisible(false);
    }
    if (!carrying() && stage == 3 && hits(showerIcon, point) && marked(spongeIcon, kDone)) {
        showerSoundId = playLoop("shower.mp3");
        schedule(&Washbasin_Cleaning::Update, kUpdateEvery);
        grab(showerIcon);
        playSound("button_press.mp3");
        toolHome = design(kShowerIn);
        stopFlight(showerInUse);
        showerInUse->setPosition(point);
        showerInUse->setVisible(true);
        showerIcon->setVisible(false);
    }
    testLevelButton(point);
    return true;
}

void Washbasin_Cleaning::pickUpPipe(int n, Vec2 point) {
    engine::Sprite* piece = pipePiece(n);
    engine::Sprite* panel = pipePanelPiece(n);
    playSound("button_press.mp3");
    selectedPipe = n;
    grab(piece, piece->getOpacity());  // caught while flying home, it stays in the hand
    stopFlight(panel);
    piece->setLocalZOrder(1);  // carried over the other pieces
    piece->setPosition(point);
    piece->setVisible(true);
    panel->setVisible(false);
    toolHome = panel->getPosition();
}

// --- touch moved -----------------------------------------------------------------------------

void Washbasin_Cleaning::touchMoved(engine::Touch& touch) {
    if (!carrying()) return;
    const Vec2 point = touchPoint(touch);
    if (selectedPipe != 0) pipePiece(selectedPipe)->setPosition(point);
    if (marked(sprayCleaner, kHeld)) spray(point);
    if (marked(spongeIcon, kHeld)) sponge(point);
    if (marked(showerIcon, kHeld)) shower(point);
}

void Washbasin_Cleaning::spray(Vec2 point) {
    sprayCleaner->setPosition(point);
    scrubProbe->setPosition(sprayCleaner->getPosition() + scaled(kNozzle));
    if (sprayMist) sprayMist->setPosition(scrubProbe->getPosition());

    // Each area fills by itself: 121 sprays over it take it from nothing to full.
    minigames::RaiseRule rule;
    rule.step = kSprayStep;
    rule.limit = kSprayLimit;
    rule.onContact = [this](engine::Node*, std::size_t) {
        if (spraySoundOn) return;
        spraySoundOn = true;
        playLoop("spray.mp3");
    };
    const std::array<engine::Sprite*, 2> areas = {liquidTop, liquidBottom};
    minigames::raise(scrubProbe, areas, rule);
    if (!minigames::allMarked(areas, 255)) return;

    parkMist(kMistAway);
    stopAllSounds();
    playSound("fantastic.mp3");
    sprayCleaner->setOpacity(kDone);
    stage = 2;
    flyBack(sprayCleaner, engine::fadeTo(0.1, 150));  // it stays on the panel, see-through
    letGo();
}

void Washbasin_Cleaning::sponge(Vec2 point) {
    spongeInUse->setPosition(point);
    scrubProbe->setPosition(point);
    minigames::GrowRule rule;
    rule.below = kRaiseBelow;
    rule.to = app::meanScale();
    rule.seconds = 1.0f;
    rule.onStart = [this](engine::Node*, std::size_t) {
        if (wipeSoundOn) return;
        wipeSoundOn = true;
        playLoop("towel.mp3");
    };
    minigames::grow(scrubProbe, basinFoams, rule);
}

void Washbasin_Cleaning::shower(Vec2 point) {
    showerInUse->setPosition(point);
    scrubProbe->setPosition(point + scaled(kShowerHead));
    if (sprayMist) sprayMist->setPosition(scrubProbe->getPosition());
    minigames::GrowRule rule;
    rule.above = kRinseAbove;
    rule.below = 1e9f;
    rule.to = 0.0f;
    rule.seconds = 1.0f;
    minigames::grow(scrubProbe, basinFoams, rule);
}

// --- touch ended -----------------------------------------------------------------------------

void Washbasin_Cleaning::touchEnded(engine::Touch&) {
    if (!carrying()) return;  // (a finger that carries nothing)
    if (selectedPipe != 0) releasePipe();
    if (marked(sprayCleaner, kHeld)) {
        spraySoundOn = false;
        stopAllSounds();
        parkMist(kMistAway);
        playSound("tool_back_to_place.mp3");
        sprayCleaner->setOpacity(kReady);
        flyBack(sprayCleaner);
    }
    if (marked(spongeIcon, kHeld)) {
        wipeSoundOn = false;
        stopAllSounds();
        playSound("tool_back_to_place.mp3");
        spongeIcon->setOpacity(kReady);
        putAway(spongeInUse, spongeIcon);
        unschedule(&Washbasin_Cleaning::Update);
    }
    if (marked(showerIcon, kHeld)) {
        stopLoop(showerSoundId);
        playSound("tool_back_to_place.mp3");
        showerIcon->setOpacity(kReady);
        parkMist(kMistAfterShower);
        putAway(showerInUse, showerIcon);
        unschedule(&Washbasin_Cleaning::Update);
    }
}

void Washbasin_Cleaning::releasePipe() {
    const int n = selectedPipe;
    selectedPipe = 0;
    engine::Sprite* piece = pipePiece(n);
    engine::Sprite* panel = pipePanelPiece(n);
    const Vec2 target = pipeTargets[n - 1];
    if (piece->getBoundingBox().intersectsCircle(target, kFitRadius)) {
        playSound("task complete.mp3");
        ++pipesPlaced;
        piece->runAction(engine::easeBackIn(engine::moveTo(0.2, target)));
        panel->setPosition(design(kPanelPieceGone));
        addBurst("ExplodingRing.plist", target);
        scheduleOnce(&Washbasin_Cleaning::Appreciation_Sound, 0.2f);
    } else {
        playSound("tool_back_to_place.mp3");
        putAway(piece, panel);
    }
    if (pipesPlaced != kPipeCount) return;

    // The pipe is whole: the popup closes and the tool panel comes; a hint hand still at the
    // crack (the pieces fitted with the popup never opened) goes too.
    pipeCrack->setVisible(false);
    handPointer->stopAllActions();
    handPointer->setPosition(kHandGone);
    playSound("popup_close.mp3");
    pipePopup->runAction(
        engine::sequence(engine::delay(1.0), engine::easeBackIn(engine::scaleTo(0.5, 0.0f))));
    stage = 1;
    scheduleOnce(&Washbasin_Cleaning::panel_Movement, 2.0f);
}

void Washbasin_Cleaning::flyBack(engine::Node* thing, engine::ActionPtr then) {
    auto home = engine::easeBackOut(engine::moveTo(kFlyBack, toolHome));
    if (then)
        flyHome(thing, engine::sequence(std::move(home), std::move(then)));
    else
        flyHome(thing, std::move(home));
}

void Washbasin_Cleaning::putAway(engine::Sprite* inUse, engine::Sprite* icon) {
    flyBack(inUse, engine::hide());
    flyHome(icon, engine::sequence(engine::delay(kFlyBack), engine::show()));
}

void Washbasin_Cleaning::parkMist(Vec2 where) {
    if (sprayMist) sprayMist->setPosition(where);
}

// --- timed steps -----------------------------------------------------------------------------

void Washbasin_Cleaning::Hand_Pointer_Method(float) {
    // A crack already tapped needs no hint.
    if (stage != 0 || !marked(pipeCrack, kReady)) return;
    app::placeAt(handPointer, kHandAtCrack.x, kHandAtCrack.y);
    pulseForever(handPointer, 1.2f, 0.5f);
}

void Washbasin_Cleaning::panel_Movement(float) {
    playSound("tool_come.mp3");
    if (panelState == 1) {
        toolPanel->runAction(slide(0.0f, design(kPanelIn)));
        flyHome(sprayCleaner, slide(0.3f, design(kSprayIn)));  // a pick-up on the way calls it off
        flyHome(spongeIcon, slide(0.5f, design(kSpongeIn)));
        flyHome(showerIcon, slide(0.5f, design(kShowerIn)));
    } else if (panelState == 2) {
        playSound("you_did_it.mp3");
        toolPanel->runAction(slide(0.9f, outOfView(kPanelIn)));
        flyHome(sprayCleaner, slide(0.3f, outOfView(kSprayWaits)));
        flyHome(spongeIcon, slide(0.5f, outOfView(kSpongeWaits)));
        flyHome(showerIcon, slide(0.7f, outOfView(kShowerIn)));
        scheduleOnce(&Washbasin_Cleaning::Level_Complete, 2.0f);
    }
}

void Washbasin_Cleaning::Update(float) {
    // The sponge raises foam to the mean design scale and the shower rinses it to 0; the
    // scale-to actions end on exactly those values.
    const float full = app::meanScale();
    for (engine::Sprite* spot : basinFoams) {
        if (spot->getScale() != full || !marked(spot, kFoamWaiting)) continue;
        spot->setOpacity(kFoamRaised);
        for (engine::Sprite* faded : {basinDust, liquidTop, liquidBottom})
            faded->setOpacity(faded->getOpacity() - kFoamFade);
        ++cleanCount;
    }
    for (engine::Sprite* spot : basinFoams) {
        if (spot->getScale() != 0.0f || !marked(spot, kFoamRaised)) continue;
        spot->setOpacity(kFoamRinsed);
        ++cleanCount;
    }
    if (cleanCount == kAllRinsed) foamRinsed();
    if (cleanCount == kAllRaised) foamRaised();
}

void Washbasin_Cleaning::foamRaised() {
    cleanCount = kAllRaised + 1;
    stage = 3;
    spraySoundOn = false;
    stopAllSounds();
    playSound("Great_Job.mp3");
    unschedule(&Washbasin_Cleaning::Update);
    spongeIcon->setOpacity(kDone);
    sprayCleaner->setOpacity(kRetired);
    for (engine::Sprite* cleaned : {basinDust, liquidTop, liquidBottom}) cleaned->setOpacity(0);
    putAway(spongeInUse, spongeIcon);
    letGo();  // the finger may stay down: the sponge has gone home
}

void Washbasin_Cleaning::foamRinsed() {
    panelState = 2;
    stage = 4;
    parkMist(kMistAway);
    scheduleOnce(&Washbasin_Cleaning::panel_Movement, 1.0f);
    playSound("Excellent.mp3");
    unschedule(&Washbasin_Cleaning::Update);
    spongeIcon->setOpacity(kRetired);
    showerIcon->setOpacity(kRetired);
    stopLoop(showerSoundId);
    putAway(showerInUse, showerIcon);
    letGo();
}

void Washbasin_Cleaning::Level_Complete(float) {
    addStarShower("full_screen.plist", 384, 512);
    playSound("win_contest_music.mp3");
    nextButton->runAction(engine::scaleTo(0.5, app::meanScale()));
    basin_cleaned = 1;  // the bathroom shows the basin clean from now on
}

void Washbasin_Cleaning::Appreciation_Sound(float) {
    praise();
}

QUILLOPA_SCREEN(Washbasin_Cleaning, Washbasin_Cleaning::createScene)
