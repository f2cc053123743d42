// Labels: UTF-8 text drawn from a glyph atlas. Each font file at each size has one atlas picture
// (white, alpha = glyph coverage) into which the build's rasteriser (decoders.h) draws every
// glyph once, the first time a text needs it (printable ASCII at once, for the sizes a screen
// uses); a label is one quad per glyph into it, so changing a label's text draws nothing anew.
// The node's colour tints the glyphs.
//
// The point size is the pixel size. The content size is the text's real extent: the widest
// line's advance width by the number of lines times (ascender - descender). Lines are split at
// '\n'; the alignment places the shorter lines within the widest one. Glyphs are placed on whole
// pixels of the label and cut to its extent.
#include "engine/label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "engine/decoders.h"
#include "engine/director.h"
#include "engine/render.h"

namespace engine {

namespace {

constexpr float kMaxPointSize = 1000.0f;
// A text larger than this (in pixels) shows nothing.
constexpr std::size_t kMaxTextPixels = std::size_t(4096) * 4096;
// The atlas grows to at most this on each side; a glyph that no longer fits is not drawn.
constexpr int kMaxAtlasSide = 4096;
constexpr int kAtlasWidth = 256;  // at first; wider when a glyph needs it
// Clear texels around every glyph, so that a filtered drawing never reaches its neighbour.
constexpr int kGlyphGap = 1;
// The glyphs a label has room for from the start.
constexpr std::size_t kGlyphRoom = 16;
// Up to this size the printable ASCII glyphs are drawn when the atlas is made.
constexpr float kPreloadUpTo = 128.0f;

long ceil26_6(long v) {
    return (v + 63) >> 6;
}

// The code point at i (advanced past it); a malformed sequence gives U+FFFD.
char32_t nextCodePoint(const std::string& text, std::size_t& i) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const unsigned char c = s[i];
    char32_t cp = 0xFFFD;
    std::size_t len = 0;
    if (c < 0x80) {
        cp = c, len = 1;
    } else if ((c >> 5) == 0x6) {
        len = 2, cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
        len = 3, cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
        len = 4, cp = c & 0x07;
    }
    if (len == 0) {  // a stray continuation byte or an invalid lead byte
        ++i;
        return 0xFFFD;
    }
    bool ok = i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) ok = false;
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!ok) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

// One font file's face, with the size it was last set to (its atlases take turns).
struct Font {
    std::unique_ptr<FontFace> face;
    float size = -1.0f;
};

}  // namespace

// The glyphs of one font at one size, drawn once each into one picture.
class GlyphAtlas {
  public:
    struct Glyph {
        bool drawn = false;     // the rasteriser gave it (else it is skipped, as it was)
        bool measured = false;  // its advance is known
        long advance = 0;       // 1/64 pixel, as measured
        long drawnAdvance = 0;  // as the drawn glyph gives it
        int left = 0, top = 0;  // from the pen on the baseline
        int width = 0, rows = 0;
        int x = 0, y = 0;  // its place in the picture
    };

    GlyphAtlas(Font& font, float pixels) : font_(font), pixels_(pixels) {}

    // False when the face cannot take the size.
    bool begin() {
        if (!select()) return false;
        ascender_ = font_.face->ascender();
        descender_ = font_.face->descender();
        if (pixels_ <= kPreloadUpTo) {
            for (char32_t cp = 32; cp < 127; ++cp) glyph(font_.face->glyphIndex(cp));
        }
        return true;
    }

    long ascender() const { return ascender_; }
    long descender() const { return descender_; }
    unsigned glyphIndex(char32_t cp) const { return font_.face->glyphIndex(cp); }
    long kerning(unsigned left, unsigned right) {
        if (!left || !right || !select()) return 0;
        return font_.face->kerning(left, right);
    }

    // Measured and drawn into the atlas the first time it is asked for.
    const Glyph& glyph(unsigned index) {
        auto found = glyphs_.find(index);
        if (found != glyphs_.end()) return found->second;
        Glyph& g = glyphs_[index];
        if (!select()) return g;
        g.measured = font_.face->advance(index, g.advance);
        if (!font_.face->render(index, image_)) return g;
        g.drawn = true;
        g.drawnAdvance = image_.advance;
        g.left = image_.left;
        g.top = image_.top;
        if (image_.width > 0 && image_.rows > 0 && place(image_.width, image_.rows, g.x, g.y)) {
            g.width = image_.width;
            g.rows = image_.rows;
            for (int row = 0; row < g.rows; ++row) {
                const uint8_t* src = image_.coverage.data() + std::size_t(row) * g.width;
                uint8_t* dst = rgba_.data() + (std::size_t(g.y + row) * width_ + g.x) * 4 + 3;
                for (int col = 0; col < g.width; ++col) dst[col * 4] = src[col];
            }
            changed_ = true;
        }
        return g;
    }

    // The picture with every glyph drawn so far: a new one only after new glyphs, or when no
    // label held the last one (a picture lives only as long as a label shows it).
    std::shared_ptr<Texture> picture() {
        std::shared_ptr<Texture> held = picture_.lock();
        if ((changed_ || !held) && width_ > 0 && height_ > 0) {
            held = std::make_shared<Texture>(width_, height_, rgba_);
            picture_ = held;
            changed_ = false;
        }
        return held;
    }

  private:
    bool select() {
        if (font_.size == pixels_) return true;
        if (!font_.face->setPixelSize(pixels_)) return false;
        font_.size = pixels_;
        return true;
    }

    // Finds room for a w x h glyph on the shelves, growing the picture when needed.
    bool place(int w, int h, int& x, int& y) {
        const int cellW = w + kGlyphGap, cellH = h + kGlyphGap;
        if (cellW + kGlyphGap > kMaxAtlasSide || cellH + kGlyphGap > kMaxAtlasSide) return false;
        int width = std::max(width_, kAtlasWidth);
        while (width < cellW + kGlyphGap) width *= 2;
        if (shelfX_ + cellW + kGlyphGap > width) {  // a new shelf
            shelfY_ += shelfH_;
            shelfX_ = 0;
            shelfH_ = 0;
        }
        int height = std::max(height_, 32);
        while (height < shelfY_ + cellH + kGlyphGap && height < kMaxAtlasSide) height *= 2;
        if (shelfY_ + cellH + kGlyphGap > height) return false;  // full
        if (width != width_ || height != height_) grow(width, height);
        x = shelfX_ + kGlyphGap;
        y = shelfY_ + kGlyphGap;
        shelfX_ += cellW;
        shelfH_ = std::max(shelfH_, cellH);
        return true;
    }

    void grow(int width, int height) {
        std::vector<uint8_t> bigger(std::size_t(width) * std::size_t(height) * 4, 255);
        for (std::size_t i = 3; i < bigger.size(); i += 4) bigger[i] = 0;
        for (int row = 0; row < height_; ++row) {
            std::copy_n(rgba_.begin() + std::ptrdiff_t(std::size_t(row) * width_ * 4),
                        std::size_t(width_) * 4,
                        bigger.begin() + std::ptrdiff_t(std::size_t(row) * width * 4));
        }
        rgba_ = std::move(bigger);
        width_ = width;
        height_ = height;
    }

    Font& font_;
    float pixels_;
    long ascender_ = 0, descender_ = 0;
    std::unordered_map<unsigned, Glyph> glyphs_;
    std::vector<uint8_t> rgba_;
    int width_ = 0, height_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool changed_ = false;
    std::weak_ptr<Texture> picture_;
    GlyphImage image_;  // the rasteriser's output, kept from one glyph to the next
};

namespace {

// The fonts opened so far, one face per font file, and their atlases, kept for the life of the
// process. A font that cannot be opened, or an atlas whose size its face refuses, is remembered
// as missing.
class FontCache {
  public:
    GlyphAtlas* atlas(const std::string& path, const Files& files, const std::string& name,
                      float pixels) {
        auto found = fonts_.find(path);
        if (found == fonts_.end()) {
            found = fonts_.emplace(path, Entry()).first;
            found->second.font.face = openFontFace(files.read(name, AssetKind::Font));
        }
        Entry& entry = found->second;
        if (!entry.font.face) return nullptr;
        auto at = entry.atlases.find(pixels);
        if (at != entry.atlases.end()) return at->second.get();
        std::unique_ptr<GlyphAtlas>& atlas = entry.atlases[pixels];
        atlas = std::make_unique<GlyphAtlas>(entry.font, pixels);
        if (!atlas->begin()) atlas.reset();
        return atlas.get();
    }

  private:
    struct Entry {
        Font font;
        std::map<float, std::unique_ptr<GlyphAtlas>> atlases;
    };
    std::map<std::string, Entry> fonts_;
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

}  // namespace

std::unique_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float pointSize) {
    return make<Label>(text, fontFile, pointSize);
}

bool Label::init(const std::string& text, const std::string& fontFile, float pointSize) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    font_ = fontFile;
    pointSize_ =
        (std::isfinite(pointSize) && pointSize > 0) ? std::min(pointSize, kMaxPointSize) : 0.0f;
    // Room for a counter's text to grow without a new list.
    glyphs_.reserve(std::max<std::size_t>(kGlyphRoom, text.size()));
    lineWidths_.reserve(4);
    rebuild();
    return true;  // a missing font gives an empty label that keeps its text
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setAlignment(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    if (text_.find('\n') != std::string::npos) rebuild();
}

void Label::rebuild() {
    // Held until the new text is placed: the atlas picture stays the same one.
    const std::shared_ptr<Texture> shown = std::move(texture_);
    glyphs_.clear();
    lineWidths_.clear();
    setContentSize(Size());
    Director* d = Director::current();
    if (!atlasFound_ && d) {
        // Once, with the first director: the atlas of the font at the size, or none.
        atlasFound_ = true;
        const Files& files = d->files();
        if (!font_.empty() && pointSize_ > 0)
            atlas_ = fontCache().atlas(files.fullPath(font_), files, font_, pointSize_);
    }
    if (!atlas_) return;
    GlyphAtlas& atlas = *atlas_;
    const long ascender = atlas.ascender();
    const long descender = atlas.descender();  // negative below the baseline
    const long lineHeight = ceil26_6(ascender - descender);

    // First pass: the advance width of each line (1/64 pixel); new glyphs go into the atlas.
    long widest = 0, pen = 0;
    unsigned previous = 0;
    for (std::size_t i = 0;;) {
        const bool end = i >= text_.size();
        const char32_t cp = end ? U'\n' : nextCodePoint(text_, i);
        if (cp == U'\n') {
            lineWidths_.push_back(pen);
            widest = std::max(widest, pen);
            pen = 0;
            previous = 0;
            if (end) break;
            continue;
        }
        if (cp == U'\r') continue;
        const unsigned index = atlas.glyphIndex(cp);
        if (previous && index) pen += atlas.kerning(previous, index);
        const GlyphAtlas::Glyph& g = atlas.glyph(index);
        if (g.measured) pen += g.advance;
        previous = index;
    }

    const long width = ceil26_6(widest);
    const long height = lineHeight * long(lineWidths_.size());
    if (width <= 0 || height <= 0) return;
    if (std::size_t(width) * std::size_t(height) > kMaxTextPixels) return;
    setContentSize(Size(float(width), float(height)));
    const std::shared_ptr<Texture> picture = atlas.picture();
    if (!picture) return;
    const float tw = float(picture->width()), th = float(picture->height());

    // Second pass: a quad for every glyph, on whole pixels, cut to the label's extent.
    std::size_t line = 0;
    pen = 0;
    previous = 0;
    auto startLine = [&] {
        pen = 0;
        if (align_ == TextAlign::Center) pen = (widest - lineWidths_[line]) / 2;
        if (align_ == TextAlign::Right) pen = widest - lineWidths_[line];
        previous = 0;
    };
    startLine();
    for (std::size_t i = 0; i < text_.size();) {
        const char32_t cp = nextCodePoint(text_, i);
        if (cp == U'\n') {
            ++line;
            startLine();
            continue;
        }
        if (cp == U'\r') continue;
        const unsigned index = atlas.glyphIndex(cp);
        if (previous && index) pen += atlas.kerning(previous, index);
        previous = index;
        const GlyphAtlas::Glyph& g = atlas.glyph(index);
        if (!g.drawn) continue;
        const long baseline = long(line) * lineHeight + ceil26_6(ascender);  // rows from the top
        const long left = (pen >> 6) + g.left, top = baseline - g.top;
        pen += g.drawnAdvance;
        // The glyph's columns and rows that lie within the label.
        const long c0 = std::max(0L, -left), c1 = std::min(long(g.width), width - left);
        const long r0 = std::max(0L, -top), r1 = std::min(long(g.rows), height - top);
        if (c0 >= c1 || r0 >= r1) continue;
        GlyphQuad q;
        q.rect = Rect(float(left + c0), float(height - (top + r1)), float(c1 - c0), float(r1 - r0));
        q.u0 = float(g.x + c0) / tw;
        q.u1 = float(g.x + c1) / tw;
        q.v0 = float(g.y + r0) / th;
        q.v1 = float(g.y + r1) / th;
        glyphs_.push_back(q);
    }
    if (!glyphs_.empty()) texture_ = picture;
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    const Color3B c = getColor();
    const Color4B colour{c.r, c.g, c.b, uint8_t(getOpacity())};
    for (const GlyphQuad& g : glyphs_) {
        queue.push(
            texturedQuad(texture_.get(), nodeToWorld, g.rect, g.u0, g.v0, g.u1, g.v1, colour));
    }
}

}  // namespace engine
