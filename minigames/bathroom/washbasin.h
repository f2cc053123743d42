// The washbasin: first the cracked drain pipe under the basin is repaired (a tap on the crack
// opens a popup, and four pipe pieces are dragged from its panel onto an outline); then a tool
// panel slides in with a spray cleaner for the basin, a sponge that raises foam on twenty-five
// spots and a shower that rinses it away. When the foam is gone the stars fall and the next
// button grows.
#pragma once

#include <array>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"

class Washbasin_Cleaning : public minigames::MiniGame<Washbasin_Cleaning, engine::Layer> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.nextButtonX = 804;
        s.screen = app::Screen::Washbasin_Cleaning;
        s.exitPopupZ = 100;
        s.backKeyPopupZ = 100;
        s.praise = minigames::PraiseSet::Standard;
        s.backKeyOpensPopup = true;  // as in the other mini-games
        s.swallowTouches = false;
        s.topButtons = minigames::TopButtons::NextMoreThenLevelLast;
        return s;
    }();
    static constexpr int kFoamCount = 25;
    static constexpr int kPipeCount = 4;

    // The values `stage` takes.
    enum class Stage { PipeRepair, Spray, Sponge, Shower, Finished };
    bool at(Stage s) const { return stage == int(s); }

    void buildLayout();
    bool touchBegan(engine::Touch& touch);

    // The first hint: the hand by the crack.
    void Hand_Pointer_Method(float);
    // Slides the tool panel in (panelState 1) or out (2).
    void panel_Movement(float);
    // Counts the foam spots grown full and rinsed away, while the sponge or the shower is held
    // and, once it is let go, until no spot is still growing or shrinking.
    void Update(float);
    // The stars fall and the next button grows.
    void Level_Complete(float);
    // What the child touches next, for the hint hand.
    minigames::NextTouch nextTouch() const;
    // The praise voice.
    void Appreciation_Sound(float);

    // By number, 1-based.
    engine::Sprite* foam(int n) const { return basinFoams[n - 1]; }
    engine::Sprite* pipePiece(int n) const { return pipePieces[n - 1]; }
    engine::Sprite* pipePanelPiece(int n) const { return pipePanelPieces[n - 1]; }

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* basinView = nullptr;
    engine::Sprite* basinDust = nullptr;
    engine::Sprite* pipeCrack = nullptr;
    engine::Sprite* liquidTop = nullptr;
    engine::Sprite* liquidBottom = nullptr;
    std::array<engine::Sprite*, kFoamCount> basinFoams{};
    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* sprayCleaner = nullptr;
    engine::Sprite* spongeIcon = nullptr;
    engine::Sprite* spongeInUse = nullptr;
    engine::Sprite* showerIcon = nullptr;
    engine::Sprite* showerInUse = nullptr;
    engine::ParticleSystem* sprayMist = nullptr;
    engine::Sprite* scrubProbe = nullptr;
    engine::Layer* pipePopup = nullptr;
    engine::Sprite* pipePopupBackground = nullptr;
    engine::Sprite* pipeOutline = nullptr;
    std::array<engine::Sprite*, kPipeCount> pipePieces{};
    std::array<engine::Sprite*, kPipeCount> pipePanelPieces{};

    int panelState = 0;
    int selectedPipe = 0;  // the pipe piece carried, 1 to 4; 0 when none is
    int pipesPlaced = 0;
    int cleanCount = 0;
    engine::Vec2 toolHome;  // where the tool or piece carried was taken from
    std::array<engine::Vec2, kPipeCount> pipeTargets{};  // where each piece fits
    bool spraySoundOn = false;
    bool wipeSoundOn = false;
    unsigned showerSoundId = 0;

  private:
    void carryPipePieces();
    void carryTools();
    bool popupOpen() const;
    void releasePipe(int n);
    void pipeMended();
    void spray();
    void sponge();
    void shower();
    void letGoOfSponge();
    void letGoOfShower();
    void foamRaised();
    void foamRinsed();
    // A tool in use flies home and hides; its icon on the panel shows again.
    void putAway(engine::Sprite* inUse, engine::Sprite* icon);
    void flyBack(engine::Node* thing, engine::ActionPtr then = nullptr);
    void parkMist(engine::Vec2 where);
};
