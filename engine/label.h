// Text drawn with a TTF font (FreeType).
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Label : public Node {
  public:
    // A missing font gives an empty label of size 0 x 0 (its text is kept).
    static std::unique_ptr<Label> createWithTTF(const std::string& text,
                                                const std::string& fontFile, float pointSize);
    bool init(const std::string& text, const std::string& fontFile, float pointSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlign align);
    TextAlign getAlignment() const { return align_; }
    // The rendered text (white, alpha = glyph coverage), null when nothing shows.
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

  private:
    void rebuild();

    std::string text_;
    std::string font_;
    float pointSize_ = 12.0f;
    TextAlign align_ = TextAlign::Center;
    std::shared_ptr<Texture> texture_;  // the rendered text, white, tinted by the colour
};

}  // namespace engine
