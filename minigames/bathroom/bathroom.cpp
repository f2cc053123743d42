#include "minigames/bathroom/bathroom.h"

#include <string>

#include "app/design.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "minigames/targets.h"

using engine::Vec2;
using View = Bathroom_Cleaning_View;

namespace {

using minigames::kDone;

// A picture of the room at its design position, with design-space scale x k.
struct Placed {
    engine::Sprite* View::*member;
    const char* file;
    Vec2 at;
    float k = 1.0f;
};

// The room over its background, drawn in this order: the fixtures and the dirt on them.
const Vec2 kBackgroundAt{512, 384};
const Placed kRoom[] = {
    {&View::mirror, "Mirror.png", {557, 494}},
    {&View::bathTub, "Bath-Tub.png", {251, 175}},
    {&View::toilet, "Toilet.png", {863, 220}},
    {&View::washBasin, "Wash-Basin.png", {562, 330}},
    {&View::tubDust, "Tub-Dust.png", {290, 197}},
    {&View::toiletDust, "Toilet-Dust.png", {897, 306}},
    {&View::basinDust, "Wash-Basin-Dust.png", {569, 330}},
    {&View::toiletDust2, "Toilet-Dust-2.png", {897, 306}},
    {&View::floorDust, "FlorDust.png", {527, 65}},
};
const Vec2 kTrashHomes[View::kTrashCount] = {{911, 31}, {56, 40}, {736, 38}, {257, 77}, {655, 132}};
const Vec2 kSpidersAt[2] = {{142, 416}, {782, 523}};
const Vec2 kPuddlesAt[2] = {{182, 26}, {615, 167}};
const Vec2 kArrowsParked{18200, 25};  // far off screen until they point at something
const Vec2 kProbeAt{579, 184};
const Vec2 kBinOut{1553, 115};
const Vec2 kBinLidAt{602, 190};
const Vec2 kMirrorDustAt[2] = {{542, 494}, {590, 463}};
const Vec2 kMirrorFoamAt[2] = {{550, 481}, {592, 451}};
const Vec2 kWallDustAt[2] = {{385, 352}, {969, 412}};
const Vec2 kWallFoamAt[2] = {{386, 350}, {950, 406}};
// The tools wait off screen until they come.
const Placed kTools[] = {
    {&View::vacuumCleaner, "Vacuume-Cleaner-Use.png", {1830, 168}},
    {&View::mop, "Mop-Use.png", {1100, 240}},
    {&View::mirrorSpray, "Spary-Bottle.png", {-112, 421}},
    {&View::cloth, "Cloth.png", {-115, 181}},
    {&View::wallSpray, "Spary-Bottle.png", {-579, 328}},
    {&View::wallCleaner, "Wall_Cleaner_Use.png", {-579, 328}, 0.6f},
    {&View::spiderBrush, "Cleaner.png", {-579, 328}},
};

const Vec2 kBinIn{553, 115};
const minigames::TargetSquare kBinMouth{557, 180, 20};
constexpr float kBinAway = 1500;  // design units to the right, out of the room

// The hand shows the way from a piece of litter to the bin.
const Vec2 kHandAtLitter{314, 40};
const Vec2 kHandAtBin{588, 133};

std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n) + ".png";
}

}  // namespace

// --- layout ----------------------------------------------------------------------------------

void Bathroom_Cleaning_View::buildLayout() {
    backgroundSprite = addSprite("Main-BG.png", kBackgroundAt.x, kBackgroundAt.y);
    addTopButtons();
    auto place = [this](const Placed& p) {
        this->*p.member = addSprite(p.file, p.at.x, p.at.y, p.k);
    };
    for (const Placed& p : kRoom) place(p);

    for (int i = 0; i < kTrashCount; ++i) {
        trashHome[i] = kTrashHomes[i];
        trashItems[i] = addSprite(numbered("Trash-", i + 1), trashHome[i].x, trashHome[i].y);
    }
    for (int i = 0; i < 2; ++i)
        spiders[i] = addSprite(numbered("Spider-", i + 1), kSpidersAt[i].x, kSpidersAt[i].y);
    for (int i = 0; i < 2; ++i)
        puddles[i] = addSprite(numbered("Water-", i + 1), kPuddlesAt[i].x, kPuddlesAt[i].y);
    for (engine::Sprite*& a : arrows) {
        a = addSprite("arrow.png", kArrowsParked.x, kArrowsParked.y);
        a->setRotation(30);
    }
    // The tools' probe: never shown, only its box is used.
    scrubProbe = addSprite("Trash-1.png", kProbeAt.x, kProbeAt.y);
    scrubProbe->setVisible(false);

    binBack = addSprite("Dustbin-Back.png", kBinOut.x, kBinOut.y);
    binFront = addSprite("Dustbin-Front.png", kBinOut.x, kBinOut.y);
    binLid = addSprite("Dustbin-Cover.png", kBinLidAt.x, kBinLidAt.y);
    binLid->setAnchorPoint({1.0f, 1.0f});

    for (int i = 0; i < 2; ++i)
        mirrorDust[i] =
            addSprite(numbered("Mirror-Dust-", i + 1), kMirrorDustAt[i].x, kMirrorDustAt[i].y);
    for (int i = 0; i < 2; ++i) {
        mirrorFoam[i] = addSprite("Spray.png", kMirrorFoamAt[i].x, kMirrorFoamAt[i].y);
        mirrorFoam[i]->setScale(0.0f);
    }
    for (int i = 0; i < 2; ++i)
        wallDust[i] = addSprite(numbered("Wall-Dust-", i + 1), kWallDustAt[i].x, kWallDustAt[i].y);
    for (int i = 0; i < 2; ++i) {
        wallFoam[i] = addSprite("Spray.png", kWallFoamAt[i].x, kWallFoamAt[i].y);
        wallFoam[i]->setScale(0.0f);
    }
    for (const Placed& p : kTools) place(p);

    handPointer = addSprite("pointer_hand.png", kHandAtLitter.x, kHandAtLitter.y, 1.0f, 100);
    handPointer->setVisible(false);

    hideCleanedFixtures();
    carryLitter();
    carryTools();
    makeRules();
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

// --- touches ---------------------------------------------------------------------------------

bool Bathroom_Cleaning_View::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    testTopButtons(point);  // next, level, more
    // The touch that closes the popup goes on: it may already pick up a piece of litter.
    testIntroClose(point);
    pickUp(touch, point);
    return true;
}

// --- the litter ------------------------------------------------------------------------------

void Bathroom_Cleaning_View::carryLitter() {
    for (int n = 1; n <= kTrashCount; ++n) {
        minigames::Carry piece;
        piece.thing = trashItem(n);
        // A piece in the bin is shrinking away: it is not taken out again.
        piece.ready = [this] { return at(Stage::Litter); };
        piece.sounds = {"button_press.mp3", "jump.mp3"};
        piece.picked = [this, n](Vec2) {
            selectedTrash = n;
            handPointer->stopAllActions();
            handPointer->setVisible(false);
            openBin();
        };
        // Dropped as soon as it reaches the bin, the finger still down.
        piece.moved = [this, n](Vec2) {
            if (kBinMouth.meets(trashItem(n))) binTrash(trashItem(n));
        };
        piece.released = [this] { shutBin(); };
        piece.home = minigames::Home::to(trashHome[n - 1].x, trashHome[n - 1].y, 0.5f);
        carry(std::move(piece));
    }
}

void Bathroom_Cleaning_View::openBin() {
    const float sx = app::designScaleX(), sy = app::designScaleY();
    binLid->runAction(engine::sequence(engine::scaleTo(0.3, 0.85f * sx, sy),
                                       engine::rotateTo(0.3, 90), engine::scaleTo(0.3, sx, sy)));
}

void Bathroom_Cleaning_View::shutBin() {
    // A lid still opening (a piece dropped or let go quickly) stops where it is and shuts.
    binLid->stopAllActions();
    binLid->runAction(engine::rotateTo(0.3, 0));
    binLid->runAction(engine::scaleTo(0.3, app::designScaleX(), app::designScaleY()));
}

void Bathroom_Cleaning_View::binTrash(engine::Sprite* piece) {
    playSound("item_in_bin.mp3");
    place(piece, kDone);
    app::placeAt(piece, kBinMouth.X, kBinMouth.Y);
    piece->runAction(engine::jumpBy(0.5, {0, 0}, 30, 1));
    piece->runAction(engine::scaleTo(0.5, 0.0f));
    shutBin();
    if (++trashBinned != kTrashCount) return;

    Appreciation(0);
    goTo(Stage::Mop);
    scheduleOnce(&Bathroom_Cleaning_View::ToolCome, 2.0f);
    // The bin wobbles and goes away to the right.
    const float away = kBinAway * app::designScaleX();
    binLid->runAction(engine::sequence(
        engine::rotateTo(0.3, 20), engine::rotateTo(0.3, -20), engine::rotateTo(0.3, 0),
        engine::moveTo(0.5, binFront->getPosition() + Vec2{away, 0})));
    for (engine::Sprite* part : {binFront, binBack})
        part->runAction(engine::sequence(engine::delay(0.9),
                                         engine::moveTo(0.5, part->getPosition() + Vec2{away, 0})));
    binLid->runAction(engine::jumpBy(0.5, {0, 0}, 30, 1));
}

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch Bathroom_Cleaning_View::nextTouch() const {
    using minigames::NextTouch;
    if (at(Stage::Intro)) return NextTouch::tap(introCloseButton);
    if (at(Stage::Litter)) {
        for (const engine::Sprite* piece : trashItems)
            if (minigames::marked(piece, minigames::kReady))
                return NextTouch::drag(piece, kBinMouth.centre());
        return NextTouch::none();
    }
    return toolTouch();
}

// --- timed steps -----------------------------------------------------------------------------

void Bathroom_Cleaning_View::ToolCome(float) {
    if (at(Stage::Intro)) {
        openIntroPopup();
        return;
    }
    playSound("tool_come.mp3");
    if (!at(Stage::Litter)) {
        bringTool();
        return;
    }
    // The dustbin, and the hand from the litter to it.
    binBack->runAction(engine::moveTo(0.5, app::designPoint(kBinIn)));
    binFront->runAction(engine::moveTo(0.5, app::designPoint(kBinIn)));
    handPointer->runAction(engine::sequence(engine::delay(0.5), engine::show()));
    handPointer->runAction(engine::repeatForever(
        engine::sequence(engine::delay(0.5), engine::moveTo(1.0, app::designPoint(kHandAtBin)),
                         engine::moveTo(1.0, app::designPoint(kHandAtLitter)))));
}

void Bathroom_Cleaning_View::Appreciation(float) {
    praise();
}

QUILLOPA_SCREEN(Bathroom_Cleaning_View, Bathroom_Cleaning_View::createScene)
