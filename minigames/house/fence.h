// Fence repair: the child taps the broken fence, a panel opens with four loose fence pieces
// beside an outline of the fence, and each piece is dragged onto its place in the outline. When
// all four are in, the fence is whole, the panel closes, the stars fall and the next button
// pulses; it leads through the loading screen to the hidden-objects game.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"

class FenceView : public minigames::MiniGame<FenceView, engine::Scene> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.nextButtonX = 940;
        s.screen = app::Screen::FenceView;
        s.exitPopupZ = 100;
        s.praise = minigames::PraiseSet::Standard;
        s.backKeyOpensPopup = true;
        s.swallowTouches = false;
        return s;
    }();
    static constexpr int kPieceCount = 4;

    // The scene's own layout, touch methods and timed steps (the scaffold calls them).
    void buildLayout();
    bool touchBegan(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);

    // The praise voice.
    void Appreciation(float);
    // The celebration: the next button pulses, the stars fall, the win tune plays.
    void Level_Complete(float);
    // What the child touches next, for the hint hand.
    minigames::NextTouch nextTouch() const;

    // Pieces by their number, 1 to 4.
    engine::Sprite* panelPiece(int n) const { return panelPieces[n - 1]; }
    engine::Sprite* fencePiece(int n) const { return fencePieces[n - 1]; }

    engine::Sprite* background = nullptr;
    engine::Sprite* fenceSprite = nullptr;
    engine::Layer* piecePanel = nullptr;
    engine::Sprite* panelPicture = nullptr;
    engine::Sprite* fenceShadow = nullptr;
    // The loose pieces waiting on the panel, and the pieces that follow the finger and fit.
    std::array<engine::Sprite*, kPieceCount> panelPieces{};
    std::array<engine::Sprite*, kPieceCount> fencePieces{};
    // The piece being dragged, 0 when none.
    int selectedPiece = 0;
    // The fence has been repaired and celebrated (it is celebrated once).
    bool repaired = false;

  private:
    void openPanel();
    void fit(int n);
    bool allFitted() const;
};
