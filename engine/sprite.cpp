// Sprites: a picture from the texture cache, one point per pixel.
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/render.h"

namespace engine {

namespace {

std::shared_ptr<Texture> loadPicture(const std::string& file) {
    Director* d = Director::current();
    // Without a current director there is no cache to ask. An empty name stops here too, so the
    // cache never stores an entry for it.
    if (!d || file.empty()) return nullptr;
    return d->textures().get(file);
}

}  // namespace

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    return make<Sprite>(file);
}

std::unique_ptr<Sprite> Sprite::create() {
    return make<Sprite>();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& file) {
    // The qualified call bypasses virtual dispatch, so a subclass's own init() does not run from
    // here.
    if (!Sprite::init()) return false;
    setTexture(file);
    return true;  // a missing picture still gives a sprite, an empty one
}

void Sprite::setTexture(const std::string& file) {
    setTexture(loadPicture(file));
    // Must follow the call above, because the other overload clears file_. The name is kept even
    // when loading gave null.
    file_ = file;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    file_.clear();
    // A 64 x 32 picture gives a content size of 64 x 32, and a null one resets it to the default
    // Size.
    setContentSize(texture_ ? Size(float(texture_->width()), float(texture_->height())) : Size());
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    Size s = getContentSize();
    emitQuad(queue, nodeToWorld, Rect(0, 0, s.width, s.height), 0, 0, 1, 1);
}

void Sprite::emitQuad(RenderQueue& queue, const AffineTransform& nodeToWorld, Rect localRect,
                      float u0, float v0, float u1, float v1) const {
    // Checked again because subclasses can call this without going through draw().
    if (!texture_) return;
    Color3B c = getColor();
    queue.push(texturedQuad(texture_.get(), nodeToWorld, localRect, u0, v0, u1, v1,
                            Color4B{c.r, c.g, c.b, uint8_t(getOpacity())}));
}

}  // namespace engine
