// The bathtub: a tool panel slides in from the right with a spray cleaner and a brush. The spray
// covers the dirty tub with cleaning liquid, the brush raises foam on forty spots; then the panel
// slides out, a hint hand points at the tap, the tap fills the tub, the water drains away with the
// foam, the stars fall and the next button grows.
#pragma once

#include <array>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"

class Tub_cleaning : public minigames::MiniGame<Tub_cleaning, engine::Layer> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.nextButtonX = 804;
        s.screen = app::Screen::Tub_cleaning;
        s.exitPopupZ = 100;
        s.backKeyPopupZ = 100;
        s.praise = minigames::PraiseSet::None;
        s.backKeyOpensPopup = true;  // as in the other mini-games
        s.swallowTouches = false;
        s.topButtons = minigames::TopButtons::NextMoreThenLevelLast;
        return s;
    }();
    static constexpr int kFoamCount = 40;

    void buildLayout();
    bool touchBegan(engine::Touch& touch);

    // Slides the tool panel in (panelState 1) or out (2).
    void panel_Movement(float);
    // Counts the foam spots that have grown full, while the brush is held and, once it is let
    // go, until no spot is still growing.
    void Update(float);
    // The water drains away with the foam.
    void Wash_Out(float);
    // The stars fall and the next button grows.
    void Level_Complete(float);
    // What the child touches next, for the hint hand.
    minigames::NextTouch nextTouch() const;

    // Foam spot n, 1 to 40.
    engine::Sprite* foam(int n) const { return tubFoams[n - 1]; }

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* tubDirt = nullptr;
    engine::Sprite* tubLiquid = nullptr;
    std::array<engine::Sprite*, kFoamCount> tubFoams{};
    engine::Sprite* tubWater = nullptr;
    engine::Sprite* tap = nullptr;
    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* sprayCleaner = nullptr;
    engine::ParticleSystem* sprayMist = nullptr;
    engine::Sprite* brushIcon = nullptr;
    engine::Sprite* brushInUse = nullptr;
    engine::Sprite* scrubProbe = nullptr;

    int panelState = 0;
    int cleanCount = 0;
    engine::Vec2 toolHome;  // where the tool carried was taken from; it flies back there
    unsigned towelSoundId = 0;
    unsigned spraySoundId = 0;
    bool spraySoundOn = false;
    bool wipeSoundOn = false;

  private:
    void carryTools();
    void spray();
    void sprayDone();
    void brush();
    void letGoOfBrush();
    void foamDone();
    void putBrushAway();
    void parkMist();
};
