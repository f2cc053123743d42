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
        s.exitPopupZ = 5000;  // over the hole markers, when the level button opens it
        s.backKeyPopupZ = 100;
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

    // Built by the frame in this order: layout, instruction popup, touch listener, back key.
    void buildLayout();
    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);

    // Brings in the tool of the current stage (the first run opens the instruction popup).
    void ToolCome(float);
    // The praise voice.
    void Appreciation(float);
    // The three flowers grow out of the watered holes.
    void Flower_Growing(float);
    // The fence repair moves in from the top.
    void Open_Level(float);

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

    int holeIndex = 0;  // the hole the spade digs next, 1 to 3
    int leavesSucked = 0;
    int beanIndex = 0;  // the bean to sow next, 1 to 4
    bool scrubSoundOn = false;
    std::array<engine::Vec2, kHoleCount> beanHome{};    // in the bowl's layer
    std::array<engine::Vec2, kHoleCount> beanTarget{};  // design lower-left corners

  private:
    // Touch moved, one test each (the last three in garden_planting.cpp).
    void vacuumLeaves(engine::Vec2 point);
    void scrapePiles(engine::Vec2 point);
    void workSoil(engine::Vec2 point);
    void dig(engine::Vec2 point);
    void sow(engine::Vec2 point);
    void water(engine::Vec2 point);

    // Touch began, stages 4 to 6 (garden_planting.cpp).
    void pickUpPlantingTools(engine::Vec2 point);
    void buildPlanting();
    void digHole(int k);
    void sowBean();

    // A finished tool goes out of view to the right; a tool let go flies home.
    void toolExit(engine::Sprite* tool);
    void toolReturn(engine::Sprite* tool, engine::Vec2 home);
    // The one scrubbing loop of the shovel and the soil tool.
    void startScrubSound();
    void addParticles(const char* file, engine::Vec2 designAt);
    void probeAt(engine::Vec2 point, engine::Vec2 offset);
};
