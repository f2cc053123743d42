// Font faces through stb_truetype (Debian's libstb-dev), measured as the desktop's FreeType
// measures them: the ascender and descender from the horizontal header rounded out to whole
// pixels (the size itself whole when the font asks for whole-pixel sizes), advances rounded to
// whole pixels, kerning from the font's kerning table only, rounded and toned down below 25 pixels.
// The glyphs' coverage itself is stb's (FreeType's hinting may differ by a shade at an edge).
#include <cmath>
#include <cstring>

#include "web/decoders.h"

#define STBTT_STATIC
// A damaged outline makes stb's reader stop at the end of what it reads, as it does with its
// checks compiled out; the checks themselves would end the page.
#define STBTT_assert(x) ((void)0)
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#pragma clang diagnostic ignored "-Wsign-compare"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_truetype.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace web {

namespace {

long pixRound(long v) {
    return (v + 32) & ~63L;
}
long pixCeil(long v) {
    return (v + 63) & ~63L;
}
long pixFloor(long v) {
    return v & ~63L;
}

class StbFace : public engine::FontFace {
  public:
    explicit StbFace(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    bool init() {
        if (bytes_.size() < 12) return false;
        const int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info_, bytes_.data(), offset)) return false;
        info_.gpos = 0;  // kerning from the kerning table alone, as FreeType's
        const int head = int(stbtt__find_table(bytes_.data(), uint32_t(offset), "head"));
        unitsPerEm_ = ttUSHORT(bytes_.data() + head + 18);
        wholePixels_ = (ttUSHORT(bytes_.data() + head + 16) & 8) != 0;
        stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
        return unitsPerEm_ > 0;
    }

    bool setPixelSize(float pixels) override {
        if (!(pixels > 0)) return false;
        float ppem = pixels;
        if (wholePixels_) ppem = std::max(1.0f, std::round(pixels));
        scale_ = ppem / float(unitsPerEm_);
        ppem_ = int(std::lround(ppem));
        const long a = std::lround(double(ascent_) * scale_ * 64.0);
        const long d = std::lround(double(descent_) * scale_ * 64.0);
        ascender_ = pixCeil(a);
        descender_ = pixFloor(d);
        return true;
    }
    long ascender() const override { return ascender_; }
    long descender() const override { return descender_; }
    unsigned glyphIndex(char32_t codePoint) const override {
        return unsigned(stbtt_FindGlyphIndex(&info_, int(codePoint)));
    }
    long kerning(unsigned left, unsigned right) const override {
        if (!info_.kern || !left || !right) return 0;
        const int units = stbtt_GetGlyphKernAdvance(&info_, int(left), int(right));
        long k = std::lround(double(units) * scale_ * 64.0);
        if (ppem_ < 25) k = long(std::lround(double(k) * ppem_ / 25.0));
        return pixRound(k);
    }
    bool advance(unsigned glyph, long& out) override {
        if (int(glyph) >= info_.numGlyphs) return false;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info_, int(glyph), &advance, &bearing);
        out = pixRound(std::lround(double(advance) * scale_ * 64.0));
        return true;
    }
    bool render(unsigned glyph, engine::GlyphImage& out) override {
        if (!advance(glyph, out.advance)) return false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info_, int(glyph), scale_, scale_, &x0, &y0, &x1, &y1);
        out.left = x0;
        out.top = -y0;
        out.width = std::max(0, x1 - x0);
        out.rows = std::max(0, y1 - y0);
        out.coverage.assign(std::size_t(out.width) * std::size_t(out.rows), 0);
        if (out.width > 0 && out.rows > 0)
            stbtt_MakeGlyphBitmap(&info_, out.coverage.data(), out.width, out.rows, out.width,
                                  scale_, scale_, int(glyph));
        return true;
    }

  private:
    std::vector<uint8_t> bytes_;  // stb reads the font from here as long as it lives
    stbtt_fontinfo info_{};
    int unitsPerEm_ = 0;
    bool wholePixels_ = false;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float scale_ = 1.0f;
    int ppem_ = 0;
    long ascender_ = 0, descender_ = 0;
};

}  // namespace

std::unique_ptr<engine::FontFace> openFontFace(std::vector<uint8_t> bytes) {
    // stb_truetype trusts every offset in the file: nothing reaches it unchecked.
    if (!engine::fontTablesSound(bytes.data(), bytes.size())) return nullptr;
    auto face = std::make_unique<StbFace>(std::move(bytes));
    if (!face->init()) return nullptr;
    return face;
}

}  // namespace web
