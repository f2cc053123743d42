// Font faces through FreeType (the desktop's rasteriser).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <memory>

#include "engine/decoders.h"

namespace engine {

namespace {

// One FreeType library for every face, closed when the last face and the process are done.
class Library {
  public:
    Library() {
        // A failed start leaves the handle null; the object still exists, and openFontFace then
        // refuses every font.
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~Library() {
        if (library_) FT_Done_FreeType(library_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    FT_Library get() const { return library_; }

  private:
    FT_Library library_ = nullptr;
};

// The static keeps one reference and each face holds another, so a face destroyed after the static
// at process exit still has a live library to close against.
std::shared_ptr<Library> library() {
    static const std::shared_ptr<Library> lib = std::make_shared<Library>();
    return lib;
}

class FreeTypeFace : public FontFace {
  public:
    FreeTypeFace(std::shared_ptr<Library> lib, std::vector<uint8_t> bytes, FT_Face face)
        : library_(std::move(lib)), bytes_(std::move(bytes)), face_(face) {}
    // The body runs before the members are destroyed, so the font bytes and the library are still
    // there while FreeType closes the face.
    ~FreeTypeFace() override { FT_Done_Face(face_); }

    bool setPixelSize(float pixels) override {
        // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: 12.5 becomes 800.
        // A width of 0 means the same as the height.
        return FT_Set_Char_Size(face_, 0, FT_F26Dot6(std::lround(pixels * 64.0f)), 72, 72) == 0;
    }
    // In 1/64 pixel for the size last set, so setPixelSize has to come first; a face shared
    // between sizes must be set again before it is measured.
    long ascender() const override { return long(face_->size->metrics.ascender); }
    long descender() const override { return long(face_->size->metrics.descender); }
    unsigned glyphIndex(char32_t codePoint) const override {
        return FT_Get_Char_Index(face_, FT_ULong(codePoint));
    }
    long kerning(unsigned left, unsigned right) const override {
        // Index 0 is the font's missing glyph, which is never kerned.
        if (!FT_HAS_KERNING(face_) || !left || !right) return 0;
        FT_Vector k;
        if (FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &k) != 0) return 0;
        return long(k.x);
    }
    bool advance(unsigned glyph, long& out) override {
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT) != 0) return false;
        out = long(face_->glyph->advance.x);
        return true;
    }
    bool render(unsigned glyph, GlyphImage& out) override {
        // Each load overwrites the face's single glyph slot, so everything needed is copied to out
        // before returning.
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER) != 0) return false;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        out.width = int(bm.width);
        out.rows = int(bm.rows);
        out.advance = long(slot->advance.x);
        // Zeroed first, so a pixel format not handled below gives a clear glyph.
        out.coverage.assign(std::size_t(bm.width) * bm.rows, 0);
        for (unsigned row = 0; row < bm.rows; ++row) {
            // Output rows run from the top. With a negative pitch the bottom row comes first in
            // memory: for 3 rows at pitch -4, row 0 starts at byte 8.
            const unsigned char* src =
                bm.pitch >= 0 ? bm.buffer + std::size_t(row) * std::size_t(bm.pitch)
                              : bm.buffer + std::size_t(bm.rows - 1 - row) * std::size_t(-bm.pitch);
            uint8_t* dst = out.coverage.data() + std::size_t(row) * bm.width;
            for (unsigned col = 0; col < bm.width; ++col) {
                if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    dst[col] = src[col];
                } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                    // Eight pixels a byte, leftmost in the high bit: column 10 is byte 1, mask
                    // 0x20.
                    dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
                }
            }
        }
        return true;
    }

  private:
    std::shared_ptr<Library> library_;
    std::vector<uint8_t> bytes_;  // FreeType reads the face from here as long as it lives
    FT_Face face_;
};

}  // namespace

std::unique_ptr<FontFace> openFontFace(std::vector<uint8_t> bytes) {
    std::shared_ptr<Library> lib = library();
    // Refused as the page refuses it, before FreeType reads a byte.
    if (!lib->get() || !fontTablesSound(bytes.data(), bytes.size())) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lib->get(), bytes.data(), FT_Long(bytes.size()), 0, &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        // No FreeTypeFace owns the handle yet, so it is closed by hand.
        FT_Done_Face(face);
        return nullptr;
    }
    // Moving the vector keeps its heap buffer, so the address FreeType was given stays valid; a
    // copy here would leave the face reading freed memory.
    return std::make_unique<FreeTypeFace>(std::move(lib), std::move(bytes), face);
}

}  // namespace engine
