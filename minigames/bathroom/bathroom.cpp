/*
 * Lays out the bathroom, runs its timed steps and handles the litter. The stage number decides
 * what a touch may pick up: litter in stage 1, tools in stages 2 to 8. A touch then runs from
 * pick-up through drag to release, and a held thing is known by the kHeld marker in its opacity.
 * The fifth binned piece sets stage 2 and schedules ToolCome, which reads the stage when it runs
 * to choose what comes in.
 */
#include "minigames/bathroom/bathroom.h"

#include <string>

#include "app/design.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "minigames/targets.h"

using engine::Vec2;

namespace {

using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;

const Vec2 kTrashHomes[5] = {{911, 31}, {56, 40}, {736, 38}, {257, 77}, {655, 132}};
const Vec2 kBinIn{553, 115};
const minigames::TargetSquare kBinMouth{557, 180, 20};
constexpr float kBinAway = 1500;  // design units to the right, out of the room

// The hand shows the way from a piece of litter to the bin.
const Vec2 kHandAtLitter{314, 40};
const Vec2 kHandAtBin{588, 133};

// Where the tools come in to.
const Vec2 kMopIn{833, 204};
// Like the mop's and the vacuum's, this place is repeated as the tool's home in
// bathroom_tools.cpp. Change both together, or a tool let go will not return to where it came in.
const Vec2 kBrushIn{107, 328};
const Vec2 kVacuumIn{830, 168};
// The arrows at the two wall spots.
const Vec2 kArrowAtWallSpot1{978, 456};
const Vec2 kArrowAtWallSpot2{415, 420};

// Actions such as moveTo work in scene points, so design coordinates pass through here first;
// addSprite, placeAt and flyHome with a duration are given design coordinates as they are.
Vec2 design(Vec2 p) {
    return app::designPoint(p.x, p.y);
}

}  // namespace

// --- layout ----------------------------------------------------------------------------------

void Bathroom_Cleaning_View::buildLayout() {
    backgroundSprite = addSprite("Main-BG.png", 512, 384);
    addTopButtons();
    mirror = addSprite("Mirror.png", 557, 494);
    bathTub = addSprite("Bath-Tub.png", 251, 175);
    toilet = addSprite("Toilet.png", 863, 220);
    washBasin = addSprite("Wash-Basin.png", 562, 330);
    tubDust = addSprite("Tub-Dust.png", 290, 197);
    toiletDust = addSprite("Toilet-Dust.png", 897, 306);
    basinDust = addSprite("Wash-Basin-Dust.png", 569, 330);
    toiletDust2 = addSprite("Toilet-Dust-2.png", 897, 306);
    floorDust = addSprite("FlorDust.png", 527, 65);

    for (int i = 0; i < kTrashCount; ++i) {
        trashHome[i] = kTrashHomes[i];
        trashItems[i] =
            addSprite("Trash-" + std::to_string(i + 1) + ".png", trashHome[i].x, trashHome[i].y);
    }
    const Vec2 spiderAt[2] = {{142, 416}, {782, 523}};
    const Vec2 puddleAt[2] = {{182, 26}, {615, 167}};
    for (int i = 0; i < 2; ++i)
        spiders[i] =
            addSprite("Spider-" + std::to_string(i + 1) + ".png", spiderAt[i].x, spiderAt[i].y);
    for (int i = 0; i < 2; ++i)
        puddles[i] =
            addSprite("Water-" + std::to_string(i + 1) + ".png", puddleAt[i].x, puddleAt[i].y);
    for (int i = 0; i < 2; ++i) {
        // Parked far to the right until the mop is picked up and bobArrows brings them in. Arrow i
        // belongs to puddle i and spider i, whose clearing hides it.
        arrows[i] = addSprite("arrow.png", 18200, 25);
        arrows[i]->setRotation(30);
    }
    // The tools' probe: never shown, only its box is used.
    scrubProbe = addSprite("Trash-1.png", 579, 184);
    scrubProbe->setVisible(false);

    binBack = addSprite("Dustbin-Back.png", 1553, 115);
    binFront = addSprite("Dustbin-Front.png", 1553, 115);
    binLid = addSprite("Dustbin-Cover.png", 602, 190);
    binLid->setAnchorPoint({1.0f, 1.0f});

    // Dust and foam are paired by index: the cloth rubs a foam and thins the dust of the same
    // number, while the wall cleaner rubs the dust and thins the foam.
    const Vec2 mirrorDustAt[2] = {{542, 494}, {590, 463}};
    const Vec2 mirrorFoamAt[2] = {{550, 481}, {592, 451}};
    const Vec2 wallDustAt[2] = {{385, 352}, {969, 412}};
    const Vec2 wallFoamAt[2] = {{386, 350}, {950, 406}};
    for (int i = 0; i < 2; ++i)
        mirrorDust[i] = addSprite("Mirror-Dust-" + std::to_string(i + 1) + ".png",
                                  mirrorDustAt[i].x, mirrorDustAt[i].y);
    for (int i = 0; i < 2; ++i) {
        mirrorFoam[i] = addSprite("Spray.png", mirrorFoamAt[i].x, mirrorFoamAt[i].y);
        mirrorFoam[i]->setScale(0.0f);
    }
    for (int i = 0; i < 2; ++i)
        wallDust[i] = addSprite("Wall-Dust-" + std::to_string(i + 1) + ".png", wallDustAt[i].x,
                                wallDustAt[i].y);
    for (int i = 0; i < 2; ++i) {
        wallFoam[i] = addSprite("Spray.png", wallFoamAt[i].x, wallFoamAt[i].y);
        // Must start at exactly 0: dragWallSpray takes a foam with scale 0 for a spot still to be
        // sprayed.
        wallFoam[i]->setScale(0.0f);
    }

    // The tools wait off screen.
    vacuumCleaner = addSprite("Vacuume-Cleaner-Use.png", 1830, 168);
    mop = addSprite("Mop-Use.png", 1100, 204);
    mirrorSpray = addSprite("Spary-Bottle.png", -112, 421);
    cloth = addSprite("Cloth.png", -115, 181);
    wallSpray = addSprite("Spary-Bottle.png", -579, 328);
    wallCleaner = addSprite("Wall_Cleaner_Use.png", -579, 328, 0.6f);
    spiderBrush = addSprite("Cleaner.png", -579, 328);

    handPointer = addSprite("pointer_hand.png", 314, 40, 1.0f, 100);
    handPointer->setVisible(false);

    hideCleanedFixtures();
    // The instruction popup follows (the frame builds it and schedules ToolCome after 1 s).
}

void Bathroom_Cleaning_View::hideCleanedFixtures() {
    if (bath_cleaned == 1) tubDust->setVisible(false);
    if (basin_cleaned == 1) basinDust->setVisible(false);
    // The toilet has two layers of dust and both must go. No step of this game wears away the tub,
    // basin or toilet dust.
    if (toilet_cleaned == 1) {
        toiletDust->setVisible(false);
        toiletDust2->setVisible(false);
    }
}

// --- touch began -----------------------------------------------------------------------------

bool Bathroom_Cleaning_View::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);  // next, level, more
    // The touch that closes the popup goes on: it may already pick up a piece of litter.
    if (stage == 0) testIntroClose(point);
    if (stage == 1)
        pickUpTrash(point);
    else if (stage >= 2 && stage <= 8)
        pickUpTool(point);
    return true;
}

void Bathroom_Cleaning_View::pickUpTrash(Vec2 point) {
    // One touch carries one piece: the last one under the finger. A piece in the bin is
    // shrinking away: it is not taken out again.
    const int n = lastHit(trashItems, point, [](const engine::Node* piece) {
        return !minigames::marked(piece, kDone);
    });
    if (n == 0) return;
    playSound("button_press.mp3");
    playSound("jump.mp3");
    selectedTrash = n;
    grab(trashItem(n));  // caught on its way home, it stays in the hand
    handPointer->stopAllActions();
    handPointer->setVisible(false);
    // The bin opens.
    const float sx = app::designScaleX(), sy = app::designScaleY();
    // The lid narrows to 85 percent, swings to 90 degrees and widens again, 0.9 s in all. The
    // targets carry the design scale because scaleTo sets a scale and does not multiply the
    // current one.
    binLid->runAction(engine::sequence(engine::scaleTo(0.3, 0.85f * sx, sy),
                                       engine::rotateTo(0.3, 90), engine::scaleTo(0.3, sx, sy)));
}

// --- touch moved -----------------------------------------------------------------------------

void Bathroom_Cleaning_View::touchMoved(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    dragTrash(point);
    dragTools(point);
}

void Bathroom_Cleaning_View::dragTrash(Vec2 point) {
    if (selectedTrash == 0) return;
    engine::Sprite* piece = trashItem(selectedTrash);
    // selectedTrash keeps its number after a piece is dropped or binned, so the marker decides:
    // once binned, the piece no longer follows the rest of the same drag.
    if (piece->getOpacity() != kHeld) return;
    piece->setPosition(point);
    // Dropped as soon as it reaches the bin, the finger still down.
    if (kBinMouth.meets(piece)) binTrash(piece);
}

void Bathroom_Cleaning_View::binTrash(engine::Sprite* piece) {
    playSound("item_in_bin.mp3");
    // From here the piece can be neither dragged, released nor picked up, so it is counted once
    // and the tally cannot pass five.
    piece->setOpacity(kDone);
    app::placeAt(piece, kBinMouth.X, kBinMouth.Y);
    piece->runAction(engine::jumpBy(0.5, {0, 0}, 30, 1));
    piece->runAction(engine::scaleTo(0.5, 0.0f));
    binLid->runAction(engine::rotateTo(0.3, 0));
    if (++trashBinned != kTrashCount) return;

    Appreciation(0);
    // Set now, not on arrival: ToolCome reads the stage 2 s later and must find 2 to send in the
    // mop.
    stage = 2;
    scheduleOnce(&Bathroom_Cleaning_View::ToolCome, 2.0f);
    // The bin wobbles and goes away to the right.
    const float away = kBinAway * app::designScaleX();
    // Three turns of 0.3 s make 0.9 s, the same as the delay of the two bin halves below, so all
    // three parts leave together.
    binLid->runAction(engine::sequence(
        engine::rotateTo(0.3, 20), engine::rotateTo(0.3, -20), engine::rotateTo(0.3, 0),
        engine::moveTo(0.5, binFront->getPosition() + Vec2{away, 0})));
    for (engine::Sprite* part : {binFront, binBack})
        part->runAction(engine::sequence(engine::delay(0.9),
                                         engine::moveTo(0.5, part->getPosition() + Vec2{away, 0})));
    binLid->runAction(engine::jumpBy(0.5, {0, 0}, 30, 1));
}

// --- touch ended -----------------------------------------------------------------------------

void Bathroom_Cleaning_View::touchEnded(engine::Touch&) {
    releaseTrash();
    releaseTools();
}

void Bathroom_Cleaning_View::releaseTrash() {
    if (selectedTrash == 0) return;
    engine::Sprite* piece = trashItem(selectedTrash);
    if (piece->getOpacity() != kHeld) return;
    // Ready at once, so the piece can be caught again during its 0.5 s flight; the mop, by
    // contrast, turns ready only once it is home.
    piece->setOpacity(kReady);
    flyHome(piece, 0.5f, trashHome[selectedTrash - 1]);
    binLid->runAction(engine::rotateTo(0.3, 0));
}

// --- timed steps -----------------------------------------------------------------------------

void Bathroom_Cleaning_View::ToolCome(float) {
    switch (stage) {
        case 0:
            openIntroPopup();
            return;
        case 1:  // the dustbin, and the hand from the litter to it
            playSound("tool_come.mp3");
            binBack->runAction(engine::moveTo(0.5, design(kBinIn)));
            binFront->runAction(engine::moveTo(0.5, design(kBinIn)));
            // Two actions run side by side: one shows the hand as the bin arrives, the other moves
            // it in rounds of 2.5 s, made of 0.5 waiting, 1.0 to the bin and 1.0 back. pickUpTrash
            // stops both.
            handPointer->runAction(engine::sequence(engine::delay(0.5), engine::show()));
            handPointer->runAction(engine::repeatForever(
                engine::sequence(engine::delay(0.5), engine::moveTo(1.0, design(kHandAtBin)),
                                 engine::moveTo(1.0, design(kHandAtLitter)))));
            return;
        case 2:
            playSound("tool_come.mp3");
            flyHome(mop, 1.0f, kMopIn);
            return;
        case 3:
            playSound("tool_come.mp3");
            flyHome(spiderBrush, 0.5f, kBrushIn);
            return;
        case 4:
            playSound("tool_come.mp3");
            flyHome(vacuumCleaner, 0.5f, kVacuumIn);
            return;
        case 7:  // the arrows show the two wall spots
            // Earlier steps left both arrows at scale 0, so they need their size back.
            for (engine::Sprite* a : arrows) {
                a->stopAllActions();
                a->setScale(app::meanScale());
            }
            // The numbers cross over here: arrow 1 stands at the right-hand spot, which has
            // wallDust[1] and wallFoam[1], and arrow 2 at the left-hand one with index 0.
            // dragWallSpray hides them by this pairing.
            app::placeAt(arrow(1), kArrowAtWallSpot1.x, kArrowAtWallSpot1.y);
            app::placeAt(arrow(2), kArrowAtWallSpot2.x, kArrowAtWallSpot2.y);
            playSound("tool_come.mp3");
            return;
        // Stages 5, 6 and 8 move nothing here: the end of the vacuum step sends in the mirror's
        // spray and cloth, and the end of the cloth step sends in the wall's two tools.
        default:
            playSound("tool_come.mp3");
            return;
    }
}

void Bathroom_Cleaning_View::Appreciation(float) {
    praise();
}

QUILLOPA_SCREEN(Bathroom_Cleaning_View, Bathroom_Cleaning_View::createScene)
