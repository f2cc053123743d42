// Sprites: nodes that draw a picture.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
  public:
    // Anchor (0.5, 0.5); content size is the picture's size in points. A missing or undecodable
    // picture gives an empty sprite of size 0 x 0.
    static std::unique_ptr<Sprite> create(const std::string& file);
    static std::unique_ptr<Sprite> create();

    bool init() override;
    bool init(const std::string& file);

    // Replaces the picture and with it the content size.
    void setTexture(const std::string& file);
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    const std::string& getFile() const { return file_; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

  protected:
    // Draws localRect (node space) showing the part of the picture from (u0, v0), its upper-left
    // corner in texture coordinates, to (u1, v1), its lower-right one (see texturedQuad).
    void emitQuad(RenderQueue& queue, const AffineTransform& nodeToWorld, Rect localRect, float u0,
                  float v0, float u1, float v1) const;

  private:
    std::shared_ptr<Texture> texture_;
    std::string file_;
};

}  // namespace engine
