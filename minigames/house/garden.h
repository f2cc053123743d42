// The garden: the child vacuums up fourteen loose leaves, scrapes away three leaf piles with a
// shovel and works the top soil with a soil tool until it is gone; then digs three holes with a
// spade, sows three beans from a bowl and waters the holes with a watering can. Three flowers
// grow, and the fence repair moves in from the top by itself. The clearing is in garden.cpp, the
// planting and the flowers in garden_planting.cpp.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"

class Garden_View : public minigames::MiniGame<Garden_View, engine::Scene> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.nextButtonX = 804;  // never grown: the garden hands over by itself
        s.screen = app::Screen::Garden_View;
        // Either way in, the exit popup lies over everything of the garden: the instruction
        // popup (1000), the hint hand and the bursts (1000) and the hole markers.
        s.exitPopupZ = 5000;
        s.backKeyPopupZ = 5000;
        s.praise = minigames::PraiseSet::Standard;
        s.introPicture = "popup_bg_4.png";
        s.introPopupZ = 1000;
        s.backKeyOpensPopup = true;
        s.swallowTouches = false;
        s.topButtons = minigames::TopButtons::LevelMore;
        return s;
    }();
    static constexpr int kLeafCount = 14;
    static constexpr int kPileCount = 3;
    static constexpr int kHoleCount = 3;

    // What the child does now; `stage` holds its number.
    enum class Stage {
        Instructions = 0,  // the instruction popup is up
        Vacuuming = 1,     // the fourteen loose leaves
        Scraping = 2,      // the three leaf piles, with the shovel
        WorkingSoil = 3,   // the top soil, with the soil tool
        Digging = 4,       // holes 1, 2 and 3, with the spade
        Sowing = 5,        // beans 1, 2 and 3, from the bowl
        Watering = 6,      // the three holes, with the can; then the flowers grow
    };
    bool at(Stage s) const { return stage == int(s); }

    // Built by the frame in this order: layout, instruction popup, touch listener, back key.
    void buildLayout();
    bool touchBegan(engine::Touch& touch);

    // Brings in the tool of the current stage (the first run opens the instruction popup).
    void ToolCome(float);
    // The praise voice.
    void Appreciation(float);
    // The three flowers grow out of the watered holes.
    void Flower_Growing(float);
    // The fence repair moves in from the top.
    void Open_Level(float);
    // What the child touches next, for the hint hand.
    minigames::NextTouch nextTouch() const;

    // Holes, piles, spots, flowers, markers and beans by their number, 1 to 3.
    engine::Sprite* hole(int n) const { return holeSprites[n - 1]; }
    engine::Sprite* soilPile(int n) const { return soilPiles[n - 1]; }
    engine::Sprite* waterSpot(int n) const { return waterSpots[n - 1]; }
    engine::Sprite* flower(int n) const { return flowerSprites[n - 1]; }
    engine::Sprite* holeMarker(int n) const { return holeMarkers[n - 1]; }
    engine::Sprite* bean(int n) const { return beanSprites[n - 1]; }

    engine::Sprite* background = nullptr;
    engine::Sprite* sandUnder = nullptr;
    engine::Sprite* sandTop = nullptr;
    std::array<engine::Sprite*, kPileCount> leafPiles{};
    std::array<engine::Sprite*, kLeafCount> looseLeaves{};
    engine::Sprite* vacuum = nullptr;
    engine::Sprite* shovel = nullptr;
    engine::Sprite* soilTool = nullptr;
    std::array<engine::Sprite*, kHoleCount> holeSprites{};
    std::array<engine::Sprite*, kHoleCount> soilPiles{};
    engine::Sprite* spade = nullptr;
    std::array<engine::Sprite*, kHoleCount> flowerSprites{};
    engine::Layer* bowlLayer = nullptr;
    engine::Sprite* bowl = nullptr;
    std::array<engine::Sprite*, kHoleCount> beanSprites{};
    std::array<engine::Sprite*, kHoleCount> waterSpots{};
    engine::Sprite* wateringCan = nullptr;
    engine::ParticleSystem* canShower = nullptr;
    engine::Sprite* scrubProbe = nullptr;
    std::array<engine::Sprite*, kHoleCount> holeMarkers{};
    // While the beans are sown: the ring round the one hole that takes the bean of this turn,
    // and the lids of soil over the holes whose turn has not come.
    engine::Sprite* holeRing = nullptr;
    std::array<engine::Sprite*, kHoleCount> holeLids{};

    int holeIndex = 0;  // the hole the spade digs next, 1 to 3
    int leavesSucked = 0;
    int beanIndex = 0;  // the bean to sow next, 1 to 4
    bool scrubSoundOn = false;
    std::array<engine::Vec2, kHoleCount> beanHome{};    // in the bowl's layer
    std::array<engine::Vec2, kHoleCount> beanTarget{};  // design lower-left corners

  private:
    // What a finger carries: the clearing tools here, the spade, the beans and the can in
    // garden_planting.cpp.
    void carryClearingTools();
    void carryPlantingThings();
    // A tool of its stage, taken with the button sound, its probe at the offset and its work
    // done on each move; let go, it flies home held and is ready again once there.
    minigames::Carry tool(engine::Sprite* sprite, Stage s, engine::Vec2 home,
                          engine::Vec2 probeOffset, void (Garden_View::*work)());
    void letGoOfTool();

    // What a carried thing does as it moves (the last three in garden_planting.cpp).
    void vacuumLeaves();
    void scrapePiles();
    void workSoil();
    void dig();
    void sow();
    void water();

    void buildPlanting();
    void digHole(int k);
    void sowBean();
    // The next touch while the holes are dug, the beans sown and the holes watered.
    minigames::NextTouch plantingTouch() const;
    // The hole that takes bean k (bean 1 goes by hole 3, bean 3 by hole 1).
    static int holeOfBean(int k) { return kHoleCount + 1 - k; }
    // The ring goes round the hole of the bean whose turn it is; the others wear their lids.
    void markTheHoleOfThisTurn();
    // True when the point lies on a bean still in the bowl, where that bean is seen.
    bool onBowlBean(engine::Vec2 point) const;
    // The bowl has slid in and rests: the beans lie where they are sown from.
    bool bowlIn() const;

    // A finished tool goes out of view to the right.
    void toolExit(engine::Sprite* tool);
    // Ends a clearing stage: the tool goes, and the next comes a second later.
    void finishClearing(engine::Sprite* tool, Stage next);
    // The one scrubbing loop of the shovel and the soil tool.
    void startScrubSound();
    void addParticles(const char* file, engine::Vec2 designAt);
};
