// The bathroom's seven tool steps: each tool is carried by the finger, cleans under its probe (or
// its own box) on every move, flies home when it is let go, and the end of its step brings the
// next one.
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "app/design.h"
#include "engine/actions.h"
#include "engine/particles.h"
#include "minigames/bathroom/bathroom.h"
#include "minigames/scrub.h"
#include "minigames/targets.h"

using engine::Vec2;
using View = Bathroom_Cleaning_View;

namespace {

using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;
using minigames::kRetired;       // the cloth and the wall cleaner at the end of their steps
constexpr int kUsedLook = 150;   // half see-through: waiting, not yet to be picked up
constexpr int kSprayed = kHeld;  // a wall foam with this marks the other spot as sprayed

// Where each tool comes in to and goes home to when it is let go.
const Vec2 kMopHome{833, 240};  // high enough for its strands to stand on the floor
const Vec2 kBrushHome{107, 328};
const Vec2 kVacuumHome{830, 168};
const Vec2 kMirrorSprayHome{112, 421};
const Vec2 kClothHome{112, 181};
const Vec2 kWallSprayHome{104, 445};
const Vec2 kWallCleanerHome{99, 197};
const Vec2 kAway{-1070, 328};  // off to the left
constexpr float kHomeTime = 0.5f;
constexpr float kReadyAgainTime = 0.1f;

// Where each tool cleans, from its grip.
const Vec2 kMopProbe{0, -210};
const Vec2 kVacuumProbe{-55, -152};
const Vec2 kWallCleanerProbe{0, 164};

// How much each move wears away, and below what a target is cleared.
constexpr int kPuddleStep = 5;
constexpr int kSpiderStep = 2;
constexpr int kFoamStep = 1;
constexpr int kWallDustStep = 5;
constexpr int kVacuumStep = 1;
constexpr int kClearBelow = 11;

// The arrows bob between these places while a tool is held (arrow 1's two, then arrow 2's).
const Vec2 kMopArrows[4] = {{259, 101}, {251, 82}, {687, 223}, {692, 235}};
const Vec2 kSpiderArrows[4] = {{225, 506}, {236, 521}, {853, 637}, {844, 620}};
const Vec2 kArrowAtMirror{635, 490};
const Vec2 kArrowsAtWallSpots[2] = {{978, 456}, {415, 420}};
const Vec2 kHandAtFloorDust{482, 95};

const minigames::TargetSquare kMirrorTarget{657, 378, 50};
const minigames::TargetSquare kWallTargetA{440, 282, 30};
const minigames::TargetSquare kWallTargetB{896, 323, 30};
const Vec2 kMirrorSprayResting{608, 424};
const Vec2 kMirrorSprayDone{103, 450};
const Vec2 kSprayBackFromWall{105, 439};
const Vec2 kClothOut{108, 204};
// Points in the scene's own coordinates, not mapped through the design space.
const Vec2 kClothGone{-109, 204};
const Vec2 kSprayGone{-109, 433};

engine::ActionPtr moveToDesign(double seconds, Vec2 designPoint) {
    return engine::moveTo(seconds, app::designPoint(designPoint));
}

// A fade that shows no drag marker on its way: where a step of it would be held, done or
// retired, it stays where it came from (or just below the markers), so that a thing fading in
// is never read as held (or placed) before it is there.
class FadePastMarkers : public engine::FiniteAction {
  public:
    FadePastMarkers(double seconds, int to) : FiniteAction(seconds), to_(to) {}
    void start(engine::Node* target) override {
        FiniteAction::start(target);
        from_ = target->getOpacity();
    }
    void update(double t) override {
        int value = t >= 1.0 ? to_ : int(std::lround(from_ + (to_ - from_) * t));
        if (t < 1.0 && value >= kRetired && value <= kHeld && value != from_)
            value = from_ < kRetired ? kRetired - 1 : from_;
        target_->setOpacity(value);
    }
    engine::ActionPtr clone() const override {
        return std::make_unique<FadePastMarkers>(duration(), to_);
    }

  private:
    int to_, from_ = kReady;
};

engine::ActionPtr fadePastMarkers(double seconds, int opacity) {
    return std::make_unique<FadePastMarkers>(seconds, opacity);
}

// What a move that wears a spot away does to the overlay on it (the dust under a foam, the foam
// on a dust): it fades with it, down to no less than 0.
template <class Overlays>
std::function<void(engine::Node*, std::size_t)> alsoLowers(const Overlays& overlays, int step) {
    return [&overlays, step](engine::Node*, std::size_t i) {
        engine::Sprite* overlay = overlays[i];
        if (overlay->getOpacity() >= step) overlay->setOpacity(overlay->getOpacity() - step);
    };
}

}  // namespace

// --- helpers ---------------------------------------------------------------------------------

void Bathroom_Cleaning_View::bobArrows(const Vec2 (&places)[4]) {
    for (int i = 0; i < 2; ++i) {
        arrows[i]->stopAllActions();
        arrows[i]->runAction(engine::repeatForever(engine::sequence(
            moveToDesign(0.3, places[2 * i]), moveToDesign(0.3, places[2 * i + 1]))));
    }
}

void Bathroom_Cleaning_View::sendAway(engine::Node* tool) {
    tool->runAction(engine::sequence(engine::delay(0.5), moveToDesign(0.5, kAway), engine::hide()));
}

engine::ActionPtr Bathroom_Cleaning_View::squeeze(bool twice) {
    const float sx = app::designScaleX(), sy = app::designScaleY();
    if (!twice)
        return engine::sequence(engine::scaleTo(0.25, 1.02f * sx, 0.8f * sy),
                                engine::scaleTo(0.25, sx, sy));
    return engine::sequence(engine::scaleTo(0.25, 1.02f * sx, 0.8f * sy),
                            engine::scaleTo(0.25, sx, sy), engine::delay(0.5),
                            engine::scaleTo(0.25, 1.02f * sx, 0.8f * sy),
                            engine::scaleTo(0.25, sx, sy));
}

engine::ActionPtr Bathroom_Cleaning_View::squeezeTurningLeft() {
    // The squeeze and the half-second turn in one: the turn is half done (x scale 0) as the
    // bottle is flattest.
    const float sx = app::designScaleX(), sy = app::designScaleY();
    return engine::sequence(engine::scaleTo(0.25, 0.0f, 0.8f * sy), engine::scaleTo(0.25, -sx, sy));
}

// --- what the finger carries, step by step ---------------------------------------------------

void Bathroom_Cleaning_View::carryTools() {
    // Each tool is taken at its step, cleans on every move and, let go, flies home held until it
    // is there.
    auto tool = [this](engine::Sprite* sprite, Stage step, void (View::*cleans)(), Vec2 home) {
        minigames::Carry c;
        c.thing = sprite;
        c.ready = [this, step] { return at(step); };
        c.moved = [this, cleans](Vec2) { (this->*cleans)(); };
        c.home = minigames::Home::to(home.x, home.y, kHomeTime).heldUntilHome(kReadyAgainTime);
        return c;
    };
    // The mop, the brush and the vacuum hum while they clean, until they are let go.
    auto hums = [this](minigames::Carry& c, bool View::*soundOn) {
        c.released = [this, soundOn] {
            this->*soundOn = false;
            stopAllSounds();
        };
    };
    const float m = app::meanScale();

    minigames::Carry vacuum = tool(vacuumCleaner, Stage::Vacuum, &View::vacuumFloor, kVacuumHome);
    vacuum.readyMarker = minigames::kAnyMarker;
    vacuum.probe = scrubProbe;
    vacuum.probeOffset = kVacuumProbe;
    vacuum.picked = [this](Vec2) {
        // The hand points at the floor dust until the vacuum reaches it.
        handPointer->stopAllActions();
        app::placeAt(handPointer, kHandAtFloorDust.x, kHandAtFloorDust.y);
        handPointer->setVisible(true);
        pulseForever(handPointer, 1.1f, 0.5f);
    };
    hums(vacuum, &View::vacuumSoundOn);
    carry(std::move(vacuum));

    minigames::Carry mopping = tool(mop, Stage::Mop, &View::mopFloor, kMopHome);
    mopping.probe = scrubProbe;
    mopping.probeOffset = kMopProbe;
    mopping.picked = [this](Vec2) { bobArrows(kMopArrows); };
    hums(mopping, &View::mopSoundOn);
    carry(std::move(mopping));

    minigames::Carry spraying =
        tool(mirrorSpray, Stage::MirrorSpray, &View::sprayMirror, kMirrorSprayHome);
    spraying.picked = [this, m](Vec2) {
        arrow(1)->stopAllActions();
        arrow(1)->setScale(m);
        app::placeAt(arrow(1), kArrowAtMirror.x, kArrowAtMirror.y);
    };
    carry(std::move(spraying));

    // The cloth and the wall cleaner keep their rubbing sound until a spot is clean.
    carry(tool(cloth, Stage::Cloth, &View::wipeMirror, kClothHome));
    carry(tool(wallSpray, Stage::WallSpray, &View::sprayWall, kWallSprayHome));

    minigames::Carry scrubbing =
        tool(wallCleaner, Stage::WallCleaner, &View::scrubWall, kWallCleanerHome);
    scrubbing.probe = scrubProbe;
    scrubbing.probeOffset = kWallCleanerProbe;
    scrubbing.home = scrubbing.home.thenRun([m] { return engine::scaleTo(0.1, 0.7f * m); });
    carry(std::move(scrubbing));

    // The brush is taken whatever its marker: it comes back for the second spider.
    minigames::Carry brushing =
        tool(spiderBrush, Stage::SpiderBrush, &View::brushSpiders, kBrushHome);
    brushing.readyMarker = minigames::kAnyMarker;
    brushing.probe = scrubProbe;
    brushing.picked = [this, m](Vec2) {
        for (int i = 1; i <= 2; ++i)
            if (spider(i)->getOpacity() != 0) arrow(i)->setScale(m);
        bobArrows(kSpiderArrows);
    };
    hums(brushing, &View::brushSoundOn);
    carry(std::move(brushing));
}

void Bathroom_Cleaning_View::bringTool() {
    switch (Stage(stage)) {
        case Stage::Mop:
            flyHome(mop, 1.0f, kMopHome);
            break;
        case Stage::SpiderBrush:
            flyHome(spiderBrush, kHomeTime, kBrushHome);
            break;
        case Stage::Vacuum:
            flyHome(vacuumCleaner, kHomeTime, kVacuumHome);
            break;
        case Stage::WallSpray:  // the arrows show the two wall spots
            for (int i = 0; i < 2; ++i) {
                arrows[i]->stopAllActions();
                arrows[i]->setScale(app::meanScale());
                app::placeAt(arrows[i], kArrowsAtWallSpots[i].x, kArrowsAtWallSpots[i].y);
            }
            break;
        default:
            break;
    }
}

// --- the rubbing rules, made once with the layout -------------------------------------------

minigames::ScrubRule Bathroom_Cleaning_View::rubbing(int step, bool View::*soundOn,
                                                     const char* loop) {
    minigames::ScrubRule rule;
    rule.step = step;
    rule.threshold = kClearBelow;
    // A cleared spot is passed over: rubbing on over it starts nothing again.
    rule.skipCleared = true;
    rule.onContact = [this, soundOn, loop](engine::Node*, std::size_t) {
        if (this->*soundOn) return;
        this->*soundOn = true;
        playLoop(loop);
    };
    return rule;
}

void Bathroom_Cleaning_View::makeRules() {
    // The mop: each puddle dried takes its arrow with it.
    mopRule = rubbing(kPuddleStep, &View::mopSoundOn, "mop.mp3");
    mopRule.onClear = [this](engine::Node* p, std::size_t i) {
        arrows[i]->stopAllActions();
        arrows[i]->setScale(0.0f);
        spotCleaned(&View::mopSoundOn, p);
    };
    // The spider brush.
    brushRule = rubbing(kSpiderStep, &View::brushSoundOn, "spider_brush.mp3");
    brushRule.onClear = [this](engine::Node* s, std::size_t i) {
        arrows[i]->stopAllActions();
        arrows[i]->setScale(0.0f);
        // The brush goes home after each spider, out of the finger; the next needs it picked up
        // again.
        place(spiderBrush, kDone);
        flyHome(spiderBrush, kHomeTime, kBrushHome);
        spotCleaned(&View::brushSoundOn, s);
    };
    // The vacuum cleaner.
    vacuumRule = rubbing(kVacuumStep, &View::vacuumSoundOn, "vaccum.mp3");
    // The hand that points at the dust goes as the vacuum starts on it.
    vacuumRule.onContact = [this, hums = vacuumRule.onContact](engine::Node* dust, std::size_t i) {
        if (!vacuumSoundOn) {
            handPointer->stopAllActions();
            handPointer->setVisible(false);
        }
        hums(dust, i);
    };
    vacuumRule.onClear = [this](engine::Node* dust, std::size_t) {
        // The floor is clean: the humming stops first, so that the praise is heard.
        vacuumSoundOn = false;
        stopAllSounds();
        Appreciation(0);
        sendAway(vacuumCleaner);
        place(vacuumCleaner, kDone);
        flyHome(mirrorSpray,
                engine::sequence(engine::delay(0.5), moveToDesign(0.5, kMirrorSprayHome)));
        flyHome(cloth, engine::sequence(engine::delay(0.5), moveToDesign(0.5, kClothHome)));
        addBurst("success.plist", dust->getPosition());
        playSound("fix_success.mp3");
        goTo(Stage::MirrorSpray);
    };
    // The cloth on the mirror's foam.
    clothRule = rubbing(kFoamStep, &View::towelSoundOn, "towel.mp3");
    clothRule.onLowered = alsoLowers(mirrorDust, kFoamStep);
    clothRule.onClear = [this](engine::Node*, std::size_t) {
        // The rubbing stops first, so that the praise is heard.
        towelSoundOn = false;
        stopAllSounds();
        Appreciation(0);
    };
    // The brush on the wall's dust.
    wallRule = rubbing(kWallDustStep, &View::towelSoundOn, "towel.mp3");
    // The arrow at a spot goes as the scrubbing starts there.
    wallRule.onContact = [this, loops = wallRule.onContact](engine::Node* dust, std::size_t i) {
        if (!towelSoundOn) arrows[i]->setScale(0.0f);
        loops(dust, i);
    };
    wallRule.onLowered = alsoLowers(wallFoam, kWallDustStep);
    wallRule.onClear = [this](engine::Node* dust, std::size_t) {
        spotCleaned(&View::towelSoundOn, dust);
    };
}

// --- on every move of a carried tool ---------------------------------------------------------

void Bathroom_Cleaning_View::spotCleaned(bool View::*soundOn, engine::Node* spot) {
    this->*soundOn = false;
    stopAllSounds();
    addBurst("success.plist", spot->getPosition());
    playSound("fix_success.mp3");
}

void Bathroom_Cleaning_View::mopFloor() {
    minigames::scrub(scrubProbe, puddles, mopRule);
    if (!minigames::allCleared(puddles)) return;

    // The floor is dry.
    Appreciation(0);
    place(mop, kDone);
    sendAway(mop);
    goTo(Stage::SpiderBrush);
    scheduleOnce(&Bathroom_Cleaning_View::ToolCome, 2.0f);
}

void Bathroom_Cleaning_View::brushSpiders() {
    minigames::scrub(scrubProbe, spiders, brushRule);
    // Tested in the same move, although the last spider has just sent the brush home.
    if (!minigames::allCleared(spiders)) return;

    Appreciation(0);
    sendAway(spiderBrush);
    scheduleOnce(&Bathroom_Cleaning_View::ToolCome, 2.0f);
    goTo(Stage::Vacuum);
}

void Bathroom_Cleaning_View::vacuumFloor() {
    const std::array<engine::Sprite*, 1> dust{floorDust};
    minigames::scrub(scrubProbe, dust, vacuumRule);
}

void Bathroom_Cleaning_View::sprayMirror() {
    if (!kMirrorTarget.meets(mirrorSpray)) return;

    // The mirror is sprayed: two foams grow on it.
    Appreciation(0);
    arrow(1)->setScale(0.0f);
    playSound("spray.mp3");
    goTo(Stage::Cloth);
    place(mirrorSpray, kDone);
    app::placeAt(mirrorSpray, kMirrorTarget.X, kMirrorTarget.Y);
    const float m = app::meanScale();
    mirrorFoam[1]->runAction(engine::scaleTo(0.5, m));
    mirrorSpray->runAction(squeeze(true));
    mirrorSpray->runAction(engine::sequence(
        engine::delay(0.5), moveToDesign(0.5, kMirrorSprayResting), engine::delay(1.5),
        moveToDesign(0.5, kMirrorSprayDone), fadePastMarkers(0.5, kUsedLook)));
    mirrorFoam[0]->runAction(engine::sequence(engine::delay(1.0), engine::scaleTo(0.5, m)));
}

void Bathroom_Cleaning_View::wipeMirror() {
    minigames::scrub(cloth->getBoundingBox(), mirrorFoam, clothRule);
    if (!minigames::allCleared(mirrorFoam)) return;

    // The mirror shines: the cloth and the spray go, the wall's spray and brush come.
    addBurst("success.plist", mirrorFoam[0]->getPosition());
    playSound("fix_success.mp3");
    goTo(Stage::WallSpray);
    Appreciation(0);
    place(cloth, kRetired);
    cloth->runAction(
        engine::sequence(moveToDesign(0.5, kClothOut), engine::moveTo(0.5, kClothGone)));
    mirrorSpray->runAction(engine::sequence(engine::delay(0.5), engine::moveTo(0.5, kSprayGone)));
    scheduleOnce(&Bathroom_Cleaning_View::ToolCome, 1.0f);
    flyHome(wallSpray, engine::sequence(engine::delay(1.0), moveToDesign(0.5, kMirrorSprayHome)));
    // The brush comes in see-through: it is ready once both spots are sprayed.
    wallCleaner->setOpacity(kUsedLook);
    wallCleaner->runAction(engine::sequence(engine::delay(1.0), moveToDesign(0.5, kClothHome)));
}

void Bathroom_Cleaning_View::sprayWall() {
    const float m = app::meanScale();
    // Each spot is sprayed once: the spray is put down there, squeezes and comes back, ready
    // again 1.6 s later.
    auto sprayAt = [this](const minigames::TargetSquare& spot, engine::Sprite* sprayedMark) {
        sprayedMark->setOpacity(kSprayed);
        playSound("spray.mp3");
        place(wallSpray, kDone);
        app::placeAt(wallSpray, spot.X, spot.Y);
        wallSpray->runAction(engine::sequence(engine::delay(1.0),
                                              moveToDesign(0.5, kSprayBackFromWall),
                                              fadePastMarkers(0.1, kReady)));
    };
    // Spot A, by the bathtub: its foam grows on the first wall spot.
    if (kWallTargetA.meets(wallSpray) && wallFoam[0]->getScaleX() == 0.0f) {
        sprayAt(kWallTargetA, wallFoam[1]);
        arrow(2)->setScale(0.0f);
        wallSpray->runAction(squeeze(false));
        wallFoam[0]->runAction(engine::scaleTo(0.5, m));
    }
    // Spot B, by the toilet: the bottle turns to face it.
    if (kWallTargetB.meets(wallSpray) && wallFoam[1]->getScaleX() == 0.0f) {
        sprayAt(kWallTargetB, wallFoam[0]);
        arrow(1)->setScale(0.0f);
        wallSpray->runAction(squeezeTurningLeft());
        wallFoam[1]->runAction(engine::sequence(engine::delay(0.5), engine::scaleTo(0.5, m)));
    }
    if (!minigames::allMarked(wallFoam, kSprayed)) return;

    // Both spots are sprayed: the bottle is done, the brush gets ready.
    wallSpray->runAction(engine::sequence(engine::delay(1.0), fadePastMarkers(0.1, kUsedLook)));
    goTo(Stage::WallCleaner);
    wallCleaner->runAction(engine::sequence(engine::delay(1.5), fadePastMarkers(0.1, kReady)));
}

void Bathroom_Cleaning_View::scrubWall() {
    minigames::scrub(scrubProbe, wallDust, wallRule);
    if (!minigames::allCleared(wallDust)) return;

    // The bathroom is clean: the last tools go and the next button grows.
    goTo(Stage::Finished);
    const float m = app::meanScale();
    place(wallCleaner, kRetired);
    wallCleaner->runAction(engine::sequence(moveToDesign(0.5, kClothOut),
                                            engine::scaleTo(0.1, 0.7f * m),
                                            engine::moveTo(0.5, kClothGone)));
    wallSpray->runAction(engine::sequence(engine::delay(0.5), engine::moveTo(0.5, kSprayGone)));
    nextButton->runAction(engine::scaleTo(0.5, m));
}

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch Bathroom_Cleaning_View::toolTouch() const {
    using minigames::NextTouch;
    const engine::Node* spot = nullptr;
    switch (Stage(stage)) {
        case Stage::Mop:
            spot = minigames::firstUncleared(puddles);
            return spot ? NextTouch::rub(mop, minigames::fingerOver(spot, kMopProbe))
                        : NextTouch::none();
        case Stage::SpiderBrush:
            spot = minigames::firstUncleared(spiders);
            return spot ? NextTouch::rub(spiderBrush, spot->getPosition()) : NextTouch::none();
        case Stage::Vacuum:
            return NextTouch::rub(vacuumCleaner, minigames::fingerOver(floorDust, kVacuumProbe));
        case Stage::MirrorSpray:
            return NextTouch::drag(mirrorSpray, kMirrorTarget.centre());
        case Stage::Cloth:
            spot = minigames::firstUncleared(mirrorFoam);
            return spot ? NextTouch::rub(cloth, spot->getPosition()) : NextTouch::none();
        case Stage::WallSpray:
            return NextTouch::drag(wallSpray, wallFoam[0]->getScaleX() == 0.0f
                                                  ? kWallTargetA.centre()
                                                  : kWallTargetB.centre());
        case Stage::WallCleaner:
            spot = minigames::firstUncleared(wallDust);
            return spot
                       ? NextTouch::rub(wallCleaner, minigames::fingerOver(spot, kWallCleanerProbe))
                       : NextTouch::none();
        case Stage::Finished:
            return NextTouch::tap(nextButton);
        default:
            return NextTouch::none();
    }
}
