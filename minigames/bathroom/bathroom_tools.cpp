// The bathroom's seven tool steps: each tool is picked up, cleans under its probe on every move
// while it is held, goes home when it is let go, and the end of its step brings the next one.
#include <array>

#include "app/design.h"
#include "engine/actions.h"
#include "engine/particles.h"
#include "minigames/bathroom/bathroom.h"
#include "minigames/scrub.h"
#include "minigames/targets.h"

using engine::Vec2;

namespace {

// Drag markers carried in a sprite's opacity.
constexpr int kReady = 255;
constexpr int kHeld = 254;
constexpr int kDone = 253;
constexpr int kRetired = 252;   // the cloth and the wall cleaner at the end of their steps
constexpr int kUsedLook = 150;  // half see-through: waiting, not yet to be picked up

// Where each tool goes home to when it is let go.
const Vec2 kMopHome{833, 204};
const Vec2 kBrushHome{107, 328};
const Vec2 kVacuumHome{830, 168};
const Vec2 kMirrorSprayHome{112, 421};
const Vec2 kClothHome{112, 181};
const Vec2 kWallSprayHome{104, 445};
const Vec2 kWallCleanerHome{99, 197};
const Vec2 kAway{-1070, 328};  // off to the left

// Where each tool cleans, from the finger (points, not scaled, except the vacuum's).
const Vec2 kMopProbe{0, -210};
const Vec2 kVacuumProbe{-55, -152};  // design units
const Vec2 kWallCleanerProbe{0, 164};

// How much each move wears away, and below what a target is cleared.
constexpr int kPuddleStep = 5;
constexpr int kSpiderStep = 2;
constexpr int kFoamStep = 1;
constexpr int kWallDustStep = 5;
constexpr int kVacuumStep = 1;
constexpr int kClearBelow = 11;

const minigames::TargetSquare kMirrorTarget{657, 378, 50};
const minigames::TargetSquare kWallTargetA{440, 282, 30};
const minigames::TargetSquare kWallTargetB{896, 323, 30};
const Vec2 kMirrorSprayResting{608, 424};
const Vec2 kSprayBackFromWall{105, 439};
const Vec2 kClothOut{108, 204};
// Points in the scene's own coordinates, not mapped through the design space.
const Vec2 kClothGone{-109, 204};
const Vec2 kSprayGone{-109, 433};
const Vec2 kHandAtFloorDust{482, 95};

Vec2 design(Vec2 p) {
    return app::designPoint(p.x, p.y);
}

}  // namespace

// --- helpers ---------------------------------------------------------------------------------

void Bathroom_Cleaning_View::homeAndReady(engine::Node* tool, Vec2 home) {
    flyHome(tool, engine::sequence(engine::moveTo(0.5, design(home)), engine::fadeTo(0.1, kReady)));
}

void Bathroom_Cleaning_View::bobArrows(Vec2 a1, Vec2 b1, Vec2 a2, Vec2 b2) {
    for (engine::Sprite* a : arrows) a->stopAllActions();
    arrow(1)->runAction(engine::repeatForever(
        engine::sequence(engine::moveTo(0.3, design(a1)), engine::moveTo(0.3, design(b1)))));
    arrow(2)->runAction(engine::repeatForever(
        engine::sequence(engine::moveTo(0.3, design(a2)), engine::moveTo(0.3, design(b2)))));
}

void Bathroom_Cleaning_View::sendAway(engine::Node* tool) {
    tool->runAction(
        engine::sequence(engine::delay(0.5), engine::moveTo(0.5, design(kAway)), engine::hide()));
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

// --- pick-up ---------------------------------------------------------------------------------

void Bathroom_Cleaning_View::pickUpTool(Vec2 point) {
    const float m = app::meanScale();
    engine::Sprite* tool = nullptr;
    switch (stage) {
        case 2:
            if (!hits(mop, point) || mop->getOpacity() != kReady) return;
            bobArrows({259, 101}, {251, 82}, {687, 223}, {692, 235});
            tool = mop;
            break;
        case 3:  // the brush is taken whatever its marker: it comes back for the second spider
            if (!hits(spiderBrush, point)) return;
            for (int i = 1; i <= 2; ++i)
                if (spider(i)->getOpacity() != 0) arrow(i)->setScale(m);
            bobArrows({225, 506}, {236, 521}, {853, 637}, {844, 620});
            tool = spiderBrush;
            break;
        case 4:
            if (!hits(vacuumCleaner, point)) return;
            handPointer->stopAllActions();
            app::placeAt(handPointer, kHandAtFloorDust.x, kHandAtFloorDust.y);
            handPointer->setVisible(true);
            pulseForever(handPointer, 1.1f, 0.5f);
            tool = vacuumCleaner;
            break;
        case 5:
            if (!hits(mirrorSpray, point) || mirrorSpray->getOpacity() != kReady) return;
            arrow(1)->stopAllActions();
            arrow(1)->setScale(m);
            app::placeAt(arrow(1), 635, 490);
            tool = mirrorSpray;
            break;
        case 6:
            if (!hits(cloth, point) || cloth->getOpacity() != kReady) return;
            tool = cloth;
            break;
        case 7:
            if (!hits(wallSpray, point) || wallSpray->getOpacity() != kReady) return;
            tool = wallSpray;
            break;
        case 8:
            if (!hits(wallCleaner, point) || wallCleaner->getOpacity() != kReady) return;
            tool = wallCleaner;
            break;
        default:
            return;
    }
    grab(tool);  // a tool caught on its way home stays in the hand
}

// --- dragging --------------------------------------------------------------------------------

void Bathroom_Cleaning_View::dragTools(Vec2 point) {
    if (mop->getOpacity() == kHeld) dragMop(point);
    if (spiderBrush->getOpacity() == kHeld) dragSpiderBrush(point);
    if (vacuumCleaner->getOpacity() == kHeld) dragVacuum(point);
    if (mirrorSpray->getOpacity() == kHeld) dragMirrorSpray(point);
    if (cloth->getOpacity() == kHeld) dragCloth(point);
    if (wallSpray->getOpacity() == kHeld) dragWallSpray(point);
    if (wallCleaner->getOpacity() == kHeld) dragWallCleaner(point);
}

void Bathroom_Cleaning_View::dragMop(Vec2 point) {
    mop->setPosition(point);
    scrubProbe->setPosition(point + kMopProbe);
    minigames::ScrubRule rule;
    rule.step = kPuddleStep;
    rule.threshold = kClearBelow;
    rule.skipCleared = true;
    rule.onContact = [this](engine::Node*, std::size_t) {
        if (mopSoundOn) return;
        mopSoundOn = true;
        playLoop("mop.mp3");
    };
    rule.onClear = [this](engine::Node* p, std::size_t i) {
        mopSoundOn = false;
        stopAllSounds();
        arrows[i]->stopAllActions();
        arrows[i]->setScale(0.0f);
        addBurst("success.plist", p->getPosition());
        playSound("fix_success.mp3");
    };
    minigames::scrub(scrubProbe, puddles, rule);
    if (!minigames::allCleared(puddles)) return;

    // The floor is dry.
    Appreciation(0);
    mop->setOpacity(kDone);
    sendAway(mop);
    stage = 3;
    scheduleOnce(&Bathroom_Cleaning_View::ToolCome, 2.0f);
}

void Bathroom_Cleaning_View::dragSpiderBrush(Vec2 point) {
    spiderBrush->setPosition(point);
    scrubProbe->setPosition(point);
    minigames::ScrubRule rule;
    rule.step = kSpiderStep;
    rule.threshold = kClearBelow;
    rule.skipCleared = true;
    rule.onContact = [this](engine::Node*, std::size_t) {
        if (brushSoundOn) return;
        brushSoundOn = true;
        playLoop("spider_brush.mp3");
    };
    rule.onClear = [this](engine::Node* s, std::size_t i) {
        brushSoundOn = false;
        stopAllSounds();
        arrows[i]->stopAllActions();
        arrows[i]->setScale(0.0f);
        // The brush goes home after each spider; the next needs it picked up again.
        spiderBrush->setOpacity(kDone);
        flyHome(spiderBrush, 0.5f, kBrushHome);
        addBurst("success.plist", s->getPosition());
        playSound("fix_success.mp3");
    };
    minigames::scrub(scrubProbe, spiders, rule);
    // Tested in the same run, although the last spider has just retired the brush.
    if (!minigames::allCleared(spiders)) return;

    Appreciation(0);
    spiderBrush->setOpacity(kDone);
    sendAway(spiderBrush);
    scheduleOnce(&Bathroom_Cleaning_View::ToolCome, 2.0f);
    stage = 4;
}

void Bathroom_Cleaning_View::dragVacuum(Vec2 point) {
    vacuumCleaner->setPosition(point);
    scrubProbe->setPosition(
        point + Vec2{kVacuumProbe.x * app::designScaleX(), kVacuumProbe.y * app::designScaleY()});
    minigames::ScrubRule rule;
    rule.step = kVacuumStep;
    rule.threshold = kClearBelow;
    rule.onContact = [this](engine::Node*, std::size_t) {
        if (vacuumSoundOn) return;
        handPointer->stopAllActions();
        handPointer->setVisible(false);
        vacuumSoundOn = true;
        playLoop("vaccum.mp3");
    };
    rule.onClear = [this](engine::Node* dust, std::size_t) {
        // The floor is clean: the humming stops first, so that the praise is heard.
        vacuumSoundOn = false;
        stopAllSounds();
        Appreciation(0);
        sendAway(vacuumCleaner);
        vacuumCleaner->setOpacity(kDone);
        const Vec2 mirrorSprayIn = design(kMirrorSprayHome), clothIn = design(kClothHome);
        flyHome(mirrorSpray,
                engine::sequence(engine::delay(0.5), engine::moveTo(0.5, mirrorSprayIn)));
        flyHome(cloth, engine::sequence(engine::delay(0.5), engine::moveTo(0.5, clothIn)));
        addBurst("success.plist", dust->getPosition());
        playSound("fix_success.mp3");
        stage = 5;
    };
    const std::array<engine::Sprite*, 1> dust{floorDust};
    minigames::scrub(scrubProbe, dust, rule);
}

void Bathroom_Cleaning_View::dragMirrorSpray(Vec2 point) {
    mirrorSpray->setPosition(point);
    if (!kMirrorTarget.meets(mirrorSpray)) return;

    // The mirror is sprayed: two foams grow on it.
    Appreciation(0);
    arrow(1)->setScale(0.0f);
    playSound("spray.mp3");
    stage = 6;
    mirrorSpray->setOpacity(kDone);
    app::placeAt(mirrorSpray, kMirrorTarget.X, kMirrorTarget.Y);
    const float m = app::meanScale();
    mirrorFoam[1]->runAction(engine::scaleTo(0.5, m));
    mirrorSpray->runAction(squeeze(true));
    mirrorSpray->runAction(engine::sequence(
        engine::delay(0.5), engine::moveTo(0.5, design(kMirrorSprayResting)), engine::delay(1.5),
        engine::moveTo(0.5, design({103, 450})), engine::fadeTo(0.5, kUsedLook)));
    mirrorFoam[0]->runAction(engine::sequence(engine::delay(1.0), engine::scaleTo(0.5, m)));
}

void Bathroom_Cleaning_View::dragCloth(Vec2 point) {
    cloth->setPosition(point);
    minigames::ScrubRule rule;
    rule.step = kFoamStep;
    rule.threshold = kClearBelow;
    // A wiped foam is passed over: rubbing on over it starts nothing again.
    rule.skipCleared = true;
    rule.onContact = [this](engine::Node*, std::size_t) {
        if (towelSoundOn) return;
        towelSoundOn = true;
        playLoop("towel.mp3");
    };
    rule.onLowered = [this](engine::Node*, std::size_t i) {
        engine::Sprite* dust = mirrorDust[i];
        if (dust->getOpacity() >= kFoamStep) dust->setOpacity(dust->getOpacity() - kFoamStep);
    };
    rule.onClear = [this](engine::Node*, std::size_t) {
        // The rubbing stops first, so that the praise is heard.
        towelSoundOn = false;
        stopAllSounds();
        Appreciation(0);
    };
    minigames::scrub(cloth->getBoundingBox(), mirrorFoam, rule);
    if (!minigames::allCleared(mirrorFoam)) return;

    // The mirror shines: the cloth and the spray go, the wall's spray and brush come.
    addBurst("success.plist", mirrorFoam[0]->getPosition());
    playSound("fix_success.mp3");
    stage = 7;
    Appreciation(0);
    cloth->setOpacity(kRetired);
    cloth->runAction(
        engine::sequence(engine::moveTo(0.5, design(kClothOut)), engine::moveTo(0.5, kClothGone)));
    mirrorSpray->runAction(engine::sequence(engine::delay(0.5), engine::moveTo(0.5, kSprayGone)));
    scheduleOnce(&Bathroom_Cleaning_View::ToolCome, 1.0f);
    flyHome(wallSpray,
            engine::sequence(engine::delay(1.0), engine::moveTo(0.5, design(kMirrorSprayHome))));
    // The brush comes in see-through: it is ready once both spots are sprayed.
    wallCleaner->setOpacity(kUsedLook);
    wallCleaner->runAction(
        engine::sequence(engine::delay(1.0), engine::moveTo(0.5, design(kClothHome))));
}

void Bathroom_Cleaning_View::dragWallSpray(Vec2 point) {
    wallSpray->setPosition(point);
    const float m = app::meanScale();
    const float sx = app::designScaleX(), sy = app::designScaleY();
    // Spot A, by the bathtub: its foam grows on the first wall spot.
    if (kWallTargetA.meets(wallSpray) && wallFoam[0]->getScaleX() == 0.0f) {
        wallFoam[1]->setOpacity(kHeld);  // marks the spot as sprayed
        arrow(2)->setScale(0.0f);
        playSound("spray.mp3");
        wallSpray->runAction(squeeze(false));
        wallSpray->setOpacity(kDone);
        app::placeAt(wallSpray, kWallTargetA.X, kWallTargetA.Y);
        wallFoam[0]->runAction(engine::scaleTo(0.5, m));
        wallSpray->runAction(engine::sequence(engine::delay(1.0),
                                              engine::moveTo(0.5, design(kSprayBackFromWall)),
                                              engine::fadeTo(0.1, kReady)));
    }
    // Spot B, by the toilet: the bottle turns to face it.
    if (kWallTargetB.meets(wallSpray) && wallFoam[1]->getScaleX() == 0.0f) {
        wallFoam[0]->setOpacity(kHeld);
        arrow(1)->setScale(0.0f);
        playSound("spray.mp3");
        wallSpray->runAction(squeeze(false));
        wallSpray->setOpacity(kDone);
        app::placeAt(wallSpray, kWallTargetB.X, kWallTargetB.Y);
        wallSpray->runAction(engine::scaleTo(0.5, -sx, sy));
        wallFoam[1]->runAction(engine::sequence(engine::delay(0.5), engine::scaleTo(0.5, m)));
        wallSpray->runAction(engine::sequence(engine::delay(1.0),
                                              engine::moveTo(0.5, design(kSprayBackFromWall)),
                                              engine::fadeTo(0.1, kReady)));
    }
    if (wallFoam[0]->getOpacity() != kHeld || wallFoam[1]->getOpacity() != kHeld) return;

    // Both spots are sprayed: the bottle is done, the brush gets ready.
    wallSpray->runAction(engine::sequence(engine::delay(1.0), engine::fadeTo(0.1, kUsedLook)));
    stage = 8;
    wallCleaner->runAction(engine::sequence(engine::delay(1.5), engine::fadeTo(0.1, kReady)));
}

void Bathroom_Cleaning_View::dragWallCleaner(Vec2 point) {
    wallCleaner->setPosition(point);
    scrubProbe->setPosition(point + kWallCleanerProbe);
    minigames::ScrubRule rule;
    rule.step = kWallDustStep;
    rule.threshold = kClearBelow;
    rule.skipCleared = true;
    rule.onContact = [this](engine::Node*, std::size_t i) {
        if (towelSoundOn) return;
        towelSoundOn = true;
        playLoop("towel.mp3");
        arrows[i]->setScale(0.0f);
    };
    rule.onLowered = [this](engine::Node*, std::size_t i) {
        engine::Sprite* foam = wallFoam[i];
        if (foam->getOpacity() >= kWallDustStep)
            foam->setOpacity(foam->getOpacity() - kWallDustStep);
    };
    rule.onClear = [this](engine::Node* dust, std::size_t) {
        towelSoundOn = false;
        stopAllSounds();
        addBurst("success.plist", dust->getPosition());
        playSound("fix_success.mp3");
    };
    minigames::scrub(scrubProbe, wallDust, rule);
    if (!minigames::allCleared(wallDust)) return;

    // The bathroom is clean: the last tools go and the next button grows.
    stage = 9;
    const float m = app::meanScale();
    wallCleaner->setOpacity(kRetired);
    wallCleaner->runAction(engine::sequence(engine::moveTo(0.5, design(kClothOut)),
                                            engine::scaleTo(0.1, 0.7f * m),
                                            engine::moveTo(0.5, kClothGone)));
    wallSpray->runAction(engine::sequence(engine::delay(0.5), engine::moveTo(0.5, kSprayGone)));
    nextButton->runAction(engine::scaleTo(0.5, m));
}

// --- release ---------------------------------------------------------------------------------

void Bathroom_Cleaning_View::releaseTools() {
    if (mop->getOpacity() == kHeld) {
        mopSoundOn = false;
        stopAllSounds();
        homeAndReady(mop, kMopHome);
    }
    if (spiderBrush->getOpacity() == kHeld) {
        brushSoundOn = false;
        stopAllSounds();
        homeAndReady(spiderBrush, kBrushHome);
    }
    if (vacuumCleaner->getOpacity() == kHeld) {
        vacuumSoundOn = false;
        stopAllSounds();
        homeAndReady(vacuumCleaner, kVacuumHome);
    }
    if (mirrorSpray->getOpacity() == kHeld) homeAndReady(mirrorSpray, kMirrorSprayHome);
    // The cloth and the wall cleaner keep their rubbing sound until a spot is clean.
    if (cloth->getOpacity() == kHeld) homeAndReady(cloth, kClothHome);
    if (wallSpray->getOpacity() == kHeld) homeAndReady(wallSpray, kWallSprayHome);
    if (wallCleaner->getOpacity() == kHeld) {
        const float m = app::meanScale();
        flyHome(wallCleaner,
                engine::sequence(engine::moveTo(0.5, design(kWallCleanerHome)),
                                 engine::scaleTo(0.1, 0.7f * m), engine::fadeTo(0.1, kReady)));
    }
}
