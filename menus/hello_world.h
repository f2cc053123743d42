// The title screen: a spoken title, the play button rolls in from the right, and a tap on it
// leads to the room menu a second later. The top banner is first asked for here.
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"

class HelloWorld : public engine::Scene {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<HelloWorld> create();
    bool init() override;

    void Open_Level(float);

    engine::Sprite* background = nullptr;
    engine::Sprite* titlePicture = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* moreButton = nullptr;

  private:
    bool touchBegan(engine::Touch& touch);
};
