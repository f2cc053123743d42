/*
 * Leads through the washing-up in a fixed order of stages: cover, cleaner, tap on, soaking,
 * scrubbing, tap off, rack, glasses. The touch handlers pick up and carry what the stage allows,
 * step methods such as pour and soak complete an action, and the timed ToolCome, Dish_Out and
 * Dish_In bring the next thing. dishCounter links them: it counts down from 5 while dishes go into
 * the water, up from 1 while they are scrubbed, and up again from 0 for the rack. Sprite opacity
 * carries the drag marks, so fading a draggable sprite would alter its state.
 */
#include "minigames/kitchen/dish_wash.h"

#include <string>

#include "app/design.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "minigames/targets.h"

using engine::Vec2;

namespace {

// Drag markers carried in a sprite's opacity.
using minigames::kHeld;
using minigames::marked;
constexpr int kPlaced = minigames::kDone;  // cover, bottle, glasses; a dish picked up for the rack
constexpr int kRacked = minigames::kRetired;
// Dish 1's dirt also says whether dishes may still go into the water.
constexpr int kSoaking = 255;
// One step below full opacity looks the same on screen but compares as a different mark.
constexpr int kSoaked = 254;

// Where things are, in design points (node points where the name says so).
const Vec2 kTapAt{542, 284};
const Vec2 kCoverAt{220, 142};
const Vec2 kHandAt{283, 103};
const Vec2 kPuddleAt{501, 114};
const Vec2 kBottleOut{-196, 174};
const Vec2 kBottleIn{196, 174};
const Vec2 kBottlePouring{552, 167};
// The bottle's round over the basin: right, down, left, then back to where it was tipped.
const Vec2 kPourPath[] = {{666, 179}, {675, 80}, {501, 79}, {553, 167}};
const Vec2 kBottleGone{-553, 167};
const Vec2 kBasinWaterAt{497, 122};
const Vec2 kParked{10000, 10000};  // node point, out of view
const Vec2 kBrushOut{-150, 232};
const Vec2 kBrushIn{150, 232};
constexpr float kBrushScale = 0.6f;
const Vec2 kRackAt{212, 466};
const Vec2 kGlassOut{-500, 150};
const Vec2 kTapWaterAt{455, 280};
const Vec2 kBasinBubblesAt{494, 110};
const Vec2 kWashingPlace{174, 151};
const Vec2 kComeBackTo{122, 80};  // where clean dishes and glasses wait to be carried up

// Entry n - 1 belongs to dish n. Dish 5 has the highest place, which is why the dishes are taken
// from 5 down to 1.
const Vec2 kStack[] = {{122, 80}, {170, 90}, {127, 114}, {178, 125}, {129, 145}};
const Vec2 kSoakTargets[] = {{444, 152}, {567, 153}, {443, 78}, {566, 86}, {502, 111}};
// Used three times for dish n: for its outline, for its clean picture and as the end of its flight
// in rack.
const Vec2 kRackTargets[] = {{138, 463}, {178, 459}, {218, 461}, {250, 459}, {286, 460}};
const Vec2 kGlassTargets[] = {{390, 432}, {464, 433}, {543, 434}, {427, 488}, {508, 487}};
const Vec2 kRackSlots[] = {{156, 465}, {195, 463}, {228, 464}, {263, 463}, {294, 465}};

// Drop zones: 20 x 20 layer units from a design lower-left corner.
const minigames::TargetSquare kDrain{500, 115};
// Reaching this square only triggers the pouring; pour then puts the bottle at kBottlePouring. The
// cover, by contrast, is placed at the corner of its own square.
const minigames::TargetSquare kPourPlace{443, 152};
const minigames::TargetSquare kWaterEdge{300, 118};

// Hint hand places (node points for its first swing).
const Vec2 kHandSwingTo{560, 75};
const Vec2 kHandAtTap{609, 266};
const Vec2 kHandAtCounter{165, 81};
const Vec2 kHandAtShelf{432, 412};

// Scrubbing: a dirt overlay at 16 or more loses 10 on each move that meets the brush; below that
// the next such move cleans the dish.
constexpr int kScrubStep = 10;
// The threshold has to stay at or above the step so that the subtraction cannot pass zero: the
// lowest value still reduced is 16, which leaves 6.
constexpr int kScrubThreshold = 16;

const Vec2 kStarShower{488, 726};

// Gives the node position that move and jump actions need. app::placeAt and the timed flyHome take
// unconverted design points.
Vec2 design(Vec2 p) {
    return app::designPoint(p.x, p.y);
}

// numbered("Dish_", 3) gives "Dish_3.png".
std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n) + ".png";
}

}  // namespace

std::unique_ptr<Dish_Wash_view> Dish_Wash_view::create() {
    return engine::make<Dish_Wash_view>();
}

// --- layout ----------------------------------------------------------------------------------

void Dish_Wash_view::windowScaled(engine::Node* node, float k) const {
    // Replaces the node's scale instead of multiplying it. In a window 1280 wide and 720 high the
    // factors are 1.25 and 0.9375, so a k of 0.6 gives 0.75 and 0.5625.
    node->setScale(windowScaleX * k, windowScaleY * k);
}

void Dish_Wash_view::buildLayout() {
    stage = 0;
    windowSize = engine::director().getWinSize();
    // Needed before the first call of windowScaled, which reads both factors.
    windowScaleX = windowSize.width / 1024.0f;
    windowScaleY = windowSize.height / 768.0f;

    backgroundSprite = addChild(engine::Sprite::create("Dish_bg.png"), 0);
    backgroundSprite->setPosition(windowSize.width / 2, windowSize.height / 2);
    windowScaled(backgroundSprite);
    addTopButtons();

    // addSprite places the picture by design point; the scale is then overwritten with the
    // window's own factors.
    auto windowSprite = [this](const std::string& file, Vec2 at, float k = 1.0f) {
        engine::Sprite* sprite = addSprite(file, at.x, at.y);
        windowScaled(sprite, k);
        return sprite;
    };
    tapButton = windowSprite("Tap_btn.png", kTapAt);
    tapButton->setRotation(0);
    basinCover = windowSprite("Basin_cover.png", kCoverAt);
    handPointer = windowSprite("Hand.png", kHandAt);
    handPointer->setVisible(false);
    for (int n = 1; n <= kDishCount; ++n) {
        const Vec2 stack = kStack[n - 1];
        // The negated x puts each dish off the left edge at the height of its place in the stack,
        // until openTap sends it in.
        dishes[n - 1] = windowSprite(numbered("Dish_", n), {-stack.x, stack.y});
        // As a child of the dish the dirt travels with it, so its position is given in the dish's
        // own space, at the middle of the picture.
        engine::Sprite* overlay =
            dishes[n - 1]->addChild(engine::Sprite::create(numbered("Dirt_", n)));
        const engine::Size size = dishes[n - 1]->getContentSize();
        overlay->setPosition(size.width / 2, size.height / 2);
        windowScaled(overlay);
        overlay->setOpacity(kSoaking);
        dishDirt[n - 1] = overlay;
    }
    cleanerPuddle = windowSprite("dishe_25.png", kPuddleAt);
    cleanerPuddle->setOpacity(0);
    cleanerBottle = windowSprite("Cleaner_btn.png", kBottleOut);
    basinWater = windowSprite("water_basin.png", kBasinWaterAt);
    // Zero size stands for an empty basin; openTap lets the water grow.
    basinWater->setScale(0.0f);
    soapBubbles = addChild(engine::ParticleSystem::create("soap_bubble.plist"), 0);
    // The particle pointers are tested wherever they are used, so the game goes on without an
    // effect that could not be created.
    if (soapBubbles) {
        soapBubbles->setPosition(kParked);
        soapBubbles->setScale(-app::designScaleX(), app::designScaleY());  // mirrored
    }
    brush = windowSprite("Brush_btn.png", kBrushOut, kBrushScale);
    dishRack = windowSprite("Dish_Rack.png", kRackAt);
    for (int n = 1; n <= kDishCount; ++n) {
        // The clean picture waits transparent in the rack until rack fades it in, while its
        // outline stays hidden until Dish_In reaches that dish.
        cleanDishes[n - 1] = windowSprite(numbered("Dish_Clean_", n), kRackTargets[n - 1]);
        cleanDishes[n - 1]->setOpacity(0);
        plateShadows[n - 1] = windowSprite("Plate_Shadow.png", kRackTargets[n - 1]);
        plateShadows[n - 1]->setVisible(false);
    }
    for (int n = 1; n <= kDishCount; ++n) {
        // The glasses wait together at one place off screen and come in one by one.
        glasses[n - 1] = windowSprite("Glass_Use.png", kGlassOut);
        glassShadows[n - 1] = windowSprite("Glass_Shadow.png", kGlassTargets[n - 1]);
        glassShadows[n - 1]->setVisible(false);
    }
    for (int n = 1; n <= kDishCount; ++n)
        rackSlots[n - 1] = windowSprite("Rack_.png", kRackSlots[n - 1]);

    glassIndex = 1;
    // Starts at the top of the stack, because soaking counts down.
    dishCounter = kDishCount;
}

// The dirt's box is in the dish's space and the brush's box in the layer's. Carrying it through
// the dish's transform makes the two comparable, wherever the dish stands.
engine::Rect Dish_Wash_view::dirtBoxInLayer(int n) const {
    return dish(n)->getNodeToParentTransform().applyToRect(dirt(n)->getBoundingBox());
}

// The range test matters after the fifth dish: the counter is then 6 while the stage stays 5 for
// another second, and dish 6 does not exist.
bool Dish_Wash_view::dishAtWashingPlace() const {
    return stage == 5 && dishCounter >= 1 && dishCounter <= kDishCount;
}

// --- touch began -----------------------------------------------------------------------------

bool Dish_Wash_view::touchBegan(engine::Touch& touch) {
    // Kept in a member because the drag methods take no argument. The member has the same name as
    // the frame's method, hence the qualified call.
    touchPoint = MiniGameFrame::touchPoint(touch);
    testTopButtons(touchPoint);  // next, level, more

    switch (stage) {
        case 0:
            // The touch that closes the popup is tested against the cover as well.
            if (!testIntroClose(touchPoint)) break;
            [[fallthrough]];
        case 1:
            if (touched(basinCover)) {
                playSound("button_press.mp3");
                grab(basinCover);
                handPointer->setVisible(false);
            }
            break;
        case 2:
            if (touched(cleanerBottle)) {
                playSound("button_press.mp3");
                grab(cleanerBottle);  // caught while it slides in: it stays in the hand
                handPointer->setVisible(false);
            }
            break;
        case 3:
            // The visible hand acts as the permission: pour hides it for six seconds, so the tap
            // stays shut until the bottle has left.
            if (handPointer->isVisible() && touched(tapButton)) openTap();
            break;
        case 4:
            // When the last dish goes in, the counter is set to 1 while the stage is still 4. The
            // changed mark on dirt 1 keeps that dish from being pulled out again before Dish_Out
            // runs.
            if (dishCounter != 0 && marked(dirt(1), kSoaking) && touched(dish(dishCounter))) {
                playSound("button_press.mp3");
                handPointer->setVisible(false);
                grab(dish(dishCounter));
            }
            break;
        case 5:
            if (dishAtWashingPlace() && touched(brush)) {
                playSound("button_press.mp3");
                grab(brush);
            }
            break;
        case 6:
            if (touched(tapButton)) closeTap();
            break;
        case 7:
            // A dish already on the rack is not taken down again.
            if (dishCounter >= 1 && dishCounter <= kDishCount &&
                !marked(dish(dishCounter), kRacked) && touched(dish(dishCounter))) {
                handPointer->stopAllActions();
                handPointer->setVisible(false);
                playSound("button_press.mp3");
                // Picked up with a different mark than elsewhere: dragDishToRack looks for
                // kPlaced, not kHeld.
                grab(dish(dishCounter), kPlaced);
            }
            break;
        case 8:
            if (glassIndex >= 1 && glassIndex <= kDishCount && touched(glass(glassIndex))) {
                playSound("button_press.mp3");
                grab(glass(glassIndex));
            }
            break;
        default:
            break;
    }
    return true;
}

// --- touch moved -----------------------------------------------------------------------------

void Dish_Wash_view::touchMoved(engine::Touch& touch) {
    touchPoint = MiniGameFrame::touchPoint(touch);
    // All six run on each move; marks, counters and stage inside them decide which one acts.
    dragCover();
    dragBottle();
    dragDishIntoWater();
    scrub();
    dragDishToRack();
    dragGlass();
}

void Dish_Wash_view::dragCover() {
    if (!marked(basinCover, kHeld)) return;
    follow(basinCover);
    if (!kDrain.meets(basinCover)) return;
    playSound("done.mp3");
    // Taking away the held mark ends the drag, so the steps below run once.
    basinCover->setOpacity(kPlaced);
    app::placeAt(basinCover, kDrain.X, kDrain.Y);
    scheduleOnce(&Dish_Wash_view::ToolCome, 1.0f);
    stage = 2;
}

void Dish_Wash_view::dragBottle() {
    if (!marked(cleanerBottle, kHeld)) return;
    follow(cleanerBottle);
    if (kPourPlace.meets(cleanerBottle)) pour();
}

// Only the dish whose turn it is can follow the finger. soak lowers the counter, so a dish already
// in the water is left alone even though it keeps its held mark.
void Dish_Wash_view::dragDishIntoWater() {
    if (dishCounter == 0 || !marked(dirt(1), kSoaking) || stage != 4) return;
    engine::Sprite* d = dish(dishCounter);
    if (!marked(d, kHeld)) return;
    follow(d);
    if (kWaterEdge.meets(d)) soak();
}

void Dish_Wash_view::scrub() {
    if (!marked(brush, kHeld) || !dishAtWashingPlace()) return;
    follow(brush);
    // The bubbles go with the brush even where it misses the dirt.
    if (soapBubbles) soapBubbles->setPosition(touchPoint);
    if (!brush->getBoundingBox().intersectsRect(dirtBoxInLayer(dishCounter))) return;
    // Started at the first contact with a dish and left running until dishClean, which needs the
    // id to stop this loop and no other.
    if (!scrubSoundOn) {
        scrubSoundOn = true;
        scrubSoundId = playLoop("sponge.mp3");
    }
    engine::Sprite* overlay = dirt(dishCounter);
    // An overlay at 255 drops to 15 in 24 moves and the 25th cleans the dish. Dish 1 starts at
    // 254, drops to 14 and needs 25 as well.
    if (overlay->getOpacity() >= kScrubThreshold) {
        overlay->setOpacity(overlay->getOpacity() - kScrubStep);
        return;
    }
    dishClean();
}

void Dish_Wash_view::dragDishToRack() {
    if (stage != 7 || dishCounter < 1 || dishCounter > kDishCount) return;
    engine::Sprite* d = dish(dishCounter);
    if (!marked(d, kPlaced)) return;
    follow(d);
    // The outline is the goal, and touching it with any part of the dish's box is enough.
    if (d->getBoundingBox().intersectsRect(plateShadow(dishCounter)->getBoundingBox())) rack();
}

void Dish_Wash_view::dragGlass() {
    // After the fifth glass the index is 6, and this test keeps later moves from reading past the
    // array.
    if (glassIndex < 1 || glassIndex > kDishCount) return;
    engine::Sprite* g = glass(glassIndex);
    if (!marked(g, kHeld)) return;
    follow(g);
    if (g->getBoundingBox().intersectsRect(glassShadow(glassIndex)->getBoundingBox())) shelve();
}

void Dish_Wash_view::touchEnded(engine::Touch& touch) {
    // Lifting the finger leaves a held thing where it is; the next drag carries it on.
    touchPoint = MiniGameFrame::touchPoint(touch);
}

// --- the steps of the chore ------------------------------------------------------------------

void Dish_Wash_view::pour() {
    Appreciation(0);
    app::placeAt(cleanerBottle, kBottlePouring.x, kBottlePouring.y);
    // Ends the drag, so dragBottle cannot start the pouring twice.
    cleanerBottle->setOpacity(kPlaced);
    cleanerBottle->runAction(engine::rotateTo(0.5, -90));
    // The bottle tips for 0.5 s, takes 4 s for its round, 0.5 s to stand up and 1 s to leave: 6 s
    // in all, the delay given to pointAtTap below. The puddle's five-second fade ends as the
    // bottle is upright again.
    cleanerBottle->runAction(engine::sequence(
        engine::delay(0.5), engine::moveTo(1.0, design(kPourPath[0])),
        engine::moveTo(1.0, design(kPourPath[1])), engine::moveTo(1.0, design(kPourPath[2])),
        engine::moveTo(1.0, design(kPourPath[3])), engine::rotateTo(0.5, 0),
        engine::moveTo(1.0, design(kBottleGone))));
    cleanerPuddle->runAction(engine::fadeIn(5.0));
    stage = 3;
    pointAtTap(6.0f);
}

void Dish_Wash_view::pointAtTap(float delay) {
    // Hidden until then (a show still pending from the bottle's arrival is called off), so the
    // tap cannot be opened before the hand has shown it.
    handPointer->stopAllActions();
    handPointer->setVisible(false);
    // New actions come after stopAllActions, which would otherwise remove them too.
    handPointer->runAction(engine::sequence(engine::delay(delay), engine::show()));
    app::placeAt(handPointer, kHandAtTap.x, kHandAtTap.y);
    pulseForever(handPointer, 0.9f, 0.3f);
}

// Both points are node positions and are used unconverted, so the caller converts design points
// first. Either form takes two seconds a round; the hiding one makes the return trip unseen, and
// the hand seems to start afresh. Actions already running on the hand are not stopped here.
void Dish_Wash_view::swingHand(Vec2 from, Vec2 to, bool hideAtTheEnd) {
    if (hideAtTheEnd)
        handPointer->runAction(engine::repeatForever(engine::sequence(
            engine::moveTo(1.0, to), engine::hide(), engine::moveTo(1.0, from), engine::show())));
    else
        handPointer->runAction(engine::repeatForever(
            engine::sequence(engine::moveTo(1.0, to), engine::moveTo(1.0, from))));
}

void Dish_Wash_view::openTap() {
    playSound("button_press.mp3");
    playLoop("water_running.mp3");
    stage = 4;
    handPointer->setVisible(false);
    tapButton->setRotation(-45);
    tapWater = addChild(engine::ParticleSystem::create("Water_Tap_Particle.plist"), 0);
    if (tapWater) {
        app::placeAt(tapWater, kTapWaterAt.x, kTapWaterAt.y);
        windowScaled(tapWater);
    }
    // The water rises in the same three seconds in which the puddle fades. The hand and the dishes
    // wait for that time before they appear.
    basinWater->runAction(engine::scaleTo(3.0, app::meanScale()));
    cleanerPuddle->runAction(engine::fadeOut(3.0));
    basinBubbles = addChild(engine::ParticleSystem::create("Bubblw_In_Basin.plist"), 0);
    if (basinBubbles) {
        app::placeAt(basinBubbles, kBasinBubblesAt.x, kBasinBubblesAt.y);
        windowScaled(basinBubbles);
    }
    // Ends the pulse over the tap, so that it does not run on beside the new swing.
    handPointer->stopAllActions();
    handPointer->runAction(engine::sequence(engine::delay(3.0), engine::show()));
    app::placeAt(handPointer, kHandAt.x, kHandAt.y);
    swingHand(kHandAt, kHandSwingTo, false);
    for (int n = 1; n <= kDishCount; ++n)
        flyHome(dish(n),
                engine::sequence(engine::delay(3.0), engine::moveTo(0.5, design(kStack[n - 1]))));
}

void Dish_Wash_view::soak() {
    // The dishes go in from the top of the stack: 5 first, 1 last.
    playSound("splash_on_water.mp3");
    // The counter still names the dropped dish: dish 5 jumps to entry 4, (502, 111).
    dish(dishCounter)->runAction(engine::jumpTo(0.5, design(kSoakTargets[dishCounter - 1]), 30, 1));
    // Dishes 5 to 2 end here. After dish 1 the counter has reached 0 and is set back to 1, the
    // first dish to be scrubbed.
    if (--dishCounter != 0) return;
    dirt(1)->setOpacity(kSoaked);
    dishCounter = 1;
    dish(1)->setOpacity(kPlaced);
    scheduleOnce(&Dish_Wash_view::Dish_Out, 1.0f);
}

void Dish_Wash_view::dishClean() {
    scrubSoundOn = false;
    // Only the scrubbing stops: the water runs on while the tap is open.
    stopLoop(scrubSoundId);
    scrubSoundId = 0;
    playSound("magical_stars.mp3");
    engine::Sprite* d = dish(dishCounter);
    addBurst("sucessParticles.plist", d->getPosition());
    // Takes the brush out of the hand, so the next dish needs a fresh pick-up.
    brush->setOpacity(kPlaced);
    dirt(dishCounter)->setOpacity(0);
    // Counted from where the dish stands: from the washing place at 174 it goes to about -326, out
    // of view on the left.
    d->runAction(
        engine::moveTo(0.5, {d->getPositionX() - 500 * app::designScaleX(), d->getPositionY()}));
    flyHome(brush, 0.5f, kBrushIn);
    ++dishCounter;
    // Scheduled after the fifth dish as well, since Dish_Out is what moves the stage on to 6.
    scheduleOnce(&Dish_Wash_view::Dish_Out, 1.0f);
    if (dishCounter != kDishCount + 1) return;

    // All five are clean.
    if (soapBubbles) soapBubbles->setPosition(kParked);
    Appreciation(0);
    pointAtTap(1.0f);
    flyHome(brush, 0.5f, kBrushOut);  // the later move decides: off screen
}

void Dish_Wash_view::closeTap() {
    // Comes before the button sound, which it would otherwise silence.
    stopAllSounds();  // the water stops running
    playSound("button_press.mp3");
    tapButton->setRotation(0);
    if (tapWater) tapWater->setPosition(kParked);
    if (basinBubbles) basinBubbles->setPosition(kParked);
    // Dish_In raises the counter before using it, so 0 makes dish 1 the first to come back.
    dishCounter = 0;
    handPointer->stopAllActions();
    app::placeAt(handPointer, kHandAtCounter.x, kHandAtCounter.y);
    handPointer->setVisible(false);
    // The outline's position is already a node position and is passed as it is. The hand was
    // hidden just above, so it first shows at the end of a round, after two seconds.
    swingHand(design(kHandAtCounter), plateShadow(1)->getPosition(), true);
    scheduleOnce(&Dish_Wash_view::Dish_In, 1.0f);
}

void Dish_Wash_view::rack() {
    plateShadow(dishCounter)->setVisible(false);
    Appreciation(0);
    playSound("magical_stars.mp3");
    addBurst("sucessParticles.plist", cleanDish(dishCounter)->getPosition());
    engine::Sprite* d = dish(dishCounter);
    // The counter stays on this dish until Dish_In runs a second later; the mark keeps the dish
    // from being picked up in the meantime.
    d->setOpacity(kRacked);
    // The dish flies to the rack and vanishes there after the same half second in which its clean
    // picture fades in, so one seems to become the other.
    d->runAction(engine::sequence(engine::moveTo(0.5, design(kRackTargets[dishCounter - 1])),
                                  engine::hide()));
    cleanDish(dishCounter)->runAction(engine::fadeTo(0.5, 255));
    scheduleOnce(&Dish_Wash_view::Dish_In, 1.0f);
}

void Dish_Wash_view::shelve() {
    engine::Sprite* g = glass(glassIndex);
    glassShadow(glassIndex)->setVisible(false);
    playSound("plateSort2.mp3");
    playSound("magical_stars.mp3");
    addBurst("sucessParticles.plist", g->getPosition());
    g->setOpacity(kPlaced);
    g->runAction(engine::rotateTo(0.5, 180));
    g->runAction(engine::moveTo(0.5, design(kGlassTargets[glassIndex - 1])));
    // The index moves on before the next glass is shown. Passing 5 ends the game instead of asking
    // for a sixth.
    if (++glassIndex > kDishCount) {
        finale();
        return;
    }
    glassShadow(glassIndex)->setVisible(true);
    glass(glassIndex)
        ->runAction(engine::sequence(engine::delay(0.5), engine::moveTo(0.5, design(kComeBackTo))));
}

void Dish_Wash_view::finale() {
    // The swing that Dish_In started for the glasses would otherwise show the hand again.
    handPointer->stopAllActions();
    handPointer->setVisible(false);
    Appreciation(0);
    addStarShower("Star_fall_full_screen.plist", kStarShower.x, kStarShower.y);
    playSound("win_contest_music.mp3");
    pulseForever(nextButton, 1.1f, 0.5f);
}

// --- timed steps -----------------------------------------------------------------------------

void Dish_Wash_view::ToolCome(float) {
    // Serves the stages up to 2; the later ones bring their things in through the step methods,
    // Dish_Out and Dish_In.
    switch (stage) {
        case 0:
            openIntroPopup();
            break;
        case 1:  // the hand shows the cover the way to the drain
            handPointer->runAction(engine::sequence(engine::delay(0.5), engine::show()));
            swingHand(kHandAt, kHandSwingTo, false);
            break;
        case 2:  // the cleaner bottle
            playSound("tool_come.mp3");
            flyHome(cleanerBottle, 0.5f, kBottleIn);
            // Picking up the cover hid the hand but did not stop its swing, so showing it is
            // enough to hint at the way from the bottle to the basin.
            handPointer->runAction(engine::sequence(engine::delay(0.5), engine::show()));
            break;
        default:
            break;
    }
}

void Dish_Wash_view::Dish_Out(float) {
    playSound("tool_back_to_place.mp3");
    // Five dishes are done when the counter is 6; from then on a touch on the tap closes it.
    if (dishCounter > kDishCount) {
        stage = 6;
        return;
    }
    stage = 5;
    dish(dishCounter)->runAction(engine::jumpTo(0.5, design(kWashingPlace), 30, 1));
    // Brings the brush in for the first dish; dishClean has already sent it back here before the
    // later ones.
    flyHome(brush, 0.5f, kBrushIn);
}

void Dish_Wash_view::Dish_In(float) {
    playSound("tool_come.mp3");
    stage = 7;
    // Goes from 0 to 1 after the tap is closed and up by one after each racked dish. At 6 the rack
    // is full, and the stage set to 7 above becomes 8 below.
    ++dishCounter;
    if (dishCounter == kDishCount + 1) {
        // The hand now shows the glasses the way to the shelf.
        handPointer->stopAllActions();
        app::placeAt(handPointer, kHandAtCounter.x, kHandAtCounter.y);
        handPointer->setVisible(true);
        swingHand(design(kHandAtCounter), design(kHandAtShelf), true);
    }
    if (dishCounter <= kDishCount) {
        plateShadow(dishCounter)->setVisible(true);
        // The dish returns from the left, where dishClean sent it, to the counter.
        flyHome(dish(dishCounter), 0.5f, kComeBackTo);
        return;
    }
    stage = 8;
    glassShadow(glassIndex)->setVisible(true);  // the first glass has an outline to aim at too
    // Brings the first glass; shelve fetches the other four itself.
    flyHome(glass(glassIndex), 0.5f, kComeBackTo);
}

void Dish_Wash_view::Appreciation(float) {
    praise();
}

QUILLOPA_SCREEN(Dish_Wash_view, Dish_Wash_view::createScene)
