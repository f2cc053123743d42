// Text drawn with a TTF font (the build's rasteriser, decoders.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class GlyphAtlas;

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
    // The glyph atlas the text is drawn from (white, alpha = glyph coverage), null when nothing
    // shows. Every label of one font and size shares it; a change of text makes no new picture.
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    // One glyph's place: a rectangle of the label (node space, origin bottom left) and its
    // texture coordinates in the atlas (v = 0 is the top row).
    struct GlyphQuad {
        Rect rect;
        float u0, v0, u1, v1;
    };
    const std::vector<GlyphQuad>& glyphQuads() const { return glyphs_; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

  private:
    void rebuild();

    std::string text_;
    std::string font_;
    float pointSize_ = 12.0f;
    TextAlign align_ = TextAlign::Center;
    GlyphAtlas* atlas_ = nullptr;  // found on the first build, kept for the process
    bool atlasFound_ = false;
    std::shared_ptr<Texture> texture_;  // the atlas picture the glyphs were placed in
    std::vector<GlyphQuad> glyphs_;     // kept from one text to the next
    std::vector<long> lineWidths_;      // the same
};

}  // namespace engine
