// Labels: UTF-8 text rendered with the build's font rasteriser (decoders.h) into a white picture
// whose alpha is the glyph coverage; the node's colour tints it.
//
// The point size is the pixel size. The content size is the text's real extent: the widest
// line's advance width by the number of lines times (ascender - descender). Lines are split at
// '\n'; the alignment places the shorter lines within the widest one.
#include "engine/label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/decoders.h"
#include "engine/director.h"
#include "engine/render.h"

namespace engine {

namespace {

constexpr float kMaxPointSize = 1000.0f;
constexpr std::size_t kMaxTexturePixels = std::size_t(4096) * 4096;

// The fonts opened so far, one face per font file, kept for the life of the process. A font
// that cannot be opened is remembered as missing.
class FontCache {
  public:
    FontFace* face(const std::string& path, const Files& files, const std::string& name) {
        auto found = faces_.find(path);
        if (found != faces_.end()) return found->second.get();
        std::unique_ptr<FontFace>& face = faces_[path];
        face = openFontFace(files.read(name, AssetKind::Font));
        return face.get();
    }

  private:
    std::map<std::string, std::unique_ptr<FontFace>> faces_;
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

// Splits UTF-8 text into lines of code points. A malformed sequence gives U+FFFD.
std::vector<std::vector<char32_t>> decodeLines(const std::string& text) {
    std::vector<std::vector<char32_t>> lines(1);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = s[i];
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            len = 2, cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            len = 3, cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            len = 4, cp = c & 0x07;
        } else {
            len = 0;  // a stray continuation byte or an invalid lead byte
        }
        if (len == 0) {
            cp = 0xFFFD;
            len = 1;
        } else if (len > 1) {
            bool ok = i + len <= n;
            for (std::size_t k = 1; ok && k < len; ++k) {
                if ((s[i + k] & 0xC0) != 0x80) ok = false;
                cp = (cp << 6) | (s[i + k] & 0x3F);
            }
            if (!ok) {
                cp = 0xFFFD;
                len = 1;
            }
        }
        i += len;
        if (cp == '\n') {
            lines.emplace_back();
        } else if (cp != '\r') {
            lines.back().push_back(cp);
        }
    }
    return lines;
}

long ceil26_6(long v) {
    return (v + 63) >> 6;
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
    texture_.reset();
    setContentSize(Size());
    Director* d = Director::current();
    if (!d || font_.empty() || pointSize_ <= 0) return;
    const Files& files = d->files();
    FontFace* face = fontCache().face(files.fullPath(font_), files, font_);
    if (!face || !face->setPixelSize(pointSize_)) return;

    const auto lines = decodeLines(text_);
    const long ascender = face->ascender();
    const long descender = face->descender();  // negative below the baseline
    const long lineHeight = ceil26_6(ascender - descender);

    // First pass: the advance width of each line (1/64 pixel).
    std::vector<long> widths;
    long widest = 0;
    for (const auto& line : lines) {
        long pen = 0;
        unsigned previous = 0;
        for (char32_t cp : line) {
            const unsigned glyph = face->glyphIndex(cp);
            if (previous && glyph) pen += face->kerning(previous, glyph);
            long advance = 0;
            if (face->advance(glyph, advance)) pen += advance;
            previous = glyph;
        }
        widths.push_back(pen);
        widest = std::max(widest, pen);
    }

    const long width = ceil26_6(widest);
    const long height = lineHeight * long(lines.size());
    if (width <= 0 || height <= 0) return;
    if (std::size_t(width) * std::size_t(height) > kMaxTexturePixels) return;
    setContentSize(Size(float(width), float(height)));

    // Second pass: draw the coverage of every glyph into the alpha channel.
    std::vector<uint8_t> alpha(std::size_t(width) * std::size_t(height), 0);
    GlyphImage image;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        long pen = 0;
        if (align_ == TextAlign::Center) pen = (widest - widths[li]) / 2;
        if (align_ == TextAlign::Right) pen = widest - widths[li];
        const long baseline = long(li) * lineHeight + ceil26_6(ascender);  // rows from the top
        unsigned previous = 0;
        for (char32_t cp : lines[li]) {
            const unsigned glyph = face->glyphIndex(cp);
            if (previous && glyph) pen += face->kerning(previous, glyph);
            previous = glyph;
            if (!face->render(glyph, image)) continue;
            const long left = (pen >> 6) + image.left;
            const long top = baseline - image.top;
            for (int row = 0; row < image.rows; ++row) {
                const long y = top + row;
                if (y < 0 || y >= height) continue;
                const uint8_t* src = image.coverage.data() + std::size_t(row) * image.width;
                for (int col = 0; col < image.width; ++col) {
                    const long x = left + col;
                    if (x < 0 || x >= width) continue;
                    uint8_t& dst = alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                    dst = std::max(dst, src[col]);
                }
            }
            pen += image.advance;
        }
    }

    std::vector<uint8_t> rgba(alpha.size() * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    texture_ = std::make_shared<Texture>(int(width), int(height), std::move(rgba));
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    const Size s = getContentSize();
    const Color3B c = getColor();
    queue.push(texturedQuad(texture_.get(), nodeToWorld, Rect(0, 0, s.width, s.height), 0, 0, 1, 1,
                            Color4B{c.r, c.g, c.b, uint8_t(getOpacity())}));
}

}  // namespace engine
