#include "minigames/bathroom/washbasin.h"

#include <string>

#include "app/design.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "minigames/scrub.h"

using engine::Vec2;
using minigames::kDone;
using minigames::kReady;
using minigames::kRetired;
using minigames::marked;
using Stage = Washbasin_Cleaning::Stage;

namespace {

// A foam spot: not yet counted, counted as raised, counted as rinsed.
constexpr int kFoamWaiting = 255;
constexpr int kFoamRaised = 254;
constexpr int kFoamRinsed = 253;

// --- layout (design points unless said otherwise) ----------------------------------------------
const Vec2 kBackgroundAt{512, 384};
const Vec2 kBasinAt{503, 338};
const Vec2 kBasinDustAt{525, 405};
const Vec2 kCrackAt{463, 102};
const Vec2 kLiquidTopAt{502, 480};
const Vec2 kLiquidBottomAt{493, 358};
const Vec2 kFoamSpots[Washbasin_Cleaning::kFoamCount] = {
    {274, 498}, {346, 504}, {423, 503}, {578, 503}, {651, 508}, {727, 510}, {736, 461},
    {664, 445}, {589, 438}, {527, 427}, {489, 458}, {424, 436}, {355, 436}, {292, 428},
    {335, 359}, {409, 359}, {487, 372}, {574, 365}, {650, 368}, {698, 368}, {628, 324},
    {572, 310}, {505, 304}, {456, 304}, {400, 306}};

// The repair popup, and the pipe pieces: where each lies on its panel and where it fits.
const Vec2 kPopupPictureAt{465, 346};
const Vec2 kPipeOutlineAt{463, 337};
const Vec2 kPipePanelPlaces[Washbasin_Cleaning::kPipeCount] = {
    {913 - 200, 518}, {913 - 200, 414}, {911 - 200, 316}, {910 - 200, 179}};
const Vec2 kPipeTargets[Washbasin_Cleaning::kPipeCount] = {
    {394, 389}, {545, 420}, {441, 290}, {543, 296}};
const Vec2 kPipeParked{222222, 337};      // a piece waits here until it is picked up
const Vec2 kPanelPieceGone{2000, 20000};  // a fitted piece's place on the panel
constexpr float kFitRadius = 10;          // points, not scaled
constexpr float kPopupTime = 0.5f;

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
const Vec2 kShowerAnchor{0.4f, 0.8f};

// Where the mist waits, in layer coordinates (not scaled).
const Vec2 kMistStart{10000, 100000};
const Vec2 kMistAway{20000, 20000};
const Vec2 kMistAfterShower{100000, 100000};

const Vec2 kHandStart{2000, 2000};  // layer coordinates, out of view
const Vec2 kHandAtCrack{525, 72};
const Vec2 kHandGone{20000, 20000};  // layer coordinates
const Vec2 kStarShower{384, 512};

// Where the tools work, from the tool's position: the spray's nozzle and the water under the
// shower head (design units); the sponge works where it is.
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
constexpr float kPraiseAfter = 0.2f;

Vec2 outOfView(Vec2 p) {
    return app::designPoint(p) + Vec2{kOutOfView, 0};
}

engine::ActionPtr slide(float after, Vec2 to) {
    return engine::sequence(engine::delay(after), engine::easeBackOut(engine::moveTo(kSlide, to)));
}

}  // namespace

// --- layout ----------------------------------------------------------------------------------

void Washbasin_Cleaning::buildLayout() {
    backgroundSprite = addSprite("washbasin_BG.png", kBackgroundAt.x, kBackgroundAt.y);
    addTopButtons();
    basinView = addSprite("Wash-Basin_View.png", kBasinAt.x, kBasinAt.y);
    basinDust = addSprite("Wash-Basin-Dust_View.png", kBasinDustAt.x, kBasinDustAt.y);
    pipeCrack = addSprite("Pipe-Crack.png", kCrackAt.x, kCrackAt.y);
    pipeCrack->setOpacity(kReady);
    liquidTop = addSprite("Liquid-Up-Side.png", kLiquidTopAt.x, kLiquidTopAt.y);
    liquidTop->setOpacity(0);
    liquidBottom = addSprite("liquid-Bottom.png", kLiquidBottomAt.x, kLiquidBottomAt.y);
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
    showerInUse->setAnchorPoint(kShowerAnchor);
    sprayMist = addChild(engine::ParticleSystem::create("brenwick_spray.plist"), 0);
    if (sprayMist) app::designScale(sprayMist);
    parkMist(kMistStart);
    scrubProbe = addSprite("bag_9.png", kAway.x, kAway.y);
    scrubProbe->setVisible(false);

    // The repair popup waits closed (scale 0), and its pieces with it.
    pipePopup = addChild(engine::make<engine::Layer>(), 0);
    pipePopup->setPosition(0, 0);
    pipePopup->setScale(0.0f);
    pipePopupBackground = addSpriteTo(pipePopup, "Popup.png", kPopupPictureAt.x, kPopupPictureAt.y);
    pipeOutline = addSpriteTo(pipePopup, "Pipe-Shadoow.png", kPipeOutlineAt.x, kPipeOutlineAt.y);
    for (int n = 1; n <= kPipeCount; ++n) {
        const std::string number = std::to_string(n);
        pipePieces[n - 1] =
            addSpriteTo(pipePopup, "Pipe-" + number + "_Use.png", kPipeParked.x, kPipeParked.y);
        pipePanelPieces[n - 1] = addSpriteTo(pipePopup, "Pipe-" + number + "_Penal.png",
                                             kPipePanelPlaces[n - 1].x, kPipePanelPlaces[n - 1].y);
        pipeTargets[n - 1] = app::designPoint(kPipeTargets[n - 1]);
    }
    handPointer = addSprite("pointer_hand.png", kHandStart.x, kHandStart.y);

    carryTools();
    carryPipePieces();
    panelState = 1;
    scheduleOnce(&Washbasin_Cleaning::Hand_Pointer_Method, 1.0f);
}

// Each pipe piece lying on the popup's panel is touched; the piece itself follows the finger.
// Their opacity says nothing: `selectedPipe` tells which one is carried.
void Washbasin_Cleaning::carryPipePieces() {
    for (int n = 1; n <= kPipeCount; ++n) {
        minigames::Carry piece;
        piece.thing = pipePanelPiece(n);
        piece.picture = pipePiece(n);
        piece.marks = false;
        piece.sounds = {"button_press.mp3"};
        // Only once the popup has fully grown: a piece taken from a popup still growing (or
        // turning inside out as it starts to grow) would hang tiny at the screen's centre.
        piece.ready = [this] { return popupOpen(); };
        piece.picked = [this, n](Vec2) {
            selectedPipe = n;
            toolHome = pipePanelPiece(n)->getPosition();
            pipePiece(n)->setLocalZOrder(1);  // carried over the other pieces
        };
        // The drop counts on release, on the piece's own target only.
        piece.released = [this, n] { releasePipe(n); };
        piece.home = minigames::Home::twin(kFlyBack).eased();
        carry(std::move(piece));
    }
}

// The three tools: the spray cleaner itself; the sponge and the shower, whose icons on the
// panel are touched while the tool in use follows the finger.
void Washbasin_Cleaning::carryTools() {
    minigames::Carry cleaner;
    cleaner.thing = sprayCleaner;
    cleaner.ready = [this] { return at(Stage::Spray); };
    cleaner.sounds = {"button_press.mp3"};
    cleaner.picked = [this](Vec2) { toolHome = app::designPoint(kSprayIn); };
    cleaner.probe = scrubProbe;
    cleaner.probeOffset = kNozzle;
    cleaner.moved = [this](Vec2) { spray(); };
    cleaner.released = [this] {
        spraySoundOn = false;
        stopAllSounds();
        parkMist(kMistAway);
        playSound("tool_back_to_place.mp3");
    };
    cleaner.home = minigames::Home::to(kSprayIn.x, kSprayIn.y, kFlyBack).eased();
    carry(std::move(cleaner));

    minigames::Carry sponging;
    sponging.thing = spongeIcon;
    sponging.picture = spongeInUse;
    sponging.ready = [this] { return at(Stage::Sponge); };
    sponging.picked = [this](Vec2) {
        schedule(&Washbasin_Cleaning::Update, kUpdateEvery);
        playSound("button_press.mp3");
        toolHome = app::designPoint(kSpongeIn);
    };
    sponging.probe = scrubProbe;
    sponging.moved = [this](Vec2) { sponge(); };
    sponging.released = [this] { letGoOfSponge(); };
    sponging.home = minigames::Home::twin(kFlyBack).eased();
    carry(std::move(sponging));

    minigames::Carry showering;
    showering.thing = showerIcon;
    showering.picture = showerInUse;
    // Once the sponge's work is done (the icon's own marker is not looked at).
    showering.readyMarker = minigames::kAnyMarker;
    showering.ready = [this] { return at(Stage::Shower) && marked(spongeIcon, kDone); };
    showering.picked = [this](Vec2) {
        showerSoundId = playLoop("shower.mp3");
        schedule(&Washbasin_Cleaning::Update, kUpdateEvery);
        playSound("button_press.mp3");
        toolHome = app::designPoint(kShowerIn);
    };
    showering.probe = scrubProbe;
    showering.probeOffset = kShowerHead;
    showering.moved = [this](Vec2) { shower(); };
    showering.released = [this] { letGoOfShower(); };
    showering.home = minigames::Home::twin(kFlyBack).eased();
    carry(std::move(showering));
}

// --- touch began -----------------------------------------------------------------------------

bool Washbasin_Cleaning::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);  // next and more; the level button comes last

    // The crack opens the repair popup, once.
    if (at(Stage::PipeRepair) && hits(pipeCrack, point) && marked(pipeCrack, kReady)) {
        handPointer->stopAllActions();
        handPointer->setPosition(kHandGone);
        playSound("popup_open.mp3");
        pipeCrack->setOpacity(minigames::kHeld);
        pipePopup->runAction(engine::easeBackIn(engine::scaleTo(kPopupTime, app::meanScale())));
    }
    pickUp(touch, point);
    testLevelButton(point);
    return true;
}

// --- the pipe --------------------------------------------------------------------------------

bool Washbasin_Cleaning::popupOpen() const {
    return pipePopup->getScaleX() == app::meanScale() &&
           pipePopup->getNumberOfRunningActions() == 0;
}

void Washbasin_Cleaning::releasePipe(int n) {
    selectedPipe = 0;
    engine::Sprite* piece = pipePiece(n);
    const Vec2 target = pipeTargets[n - 1];
    if (!piece->getBoundingBox().intersectsCircle(target, kFitRadius)) {
        playSound("tool_back_to_place.mp3");
        return;  // it flies back to the panel, and its twin there shows again
    }
    playSound("task complete.mp3");
    ++pipesPlaced;
    place(pipePanelPiece(n), kDone);  // it stays fitted
    piece->runAction(engine::easeBackIn(engine::moveTo(0.2, target)));
    app::placeAt(pipePanelPiece(n), kPanelPieceGone.x, kPanelPieceGone.y);
    addBurst("ExplodingRing.plist", target);
    // Each fit has its own praise, however quickly the next one follows.
    scheduleNamed(
        "praise for pipe " + std::to_string(n), [this](float dt) { Appreciation_Sound(dt); }, 0.0f,
        0, kPraiseAfter);
    if (pipesPlaced == kPipeCount) pipeMended();
}

void Washbasin_Cleaning::pipeMended() {
    // The popup closes and the tool panel comes.
    pipeCrack->setVisible(false);
    playSound("popup_close.mp3");
    pipePopup->runAction(engine::sequence(engine::delay(1.0),
                                          engine::easeBackIn(engine::scaleTo(kPopupTime, 0.0f))));
    stage = int(Stage::Spray);
    scheduleOnce(&Washbasin_Cleaning::panel_Movement, 2.0f);
}

// --- the tools -------------------------------------------------------------------------------

void Washbasin_Cleaning::spray() {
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
    praise("fantastic.mp3");
    place(sprayCleaner, kDone);  // the finger may stay down: the cleaner goes home
    stage = int(Stage::Sponge);
    flyBack(sprayCleaner, engine::fadeTo(0.1, 150));  // it stays on the panel, see-through
}

void Washbasin_Cleaning::sponge() {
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

void Washbasin_Cleaning::shower() {
    if (sprayMist) sprayMist->setPosition(scrubProbe->getPosition());
    minigames::GrowRule rule;
    rule.above = kRinseAbove;
    rule.below = 1e9f;
    rule.to = 0.0f;
    rule.seconds = 1.0f;
    minigames::grow(scrubProbe, basinFoams, rule);
}

// A tool let go: what is done is counted now, however short the hold, and spots still on their
// way are counted as they finish. Either may end the tool's work, which puts the tool away
// itself; otherwise it goes back to the panel.
void Washbasin_Cleaning::letGoOfSponge() {
    wipeSoundOn = false;
    stopAllSounds();
    Update(0);
    if (at(Stage::Sponge)) playSound("tool_back_to_place.mp3");
}

void Washbasin_Cleaning::letGoOfShower() {
    stopLoop(showerSoundId);
    parkMist(kMistAfterShower);
    Update(0);
    if (at(Stage::Shower)) playSound("tool_back_to_place.mp3");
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

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch Washbasin_Cleaning::nextTouch() const {
    using minigames::NextTouch;
    if (nextButton->getScaleX() > 0) return NextTouch::tap(nextButton);
    switch (Stage(stage)) {
        case Stage::PipeRepair:
            if (marked(pipeCrack, kReady)) return NextTouch::tap(pipeCrack);
            for (int n = 1; n <= kPipeCount; ++n)
                if (pipePanelPiece(n)->getPosition() != app::designPoint(kPanelPieceGone))
                    return NextTouch::drag(pipePanelPiece(n), pipeTargets[n - 1]);
            return NextTouch::none();
        case Stage::Spray: {
            const engine::Sprite* area = liquidTop->getOpacity() != 255 ? liquidTop : liquidBottom;
            return NextTouch::rub(sprayCleaner, minigames::fingerOver(area, kNozzle));
        }
        case Stage::Sponge:
            for (const engine::Sprite* spot : basinFoams)
                if (spot->getScale() < kRaiseBelow)
                    return NextTouch::rub(spongeIcon, spot->getPosition());
            return NextTouch::none();
        case Stage::Shower:
            for (const engine::Sprite* spot : basinFoams)
                if (spot->getScale() > kRinseAbove)
                    return NextTouch::rub(showerIcon, minigames::fingerOver(spot, kShowerHead));
            return NextTouch::none();
        default:
            return NextTouch::none();
    }
}

// --- timed steps -----------------------------------------------------------------------------

void Washbasin_Cleaning::Hand_Pointer_Method(float) {
    // A crack already tapped needs no hint.
    if (!at(Stage::PipeRepair) || !marked(pipeCrack, kReady)) return;
    app::placeAt(handPointer, kHandAtCrack.x, kHandAtCrack.y);
    pulseForever(handPointer, 1.2f, 0.5f);
}

void Washbasin_Cleaning::panel_Movement(float) {
    playSound("tool_come.mp3");
    if (panelState == 1) {
        toolPanel->runAction(slide(0.0f, app::designPoint(kPanelIn)));
        // A pick-up on the way calls the slide off.
        flyHome(sprayCleaner, slide(0.3f, app::designPoint(kSprayIn)));
        flyHome(spongeIcon, slide(0.5f, app::designPoint(kSpongeIn)));
        flyHome(showerIcon, slide(0.5f, app::designPoint(kShowerIn)));
    } else if (panelState == 2) {
        praise("you_did_it.mp3");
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
    bool onTheirWay = false;
    for (engine::Sprite* spot : basinFoams) {
        onTheirWay = onTheirWay || spot->getNumberOfRunningActions() > 0;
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
    if (cleanCount == kAllRinsed)
        foamRinsed();
    else if (cleanCount == kAllRaised)
        foamRaised();
    else if (!carries(spongeIcon) && !carries(showerIcon) && !onTheirWay)
        unschedule(&Washbasin_Cleaning::Update);  // let go, and nothing left to finish
}

void Washbasin_Cleaning::foamRaised() {
    cleanCount = kAllRaised + 1;
    stage = int(Stage::Shower);
    spraySoundOn = false;
    stopAllSounds();
    praise("Great_Job.mp3");
    unschedule(&Washbasin_Cleaning::Update);
    place(spongeIcon, kDone);  // held or not, the sponge goes home
    sprayCleaner->setOpacity(kRetired);
    for (engine::Sprite* cleaned : {basinDust, liquidTop, liquidBottom}) cleaned->setOpacity(0);
    putAway(spongeInUse, spongeIcon);
}

void Washbasin_Cleaning::foamRinsed() {
    panelState = 2;
    stage = int(Stage::Finished);
    parkMist(kMistAway);
    scheduleOnce(&Washbasin_Cleaning::panel_Movement, 1.0f);
    praise("Excellent.mp3");
    unschedule(&Washbasin_Cleaning::Update);
    spongeIcon->setOpacity(kRetired);
    place(showerIcon, kRetired);  // held or not, the shower goes home
    stopLoop(showerSoundId);
    putAway(showerInUse, showerIcon);
}

void Washbasin_Cleaning::Level_Complete(float) {
    addStarShower("full_screen.plist", kStarShower.x, kStarShower.y);
    playSound("win_contest_music.mp3");
    nextButton->runAction(engine::scaleTo(0.5, app::meanScale()));
    basin_cleaned = 1;  // the bathroom shows the basin clean from now on
}

void Washbasin_Cleaning::Appreciation_Sound(float) {
    praise();
}

QUILLOPA_SCREEN(Washbasin_Cleaning, Washbasin_Cleaning::createScene)
