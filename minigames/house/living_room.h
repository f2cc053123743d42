// The living room: the child tidies a messy room. Seven things lying about go into an open trash
// bag, the closed bag goes into the trash can, the table is moved out of the way, a broom sweeps
// four dirt spots, a mop dries two wet spots, and a tap on the table puts it back: stars fall and
// the next button pulses.
#pragma once

#include <array>
#include <memory>

#include "engine/node.h"
#include "engine/sprite.h"
#include "minigames/scaffold.h"

class Living_Room_View : public minigames::MiniGame<Living_Room_View, engine::Layer> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.nextButtonX = 917;
        s.screen = app::Screen::Living_Room_View;
        s.exitPopupZ = 100;
        s.praise = minigames::PraiseSet::Standard;
        s.introPicture = "popup_bg_1.png";
        s.backKeyOpensPopup = true;
        s.swallowTouches = true;
        return s;
    }();

    // The steps, in the order they come (the frame's `stage` holds their numbers).
    enum class Stage {
        Intro,      // the instruction popup, until its close button
        Litter,     // seven things into the open bag
        Bag,        // the closed bag into the trash can
        Table,      // the table out of the way, onto the rug
        Broom,      // four dirt spots
        Mop,        // two wet spots
        TableBack,  // a tap puts the table back
        Finished,   // the next button leads on
    };
    bool at(Stage s) const { return stage == int(s); }
    void enter(Stage s) { stage = int(s); }

    static std::unique_ptr<Living_Room_View> create();

    // Built by the frame in this order: layout, instruction popup, touch listener, back key.
    void buildLayout();
    bool touchBegan(engine::Touch& touch);

    // Brings in what the current stage needs (the first run opens the instruction popup).
    void ToolCome(float);
    // The praise voice.
    void Appreciation(float);
    // What the child touches next, for the hint hand.
    minigames::NextTouch nextTouch() const;

    engine::Sprite* background = nullptr;
    engine::Sprite* trashBagOpen = nullptr;
    engine::Sprite* trashBagClosed = nullptr;
    engine::Sprite* trashCanFront = nullptr;
    engine::Sprite* trashCanLid = nullptr;
    std::array<engine::Sprite*, 4> dirtSpots{};
    std::array<engine::Sprite*, 2> wetSpots{};
    engine::Sprite* tabelSprite = nullptr;
    engine::Sprite* table1Sprite = nullptr;
    std::array<engine::Sprite*, 7> itemSprites{};
    engine::Sprite* broom = nullptr;
    engine::Sprite* mop = nullptr;
    engine::Sprite* scrubProbe = nullptr;

    int selectedItem = 0;  // 1-based number of the item last touched; 0 before the first
    int itemsBagged = 0;
    bool scrubSoundOn = false;
    std::array<engine::Vec2, 7> itemHome{};  // design positions

  private:
    void carryThings();
    // Where a carried thing is dropped, and what the tools clean as they move.
    void bagItem(engine::Sprite* item);
    void binBag();
    void placeTable();
    void sweep();
    void mopFloor();
    // Runs the scrubbing rule over a set of spots with the probe where it is.
    template <class Spots>
    void scrubSpots(const Spots& spots, int step);
    void stopScrubbing();

    // The lid swings open (on pick-up) or shut (on drop and release).
    void openCan();
    void closeLid();
    // The table goes back to the middle of the room, the stars fall and the next button pulses.
    void finish();
};
