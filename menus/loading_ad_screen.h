// The screen between two mini-games: a filling bar and a counting number for about ten seconds
// while a rectangle ad shows, then the mini-game that Which_view names.
#pragma once

#include <memory>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

class Loading_Ad_Screen : public engine::Layer {
  public:
    // An empty scene holding one new loading screen; null when it cannot be made.
    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<Loading_Ad_Screen> create();
    bool init() override;

    // The 0.1 s tick.
    void progress_done(float);
    void progressbar_fill_start();

    engine::Size windowSize;
    float loadScaleX = 0.0f;
    float loadScaleY = 0.0f;
    engine::Sprite* background = nullptr;
    engine::Sprite* barBack = nullptr;
    engine::ProgressBar* progressBar = nullptr;
    engine::Label* countLabel = nullptr;
    engine::Sprite* moreButton = nullptr;
    int countValue = 0;
};
