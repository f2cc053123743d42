// The room menu: six room pictures pop up one after another; tapping one opens its mini-game
// (or, for the bathroom, the bathroom menu) a second later.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"

class Level_Screen : public engine::Scene {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    bool init() override;

    void Open_Sound(float);
    void Open_Level(float);

    engine::Sprite* background = nullptr;
    engine::Sprite* moreButton = nullptr;
    std::array<engine::Sprite*, 6> levelIcons{};
    int selectedLevel = 0;

  private:
    bool touchBegan(engine::Touch& touch);
};
