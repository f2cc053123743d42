// Bag packing, the end of the chain: six things lie on a panel beside an open briefcase whose
// outlines show where each belongs. The child drags each thing onto its outline, where it snaps in
// with a hop, sparkles and praise. With all six packed the panel slides away and the stars fall;
// the child leaves through the level button.
#pragma once

#include <array>

#include "engine/node.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"

class Bag_Pack_View : public minigames::MiniGame<Bag_Pack_View, engine::Scene> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.screen = app::Screen::Bag_Pack_View;
        s.hasNextButton = false;  // the end of the chain
        s.topButtons = minigames::TopButtons::LevelMore;
        s.exitPopupZ = 100;
        s.praise = minigames::PraiseSet::Standard;
        s.backKeyOpensPopup = true;  // as in the other games
        s.swallowTouches = false;
        s.levelButtonAt = {57, 110};
        s.moreButtonAt = {57, 220};
        return s;
    }();
    static constexpr int kThingCount = 6;

    void buildLayout();
    bool touchBegan(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);

    void Appreciation(float);
    // The panel slides away, the stars fall and the win tune plays; the home button pulses.
    void Level_Complete(float);
    // What the child touches next, for the hint hand.
    minigames::NextTouch nextTouch() const;

    // Things by their number, 1 to 6.
    engine::Sprite* outline(int k) const { return packOutlines[k - 1]; }
    engine::Sprite* panelThing(int k) const { return panelThings[k - 1]; }
    engine::Sprite* packThing(int k) const { return packThings[k - 1]; }

    engine::Sprite* background = nullptr;
    engine::Sprite* sidePanel = nullptr;
    engine::Sprite* briefcase = nullptr;
    std::array<engine::Sprite*, kThingCount> packOutlines{};
    std::array<engine::Sprite*, kThingCount> panelThings{};
    std::array<engine::Sprite*, kThingCount> packThings{};
    int selectedThing = 0;  // 1-based, 0 for none

  private:
    void pack(int k);
    bool allPacked() const;
};
