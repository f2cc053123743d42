// The first screen of every launch: the three words of the logo fly in and flip, a bar fills
// with a counting number, then a play button and a more-games button rise into view. Any key
// ends the game here.
#pragma once

#include <memory>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

class ZorvathLoadingLandscape : public engine::Layer {
  public:
    // An empty scene holding one new first loading screen; null when it cannot be made.
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<ZorvathLoadingLandscape> create();
    bool init() override;

    // The 0.1 s tick.
    void progress_done(float);
    void progressbar_fill_start();

    engine::Sprite* background = nullptr;
    engine::Sprite* logoWord1 = nullptr;
    engine::Sprite* logoWord2 = nullptr;
    engine::Sprite* logoWord3 = nullptr;
    engine::Sprite* barBack = nullptr;
    engine::ProgressBar* progressBar = nullptr;
    engine::Label* percentLabel = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* moreButton = nullptr;
    int percentValue = 0;

  private:
    bool touchBegan(engine::Touch& touch);
};
