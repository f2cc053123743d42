// Hidden objects: twenty-one little things lie about a room, six of them are wanted and wait as
// pale silhouettes in the panel along the bottom. A tap on a wanted thing sends it, with a
// sparkling trail, into its silhouette, which fills in; the child is praised. With all six found
// the stars fall, the win tune plays and the game fades into bag packing.
#pragma once

#include <array>

#include "engine/node.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"

class Bag_Hidden_Object : public minigames::MiniGame<Bag_Hidden_Object, engine::Scene> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.screen = app::Screen::Bag_Hidden_Object;
        s.hasNextButton = false;  // it hands over to bag packing by itself
        s.topButtons = minigames::TopButtons::LevelMore;
        s.exitPopupZ = 100;
        s.praise = minigames::PraiseSet::Standard;
        s.introPicture = "popup_bg_6.png";
        s.backKeyOpensPopup = true;
        s.swallowTouches = false;
        return s;
    }();
    static constexpr int kItemCount = 21;
    static constexpr int kWantedCount = 6;  // items 1 to 6; 7 to 21 are decoys
    static constexpr int kAllFound = 7;     // foundCount once the celebration has started

    // Where the search is; `stage` holds its number.
    enum class Stage {
        Instructions = 0,  // the instruction popup is up
        Waiting = 1,       // it has closed; the search begins with the next ToolCome
        Searching = 2,
    };
    bool at(Stage s) const { return stage == int(s); }

    void buildLayout();
    // Taps only: nothing is carried, so the frame's empty touch-moved and touch-ended do.
    bool touchBegan(engine::Touch& touch);

    // First run: the instruction popup grows; after it closes: the search begins.
    void ToolCome(float);
    void Appreciation(float);
    // What the child touches next, for the hint hand: a wanted thing still to find.
    minigames::NextTouch nextTouch() const;
    // The celebration; bag packing follows 2.0 s later.
    void Level_Complete(float);
    // The hand-over to bag packing.
    void Open_Level(float);

    // Items and silhouettes by their number, 1 to 21 and 1 to 6.
    engine::Sprite* item(int n) const { return hiddenItems[n - 1]; }
    engine::Sprite* slot(int k) const { return itemSlots[k - 1]; }
    bool isFound(int k) const { return found[k - 1]; }

    engine::Sprite* background = nullptr;
    engine::Sprite* bottomPanel = nullptr;
    std::array<engine::Sprite*, kItemCount> hiddenItems{};
    std::array<engine::Sprite*, kWantedCount> itemSlots{};
    std::array<engine::Vec2, kWantedCount> slotPositions{};  // design points
    int foundCount = 0;

  private:
    void find(int k, engine::Vec2 point);
    bool answers(int n) const;

    // A wanted item stops answering taps the moment it is found, although it keeps its opacity
    // while it flies to its silhouette.
    std::array<bool, kWantedCount> found{};
};
