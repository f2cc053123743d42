// The overlay that asks the child whether to leave a mini-game: yes goes to the room menu, no
// closes it and play goes on, more opens the more-games page. While it is open the ad service
// shows a rectangle ad instead of the top banner.
#pragma once

#include <memory>

#include "engine/button.h"
#include "engine/node.h"
#include "engine/sprite.h"

class Exit_PopUp_Ad_View : public engine::Layer {
  public:
    // Sets open_check to 1 and swaps the banner for the rectangle ad. The caller adds the popup
    // to its own screen (z-order 100, or 5000 in the garden).
    static std::unique_ptr<Exit_PopUp_Ad_View> create();
    bool init() override;
    // A screen about to be replaced gives the top banner back before the next screen is built:
    // every popup open among the screen's children closes (open_check 0, the rectangle ad
    // hidden, the top banner shown). It stays drawn until the replacement.
    static void closeOpenIn(engine::Node* screen);
    ~Exit_PopUp_Ad_View() override;

    engine::Button* blockerButton = nullptr;
    engine::Sprite* questionPicture = nullptr;
    engine::Button* yesButton = nullptr;
    engine::Button* noButton = nullptr;
    engine::Button* morePopupButton = nullptr;

    void onExit() override;

  private:
    void yesPressed(engine::Button*, engine::ButtonEvent event);
    void noPressed(engine::Button*, engine::ButtonEvent event);
    void morePressed(engine::Button*, engine::ButtonEvent event);
    // open_check back to 0 and the top banner back, exactly once, however the popup goes.
    void close();

    bool open_ = false;
};
