// Labels: UTF-8 text rendered with FreeType into a white picture whose alpha is the glyph
// coverage; the node's colour tints it.
//
// The point size is the pixel size. The content size is the text's real extent: the widest
// line's advance width by the number of lines times (ascender - descender). Lines are split at
// '\n'; the alignment places the shorter lines within the widest one.
#include "engine/label.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/director.h"
#include "engine/render.h"

namespace engine {

namespace {

constexpr float kMaxPointSize = 1000.0f;
constexpr std::size_t kMaxTexturePixels = std::size_t(4096) * 4096;

// The fonts opened so far, one FreeType face per font file, kept for the life of the process
// and closed at exit. A font that cannot be opened is remembered as missing.
class FontCache {
  public:
    ~FontCache() {
        for (auto& entry : faces_) {
            if (entry.second.face) FT_Done_Face(entry.second.face);
        }
        faces_.clear();
        if (library_) FT_Done_FreeType(library_);
    }

    FT_Face face(const std::string& path, const Files& files, const std::string& name) {
        auto found = faces_.find(path);
        if (found != faces_.end()) return found->second.face;
        Font& font = faces_[path];
        if (!library_ && FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return nullptr;
        }
        font.bytes = files.read(name, AssetKind::Font);
        if (font.bytes.empty()) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library_, font.bytes.data(), FT_Long(font.bytes.size()), 0, &face) !=
            0) {
            font.bytes.clear();
            return nullptr;
        }
        if (!FT_IS_SCALABLE(face)) {
            FT_Done_Face(face);
            font.bytes.clear();
            return nullptr;
        }
        font.face = face;
        return face;
    }

  private:
    struct Font {
        std::vector<uint8_t> bytes;  // FreeType reads the face from here as long as it lives
        FT_Face face = nullptr;
    };
    FT_Library library_ = nullptr;
    std::map<std::string, Font> faces_;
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

long ceil26_6(FT_Pos v) {
    return long((v + 63) >> 6);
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
    FT_Face face = fontCache().face(files.fullPath(font_), files, font_);
    if (!face) return;
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pointSize_ * 64.0f)), 72, 72) != 0) {
        return;
    }

    const auto lines = decodeLines(text_);
    const FT_Pos ascender = face->size->metrics.ascender;
    const FT_Pos descender = face->size->metrics.descender;  // negative below the baseline
    const long lineHeight = ceil26_6(ascender - descender);
    const bool kerning = FT_HAS_KERNING(face);

    // First pass: the advance width of each line (26.6).
    std::vector<FT_Pos> widths;
    FT_Pos widest = 0;
    for (const auto& line : lines) {
        FT_Pos pen = 0;
        FT_UInt previous = 0;
        for (char32_t cp : line) {
            FT_UInt glyph = FT_Get_Char_Index(face, cp);
            if (kerning && previous && glyph) {
                FT_Vector k;
                if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &k) == 0) pen += k.x;
            }
            if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) pen += face->glyph->advance.x;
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
    for (std::size_t li = 0; li < lines.size(); ++li) {
        FT_Pos pen = 0;
        if (align_ == TextAlign::Center) pen = (widest - widths[li]) / 2;
        if (align_ == TextAlign::Right) pen = widest - widths[li];
        const long baseline = long(li) * lineHeight + ceil26_6(ascender);  // rows from the top
        FT_UInt previous = 0;
        for (char32_t cp : lines[li]) {
            FT_UInt glyph = FT_Get_Char_Index(face, cp);
            if (kerning && previous && glyph) {
                FT_Vector k;
                if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &k) == 0) pen += k.x;
            }
            previous = glyph;
            if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            const long left = long(pen >> 6) + slot->bitmap_left;
            const long top = baseline - slot->bitmap_top;
            for (unsigned row = 0; row < bm.rows; ++row) {
                const long y = top + long(row);
                if (y < 0 || y >= height) continue;
                const unsigned char* src =
                    bm.pitch >= 0
                        ? bm.buffer + std::size_t(row) * std::size_t(bm.pitch)
                        : bm.buffer + std::size_t(bm.rows - 1 - row) * std::size_t(-bm.pitch);
                for (unsigned col = 0; col < bm.width; ++col) {
                    const long x = left + long(col);
                    if (x < 0 || x >= width) continue;
                    uint8_t cover = 0;
                    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                        cover = src[col];
                    } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                        cover = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
                    }
                    uint8_t& dst = alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                    dst = std::max(dst, cover);
                }
            }
            pen += slot->advance.x;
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
