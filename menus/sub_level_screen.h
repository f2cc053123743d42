// The bathroom menu: four bathroom jobs pop up one after another; tapping one opens its
// mini-game a second later, after an interstitial ad. The back button returns to the room menu.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"

class SubLevel_Screen : public engine::Scene {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    bool init() override;

    void Open_Sound(float);
    void Open_Level(float);

    engine::Sprite* background = nullptr;
    engine::Sprite* moreButton = nullptr;
    engine::Sprite* backButton = nullptr;
    std::array<engine::Sprite*, 4> subLevelIcons{};
    int selectedSubLevel = 0;

  private:
    bool touchBegan(engine::Touch& touch);
};
