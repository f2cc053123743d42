// Push buttons: a picture that takes each touch beginning inside it (while it and its ancestors
// are visible), keeps it from every node below and reports it to one handler. While one finger
// presses it, further fingers beginning inside it are taken and kept from below as well, but
// only the pressing finger's press, moves and release reach the handler.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/sprite.h"

namespace engine {

enum class ButtonEvent { Pressed, Moved, Released, Cancelled };

class Button : public Sprite {
  public:
    using Handler = std::function<void(Button*, ButtonEvent)>;
    // pressedFile may be empty (the normal picture is used).
    static std::unique_ptr<Button> create(const std::string& normalFile,
                                          const std::string& pressedFile, Handler handler);
    bool init(const std::string& normalFile, const std::string& pressedFile, Handler handler);
    bool isPressed() const { return pressed_; }

  private:
    bool hit(const Touch& touch) const;
    // Back to the normal picture, then tells the handler.
    void finish(ButtonEvent event);

    std::string normal_, pressedFile_;
    Handler handler_;
    bool pressed_ = false;
    int pressedBy_ = 0;  // the id of the touch that pressed
};

}  // namespace engine
