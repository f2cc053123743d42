// Push buttons: a sprite with its own swallowing touch listener.
#include "engine/button.h"

#include "engine/director.h"

namespace engine {

std::unique_ptr<Button> Button::create(const std::string& normalFile,
                                       const std::string& pressedFile, Handler handler) {
    return make<Button>(normalFile, pressedFile, std::move(handler));
}

bool Button::init(const std::string& normalFile, const std::string& pressedFile, Handler handler) {
    if (!Sprite::init(normalFile)) return false;
    normal_ = normalFile;
    pressedFile_ = pressedFile;
    handler_ = std::move(handler);

    // The handler may remove the button (its parent clearing its children): the node's memory
    // stays valid until the end of the frame, but nothing of the button is touched after it.
    // While one finger holds the button, a further finger beginning inside it is still taken
    // and kept from the nodes below, but the handler hears only of the finger that pressed.
    TouchListener listener;
    listener.swallowTouches = true;
    listener.onBegan = [this](Touch& touch) {
        if (!hit(touch)) return false;
        if (pressed_) return true;
        pressed_ = true;
        pressedBy_ = touch.getId();
        if (!pressedFile_.empty()) {
            Director* d = Director::current();
            if (d && d->textures().get(pressedFile_)) setTexture(pressedFile_);
        }
        Handler handler = handler_;
        if (handler) handler(this, ButtonEvent::Pressed);
        return true;
    };
    listener.onMoved = [this](Touch& touch) {
        if (!pressed_ || touch.getId() != pressedBy_) return;
        Handler handler = handler_;
        if (handler) handler(this, ButtonEvent::Moved);
    };
    listener.onEnded = [this](Touch& touch) {
        if (pressed_ && touch.getId() == pressedBy_) finish(ButtonEvent::Released);
    };
    listener.onCancelled = [this](Touch& touch) {
        if (pressed_ && touch.getId() == pressedBy_) finish(ButtonEvent::Cancelled);
    };
    addTouchListener(std::move(listener));
    return true;
}

void Button::finish(ButtonEvent event) {
    pressed_ = false;
    if (getFile() != normal_) setTexture(normal_);
    Handler handler = handler_;
    if (handler) handler(this, event);
}

bool Button::hit(const Touch& touch) const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    // A button squeezed to nothing (a zero scale here or above) answers no touch.
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (toWorld.determinant() == 0.0f) return false;
    const Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertTouchToNodeSpace(touch));
}

}  // namespace engine
