// Cleaning the bathroom in eight steps: five pieces of litter into the dustbin, then one tool at a
// time, each sliding in from the side: the mop dries two puddles, a brush sweeps away two spiders,
// the vacuum cleaner takes the floor dust, a spray and a cloth clean the mirror, and a spray and a
// scrubbing brush clean two spots on the wall. Then the next button grows; it leads through the
// loading screen to the bathtub.
//
// bathroom.cpp holds the layout, the stage machine and the litter step; bathroom_tools.cpp holds
// the seven tool steps: what the finger carries, what each tool cleans, and the tools' arrivals.
#pragma once

#include <array>

#include "engine/actions.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"
#include "minigames/scrub.h"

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

    // The steps, in the order they come (the frame's `stage` holds their numbers).
    enum class Stage {
        Intro,        // the instruction popup, until its close button
        Litter,       // five pieces of litter into the dustbin
        Mop,          // two puddles
        SpiderBrush,  // two spiders
        Vacuum,       // the floor dust
        MirrorSpray,  // the mirror is sprayed
        Cloth,        // the mirror's foam is wiped
        WallSpray,    // two wall spots are sprayed
        WallCleaner,  // the wall spots are scrubbed
        Finished,     // the next button leads on
    };
    bool at(Stage s) const { return stage == int(s); }

    // Built by the frame in this order: layout, instruction popup, touch listener, back key.
    void buildLayout();
    bool touchBegan(engine::Touch& touch);

    // Brings in what the current stage needs (the first run opens the instruction popup).
    void ToolCome(float);
    // The praise voice.
    void Appreciation(float);
    // What the child touches next, for the hint hand.
    minigames::NextTouch nextTouch() const;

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
    // The next touch while the tools are used (bathroom_tools.cpp).
    minigames::NextTouch toolTouch() const;
    void goTo(Stage s) { stage = int(s); }

    // --- the litter step (bathroom.cpp) ---
    void carryLitter();
    void binTrash(engine::Sprite* piece);
    // The bin's lid swings open as a piece is taken, and shuts as it is dropped or let go.
    void openBin();
    void shutBin();
    // The dirt of the bathtub, basin and toilet stays away once those games have cleaned it.
    void hideCleanedFixtures();

    // --- the tool steps (bathroom_tools.cpp) ---
    void carryTools();
    // The step's tool comes in (the arrows show the wall spots for the wall's spray).
    void bringTool();
    // What each tool does on a move while it is carried: it cleans under its probe or its box.
    void mopFloor();
    void brushSpiders();
    void vacuumFloor();
    void sprayMirror();
    void wipeMirror();
    void sprayWall();
    void scrubWall();

    // The rules of the rubbing tools, made once with the layout: a move makes none.
    minigames::ScrubRule mopRule, brushRule, vacuumRule, clothRule, wallRule;
    void makeRules();
    // The scrubbing of a tool whose loop sound starts at its first touch of a spot.
    minigames::ScrubRule rubbing(int step, bool Bathroom_Cleaning_View::*soundOn, const char* loop);
    // A spot is clean: the tool's loop stops, a burst and a chime.
    void spotCleaned(bool Bathroom_Cleaning_View::*soundOn, engine::Node* spot);
    // The arrows bob between two places each (arrow 1's, then arrow 2's), pointing at what the
    // tool must reach.
    void bobArrows(const engine::Vec2 (&places)[4]);
    // A tool goes off to the left, out of the room.
    static void sendAway(engine::Node* tool);
    // The spray bottle squeezes: it flattens a little and springs back (twice: with a pause).
    static engine::ActionPtr squeeze(bool twice);
    // ... once, turning round on the way to face left (its x scale goes through 0 to -sx).
    static engine::ActionPtr squeezeTurningLeft();
};
