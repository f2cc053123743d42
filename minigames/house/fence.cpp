#include "minigames/house/fence.h"

#include "app/design.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "engine/particles.h"

using engine::Vec2;

namespace {

// Markers of a panel piece: idle 255, its fence piece dragged 254 (the frame's held marker), its
// fence piece fitted 253.
constexpr int kIdle = minigames::kReady;
constexpr int kFitted = minigames::kDone;
// Markers of the pointer hand.
constexpr int kPanelNotOpened = 255;
constexpr int kPanelOpened = 254;

// Where each piece waits on the panel, the window its centre must reach (strictly inside) and
// where it then snaps, in design points.
struct PieceSpot {
    Vec2 panelPlace;
    float left, right;  // x strictly between
    float bottom, top;  // y strictly between
    Vec2 snap;
};
const std::array<PieceSpot, FenceView::kPieceCount> kSpots = {{
    {{779, 390}, 270, 320, 339, 369, {308, 365}},
    {{718, 311}, 449, 489, 345, 385, {469, 365}},
    {{726, 503}, 367, 407, 412, 452, {387, 432}},
    {{778, 200}, 366, 406, 232, 272, {386, 252}},
}};
const Vec2 kFencePieceParking{3890, 362};  // far off screen until picked up

constexpr float kPanelOpenTime = 0.91f;
constexpr float kPanelCloseTime = 0.5f;
constexpr float kFlyBackTime = 0.5f;
constexpr float kReappearTime = 0.5f;
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseSize = 1.1f;

const char* const kPanelPieceFiles[] = {"Piece-1_Penal.png", "Piece-2_Penal.png",
                                        "Piece-3_Penal.png", "Piece-4_Penal.png"};
const char* const kFencePieceFiles[] = {"Piece-1_use.png", "Piece-2_use.png", "Piece-3_use.png",
                                        "Piece-4_use.png"};

bool insideFitWindow(const PieceSpot& spot, Vec2 p) {
    const float sx = app::designScaleX(), sy = app::designScaleY();
    return p.x > spot.left * sx && p.x < spot.right * sx && p.y > spot.bottom * sy &&
           p.y < spot.top * sy;
}

}  // namespace

// --- layout ----------------------------------------------------------------------------------

void FenceView::buildLayout() {
    background = addSprite("FEnce_BG.png", 512, 384);
    fenceSprite = addSprite("Damage-Fenz.png", 506, 419);
    handPointer = addSprite("pointer_hand.png", 520, 397);
    pulseForever(handPointer, kPulseSize, kPulseHalf);
    addTopButtons();

    // The panel waits closed (scale 0); its pieces still answer touches at their places.
    piecePanel = addChild(engine::make<engine::Layer>(), 0);
    piecePanel->setPosition(0, 0);
    piecePanel->setScale(0.0f);
    panelPicture = addSpriteTo(piecePanel, "Popup.png", 479, 360);
    fenceShadow = addSpriteTo(piecePanel, "Fenz-Shadow.png", 389, 362);
    for (int n = 1; n <= kPieceCount; ++n) {
        const PieceSpot& spot = kSpots[n - 1];
        panelPieces[n - 1] =
            addSpriteTo(piecePanel, kPanelPieceFiles[n - 1], spot.panelPlace.x, spot.panelPlace.y);
        panelPieces[n - 1]->setOpacity(kIdle);
        fencePieces[n - 1] = addSpriteTo(piecePanel, kFencePieceFiles[n - 1], kFencePieceParking.x,
                                         kFencePieceParking.y);

        // The loose piece on the tray is touched; the fence piece itself follows the finger.
        minigames::Carry piece;
        piece.thing = panelPiece(n);
        piece.picture = fencePiece(n);
        piece.sounds = {"button_press.mp3"};
        // Open panel or not, fitted or flying back: a fitted piece can be taken out again.
        piece.readyMarker = minigames::kAnyMarker;
        piece.picked = [this, n](Vec2) {
            selectedPiece = n;
            fencePiece(n)->setLocalZOrder(1);
        };
        piece.moved = [this, n](Vec2) {
            if (insideFitWindow(kSpots[n - 1], fencePiece(n)->getPosition())) fit(n);
        };
        // Let go outside its window, it flies back to the tray and its loose twin comes back.
        piece.released = [this] { selectedPiece = 0; };
        piece.home = minigames::Home::twin(kFlyBackTime).heldUntilThingShows(kReappearTime);
        carry(std::move(piece));
    }
}

// --- touches ---------------------------------------------------------------------------------

bool FenceView::touchBegan(engine::Touch& touch) {
    const Vec2 point = touchPoint(touch);
    // Each test runs whatever the earlier ones found.
    testTopButtons(point);  // next, level, more
    if (hits(fenceSprite, point) && handPointer->getOpacity() == kPanelNotOpened) openPanel();
    pickUp(touch, point);
    return true;
}

void FenceView::touchEnded(engine::Touch&) {
    // The first touch end that finds all four pieces in repairs the fence and celebrates; later
    // ones leave the celebration alone (no second shower, no restarted tune).
    if (!repaired && allFitted()) {
        repaired = true;
        fenceSprite->setTexture("Repaired-Frenx.png");
        // A panel still opening (the last piece fitted within its 0.91 s) closes all the same.
        piecePanel->stopAllActions();
        piecePanel->runAction(engine::scaleTo(kPanelCloseTime, 0.0f));
        Level_Complete(0);
    }
}

void FenceView::openPanel() {
    playSound("popup_open.mp3");
    piecePanel->runAction(engine::scaleTo(kPanelOpenTime, app::meanScale()));
    handPointer->setOpacity(kPanelOpened);
    handPointer->setVisible(false);
}

void FenceView::fit(int n) {
    engine::Sprite* piece = fencePiece(n);
    playSound("magical_stars.mp3");
    Appreciation(0);
    addBurst("sucessParticles.plist", piece->getPosition());
    const Vec2 snap = kSpots[n - 1].snap;
    app::placeAt(piece, snap.x, snap.y);
    selectedPiece = 0;
    place(panelPiece(n), kFitted);
}

bool FenceView::allFitted() const {
    for (engine::Sprite* panel : panelPieces)
        if (panel->getOpacity() != kFitted) return false;
    return true;
}

// --- the next touch ----------------------------------------------------------------------------

minigames::NextTouch FenceView::nextTouch() const {
    using minigames::NextTouch;
    if (repaired) return NextTouch::tap(nextButton);
    if (handPointer->getOpacity() == kPanelNotOpened) return NextTouch::tap(fenceSprite);
    for (int n = 1; n <= kPieceCount; ++n)
        if (!minigames::marked(panelPiece(n), kFitted))
            return NextTouch::drag(panelPiece(n), app::designPoint(kSpots[n - 1].snap));
    return NextTouch::none();
}

// --- timed steps -----------------------------------------------------------------------------

void FenceView::Appreciation(float) {
    praise();
}

void FenceView::Level_Complete(float) {
    pulseForever(nextButton, kPulseSize, kPulseHalf);
    addStarShower("full_screen.plist", 384, 512);
    playSound("win_contest_music.mp3");
}

QUILLOPA_SCREEN(FenceView, FenceView::createScene)
