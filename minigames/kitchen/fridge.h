// Cleaning the fridge: after the instruction popup the child opens the fridge, throws six spoiled
// things into the trash can, sprays cleaner on eight dirty spots, wipes them off with a sponge and
// puts six fresh things on their outlines. Then the door closes, stars fall and the next button
// grows; it leads through the loading screen to the bathroom.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"

class Fridge_View : public minigames::MiniGame<Fridge_View, engine::Layer> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.nextButtonX = 250;
        s.screen = app::Screen::Fridge_View;
        s.exitPopupZ = 100;
        s.backKeyPopupZ = 100;
        s.praise = minigames::PraiseSet::Standard;
        s.introPicture = "popup_bg_2.png";
        s.backKeyOpensPopup = true;
        s.swallowTouches = true;
        s.topButtons = minigames::TopButtons::NextMoreLevel;
        // This level button clicks and lets the tool sounds play on.
        s.levelButtonSound = "Button_Click.mp3";
        s.levelButtonStopsEffects = false;
        return s;
    }();
    static constexpr int kSpoiledCount = 6;
    static constexpr int kSpotCount = 8;
    static constexpr int kFreshCount = 6;

    // The steps of the chore, the values `stage` takes.
    enum class Stage { Popup, Door, Spoiled, Spray, Wipe, Fresh };

    static std::unique_ptr<Fridge_View> create();

    // Built by the frame in this order: layout, instruction popup, touch listener, back key.
    void buildLayout();
    bool touchBegan(engine::Touch& touch);

    // The first run opens the instruction popup, the second shows the hand on the door.
    void ToolCome(float);
    // The praise voice.
    void Appreciation(float);
    // What the child touches next, for the hint hand.
    minigames::NextTouch nextTouch() const;

    // Things by their 1-based number, as the game counts them.
    engine::Sprite* spoiledItem(int i) const { return spoiledItems[i - 1]; }
    engine::Sprite* dirtSpot(int i) const { return dirtSpots[i - 1]; }
    engine::Sprite* foam(int i) const { return sprayFoam[i - 1]; }
    engine::Sprite* freshItem(int i) const { return freshItems[i - 1]; }
    engine::Sprite* freshShadow(int i) const { return freshShadows[i - 1]; }

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* fridgeInside = nullptr;
    std::array<engine::Sprite*, 2> fridgeSwings{};
    engine::Sprite* trashCanFront = nullptr;
    engine::Sprite* trashCanLid = nullptr;
    std::array<engine::Sprite*, kSpotCount> dirtSpots{};
    std::array<engine::Sprite*, kSpotCount> sprayFoam{};
    std::array<engine::Sprite*, kSpoiledCount> spoiledItems{};
    engine::Sprite* sprayBottle = nullptr;
    engine::ParticleSystem* soapBubbles = nullptr;
    engine::Sprite* sponge = nullptr;
    engine::Sprite* scrubProbe = nullptr;
    std::array<engine::Sprite*, kFreshCount> freshShadows{};
    std::array<engine::Sprite*, kFreshCount> freshItems{};
    engine::Sprite* fridgeDoor = nullptr;
    engine::ParticleSystem* sprayMist = nullptr;

    int selectedItem = 0;   // spoiled thing last picked up, 1-based; 0 before the first
    int itemsBinned = 0;    // 0 to 6
    int selectedFresh = 0;  // fresh thing being carried, 1-based; 0 when none
    int nextFresh = 0;      // fresh thing on offer, 1 to 6; 7 when all are in
    bool spraySoundOn = false;
    bool wipeSoundOn = false;
    std::array<engine::Vec2, kSpoiledCount> itemHome{};    // design positions
    std::array<engine::Vec2, kFreshCount> freshTargets{};  // design positions

  private:
    bool at(Stage s) const { return stage == int(s); }
    bool popupGone() const;
    void enter(Stage s) { stage = int(s); }

    // What a finger can carry: the spoiled things, the bottle, the sponge, the fresh things.
    void carryThings();
    void openFridge();
    void openLid();
    void closeLid();
    // Where a carried thing counts, and what it does there.
    void binItem(int i);
    void spray();
    void wipe();
    void placeFresh(int i);
    void finale();
    // The spraying or wiping sound stops (the finger lifts from the bottle or the sponge).
    void stopToolSound();

    // The mist and the bubbles: mirrored, waiting out of view until a tool takes them along.
    engine::ParticleSystem* addMirroredParticles(const char* file);
    static void moveParticles(engine::ParticleSystem* system, engine::Vec2 position);
};
