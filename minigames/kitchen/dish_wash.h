// Dish washing at the kitchen sink: the child puts the cover into the drain, pours cleaner, opens
// the tap, lays five dirty dishes into the water, scrubs each one clean with a brush, closes the
// tap, hangs the clean dishes on the rack and puts five glasses on the shelf. Stars fall, the
// winning tune plays and the next button pulses; it leads through the loading screen to the
// garden.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"

class Dish_Wash_view : public minigames::MiniGame<Dish_Wash_view, engine::Layer> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.nextButtonX = 940;
        s.screen = app::Screen::Dish_Wash_view;
        s.exitPopupZ = 100;
        s.backKeyPopupZ = 100;
        s.praise = minigames::PraiseSet::Standard;
        s.introPicture = "popup_bg_5.png";
        s.backKeyOpensPopup = true;
        s.swallowTouches = true;
        s.topButtons = minigames::TopButtons::NextLevelMore;
        return s;
    }();
    static constexpr int kDishCount = 5;

    // The steps of the chore, the values `stage` takes.
    enum class Stage { Popup, Cover, Cleaner, Tap, Soak, Scrub, CloseTap, Rack, Glasses };

    static std::unique_ptr<Dish_Wash_view> create();

    // Built by the frame in this order: layout, instruction popup, touch listener, back key.
    void buildLayout();
    bool touchBegan(engine::Touch& touch);

    // Brings in what the current stage needs (the first run opens the instruction popup).
    void ToolCome(float);
    // The next dish comes out of the water to the washing place (or, after the fifth, the tap
    // waits to be closed).
    void Dish_Out(float);
    // The next clean dish comes back for the rack (or, after the fifth, the first glass).
    void Dish_In(float);
    // The praise voice.
    void Appreciation(float);
    // What the child touches next, for the hint hand.
    minigames::NextTouch nextTouch() const;

    // Dishes, dirt, rack places and glasses by their number, 1 to 5.
    engine::Sprite* dish(int n) const { return dishes[n - 1]; }
    engine::Sprite* dirt(int n) const { return dishDirt[n - 1]; }
    engine::Sprite* glass(int n) const { return glasses[n - 1]; }
    engine::Sprite* plateShadow(int n) const { return plateShadows[n - 1]; }
    engine::Sprite* glassShadow(int n) const { return glassShadows[n - 1]; }
    engine::Sprite* cleanDish(int n) const { return cleanDishes[n - 1]; }

    // The dirt overlay of dish n in the layer's coordinates (the overlay is a child of its dish).
    engine::Rect dirtBoxInLayer(int n) const;

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* tapButton = nullptr;
    engine::Sprite* basinCover = nullptr;
    engine::Sprite* cleanerPuddle = nullptr;
    engine::Sprite* cleanerBottle = nullptr;
    engine::Sprite* basinWater = nullptr;
    engine::ParticleSystem* soapBubbles = nullptr;
    engine::ParticleSystem* tapWater = nullptr;
    engine::ParticleSystem* basinBubbles = nullptr;
    engine::Sprite* brush = nullptr;
    engine::Sprite* dishRack = nullptr;
    std::array<engine::Sprite*, kDishCount> dishes{};
    std::array<engine::Sprite*, kDishCount> dishDirt{};
    std::array<engine::Sprite*, kDishCount> cleanDishes{};
    std::array<engine::Sprite*, kDishCount> plateShadows{};
    std::array<engine::Sprite*, kDishCount> glasses{};
    std::array<engine::Sprite*, kDishCount> glassShadows{};
    std::array<engine::Sprite*, kDishCount> rackSlots{};

    int dishCounter = 0;  // the dish being handled, 1-based (see the stage steps)
    int glassIndex = 0;   // the glass being shelved, 1-based; 6 when all are on the shelf
    bool scrubSoundOn = false;
    unsigned scrubSoundId = 0;  // the looping scrub sound, stopped by itself when a dish is clean
    bool tapOpen = false;       // the water runs
    bool dishWaiting = false;   // a dirty dish has come out of the water to the washing place

  private:
    bool at(Stage s) const { return stage == int(s); }
    void enter(Stage s) { stage = int(s); }

    // What a finger can carry: the cover, the cleaner, the dishes (into the water, then to the
    // rack), the brush and the glasses.
    void carryThings();
    // Where a carried thing counts, and what it does there.
    void coverIn();
    void pour();
    void openTap();
    void soak();
    void scrub();
    void dishClean();
    void closeTap();
    void rack();
    void shelve();
    void finale();

    // The hint hand pulses over the tap, showing after `delay` seconds.
    void pointAtTap(float delay);
    // The hint hand goes back and forth between two places for ever.
    void swingHand(engine::Vec2 from, engine::Vec2 to, bool hideAtTheEnd);
};
