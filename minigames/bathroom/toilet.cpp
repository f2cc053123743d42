/*
 * Runs a bathroom cleaning game as a chain of drag and tap steps, in which finishing one step
 * brings in the tool for the next. Two things carry the progress: the stage number, read by the
 * timed step and by the germ taps, and a marker held in each sprite's opacity. A press turns a
 * ready sprite into a held one, moves drag it and test it against its target, and lifting the
 * finger sends home whatever is still held. A sprite that reaches its goal is marked done in that
 * same move, so its step runs once. The last step sets the global result and enlarges the next
 * button.
 */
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

// Drag markers carried in a sprite's opacity.
// (kDone: used up; the plunger: waiting in the toilet for its pumps. kRetired: the plunger after
// its third pump.)
using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;
using minigames::kRetired;
using minigames::marked;

// The stages.
// (stage 0, the first: the empty roll)
constexpr int kBrushStage = 1;
constexpr int kGermStage = 2;
constexpr int kSpongeStage = 3;
constexpr int kPlungerStage = 4;
constexpr int kFloorStage = 5;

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

// The probe sits this far from the finger (points, not scaled).
const Vec2 kBrushProbe{-267, -118};
const Vec2 kPlungerProbe{63, -310};
const Vec2 kBroomProbe{-169, -285};

// The brush, sponge and broom share these two values; they reach minigames::scrub through the
// ScrubRule filled in below.
constexpr int kScrubStep = 10;
constexpr int kScrubThreshold = 11;
constexpr int kPumpsNeeded = 3;
// Must equal the number of germ sprites. tapGerms moves on only when its count is exactly this, so
// a larger value would leave the game waiting for a germ that does not exist.
constexpr int kGermCount = 4;

constexpr float kHomeTime = 0.34f;
constexpr float kFreshenerHomeTime = 0.5f;
constexpr float kAwayTime = 0.34f;
constexpr float kAway = 1000;  // points, not scaled

// Has to hold at least four entries, since tapGerms draws an index from 0 to 3. The sound is
// picked at random and is not tied to the germ that was hit.
const char* const kGermSounds[] = {"kill_blue.mp3", "kill_green.mp3", "kill_purple.mp3",
                                   "kill_yellow.mp3"};

Vec2 design(Vec2 p) {
    return app::designPoint(p.x, p.y);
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

engine::Sprite* Toilet_View::addWindowSprite(const std::string& file, float X, float Y) {
    // Stretches the sprite by the same x and y factors as the background, so that it keeps its
    // place and proportions on it. Needs windowScaleX and windowScaleY to be set already.
    engine::Sprite* sprite = addSprite(file, X, Y);
    sprite->setScale(windowScaleX, windowScaleY);
    return sprite;
}

void Toilet_View::buildLayout() {
    playSound("eeww so dirty.mp3");
    // These factors come before any sprite because addWindowSprite reads them. A 2048 x 1536
    // window gives 2 and 2; a 1280 x 720 window gives 1.25 and 0.9375, so the picture is stretched
    // rather than cropped.
    windowSize = engine::director().getWinSize();
    windowScaleX = windowSize.width / 1024.0f;
    windowScaleY = windowSize.height / 768.0f;

    backgroundSprite = addChild(engine::Sprite::create("bg.png"), 0);
    backgroundSprite->setPosition(windowSize.width / 2, windowSize.height / 2);
    backgroundSprite->setScale(windowScaleX, windowScaleY);
    addTopButtons();

    const Vec2 floorAt[3] = {{354, 451}, {697, 170}, {280, 356}};
    for (int i = 0; i < 3; ++i)
        floorDirt[i] = addWindowSprite("Floor_dirt_" + std::to_string(i + 1) + ".png", floorAt[i].x,
                                       floorAt[i].y);
    toiletBase = addWindowSprite("toiletBase.png", 525, 417);
    toiletClog = addWindowSprite("Durt_12.png", 523, 407);
    paperHolder = addWindowSprite("toiletPaperHandle.png", 65, 514);
    const Vec2 toiletAt[3] = {{524, 206}, {447, 555}, {529, 431}};
    for (int i = 0; i < 3; ++i)
        toiletDirt[i] =
            addWindowSprite("Durt_" + std::to_string(i + 1) + ".png", toiletAt[i].x, toiletAt[i].y);
    const Vec2 brushAt[8] = {{565, 584}, {487, 225}, {437, 85},  {704, 703},
                             {380, 680}, {530, 480}, {411, 317}, {650, 308}};
    for (int i = 0; i < 8; ++i)
        brushDirt[i] = addWindowSprite("Brush_dirt_" + std::to_string(i + 1) + ".png", brushAt[i].x,
                                       brushAt[i].y);
    const Vec2 germAt[4] = {{638, 333}, {415, 312}, {596, 206}, {430, 425}};
    for (int i = 0; i < 4; ++i)
        germs[i] =
            addWindowSprite("jurms_" + std::to_string(i + 1) + ".png", germAt[i].x, germAt[i].y);

    binBase = addWindowSprite("trashBinBase.png", 878, 441);
    binBag = addWindowSprite("trashBinCleanBag.png", 883, 357);
    // Parked far to the right, beyond the 1024-wide layout, until the floor has been swept.
    cleanBag = addSprite("cleanTrashBag.png", 1872, 129);
    binDirt = addWindowSprite("trashBinDirt.png", 871, 347);
    canBase = addWindowSprite("trashCanBase.png", -219, 168);
    fullBag = addSprite("trashBagFull.png", kFullBagHome.x, kFullBagHome.y);
    // The full bag is in place from the start but has no size. The third pump makes it grow.
    fullBag->setScale(0.0f);
    canLid = addWindowSprite("trashCanCover.png", -217, 187);
    newRoll = addWindowSprite("toiletPapper.png", 79, 530);
    // The new roll and its loose piece are present but fully transparent; they fade in when the
    // empty roll lands in the bin.
    newRoll->setOpacity(0);
    newRollPiece = addWindowSprite("toiletPapperPiece.png", 111, 547);
    newRollPiece->setOpacity(0);
    emptyRoll = addWindowSprite("emptyToiletPaper-.png", kRollHome.x, kRollHome.y);

    // The tools wait off screen; the brush, broom and plunger are held by a corner.
    toiletBrush = addWindowSprite("toiletBrush.png", kOffScreen.x, kOffScreen.y);
    toiletBrush->setAnchorPoint({1, 1});
    broom = addWindowSprite("broom.png", kOffScreen.x, kOffScreen.y);
    broom->setAnchorPoint({1, 1});
    sponge = addWindowSprite("sponge.png", kOffScreen.x, kOffScreen.y);
    plunger = addWindowSprite("plunger.png", kOffScreen.x, kOffScreen.y);
    plunger->setAnchorPoint({0, 1});
    plungerActive = addWindowSprite("plungerActive.png", 464, 688);
    plungerActive->setAnchorPoint({0, 1});
    plungerActive->setVisible(false);
    // The cloud uses the freshener's own picture at the spot where the freshener must be taken.
    // Picking the freshener up shows it as a faint guide.
    sprayCloud = addWindowSprite("freshener.png", kSprayPlace.X, kSprayPlace.Y);
    sprayCloud->setOpacity(50);
    sprayCloud->setVisible(false);
    freshener = addWindowSprite("freshener.png", kOffScreen.x, kOffScreen.y);
    // One invisible probe serves the brush, sponge, broom and plunger. It stands for the working
    // end of the tool, which is away from the finger, and its bounding box is what gets tested.
    // Each tool must move it before using it, as another tool may have left it elsewhere.
    scrubProbe = addWindowSprite("Icon-29.png", 998, 186);
    scrubProbe->setAnchorPoint({1, 1});
    scrubProbe->setVisible(false);
    handPointer = addWindowSprite("Hand.png", kHandFrom.x, kHandFrom.y);
    handPointer->setVisible(false);
    // The hand shows the way from the bin to the empty roll.
    handPointer->runAction(engine::repeatForever(
        engine::sequence(engine::delay(1.0), engine::show(), engine::moveTo(1.0, design(kHandFrom)),
                         engine::moveTo(1.0, design(kHandTo)))));
}

// --- touch began -----------------------------------------------------------------------------

bool Toilet_View::touchBegan(engine::Touch& touch) {
    touchPoint = MiniGameFrame::touchPoint(touch);
    const Vec2 point = touchPoint;
    // Every test runs, whatever the earlier ones found; the level button comes last.
    testTopButtons(point);  // next and more
    // Most things are guarded by their marker and by where they are: a tool off screen cannot be
    // hit. The tests are independent, so one press may pick up two sprites that overlap.
    if (hits(emptyRoll, point) && marked(emptyRoll, kReady)) {
        pickUp(emptyRoll, "Button_Click.mp3");
        // The loop contains a show step, so hiding the hand without stopping its actions would
        // bring it back on the next pass.
        handPointer->stopAllActions();
        handPointer->setVisible(false);
    }
    if (hits(toiletBrush, point) && marked(toiletBrush, kReady))
        pickUp(toiletBrush, "Button_Click.mp3");
    // The germs are in view from the beginning, so unlike the tools they need the stage to keep
    // early taps from counting.
    if (stage == kGermStage) tapGerms();
    for (engine::Sprite* tool : {broom, sponge, plunger})
        if (hits(tool, point) && marked(tool, kReady)) pickUp(tool, "button_press.mp3");
    // The plunger is marked done when it is set in the toilet, which happens during a move. Each
    // pump therefore takes a new press.
    if (marked(plunger, kDone) && hits(plunger, point)) pump();
    // The full bag answers from its third pump until it has been dropped into the can.
    if (pumpCount == kPumpsNeeded && hits(fullBag, point) && !marked(fullBag, kDone)) {
        pickUp(fullBag, "button_press.mp3");
        handPointer->setVisible(false);
    }
    if (marked(cleanBag, kReady) && hits(cleanBag, point)) pickUp(cleanBag, "button_press.mp3");
    if (marked(freshener, kReady) && hits(freshener, point)) {
        sprayCloud->setVisible(true);
        pickUp(freshener, "button_press.mp3");
    }
    testLevelButton(point);
    return true;
}

// The drag functions rely on grab leaving the sprite marked kHeld; without that marker they would
// ignore it.
void Toilet_View::pickUp(engine::Sprite* tool, const char* sound) {
    playSound(sound);
    grab(tool);  // caught while it flies home or comes in: it stays in the hand
}

void Toilet_View::sendHome(engine::Sprite* tool, Vec2 home, float seconds) {
    // The marker is reset before the flight starts, so the tool can be caught again on its way
    // home.
    tool->setOpacity(kReady);
    flyHome(tool, seconds, home);
}

// Each germ under the finger is counted, so two that overlap can go with one tap. Marking a germ
// kHeld here means only that it has been hit: a second tap on it while it shrinks fails the kReady
// test and is not counted again. touchEnded does not look at the germs, so they stay gone.
void Toilet_View::tapGerms() {
    for (engine::Sprite* germ : germs) {
        if (!hits(germ, touchPoint) || !marked(germ, kReady)) continue;
        ++germsKilled;
        germ->setOpacity(kHeld);
        // The pulse has to stop first, or it would keep setting the scale while the germ shrinks.
        germ->stopAllActions();
        playSound(kGermSounds[engine::director().random().uniformInt(0, 3)]);
        playSound("Button_Click.mp3");
        germ->runAction(engine::scaleTo(0.2, 0.0f));
    }
    if (germsKilled == kGermCount) {
        stage = kSpongeStage;
        scheduleOnce(&Toilet_View::ToolCome, 1.0f);
    }
}

// Runs once per press on the placed plunger. The first two pumps only animate the handle and the
// clog; the third also sets off the whole change from plunger to full bag.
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
    // The squeeze above takes 0.4 seconds, so a wait of 0.5 lets it finish before the clog starts
    // to shrink. The swirl ends at 1.0 second, just when the bin empties and the can starts to
    // roll in.
    toiletClog->runAction(engine::sequence(
        engine::delay(0.5), engine::spawn(engine::scaleTo(0.5, 0.0f), engine::rotateBy(0.5, 360))));
    // With this marker the plunger passes neither the pick-up test nor the pump test in
    // touchBegan, so the count stays at three even if it is pressed while sliding away.
    plunger->setOpacity(kRetired);
    plunger->runAction(engine::moveBy(0.5, {kAway, 0}));
    // The empty roll goes too, as it is lying in the bin. The bin's bag is only shrunk to nothing:
    // dropCleanBag grows the same sprite back.
    for (engine::Sprite* gone : {binDirt, binBag, emptyRoll})
        gone->runAction(engine::sequence(engine::delay(1.0), engine::scaleTo(0.5, 0.0f)));
    fullBag->runAction(engine::sequence(engine::delay(1.0), engine::scaleTo(0.5, m)));
    // (Its hop is called off if a finger catches it: the finger keeps it.)
    flyHome(fullBag, engine::sequence(engine::delay(1.0), engine::jumpBy(0.5, {0, 0}, 30, 1)));
    canBase->runAction(
        engine::sequence(engine::delay(1.0), engine::moveTo(0.5, design(kCanBaseIn))));
    canLid->runAction(engine::sequence(engine::delay(1.0), engine::moveTo(0.5, design(kCanLidIn))));
    // The hand shows the way from the bin to the can.
    handPointer->stopAllActions();
    handPointer->runAction(engine::sequence(engine::delay(1.5), engine::show()));
    // The show is kept out of this loop, so later passes do not undo the hiding done when the bag
    // is picked up.
    handPointer->runAction(engine::repeatForever(engine::sequence(
        engine::moveTo(1.0, design(kHandBagFrom)), engine::moveTo(1.0, design(kHandBagTo)))));
}

// --- touch moved -----------------------------------------------------------------------------

void Toilet_View::touchMoved(engine::Touch& touch) {
    touchPoint = MiniGameFrame::touchPoint(touch);
    // Whatever is held follows the finger, whichever finger moves.
    dropRoll();
    // Each of these returns at once unless its own sprite is held, so the calls do not depend on
    // their order. Targets are tested only here, during moves; lifting the finger makes no further
    // check.
    scrubToilet();
    wipeSpots();
    placePlunger();
    sweepFloor();
    carryFullBag();
    dropCleanBag();
    spray();
}

void Toilet_View::dropRoll() {
    if (!marked(emptyRoll, kHeld)) return;
    emptyRoll->setPosition(touchPoint);
    if (!kBinMouth.meets(emptyRoll)) return;

    playSound("item_in_bin.mp3");
    emptyRoll->setOpacity(kDone);
    // Snapped into place before the hop, because the hop has zero travel and ends where it began.
    app::placeAt(emptyRoll, kBinMouth.X, kBinMouth.Y);
    emptyRoll->runAction(engine::jumpBy(0.5, {0, 0}, 30, 1));
    newRoll->runAction(engine::fadeIn(0.5));
    newRollPiece->runAction(engine::fadeIn(0.5));
    // The stage is set before the timer is started because ToolCome looks at the stage when it
    // fires, not when it was scheduled. The same holds for the other steps that schedule it.
    stage = kBrushStage;
    scheduleOnce(&Toilet_View::ToolCome, 1.0f);
    addParticles("trashBagParticles.plist", binDirt->getPosition());
}

// A template because the groups of spots differ in length: three in the toilet, eight for the
// sponge and three on the floor. The contact callback is installed only for the brush; under the
// sponge the spots go on pulsing as they are wiped.
template <class Spots>
void Toilet_View::scrub(const Spots& spots, bool stopsPulse) {
    minigames::ScrubRule rule;
    rule.step = kScrubStep;
    rule.threshold = kScrubThreshold;
    if (stopsPulse) {
        rule.onContact = [this](engine::Node* spot, std::size_t) {
            spot->stopAllActions();  // its pulse ends where it is
            // Comes after the pulse is stopped, so that each touched spot comes to rest even
            // though the sound plays only for the first contact.
            if (brushSoundPlayed) return;
            brushSoundPlayed = true;
            playSound("sponge.mp3");
        };
    }
    rule.onClear = [this](engine::Node* spot, std::size_t) {
        playSound("magical_stars.mp3");
        successBurst(spot->getPosition());
    };
    minigames::scrub(scrubProbe, spots, rule);
}

void Toilet_View::scrubToilet() {
    if (!marked(toiletBrush, kHeld)) return;
    toiletBrush->setPosition(touchPoint);
    // With the finger at (700, 500) the probe goes to (433, 382), far from the hand, where the
    // head of the brush is.
    scrubProbe->setPosition(touchPoint + kBrushProbe);
    scrub(toiletDirt, true);
    if (!minigames::allCleared(toiletDirt)) return;

    Appreciation(0);
    // Once this is set, later moves return at the first line and touchEnded does not fly the brush
    // home against the exit started here.
    toiletBrush->setOpacity(kDone);
    sendAway(toiletBrush, kBrushHome.y);
    stage = kGermStage;
    scheduleOnce(&Toilet_View::ToolCome, 2.0f);
}

// Works as scrubToilet does, except that the probe sits right at the finger, since a sponge has no
// handle.
void Toilet_View::wipeSpots() {
    if (!marked(sponge, kHeld)) return;
    sponge->setPosition(touchPoint);
    scrubProbe->setPosition(touchPoint);
    scrub(brushDirt, false);
    if (!minigames::allCleared(brushDirt)) return;

    Appreciation(0);
    sponge->setOpacity(kDone);
    sendAway(sponge, kBroomHome.y);
    stage = kPlungerStage;
    scheduleOnce(&Toilet_View::ToolCome, 2.0f);
}

void Toilet_View::placePlunger() {
    if (!marked(plunger, kHeld)) return;
    plunger->setPosition(touchPoint);
    scrubProbe->setPosition(touchPoint + kPlungerProbe);
    // The drop is judged by the overlap of two bounding boxes instead of a target square, so
    // touching the clog with the plunger's far end is enough. A finger at (500, 700) puts the
    // probe at (563, 390).
    if (!scrubProbe->getBoundingBox().intersectsRect(toiletClog->getBoundingBox())) return;

    // In the toilet: it waits there for the three pumps.
    plunger->setOpacity(kDone);
    app::placeAt(plunger, kPlungerInToilet.x, kPlungerInToilet.y);
    plunger->runAction(engine::rotateTo(0.5, 10));
}

// Finishing the floor schedules no timed step. The clean bag is sent in directly, and the stage
// stays at kFloorStage to the end of the game.
void Toilet_View::sweepFloor() {
    if (!marked(broom, kHeld)) return;
    broom->setPosition(touchPoint);
    scrubProbe->setPosition(touchPoint + kBroomProbe);
    scrub(floorDirt, false);
    if (!minigames::allCleared(floorDirt)) return;

    Appreciation(0);
    broom->setOpacity(kDone);
    sendAway(broom, kBroomHome.y);
    flyHome(cleanBag,
            engine::sequence(engine::delay(1.0), engine::moveTo(0.5, design(kCleanBagArrival))));
}

void Toilet_View::carryFullBag() {
    if (!marked(fullBag, kHeld)) return;
    fullBag->setPosition(touchPoint);
    // Moves arrive many times during one drag, so the flag starts the opening only once.
    // touchEnded clears it when the bag is let go, and the next carry opens the lid again.
    if (!bagLidOpened) {
        // The can opens for the bag.
        bagLidOpened = true;
        canLid->runAction(engine::jumpTo(0.5, design(kCanLidOpen), 20, 1));
        // The can is squashed to 1.1 times its width and 0.8 times its height, then restored. Both
        // axes are set separately to bring it back to its own x and y scales.
        const float sx = app::designScaleX(), sy = app::designScaleY();
        canBase->runAction(engine::sequence(engine::scaleTo(0.5, 1.1f * sx, 0.8f * sy),
                                            engine::scaleTo(0.5, sx, sy)));
    }
    if (!kCanMouth.meets(fullBag)) return;

    Appreciation(0);
    playSound("magical_stars.mp3");
    addParticles("trashBagParticles.plist", canBase->getPosition());
    fullBag->setOpacity(kDone);
    // The lid shuts and the can rolls away to the left with the bag.
    const Vec2 away{-kAway, 0};
    // The exit point is taken from where the bag was dropped, before the jump moves it: a bag at x
    // 230 will leave for x -770.
    const Vec2 bagAway = fullBag->getPosition() + away;
    fullBag->runAction(engine::jumpTo(0.5, design({kCanMouth.X, kCanMouth.Y}), 20, 1));
    // The timings fit together: the bag drops in during the first half second, the lid closes
    // during the second, and from 1.0 to 1.5 seconds all three slide left. The broom is called at
    // 2.0, when the can has gone.
    canBase->runAction(
        engine::sequence(engine::delay(1.0), engine::moveTo(0.5, canBase->getPosition() + away)));
    // The last leg is also measured from where the lid is now, not from its closed place.
    canLid->runAction(engine::sequence(engine::delay(0.5), engine::moveTo(0.5, design(kCanLidIn)),
                                       engine::moveTo(0.5, canLid->getPosition() + away)));
    fullBag->runAction(engine::sequence(engine::delay(1.0), engine::moveTo(0.5, bagAway)));
    stage = kFloorStage;
    scheduleOnce(&Toilet_View::ToolCome, 2.0f);
}

void Toilet_View::dropCleanBag() {
    if (!marked(cleanBag, kHeld)) return;
    cleanBag->setPosition(touchPoint);
    if (!kBinForCleanBag.meets(cleanBag)) return;

    playSound("magical_stars.mp3");
    successBurst(cleanBag->getPosition());
    Appreciation(0);
    cleanBag->setOpacity(kDone);
    app::placeAt(cleanBag, kBinForCleanBag.X, kBinForCleanBag.Y);
    // The carried bag shrinks to nothing while the bag in the bin grows back over the same half
    // second, which makes one seem to turn into the other.
    cleanBag->runAction(engine::scaleTo(0.5, 0.0f));
    binBag->runAction(engine::scaleTo(0.5, app::meanScale()));
    flyHome(freshener,
            engine::sequence(engine::delay(0.5), engine::moveTo(0.5, design(kFreshenerHome))));
}

void Toilet_View::spray() {
    if (!marked(freshener, kHeld)) return;
    freshener->setPosition(touchPoint);
    if (!kSprayPlace.meets(freshener)) return;

    // Fresh air: the toilet is clean.
    toilet_cleaned = 1;
    playSound("win.mp3");
    addStarShower("Star_fall_full_screen.plist", kStarShower.x, kStarShower.y);
    nextButton->runAction(engine::scaleTo(0.5, app::meanScale()));
    playSound("magical_stars.mp3");
    successBurst(freshener->getPosition());
    // The guide cloud is made transparent, since the real freshener now jumps into the same spot.
    sprayCloud->setOpacity(0);
    app::placeAt(freshener, kFreshenerSprayFrom.x, kFreshenerSprayFrom.y);
    freshener->setOpacity(kDone);
    freshener->runAction(engine::jumpTo(0.5, design({kSprayPlace.X, kSprayPlace.Y}), 20, 1));
}

void Toilet_View::sendAway(engine::Sprite* tool, float Y) {
    // Goes by way of x 998, near the right edge, then on to x 1998 out of view. The two legs take
    // 0.34 seconds each, so the tool has left well before the next timed step.
    tool->runAction(engine::sequence(engine::moveTo(kAwayTime, design({998, Y})),
                                     engine::moveTo(kAwayTime, design({1998, Y}))));
}

// --- touch ended -----------------------------------------------------------------------------

void Toilet_View::touchEnded(engine::Touch& touch) {
    touchPoint = MiniGameFrame::touchPoint(touch);
    if (marked(emptyRoll, kHeld)) sendHome(emptyRoll, kRollHome, kHomeTime);
    if (marked(toiletBrush, kHeld)) sendHome(toiletBrush, kBrushHome, kHomeTime);
    if (marked(broom, kHeld)) sendHome(broom, kBroomHome, kHomeTime);
    if (marked(sponge, kHeld)) sendHome(sponge, kSpongeHome, kHomeTime);
    if (marked(plunger, kHeld)) sendHome(plunger, kPlungerHome, kHomeTime);
    if (marked(fullBag, kHeld)) {
        // A bag dropped short of the can also closes the lid, and the flag is cleared so that the
        // next carry can open it.
        bagLidOpened = false;
        canLid->runAction(engine::jumpTo(0.5, design(kCanLidIn), 20, 1));
        sendHome(fullBag, kFullBagHome, kHomeTime);
    }
    if (marked(cleanBag, kHeld)) sendHome(cleanBag, kCleanBagHome, kHomeTime);
    if (marked(freshener, kHeld)) sendHome(freshener, kFreshenerHome, kFreshenerHomeTime);
}

// --- timed steps -----------------------------------------------------------------------------

void Toilet_View::ToolCome(float) {
    switch (stage) {
        case kBrushStage:
            playSound("tool_come.mp3");
            flyHome(toiletBrush, 0.5f, kBrushHome);
            for (engine::Sprite* spot : toiletDirt) pulse(spot);
            break;
        case kGermStage:
            playSound("ohhhh !you  little monsters.mp3");
            for (engine::Sprite* germ : germs) pulse(germ);
            break;
        case kSpongeStage:
            playSound("tool_come.mp3");
            flyHome(sponge, 0.5f, kSpongeHome);
            for (engine::Sprite* spot : brushDirt) pulse(spot);
            break;
        case kPlungerStage:
            playSound("tool_come.mp3");
            // The plunger comes in at x 917 but flies back to x 855 once it has been picked up and
            // let go.
            flyHome(plunger, engine::sequence(engine::delay(0.5),
                                              engine::moveTo(0.5, design(kPlungerArrival))));
            break;
        case kFloorStage:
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
    addParticles("ticket_success_particle.plist", at);
}

void Toilet_View::addParticles(const char* file, Vec2 at) {
    addBurst(file, at);
}

QUILLOPA_SCREEN(Toilet_View, Toilet_View::createScene)
