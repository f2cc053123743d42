// Cleaning the bathroom in eight steps: five pieces of litter into the dustbin, then one tool at a
// time, each sliding in from the side: the mop dries two puddles, a brush sweeps away two spiders,
// the vacuum cleaner takes the floor dust, a spray and a cloth clean the mirror, and a spray and a
// scrubbing brush clean two spots on the wall. Then the next button grows; it leads through the
// loading screen to the bathtub.
//
// bathroom.cpp holds the layout, the stage machine, the tool arrivals and the litter step;
// bathroom_tools.cpp holds the seven tool steps.
#pragma once

#include <array>

#include "engine/actions.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"

class Bathroom_Cleaning_View : public minigames::MiniGame<Bathroom_Cleaning_View, engine::Scene> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.nextButtonX = 804;
        s.screen = app::Screen::Bathroom_Cleaning_View;
        s.exitPopupZ = 100;
        s.backKeyPopupZ = 100;
        s.praise = minigames::PraiseSet::Standard;
        s.introPicture = "popup_bg_3.png";
        s.backKeyOpensPopup = true;
        s.swallowTouches = false;
        s.topButtons = minigames::TopButtons::NextLevelMore;
        s.levelButtonAt = {72, 660};
        return s;
    }();
    static constexpr int kTrashCount = 5;

    // Built by the frame in this order: layout, instruction popup, touch listener, back key.
    void buildLayout();
    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);

    // Brings in what the current stage needs (the first run opens the instruction popup).
    void ToolCome(float);
    // The praise voice.
    void Appreciation(float);

    // Things by their 1-based number, as the game counts them.
    engine::Sprite* trashItem(int n) const { return trashItems[n - 1]; }
    engine::Sprite* spider(int n) const { return spiders[n - 1]; }
    engine::Sprite* puddle(int n) const { return puddles[n - 1]; }
    engine::Sprite* arrow(int n) const { return arrows[n - 1]; }

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* mirror = nullptr;
    engine::Sprite* bathTub = nullptr;
    engine::Sprite* toilet = nullptr;
    engine::Sprite* washBasin = nullptr;
    engine::Sprite* tubDust = nullptr;
    engine::Sprite* toiletDust = nullptr;
    engine::Sprite* basinDust = nullptr;
    engine::Sprite* toiletDust2 = nullptr;
    engine::Sprite* floorDust = nullptr;
    std::array<engine::Sprite*, kTrashCount> trashItems{};
    std::array<engine::Sprite*, 2> spiders{};
    std::array<engine::Sprite*, 2> puddles{};
    std::array<engine::Sprite*, 2> arrows{};
    engine::Sprite* scrubProbe = nullptr;
    engine::Sprite* binBack = nullptr;
    engine::Sprite* binFront = nullptr;
    engine::Sprite* binLid = nullptr;
    std::array<engine::Sprite*, 2> mirrorDust{};
    std::array<engine::Sprite*, 2> mirrorFoam{};
    std::array<engine::Sprite*, 2> wallDust{};
    std::array<engine::Sprite*, 2> wallFoam{};
    engine::Sprite* vacuumCleaner = nullptr;
    engine::Sprite* mop = nullptr;
    engine::Sprite* mirrorSpray = nullptr;
    engine::Sprite* cloth = nullptr;
    engine::Sprite* wallSpray = nullptr;
    engine::Sprite* wallCleaner = nullptr;
    engine::Sprite* spiderBrush = nullptr;

    int selectedTrash = 0;  // litter piece last picked up, 1-based; 0 until the first
    int trashBinned = 0;    // 0 to 5
    bool mopSoundOn = false;
    bool brushSoundOn = false;
    bool vacuumSoundOn = false;
    bool towelSoundOn = false;                          // the cloth's and the wall cleaner's
    std::array<engine::Vec2, kTrashCount> trashHome{};  // design positions

  private:
    // --- the litter step (bathroom.cpp) ---
    void pickUpTrash(engine::Vec2 point);
    void dragTrash(engine::Vec2 point);
    void releaseTrash();
    void binTrash(engine::Sprite* piece);
    // The dirt of the bathtub, basin and toilet stays away once those games have cleaned it.
    void hideCleanedFixtures();

    // --- the tool steps (bathroom_tools.cpp) ---
    void pickUpTool(engine::Vec2 point);
    void dragTools(engine::Vec2 point);
    void releaseTools();
    void dragMop(engine::Vec2 point);
    void dragSpiderBrush(engine::Vec2 point);
    void dragVacuum(engine::Vec2 point);
    void dragMirrorSpray(engine::Vec2 point);
    void dragCloth(engine::Vec2 point);
    void dragWallSpray(engine::Vec2 point);
    void dragWallCleaner(engine::Vec2 point);

    // The arrows bob between two places each, pointing at what the tool must reach.
    void bobArrows(engine::Vec2 a1, engine::Vec2 b1, engine::Vec2 a2, engine::Vec2 b2);
    // A tool goes home and is ready again: during the 0.6 s it still carries the held marker.
    void homeAndReady(engine::Node* tool, engine::Vec2 home);
    // A tool goes off to the left, out of the room.
    static void sendAway(engine::Node* tool);
    // The spray bottle squeezes: it flattens a little and springs back (twice: with a pause).
    static engine::ActionPtr squeeze(bool twice);
};
