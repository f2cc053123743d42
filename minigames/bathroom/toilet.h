// The toilet: the child drops the empty paper roll into the bin (a new roll shows on its holder),
// scrubs three spots off the toilet with the toilet brush, taps away four germs, wipes eight spots
// with the sponge, unblocks the toilet with three pumps of the plunger, carries the full trash bag
// to the trash can, sweeps the floor, puts a clean bag into the bin and sprays the air freshener.
// Then the stars fall and the next button grows; it leads on to dish washing.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"

class Toilet_View : public minigames::MiniGame<Toilet_View, engine::Layer> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.nextButtonX = 260;
        s.screen = app::Screen::Toilet_View;
        s.exitPopupZ = 100;
        s.praise = minigames::PraiseSet::Toilet;
        s.backKeyOpensPopup = true;  // as in the other games
        s.swallowTouches = true;
        s.topButtons = minigames::TopButtons::NextMoreThenLevelLast;
        return s;
    }();

    static std::unique_ptr<Toilet_View> create();

    // The steps, in the order they come (the frame's `stage` holds their numbers).
    enum class Stage {
        Roll,     // the empty roll into the bin
        Brush,    // the toilet brush over three spots on the toilet
        Germs,    // four germs to tap away
        Sponge,   // eight splashes to wipe
        Plunger,  // three pumps, then the full bag into the trash can
        Floor,    // the broom, the clean bag into the bin, and the freshener
    };
    bool at(Stage s) const { return stage == int(s); }

    void buildLayout();
    bool touchBegan(engine::Touch& touch);

    // Brings in what the current stage needs.
    void ToolCome(float);
    // The toilet's own praise voices.
    void Appreciation(float);
    // What the child touches next, for the hint hand.
    minigames::NextTouch nextTouch() const;

    int germsKilled = 0;
    int pumpCount = 0;
    bool brushSoundPlayed = false;
    unsigned scrubLoopId = 0;  // the sponge's or the broom's swish while it rubs
    bool bagLidOpened = false;

    engine::Sprite* backgroundSprite = nullptr;
    std::array<engine::Sprite*, 3> floorDirt{};
    engine::Sprite* toiletBase = nullptr;
    engine::Sprite* toiletClog = nullptr;
    engine::Sprite* paperHolder = nullptr;
    std::array<engine::Sprite*, 3> toiletDirt{};
    std::array<engine::Sprite*, 8> brushDirt{};
    std::array<engine::Sprite*, 4> germs{};
    engine::Sprite* binBase = nullptr;
    engine::Sprite* binBag = nullptr;
    engine::Sprite* cleanBag = nullptr;
    engine::Sprite* binDirt = nullptr;
    engine::Sprite* canBase = nullptr;
    engine::Sprite* fullBag = nullptr;
    engine::Sprite* canLid = nullptr;
    engine::Sprite* newRoll = nullptr;
    engine::Sprite* newRollPiece = nullptr;
    engine::Sprite* emptyRoll = nullptr;
    engine::Sprite* toiletBrush = nullptr;
    engine::Sprite* broom = nullptr;
    engine::Sprite* sponge = nullptr;
    engine::Sprite* plunger = nullptr;
    engine::Sprite* plungerActive = nullptr;
    engine::Sprite* sprayCloud = nullptr;
    engine::Sprite* freshener = nullptr;
    engine::Sprite* scrubProbe = nullptr;

  private:
    void goTo(Stage s) { stage = int(s); }
    // What the finger carries, in the order they are drawn.
    void carryThings();
    void tapGerms(engine::Vec2 point);
    void pump();

    // What a move of each carried thing does: where its drop counts, what it cleans.
    void dropRoll();
    void scrubToilet();
    void wipeSpots();
    void placePlunger();
    void stopScrubLoop();
    void sweepFloor();
    void carryFullBag();
    void dropCleanBag();
    void spray();

    // One move event of a scrubbing tool over its spots. Once they are all clean: a praise, and
    // the tool is put down and goes away at height Y; true then.
    template <class Spots>
    bool scrubbedClean(engine::Sprite* tool, const Spots& spots, bool stopsPulse, float awayY);
    // A tool that has finished flies out to the right.
    void sendAway(engine::Sprite* tool, float Y);
    void successBurst(engine::Vec2 at);
};
