#include "minigames/kitchen/dish_wash.h"

#include <functional>
#include <string>

#include "app/design.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "minigames/targets.h"

using engine::Vec2;

namespace {

// Drag markers carried in a sprite's opacity.
using minigames::Home;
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

// The window scale: window width / 1024 and height / 768.
void windowScale(engine::Node* node) {
    const app::WindowScale w = app::windowScale();
    node->setScale(w.x, w.y);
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

void Dish_Wash_view::buildLayout() {
    stage = 0;
    backgroundSprite = addWindowSprite("Dish_bg.png", 512, 384);
    backgroundSprite->setPosition(app::windowCentre());
    addTopButtons();

    tapButton = addWindowSprite("Tap_btn.png", kTapAt.x, kTapAt.y);
    tapButton->setRotation(0);
    basinCover = addWindowSprite("Basin_cover.png", kCoverAt.x, kCoverAt.y);
    handPointer = addWindowSprite("Hand.png", kHandAt.x, kHandAt.y);
    handPointer->setVisible(false);
    for (int n = 1; n <= kDishCount; ++n) {
        const Vec2 stack = kStack[n - 1];
        dishes[n - 1] = addWindowSprite(numbered("Dish_", n), -stack.x, stack.y);
        engine::Sprite* overlay =
            dishes[n - 1]->addChild(engine::Sprite::create(numbered("Dirt_", n)));
        const engine::Size size = dishes[n - 1]->getContentSize();
        overlay->setPosition(size.width / 2, size.height / 2);
        windowScale(overlay);
        overlay->setOpacity(kSoaking);
        dishDirt[n - 1] = overlay;
    }
    cleanerPuddle = addWindowSprite("dishe_25.png", kPuddleAt.x, kPuddleAt.y);
    cleanerPuddle->setOpacity(0);
    cleanerBottle = addWindowSprite("Cleaner_btn.png", kBottleOut.x, kBottleOut.y);
    basinWater = addWindowSprite("water_basin.png", kBasinWaterAt.x, kBasinWaterAt.y);
    basinWater->setScale(0.0f);
    soapBubbles = addChild(engine::ParticleSystem::create("soap_bubble.plist"), 0);
    if (soapBubbles) {
        soapBubbles->setPosition(kParked);
        soapBubbles->setScale(-app::designScaleX(), app::designScaleY());  // mirrored
    }
    brush = addWindowSprite("Brush_btn.png", kBrushOut.x, kBrushOut.y, kBrushScale);
    dishRack = addWindowSprite("Dish_Rack.png", kRackAt.x, kRackAt.y);
    for (int n = 1; n <= kDishCount; ++n) {
        const Vec2 rack = kRackTargets[n - 1];
        cleanDishes[n - 1] = addWindowSprite(numbered("Dish_Clean_", n), rack.x, rack.y);
        cleanDishes[n - 1]->setOpacity(0);
        plateShadows[n - 1] = addWindowSprite("Plate_Shadow.png", rack.x, rack.y);
        plateShadows[n - 1]->setVisible(false);
    }
    for (int n = 1; n <= kDishCount; ++n) {
        const Vec2 shelf = kGlassTargets[n - 1];
        glasses[n - 1] = addWindowSprite("Glass_Use.png", kGlassOut.x, kGlassOut.y);
        glassShadows[n - 1] = addWindowSprite("Glass_Shadow.png", shelf.x, shelf.y);
        glassShadows[n - 1]->setVisible(false);
    }
    for (int n = 1; n <= kDishCount; ++n)
        rackSlots[n - 1] = addWindowSprite("Rack_.png", kRackSlots[n - 1].x, kRackSlots[n - 1].y);

    glassIndex = 1;
    dishCounter = kDishCount;
    carryThings();
}

void Dish_Wash_view::carryThings() {
    // Everything here clicks when it is taken and, let go, stays where it is and stays in hand:
    // the next finger carries it on, wherever it goes down.
    auto atTheSink = [](engine::Node* thing, std::function<bool()> ready) {
        minigames::Carry c;
        c.thing = thing;
        c.ready = std::move(ready);
        c.sounds = {"button_press.mp3"};
        c.home = Home::stayHeld();
        return c;
    };
    auto hideHand = [this](Vec2) { handPointer->setVisible(false); };

    minigames::Carry cover = atTheSink(basinCover, [this] { return at(Stage::Cover); });
    cover.picked = hideHand;
    cover.moved = [this](Vec2) {
        if (kDrain.meets(basinCover)) coverIn();
    };
    carry(std::move(cover));

    for (int n = 1; n <= kDishCount; ++n) {
        // Into the water: only the top dish of the stack, while the dishes are soaking.
        minigames::Carry soaking = atTheSink(dish(n), [this, n] {
            return at(Stage::Soak) && dishCounter == n && marked(dirt(1), kSoaking);
        });
        soaking.picked = hideHand;
        soaking.moved = [this, n](Vec2) {
            if (kWaterEdge.meets(dish(n))) soak();
        };
        carry(std::move(soaking));

        // Washed and back, onto its outline on the rack, whatever its marker; a racked dish is
        // not taken down again.
        minigames::Carry racking = atTheSink(dish(n), [this, n] {
            return at(Stage::Rack) && dishCounter == n && !marked(dish(n), kRacked);
        });
        racking.readyMarker = minigames::kAnyMarker;
        racking.heldMarker = kPlaced;
        racking.picked = [this](Vec2) {
            handPointer->stopAllActions();
            handPointer->setVisible(false);
        };
        racking.moved = [this, n](Vec2) {
            if (dish(n)->getBoundingBox().intersectsRect(plateShadow(n)->getBoundingBox())) rack();
        };
        carry(std::move(racking));
    }

    minigames::Carry cleaner = atTheSink(cleanerBottle, [this] { return at(Stage::Cleaner); });
    cleaner.picked = hideHand;
    cleaner.moved = [this](Vec2) {
        if (kPourPlace.meets(cleanerBottle)) pour();
    };
    carry(std::move(cleaner));

    // The brush answers only while a dish waits at the washing place, whatever its marker (it
    // wears the placed one from the first clean dish on); the bubbles go with it.
    minigames::Carry scrubbing =
        atTheSink(brush, [this] { return at(Stage::Scrub) && dishWaiting; });
    scrubbing.readyMarker = minigames::kAnyMarker;
    scrubbing.probe = soapBubbles;
    scrubbing.moved = [this](Vec2) { scrub(); };
    carry(std::move(scrubbing));

    for (int n = 1; n <= kDishCount; ++n) {
        minigames::Carry glassUp =
            atTheSink(glass(n), [this, n] { return at(Stage::Glasses) && glassIndex == n; });
        glassUp.moved = [this, n](Vec2) {
            if (glass(n)->getBoundingBox().intersectsRect(glassShadow(n)->getBoundingBox()))
                shelve();
        };
        carry(std::move(glassUp));
    }
}

// The dirt's box is in the dish's space and the brush's box in the layer's. Carrying it through
// the dish's transform makes the two comparable, wherever the dish stands.
engine::Rect Dish_Wash_view::dirtBoxInLayer(int n) const {
    return dish(n)->getNodeToParentTransform().applyToRect(dirt(n)->getBoundingBox());
}

// --- touch began -----------------------------------------------------------------------------

bool Dish_Wash_view::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);  // next, level, more
    // The touch that closes the popup is tested against the cover as well.
    testIntroClose(point);
    // The tap opens once the hand has shown it (six seconds after the pouring); before, it
    // wobbles.
    if (at(Stage::Tap) && hits(tapButton, point)) {
        if (handPointer->isVisible())
            openTap();
        else
            notReady(tapButton);
    }
    // The tap closes once: taps in the second before the dishes come back do nothing more.
    if (at(Stage::CloseTap) && tapOpen && hits(tapButton, point)) closeTap();
    pickUp(touch, point);
    return true;
}

// --- the steps of the chore ------------------------------------------------------------------

void Dish_Wash_view::coverIn() {
    playSound("done.mp3");
    place(basinCover, kPlaced);
    app::placeAt(basinCover, kDrain.X, kDrain.Y);
    scheduleOnce(&Dish_Wash_view::ToolCome, 1.0f);
    enter(Stage::Cleaner);
}

void Dish_Wash_view::pour() {
    Appreciation(0);
    place(cleanerBottle, kPlaced);
    app::placeAt(cleanerBottle, kBottlePouring.x, kBottlePouring.y);
    cleanerBottle->runAction(engine::rotateTo(0.5, -90));
    cleanerBottle->runAction(engine::sequence(
        engine::delay(0.5), engine::moveTo(1.0, app::designPoint(kPourPath[0])),
        engine::moveTo(1.0, app::designPoint(kPourPath[1])),
        engine::moveTo(1.0, app::designPoint(kPourPath[2])),
        engine::moveTo(1.0, app::designPoint(kPourPath[3])), engine::rotateTo(0.5, 0),
        engine::moveTo(1.0, app::designPoint(kBottleGone))));
    cleanerPuddle->runAction(engine::fadeIn(5.0));
    enter(Stage::Tap);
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
    tapOpen = true;
    enter(Stage::Soak);
    handPointer->setVisible(false);
    tapButton->setRotation(-45);
    tapWater = addChild(engine::ParticleSystem::create("Water_Tap_Particle.plist"), 0);
    if (tapWater) {
        app::placeAt(tapWater, kTapWaterAt.x, kTapWaterAt.y);
        windowScale(tapWater);
    }
    basinWater->runAction(engine::scaleTo(3.0, app::meanScale()));
    cleanerPuddle->runAction(engine::fadeOut(3.0));
    basinBubbles = addChild(engine::ParticleSystem::create("Bubblw_In_Basin.plist"), 0);
    if (basinBubbles) {
        app::placeAt(basinBubbles, kBasinBubblesAt.x, kBasinBubblesAt.y);
        windowScale(basinBubbles);
    }
    handPointer->stopAllActions();
    handPointer->runAction(engine::sequence(engine::delay(3.0), engine::show()));
    app::placeAt(handPointer, kHandAt.x, kHandAt.y);
    swingHand(kHandAt, kHandSwingTo, false);
    for (int n = 1; n <= kDishCount; ++n)
        flyHome(dish(n), engine::sequence(engine::delay(3.0),
                                          engine::moveTo(0.5, app::designPoint(kStack[n - 1]))));
}

void Dish_Wash_view::soak() {
    // The dishes go in from the top of the stack: 5 first, 1 last.
    playSound("splash_on_water.mp3");
    engine::Sprite* d = dish(dishCounter);
    // In the water a dish keeps the held marker; the last one in wears the placed one.
    place(d, dishCounter == 1 ? kPlaced : kHeld);
    d->runAction(engine::jumpTo(0.5, app::designPoint(kSoakTargets[dishCounter - 1]), 30, 1));
    if (--dishCounter != 0) return;
    dirt(1)->setOpacity(kSoaked);
    dishCounter = 1;
    scheduleOnce(&Dish_Wash_view::Dish_Out, 1.0f);
}

void Dish_Wash_view::scrub() {
    if (!brush->getBoundingBox().intersectsRect(dirtBoxInLayer(dishCounter))) return;
    if (!scrubSoundOn) {
        scrubSoundOn = true;
        scrubSoundId = playLoop("sponge.mp3");
    }
    engine::Sprite* overlay = dirt(dishCounter);
    if (overlay->getOpacity() >= kScrubThreshold) {
        overlay->setOpacity(overlay->getOpacity() - kScrubStep);
        return;
    }
    dishClean();
}

void Dish_Wash_view::dishClean() {
    scrubSoundOn = false;
    // Only the scrubbing stops: the water runs on while the tap is open.
    stopLoop(scrubSoundId);
    scrubSoundId = 0;
    playSound("magical_stars.mp3");
    engine::Sprite* d = dish(dishCounter);
    addBurst("sucessParticles.plist", d->getPosition());
    place(brush, kPlaced);
    dishWaiting = false;
    dirt(dishCounter)->setOpacity(0);
    d->runAction(
        engine::moveTo(0.5, {d->getPositionX() - 500 * app::designScaleX(), d->getPositionY()}));
    flyHome(brush, 0.5f, kBrushIn);
    ++dishCounter;
    scheduleOnce(&Dish_Wash_view::Dish_Out, 1.0f);
    if (dishCounter != kDishCount + 1) return;

    // All five are clean.
    if (soapBubbles) soapBubbles->setPosition(kParked);
    Appreciation(0);
    pointAtTap(1.0f);
    flyHome(brush, 0.5f, kBrushOut);  // the later move decides: off screen
}

void Dish_Wash_view::closeTap() {
    stopAllSounds();  // the water stops running
    tapOpen = false;
    playSound("button_press.mp3");
    tapButton->setRotation(0);
    if (tapWater) tapWater->setPosition(kParked);
    if (basinBubbles) basinBubbles->setPosition(kParked);
    dishCounter = 0;
    handPointer->stopAllActions();
    app::placeAt(handPointer, kHandAtCounter.x, kHandAtCounter.y);
    handPointer->setVisible(false);
    swingHand(app::designPoint(kHandAtCounter), plateShadow(1)->getPosition(), true);
    scheduleOnce(&Dish_Wash_view::Dish_In, 1.0f);
}

void Dish_Wash_view::rack() {
    plateShadow(dishCounter)->setVisible(false);
    Appreciation(0);
    playSound("magical_stars.mp3");
    addBurst("sucessParticles.plist", cleanDish(dishCounter)->getPosition());
    engine::Sprite* d = dish(dishCounter);
    place(d, kRacked);
    d->runAction(engine::sequence(
        engine::moveTo(0.5, app::designPoint(kRackTargets[dishCounter - 1])), engine::hide()));
    cleanDish(dishCounter)->runAction(engine::fadeTo(0.5, 255));
    scheduleOnce(&Dish_Wash_view::Dish_In, 1.0f);
}

void Dish_Wash_view::shelve() {
    engine::Sprite* g = glass(glassIndex);
    glassShadow(glassIndex)->setVisible(false);
    playSound("plateSort2.mp3");
    playSound("magical_stars.mp3");
    addBurst("sucessParticles.plist", g->getPosition());
    place(g, kPlaced);
    g->runAction(engine::rotateTo(0.5, 180));
    g->runAction(engine::moveTo(0.5, app::designPoint(kGlassTargets[glassIndex - 1])));
    if (++glassIndex > kDishCount) {
        finale();
        return;
    }
    glassShadow(glassIndex)->setVisible(true);
    // Its way in stops where a finger catches it.
    flyHome(
        glass(glassIndex),
        engine::sequence(engine::delay(0.5), engine::moveTo(0.5, app::designPoint(kComeBackTo))));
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
    if (at(Stage::Popup)) {
        openIntroPopup();
    } else if (at(Stage::Cover)) {  // the hand shows the cover the way to the drain
        handPointer->runAction(engine::sequence(engine::delay(0.5), engine::show()));
        swingHand(kHandAt, kHandSwingTo, false);
    } else if (at(Stage::Cleaner)) {  // the cleaner bottle
        playSound("tool_come.mp3");
        flyHome(cleanerBottle, 0.5f, kBottleIn);
        handPointer->runAction(engine::sequence(engine::delay(0.5), engine::show()));
    }
}

void Dish_Wash_view::Dish_Out(float) {
    playSound("tool_back_to_place.mp3");
    if (dishCounter > kDishCount) {
        enter(Stage::CloseTap);
        return;
    }
    enter(Stage::Scrub);
    // The brush scrubs it once it is there.
    dish(dishCounter)
        ->runAction(engine::sequence(engine::jumpTo(0.5, app::designPoint(kWashingPlace), 30, 1),
                                     engine::callFunc([this] { dishWaiting = true; })));
    flyHome(brush, 0.5f, kBrushIn);
}

void Dish_Wash_view::Dish_In(float) {
    playSound("tool_come.mp3");
    enter(Stage::Rack);
    ++dishCounter;
    if (dishCounter == kDishCount + 1) {
        // The hand now shows the glasses the way to the shelf.
        handPointer->stopAllActions();
        app::placeAt(handPointer, kHandAtCounter.x, kHandAtCounter.y);
        handPointer->setVisible(true);
        swingHand(app::designPoint(kHandAtCounter), app::designPoint(kHandAtShelf), true);
    }
    if (dishCounter <= kDishCount) {
        plateShadow(dishCounter)->setVisible(true);
        flyHome(dish(dishCounter), 0.5f, kComeBackTo);
        return;
    }
    enter(Stage::Glasses);
    glassShadow(glassIndex)->setVisible(true);  // the first glass has an outline to aim at too
    flyHome(glass(glassIndex), 0.5f, kComeBackTo);
}

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch Dish_Wash_view::nextTouch() const {
    using minigames::NextTouch;
    if (nextButton->getScaleX() > 0) return NextTouch::tap(nextButton);
    const bool aDish = dishCounter >= 1 && dishCounter <= kDishCount;
    switch (Stage(stage)) {
        case Stage::Popup:
            return NextTouch::tap(introCloseButton);
        case Stage::Cover:
            return NextTouch::drag(basinCover, kDrain.centre());
        case Stage::Cleaner:
            return NextTouch::drag(cleanerBottle, kPourPlace.centre());
        case Stage::Tap:
            // (The hand shows the tap once it answers.)
            return NextTouch::none();
        case Stage::Soak:
            return aDish ? NextTouch::drag(dish(dishCounter), kWaterEdge.centre())
                         : NextTouch::none();
        case Stage::Scrub:
            return aDish && dishWaiting ? NextTouch::rub(brush, dish(dishCounter)->getPosition())
                                        : NextTouch::none();
        case Stage::CloseTap:
            return tapOpen ? NextTouch::tap(tapButton) : NextTouch::none();
        case Stage::Rack:
            return aDish
                       ? NextTouch::drag(dish(dishCounter), plateShadow(dishCounter)->getPosition())
                       : NextTouch::none();
        case Stage::Glasses:
            return glassIndex >= 1 && glassIndex <= kDishCount
                       ? NextTouch::drag(glass(glassIndex), glassShadow(glassIndex)->getPosition())
                       : NextTouch::none();
    }
    return NextTouch::none();
}

void Dish_Wash_view::Appreciation(float) {
    praise();
}

QUILLOPA_SCREEN(Dish_Wash_view, Dish_Wash_view::createScene)
