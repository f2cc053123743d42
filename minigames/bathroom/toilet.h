// The toilet: the child drops the empty paper roll into the bin (a new roll shows on its holder),
// scrubs three spots off the toilet with the toilet brush, taps away four germs, wipes eight spots
// with the sponge, unblocks the toilet with three pumps of the plunger, carries the full trash bag
// to the trash can, sweeps the floor, puts a clean bag into the bin and sprays the air freshener.
// Then the stars fall and the next button grows; it leads on to dish washing.
#pragma once

#include <array>
#include <memory>
#include <string>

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

    void buildLayout();
    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);

    // Brings in what the current stage needs.
    void ToolCome(float);
    // The toilet's own praise voices.
    void Appreciation(float);

    // The last touch location in the layer's own coordinates.
    engine::Vec2 touchPoint;
    engine::Size windowSize;
    float windowScaleX = 0, windowScaleY = 0;
    // stage (of the frame): 0 roll, 1 brush, 2 germs, 3 sponge, 4 plunger and full bag, 5 the rest
    int germsKilled = 0;
    int pumpCount = 0;
    bool brushSoundPlayed = false;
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
    // A sprite at a design position with the window scale.
    engine::Sprite* addWindowSprite(const std::string& file, float X, float Y);
    // Picks a tool up: it stops flying home (or arriving) and follows the finger.
    void pickUp(engine::Sprite* tool, const char* sound);
    // A tool let go: it is ready again and flies home (a pick-up on the way calls that off).
    void sendHome(engine::Sprite* tool, engine::Vec2 home, float seconds);
    void tapGerms();
    void pump();

    // Touch moved, one block each.
    void dropRoll();
    void scrubToilet();
    void wipeSpots();
    void placePlunger();
    void sweepFloor();
    void carryFullBag();
    void dropCleanBag();
    void spray();

    // One move event of a scrubbing tool over its spots.
    template <class Spots>
    void scrub(const Spots& spots, bool stopsPulse);
    // A tool that has finished flies out to the right.
    void sendAway(engine::Sprite* tool, float Y);
    void successBurst(engine::Vec2 at);
    void addParticles(const char* file, engine::Vec2 at);
};
