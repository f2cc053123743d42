#include "minigames/bathroom/toilet.h"

#include <string>

#include "app/design.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "minigames/scrub.h"
#include "minigames/targets.h"

using engine::Vec2;

namespace {

using View = Toilet_View;
// Drag markers carried in a sprite's opacity.
// (kDone: used up; the plunger: waiting in the toilet for its pumps. kRetired: the plunger after
// its third pump.)
using minigames::kDone;
using minigames::kReady;
using minigames::kRetired;
using minigames::marked;
constexpr int kTappedAway = minigames::kHeld;  // a germ gone: it answers no more taps

// A picture of the room at its design position, with the window scale.
struct Placed {
    engine::Sprite* View::*member;
    const char* file;
    Vec2 at;
};

// Homes, arrivals and parking places (design points).
const Vec2 kOffScreen{1998, 186};
const Vec2 kRollHome{79, 533};
const Vec2 kBrushHome{998, 186};
const Vec2 kBroomHome{998, 334};
const Vec2 kSpongeHome{855, 144};
const Vec2 kPlungerArrival{917, 351};
const Vec2 kPlungerHome{855, 351};  // where a plunger let go before the clog flies to
const Vec2 kPlungerInToilet{500, 678};
const Vec2 kFullBagHome{884, 369};
const Vec2 kCleanBagArrival{889, 119};
const Vec2 kCleanBagHome{864, 119};
const Vec2 kFreshenerHome{893, 114};
const Vec2 kFreshenerSprayFrom{491, 214};
const Vec2 kCanBaseIn{219, 168};
const Vec2 kCanLidIn{217, 187};
const Vec2 kCanLidOpen{340, 318};
const Vec2 kHandFrom{909, 326};
const Vec2 kHandTo{135, 503};
const Vec2 kHandBagFrom{911, 329};
const Vec2 kHandBagTo{328, 208};
const Vec2 kStarShower{488, 726};

// Drop targets.
const minigames::TargetSquare kBinMouth{854, 352, 20};
// Target squares are given in design points, so the code that snaps a sprite onto one goes through
// placeAt or design() instead of setting the position directly.
const minigames::TargetSquare kCanMouth{217, 181, 10};
const minigames::TargetSquare kBinForCleanBag{889, 374, 20};
const minigames::TargetSquare kSprayPlace{419, 252, 20};

// The room, drawn in this order over the background (which fills the window).
const Vec2 kFloorDirtAt[3] = {{354, 451}, {697, 170}, {280, 356}};
const Placed kToilet[] = {
    {&View::toiletBase, "toiletBase.png", {525, 417}},
    {&View::toiletClog, "Durt_12.png", {523, 407}},
    {&View::paperHolder, "toiletPaperHandle.png", {65, 514}},
};
const Vec2 kToiletDirtAt[3] = {{524, 206}, {447, 555}, {529, 431}};
const Vec2 kBrushDirtAt[8] = {{565, 584}, {487, 225}, {437, 85},  {704, 703},
                              {380, 680}, {530, 480}, {411, 317}, {650, 308}};
const Vec2 kGermsAt[4] = {{638, 333}, {415, 312}, {596, 206}, {430, 425}};
// The bins, the rolls and the tools (those not yet come wait off screen), the probe and the hand.
const Placed kThings[] = {
    {&View::binBase, "trashBinBase.png", {878, 441}},
    {&View::binBag, "trashBinCleanBag.png", {883, 357}},
    {&View::cleanBag, "cleanTrashBag.png", {1872, 129}},
    {&View::binDirt, "trashBinDirt.png", {871, 347}},
    {&View::canBase, "trashCanBase.png", {-219, 168}},
    {&View::fullBag, "trashBagFull.png", kFullBagHome},
    {&View::canLid, "trashCanCover.png", {-217, 187}},
    {&View::newRoll, "toiletPapper.png", {79, 530}},
    {&View::newRollPiece, "toiletPapperPiece.png", {111, 547}},
    {&View::emptyRoll, "emptyToiletPaper-.png", kRollHome},
    {&View::toiletBrush, "toiletBrush.png", kOffScreen},
    {&View::broom, "broom.png", kOffScreen},
    {&View::sponge, "sponge.png", kOffScreen},
    {&View::plunger, "plunger.png", kOffScreen},
    {&View::plungerActive, "plungerActive.png", {464, 688}},
    {&View::sprayCloud, "freshener.png", {kSprayPlace.X, kSprayPlace.Y}},
    {&View::freshener, "freshener.png", kOffScreen},
    {&View::scrubProbe, "Icon-29.png", {998, 186}},
    {&View::handPointer, "Hand.png", kHandFrom},
};

// The probe sits this far from the tool's grip (its anchor).
const Vec2 kBrushProbe{-267, -118};
const Vec2 kPlungerProbe{63, -310};
const Vec2 kBroomProbe{-169, -285};

constexpr float kIntoTheBin = 0.3f;
constexpr int kScrubStep = 10;
constexpr int kScrubThreshold = 11;
constexpr int kPumpsNeeded = 3;
constexpr int kGermCount = 4;
constexpr int kCloudLook = 50;  // the faint can that shows where to spray

constexpr float kHomeTime = 0.34f;
constexpr float kFreshenerHomeTime = 0.5f;
constexpr float kAwayTime = 0.34f;
constexpr float kAway = 1000;  // points, not scaled

// Has to hold at least four entries, since tapGerms draws an index from 0 to 3. The sound is
// picked at random and is not tied to the germ that was hit.
const char* const kGermSounds[] = {"kill_blue.mp3", "kill_green.mp3", "kill_purple.mp3",
                                   "kill_yellow.mp3"};

std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n) + ".png";
}

// To pulse forever: between m x 1.05 and m, half a second each way.
void pulse(engine::Node* node) {
    // The scale is uniform, so it replaces the separate x and y scales the sprite was laid out
    // with. With a mean scale of 0.5 the node swings between 0.525 and 0.5. The action has no end
    // of its own: it lasts until the node's actions are stopped.
    const float m = app::meanScale();
    node->runAction(engine::repeatForever(
        engine::sequence(engine::scaleTo(0.5, m * 1.05f), engine::scaleTo(0.5, m))));
}

}  // namespace

std::unique_ptr<Toilet_View> Toilet_View::create() {
    return engine::make<Toilet_View>();
}

// --- layout ----------------------------------------------------------------------------------

void Toilet_View::buildLayout() {
    instruct("eeww so dirty.mp3");
    backgroundSprite = addWindowSprite("bg.png", 512, 384);
    backgroundSprite->setPosition(app::windowCentre());
    addTopButtons();

    auto place = [this](const Placed& p) {
        this->*p.member = addWindowSprite(p.file, p.at.x, p.at.y);
    };
    for (int i = 0; i < 3; ++i)
        floorDirt[i] =
            addWindowSprite(numbered("Floor_dirt_", i + 1), kFloorDirtAt[i].x, kFloorDirtAt[i].y);
    for (const Placed& p : kToilet) place(p);
    for (int i = 0; i < 3; ++i)
        toiletDirt[i] =
            addWindowSprite(numbered("Durt_", i + 1), kToiletDirtAt[i].x, kToiletDirtAt[i].y);
    for (int i = 0; i < 8; ++i)
        brushDirt[i] =
            addWindowSprite(numbered("Brush_dirt_", i + 1), kBrushDirtAt[i].x, kBrushDirtAt[i].y);
    for (int i = 0; i < kGermCount; ++i)
        germs[i] = addWindowSprite(numbered("jurms_", i + 1), kGermsAt[i].x, kGermsAt[i].y);
    for (const Placed& p : kThings) place(p);

    app::designScale(cleanBag);
    fullBag->setScale(0.0f);  // it grows out of the bin once the toilet is unblocked
    newRoll->setOpacity(0);
    newRollPiece->setOpacity(0);
    // The brush and the broom are held by their top-right corner, the plunger by its top-left.
    for (engine::Sprite* tool : {toiletBrush, broom, scrubProbe}) tool->setAnchorPoint({1, 1});
    for (engine::Sprite* tool : {plunger, plungerActive}) tool->setAnchorPoint({0, 1});
    plungerActive->setVisible(false);
    sprayCloud->setOpacity(kCloudLook);
    sprayCloud->setVisible(false);
    scrubProbe->setVisible(false);
    handPointer->setVisible(false);
    // The hand shows the way from the bin to the empty roll.
    handPointer->runAction(engine::repeatForever(engine::sequence(
        engine::delay(1.0), engine::show(), engine::moveTo(1.0, app::designPoint(kHandFrom)),
        engine::moveTo(1.0, app::designPoint(kHandTo)))));
    carryThings();
}

void Toilet_View::carryThings() {
    auto thing = [this](engine::Sprite* sprite, const char* sound, void (View::*moves)(), Vec2 home,
                        float seconds = kHomeTime) {
        minigames::Carry c;
        c.thing = sprite;
        c.sounds = {sound};
        c.moved = [this, moves](Vec2) { (this->*moves)(); };
        c.home = minigames::Home::to(home.x, home.y, seconds);
        return c;
    };
    // A tool whose probe works at a fixed place from its grip.
    auto tool = [&](engine::Sprite* sprite, const char* sound, void (View::*moves)(), Vec2 home,
                    Vec2 probeOffset) {
        minigames::Carry c = thing(sprite, sound, moves, home);
        c.probe = scrubProbe;
        c.probeOffset = probeOffset;
        c.released = [this] { stopScrubLoop(); };  // the swish stops with the finger
        return c;
    };

    // The hand that shows the way hides once the child has the thing, and does not come back.
    auto hidesTheHand = [this](Vec2) {
        handPointer->stopAllActions();
        handPointer->setVisible(false);
    };

    carry(thing(cleanBag, "button_press.mp3", &View::dropCleanBag, kCleanBagHome));

    // The full bag answers from the third pump until it has been dropped into the can.
    minigames::Carry bag = thing(fullBag, "button_press.mp3", &View::carryFullBag, kFullBagHome);
    bag.ready = [this] { return pumpCount == kPumpsNeeded; };
    bag.picked = hidesTheHand;
    bag.released = [this] {
        bagLidOpened = false;
        canLid->runAction(engine::jumpTo(0.5, app::designPoint(kCanLidIn), 20, 1));
    };
    carry(std::move(bag));

    minigames::Carry roll = thing(emptyRoll, "Button_Click.mp3", &View::dropRoll, kRollHome);
    roll.picked = hidesTheHand;
    carry(std::move(roll));

    carry(tool(toiletBrush, "Button_Click.mp3", &View::scrubToilet, kBrushHome, kBrushProbe));
    carry(tool(broom, "button_press.mp3", &View::sweepFloor, kBroomHome, kBroomProbe));
    carry(tool(sponge, "button_press.mp3", &View::wipeSpots, kSpongeHome, {}));
    carry(tool(plunger, "button_press.mp3", &View::placePlunger, kPlungerHome, kPlungerProbe));

    minigames::Carry spraying =
        thing(freshener, "button_press.mp3", &View::spray, kFreshenerHome, kFreshenerHomeTime);
    // The faint can shows where to spray, from the pick-up on (and after a let-go).
    spraying.picked = [this](Vec2) { sprayCloud->setVisible(true); };
    carry(std::move(spraying));
}

void Toilet_View::stopScrubLoop() {
    stopLoop(scrubLoopId);
    scrubLoopId = 0;
}

// --- touch began -----------------------------------------------------------------------------

bool Toilet_View::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    // Every test runs, whatever the earlier ones found; the level button comes last.
    testTopButtons(point);  // next and more
    pickUp(touch, point);
    if (at(Stage::Germs)) tapGerms(point);
    if (marked(plunger, kDone) && hits(plunger, point)) pump();
    testLevelButton(point);
    return true;
}

void Toilet_View::tapGerms(Vec2 point) {
    for (engine::Sprite* germ : germs) {
        if (!hits(germ, point) || !marked(germ, kReady)) continue;
        ++germsKilled;
        germ->setOpacity(kTappedAway);
        germ->stopAllActions();
        playSound(kGermSounds[engine::director().random().uniformInt(0, 3)]);
        playSound("Button_Click.mp3");
        germ->runAction(engine::scaleTo(0.2, 0.0f));
    }
    if (germsKilled == kGermCount) {
        goTo(Stage::Sponge);
        scheduleOnce(&Toilet_View::ToolCome, 1.0f);
    }
}

void Toilet_View::pump() {
    const float m = app::meanScale();
    playSound("plunger.mp3");
    ++pumpCount;
    // The handle is pushed down and comes up again.
    plunger->runAction(engine::sequence(engine::hide(), engine::delay(0.2), engine::show()));
    plungerActive->runAction(engine::sequence(engine::show(), engine::delay(0.2), engine::hide()));
    toiletClog->runAction(
        engine::sequence(engine::scaleTo(0.2, m * 0.8f), engine::scaleTo(0.2, m)));
    if (pumpCount != kPumpsNeeded) return;

    // Unblocked: the clog swirls away, the plunger goes, the full bag comes out of the bin and
    // the trash can rolls in from the left.
    playSound("drain_water.mp3");
    toiletClog->runAction(engine::sequence(
        engine::delay(0.5), engine::spawn(engine::scaleTo(0.5, 0.0f), engine::rotateBy(0.5, 360))));
    plunger->setOpacity(kRetired);
    plunger->runAction(engine::moveBy(0.5, {kAway, 0}));
    for (engine::Sprite* gone : {binDirt, binBag, emptyRoll})
        gone->runAction(engine::sequence(engine::delay(1.0), engine::scaleTo(0.5, 0.0f)));
    fullBag->runAction(engine::sequence(engine::delay(1.0), engine::scaleTo(0.5, m)));
    // (Its hop is called off if a finger catches it: the finger keeps it.)
    flyHome(fullBag, engine::sequence(engine::delay(1.0), engine::jumpBy(0.5, {0, 0}, 30, 1)));
    canBase->runAction(
        engine::sequence(engine::delay(1.0), engine::moveTo(0.5, app::designPoint(kCanBaseIn))));
    canLid->runAction(
        engine::sequence(engine::delay(1.0), engine::moveTo(0.5, app::designPoint(kCanLidIn))));
    // The hand shows the way from the bin to the can.
    handPointer->stopAllActions();
    handPointer->runAction(engine::sequence(engine::delay(1.5), engine::show()));
    handPointer->runAction(
        engine::repeatForever(engine::sequence(engine::moveTo(1.0, app::designPoint(kHandBagFrom)),
                                               engine::moveTo(1.0, app::designPoint(kHandBagTo)))));
}

// --- a move of a carried thing ---------------------------------------------------------------

void Toilet_View::dropRoll() {
    if (!kBinMouth.meets(emptyRoll)) return;

    playSound("item_in_bin.mp3");
    place(emptyRoll, kDone);
    app::placeAt(emptyRoll, kBinMouth.X, kBinMouth.Y);
    // It hops in and goes down into the bin.
    emptyRoll->runAction(
        engine::sequence(engine::jumpBy(0.5, {0, 0}, 30, 1), engine::scaleTo(kIntoTheBin, 0.0f)));
    newRoll->runAction(engine::fadeIn(0.5));
    newRollPiece->runAction(engine::fadeIn(0.5));
    goTo(Stage::Brush);
    scheduleOnce(&Toilet_View::ToolCome, 1.0f);
    addBurst("trashBagParticles.plist", binDirt->getPosition());
}

template <class Spots>
bool Toilet_View::scrubbedClean(engine::Sprite* tool, const Spots& spots, bool stopsPulse,
                                float awayY) {
    minigames::ScrubRule rule;
    rule.step = kScrubStep;
    rule.threshold = kScrubThreshold;
    if (stopsPulse) {
        rule.onContact = [this](engine::Node* spot, std::size_t) {
            spot->stopAllActions();  // its pulse ends where it is
            if (brushSoundPlayed) return;
            brushSoundPlayed = true;
            playSound("sponge.mp3");
        };
    } else {
        // The sponge and the broom swish while they rub, as the other scrubbing tools do.
        const char* swish = tool == broom ? "mop.mp3" : "towel.mp3";
        rule.onContact = [this, swish](engine::Node*, std::size_t) {
            if (scrubLoopId == 0) scrubLoopId = playLoop(swish);
        };
    }
    rule.onClear = [this](engine::Node* spot, std::size_t) {
        playSound("magical_stars.mp3");
        successBurst(spot->getPosition());
    };
    minigames::scrub(scrubProbe, spots, rule);
    if (!minigames::allCleared(spots)) return false;

    stopScrubLoop();
    Appreciation(0);
    place(tool, kDone);
    sendAway(tool, awayY);
    return true;
}

void Toilet_View::scrubToilet() {
    if (!scrubbedClean(toiletBrush, toiletDirt, true, kBrushHome.y)) return;
    goTo(Stage::Germs);
    scheduleOnce(&Toilet_View::ToolCome, 2.0f);
}

void Toilet_View::wipeSpots() {
    if (!scrubbedClean(sponge, brushDirt, false, kBroomHome.y)) return;
    goTo(Stage::Plunger);
    scheduleOnce(&Toilet_View::ToolCome, 2.0f);
}

void Toilet_View::placePlunger() {
    if (!scrubProbe->getBoundingBox().intersectsRect(toiletClog->getBoundingBox())) return;

    // In the toilet: it waits there for the three pumps.
    playSound("done.mp3");
    place(plunger, kDone);
    app::placeAt(plunger, kPlungerInToilet.x, kPlungerInToilet.y);
    plunger->runAction(engine::rotateTo(0.5, 10));
}

void Toilet_View::sweepFloor() {
    if (!scrubbedClean(broom, floorDirt, false, kBroomHome.y)) return;
    flyHome(cleanBag, engine::sequence(engine::delay(1.0),
                                       engine::moveTo(0.5, app::designPoint(kCleanBagArrival))));
}

void Toilet_View::carryFullBag() {
    if (!bagLidOpened) {
        // The can opens for the bag.
        bagLidOpened = true;
        canLid->runAction(engine::jumpTo(0.5, app::designPoint(kCanLidOpen), 20, 1));
        const float sx = app::designScaleX(), sy = app::designScaleY();
        canBase->runAction(engine::sequence(engine::scaleTo(0.5, 1.1f * sx, 0.8f * sy),
                                            engine::scaleTo(0.5, sx, sy)));
    }
    if (!kCanMouth.meets(fullBag)) return;

    Appreciation(0);
    playSound("magical_stars.mp3");
    addBurst("trashBagParticles.plist", canBase->getPosition());
    place(fullBag, kDone);
    // The lid shuts and the can rolls away to the left with the bag.
    const Vec2 away{-kAway, 0};
    const Vec2 bagAway = fullBag->getPosition() + away;
    fullBag->runAction(engine::jumpTo(0.5, app::designPoint(kCanMouth.X, kCanMouth.Y), 20, 1));
    canBase->runAction(
        engine::sequence(engine::delay(1.0), engine::moveTo(0.5, canBase->getPosition() + away)));
    canLid->runAction(engine::sequence(engine::delay(0.5),
                                       engine::moveTo(0.5, app::designPoint(kCanLidIn)),
                                       engine::moveTo(0.5, canLid->getPosition() + away)));
    fullBag->runAction(engine::sequence(engine::delay(1.0), engine::moveTo(0.5, bagAway)));
    goTo(Stage::Floor);
    scheduleOnce(&Toilet_View::ToolCome, 2.0f);
}

void Toilet_View::dropCleanBag() {
    if (!kBinForCleanBag.meets(cleanBag)) return;

    playSound("magical_stars.mp3");
    successBurst(cleanBag->getPosition());
    Appreciation(0);
    place(cleanBag, kDone);
    app::placeAt(cleanBag, kBinForCleanBag.X, kBinForCleanBag.Y);
    cleanBag->runAction(engine::scaleTo(0.5, 0.0f));
    binBag->runAction(engine::scaleTo(0.5, app::meanScale()));
    flyHome(freshener, engine::sequence(engine::delay(0.5),
                                        engine::moveTo(0.5, app::designPoint(kFreshenerHome))));
}

void Toilet_View::spray() {
    if (!kSprayPlace.meets(freshener)) return;

    // Fresh air: the toilet is clean.
    toilet_cleaned = 1;
    playSound("win.mp3");
    addStarShower("Star_fall_full_screen.plist", kStarShower.x, kStarShower.y);
    nextButton->runAction(engine::scaleTo(0.5, app::meanScale()));
    playSound("magical_stars.mp3");
    successBurst(freshener->getPosition());
    sprayCloud->setOpacity(0);
    app::placeAt(freshener, kFreshenerSprayFrom.x, kFreshenerSprayFrom.y);
    place(freshener, kDone);
    freshener->runAction(
        engine::jumpTo(0.5, app::designPoint(kSprayPlace.X, kSprayPlace.Y), 20, 1));
}

void Toilet_View::sendAway(engine::Sprite* tool, float Y) {
    tool->runAction(engine::sequence(engine::moveTo(kAwayTime, app::designPoint(998, Y)),
                                     engine::moveTo(kAwayTime, app::designPoint(1998, Y))));
}

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch Toilet_View::nextTouch() const {
    using minigames::NextTouch;
    if (nextButton->getScaleX() > 0) return NextTouch::tap(nextButton);
    const engine::Node* spot = nullptr;
    switch (Stage(stage)) {
        case Stage::Roll:
            return NextTouch::drag(emptyRoll, kBinMouth.centre());
        case Stage::Brush:
            spot = minigames::firstUncleared(toiletDirt);
            return spot ? NextTouch::rub(toiletBrush, minigames::fingerOver(spot, kBrushProbe))
                        : NextTouch::none();
        case Stage::Germs:
            for (const engine::Sprite* germ : germs)
                if (marked(germ, kReady) && germ->getScaleX() > 0) return NextTouch::tap(germ);
            return NextTouch::none();
        case Stage::Sponge:
            spot = minigames::firstUncleared(brushDirt);
            return spot ? NextTouch::rub(sponge, spot->getPosition()) : NextTouch::none();
        case Stage::Plunger:
            if (marked(plunger, kReady))
                return NextTouch::drag(plunger, minigames::fingerOver(toiletClog, kPlungerProbe));
            if (marked(plunger, kDone)) return NextTouch::tap(plunger);
            return pumpCount == kPumpsNeeded ? NextTouch::drag(fullBag, kCanMouth.centre())
                                             : NextTouch::none();
        case Stage::Floor:
            if ((spot = minigames::firstUncleared(floorDirt)))
                return NextTouch::rub(broom, minigames::fingerOver(spot, kBroomProbe));
            if (!marked(cleanBag, kDone))
                return NextTouch::drag(cleanBag, kBinForCleanBag.centre());
            return NextTouch::drag(freshener, kSprayPlace.centre());
    }
    return NextTouch::none();
}

// --- timed steps -----------------------------------------------------------------------------

void Toilet_View::ToolCome(float) {
    switch (Stage(stage)) {
        case Stage::Brush:
            playSound("tool_come.mp3");
            flyHome(toiletBrush, 0.5f, kBrushHome);
            for (engine::Sprite* spot : toiletDirt) pulse(spot);
            break;
        case Stage::Germs:
            instruct("ohhhh !you  little monsters.mp3");
            // Germs tapped away before now stay gone.
            for (engine::Sprite* germ : germs)
                if (marked(germ, kReady)) pulse(germ);
            break;
        case Stage::Sponge:
            playSound("tool_come.mp3");
            flyHome(sponge, 0.5f, kSpongeHome);
            for (engine::Sprite* spot : brushDirt) pulse(spot);
            break;
        case Stage::Plunger:
            playSound("tool_come.mp3");
            flyHome(plunger,
                    engine::sequence(engine::delay(0.5),
                                     engine::moveTo(0.5, app::designPoint(kPlungerArrival))));
            break;
        case Stage::Floor:
            playSound("tool_come.mp3");
            flyHome(broom, 0.5f, kBroomHome);
            break;
        default:
            break;
    }
}

// The float is ignored; callers pass 0.
void Toilet_View::Appreciation(float) {
    praise();
}

void Toilet_View::successBurst(Vec2 at) {
    addBurst("ticket_success_particle.plist", at);
}

QUILLOPA_SCREEN(Toilet_View, Toilet_View::createScene)
