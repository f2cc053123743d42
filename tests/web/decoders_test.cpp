// The web build's decoders against the desktop's: the same picture gives the same pixels, the
// same font the same measures, the same XML the same tree, and what one refuses the other
// refuses.
#include "engine/decoders.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "fuzz/targets.h"
#include "web/decoders.h"

namespace {

// A file that can't be opened gives an empty vector and no error, so a caller that needs the
// contents has to check for that itself.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// Looks in one folder without descending, and returns paths in whatever order readdir gives them.
// A missing folder yields an empty list, which is why several callers assert that something was
// found. A name equal to the bare suffix doesn't count.
std::vector<std::string> filesEndingIn(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(dir + "/" + name);
        }
        closedir(d);
    }
    return out;
}

// Passes when both decoders refuse the bytes as well as when both give equal pictures, so a caller
// that cares which of the two happened must check it separately.
void expectSamePicture(const std::vector<uint8_t>& bytes, const std::string& what) {
    const auto desktop = engine::decodePngMemory(bytes.data(), bytes.size());
    const auto page = web::decodePng(bytes.data(), bytes.size());
    ASSERT_EQ(desktop == nullptr, page == nullptr) << what;
    if (!desktop) return;
    EXPECT_EQ(desktop->width(), page->width()) << what;
    EXPECT_EQ(desktop->height(), page->height()) << what;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both pixel buffers in full.
    EXPECT_TRUE(desktop->pixels() == page->pixels()) << what;
}

// A picture written by libpng in a given format, from a pattern of 16-bit samples.
std::vector<uint8_t> writePng(int w, int h, int colorType, int bitDepth, bool interlaced,
                              bool transparentColour) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point. The function then frees its
    // structures and returns an empty vector, which the caller takes as failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // libpng hands over the encoded file in pieces, and each piece is appended to out through the
    // pointer given here, so out must outlive the writing.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, bitDepth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Grey and palette pictures keep the single channel: a grey level or a palette index per
    // pixel.
    int channels = 1;
    if (colorType == PNG_COLOR_TYPE_RGB) channels = 3;
    if (colorType == PNG_COLOR_TYPE_RGB_ALPHA) channels = 4;
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) channels = 2;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[16];
        png_byte alpha[16];
        for (int i = 0; i < 16; ++i) {
            palette[i] = {png_byte(i * 16), png_byte(255 - i * 13), png_byte(i * 7)};
            // Alpha runs from 0 for entry 0 to 15 * 17 = 255 for entry 15, so the palette covers
            // transparent, partial and opaque colours.
            alpha[i] = png_byte(i * 17);
        }
        png_set_PLTE(png, info, palette, 16);
        if (transparentColour) png_set_tRNS(png, info, alpha, 16, nullptr);
    } else if (transparentColour) {
        png_color_16 colour{};
        // Pixels whose samples all equal 1 are to be read as transparent. The 4-bit grey picture
        // has such pixels: at x 0, y 3 the pattern gives 273 % 16 = 1.
        colour.gray = colour.red = colour.green = colour.blue = 1;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    // Palette samples stop at 15 even when stored in 8 bits, because the palette has 16 entries
    // and a larger index would point past it.
    const int maxValue = colorType == PNG_COLOR_TYPE_PALETTE ? 15 : (1 << bitDepth) - 1;
    const int bytesPerSample = bitDepth == 16 ? 2 : 1;
    // All rows stay in memory until the end because png_write_image takes the whole picture at
    // once, which also lets it make the interlace passes itself.
    std::vector<std::vector<uint8_t>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::vector<uint8_t>& row = rows[std::size_t(y)];
        // Rows must start at zero, since samples below 8 bits are merged in with |=. For those
        // depths the row is longer than needed, and libpng reads just the packed part.
        row.assign(std::size_t(w) * channels * bytesPerSample + 8, 0);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                // Mixes column, row and channel so that swapped axes or channels change the
                // result. For x 2, y 1, c 1 the sum is 74 + 91 + 53 + 2 = 220, stored as 220 in 8
                // bits and as 220 % 16 = 12 in 4 bits.
                const int v = (x * 37 + y * 91 + c * 53 + x * y) % (maxValue + 1);
                const int sample = x * channels + c;
                if (bitDepth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    row[std::size_t(sample) * 2] = uint8_t(v >> 8);
                    row[std::size_t(sample) * 2 + 1] = uint8_t(v);
                } else if (bitDepth == 8) {
                    row[std::size_t(sample)] = uint8_t(v);
                } else {
                    const int perByte = 8 / bitDepth;
                    // The leftmost sample goes into the highest bits of its byte: at 4 bits
                    // samples 0 and 1 shift by 4 and 0, at 1 bit samples 0 and 7 shift by 7 and 0.
                    const int shift = 8 - bitDepth * (sample % perByte + 1);
                    row[std::size_t(sample / perByte)] |= uint8_t(v << shift);
                }
            }
    }
    // Pointers are collected after the rows are filled; resizing a row from here on would leave
    // its pointer dangling.
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(WebDecoders, EveryPictureOfTheGameGivesTheSamePixels) {
    const auto pictures = filesEndingIn(ASSET_DIR, ".png");
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(pictures.empty());
    for (const std::string& path : pictures) expectSamePicture(readFile(path), path);
}

TEST(WebDecoders, EveryStoredFormatGivesTheSamePixels) {
    struct Case {
        const char* what;
        int colorType, bitDepth;
        bool interlaced, transparentColour;
    };
    const Case cases[] = {
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"rgb 16 with a transparent colour", PNG_COLOR_TYPE_RGB, 16, false, true},
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey 4 with a transparent colour", PNG_COLOR_TYPE_GRAY, 4, false, true},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"palette 4 with alpha", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
    };
    // Thirteen columns don't fill whole bytes at low depths: a 1-bit row ends with 5 used bits in
    // its second byte, and a 4-bit row with half a byte. This exercises the decoders' handling of
    // row ends.
    for (const Case& c : cases) {
        const auto bytes =
            writePng(13, 7, c.colorType, c.bitDepth, c.interlaced, c.transparentColour);
        ASSERT_FALSE(bytes.empty()) << c.what;
        expectSamePicture(bytes, c.what);
        // Two refusals would satisfy expectSamePicture, so this line demands that the picture is
        // really decoded.
        ASSERT_NE(web::decodePng(bytes.data(), bytes.size()), nullptr) << c.what;
    }
}

TEST(WebDecoders, DamagedPicturesAreRefusedByBoth) {
    const std::vector<uint8_t> good = readFile(std::string(ASSET_DIR) + "/Hand.png");
    // The damages below index and shorten the file without checking its size, so it must be
    // comfortably longer than the offsets they use.
    ASSERT_GT(good.size(), 100u);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // The last 12 bytes of a PNG are its end chunk, so dropping them leaves the picture data
    // whole. Byte 20 is the top byte of the height, and changing it also breaks the header's
    // checksum. The other flipped byte lies halfway through the file.
    const Case cases[] = {
        {"cut in half", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }},
        {"without its end", [](std::vector<uint8_t>& b) { b.resize(b.size() - 12); }},
        {"a byte of its data changed", [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 0x55; }},
        {"a byte of its header changed", [](std::vector<uint8_t>& b) { b[20] ^= 0x01; }},
        {"no signature", [](std::vector<uint8_t>& b) { b[1] = 'X'; }},
        {"only the signature", [](std::vector<uint8_t>& b) { b.resize(8); }},
        {"nothing", [](std::vector<uint8_t>& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_EQ(web::decodePng(bytes.data(), bytes.size()), nullptr) << c.what;
        // The page's decoder has just been required to refuse, so agreement here means the
        // desktop's refuses too.
        expectSamePicture(bytes, c.what);
    }
}

// Both rasterisers: the same measures for every size the game might use; the coverage of a
// glyph differs only by the shade of an edge pixel here and there.
TEST(WebDecoders, FontsMeasureAlike) {
    for (const char* font : {"fonts/arial.ttf", "fonts/Marker Felt.ttf"}) {
        const auto bytes = readFile(std::string(ASSET_DIR) + "/" + font);
        auto desktop = engine::openFontFace(bytes);
        auto page = web::openFontFace(bytes);
        ASSERT_TRUE(desktop && page) << font;
        for (float size : {12.0f, 20.0f, 30.0f, 48.0f, 72.0f}) {
            SCOPED_TRACE(std::string(font) + " at " + std::to_string(size));
            // Both faces must be set to the same size before any measure is compared, since the
            // metrics and the rendered glyphs depend on it.
            ASSERT_TRUE(desktop->setPixelSize(size) && page->setPixelSize(size));
            EXPECT_EQ(desktop->ascender(), page->ascender());
            EXPECT_EQ(desktop->descender(), page->descender());
            // Holds pairs that fonts commonly kern, such as AV, To and Wa, along with digits,
            // punctuation and spaces.
            const std::u32string text = U"100% Well done! AVATAR To Wa yo";
            // Glyph 0 stands in as the left neighbour of the first character, so kerning is asked
            // for there as well.
            unsigned previousD = 0, previousP = 0;
            for (char32_t cp : text) {
                const unsigned gd = desktop->glyphIndex(cp), gp = page->glyphIndex(cp);
                EXPECT_EQ(gd, gp);
                long ad = 0, ap = 0;
                EXPECT_TRUE(desktop->advance(gd, ad) && page->advance(gp, ap));
                EXPECT_EQ(ad, ap) << char(cp);
                EXPECT_EQ(desktop->kerning(previousD, gd), page->kerning(previousP, gp))
                    << char(cp);
                previousD = gd;
                previousP = gp;
                engine::GlyphImage id, ip;
                ASSERT_TRUE(desktop->render(gd, id) && page->render(gp, ip));
                // Coverage is added up over the glyph instead of compared pixel by pixel, because
                // the rasterisers shade edges differently. The allowance is 15 percent plus one
                // full pixel: for ink of 10000 it is 1500 + 255 = 1755. The constant part keeps
                // tiny or blank glyphs such as the space from needing an exact match.
                long inkD = 0, inkP = 0;
                for (uint8_t v : id.coverage) inkD += v;
                for (uint8_t v : ip.coverage) inkP += v;
                EXPECT_NEAR(double(inkP), double(inkD), 0.15 * double(inkD) + 255.0) << char(cp);
                // Rounding an outline to whole pixels may move the picture's edge by one, so the
                // placement gets that much room, while advance and kerning above must be equal.
                EXPECT_NEAR(ip.left, id.left, 1) << char(cp);
                EXPECT_NEAR(ip.top, id.top, 1) << char(cp);
            }
        }
    }
    EXPECT_EQ(web::openFontFace(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
              nullptr);
    EXPECT_EQ(web::openFontFace({}), nullptr);
}

// Where a table of a TrueType file lies, from its directory entry: {entry, offset, length}.
struct TablePlace {
    // The entry is where the table's 16-byte directory record lies, and offset is where its
    // contents lie. Damage to the record goes through entry, with the stored offset at entry + 8
    // and the length at entry + 12; damage to the contents goes through offset.
    std::size_t entry = 0, offset = 0, length = 0;
};
// Font files store numbers with the high byte first. The position isn't checked here, so at + 3
// must lie inside the vector; the same holds, at their own widths, for the three helpers below.
uint32_t be32(const std::vector<uint8_t>& b, std::size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint16_t be16(const std::vector<uint8_t>& b, std::size_t at) {
    return uint16_t(b[at] << 8 | b[at + 1]);
}
// Writes the high byte first by shifting 24, 16, 8 and 0 bits, the reverse of be32.
void put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = uint8_t(v >> (24 - 8 * i));
}
void put16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}
// The table count lies at byte 4 and the records start at byte 12, 16 bytes apart, each beginning
// with its tag. A tag must have exactly four characters, hence the trailing space in "CFF ".
bool has(const std::vector<uint8_t>& b, const char* tag) {
    for (std::size_t i = 0; i < be16(b, 4); ++i)
        if (std::equal(tag, tag + 4, b.begin() + std::ptrdiff_t(12 + 16 * i))) return true;
    return false;
}
TablePlace table(const std::vector<uint8_t>& b, const char* tag) {
    for (std::size_t i = 0; i < be16(b, 4); ++i) {
        const std::size_t entry = 12 + 16 * i;
        if (std::equal(tag, tag + 4, b.begin() + std::ptrdiff_t(entry)))
            return {entry, be32(b, entry + 8), be32(b, entry + 12)};
    }
    // The failure is recorded but doesn't stop the test: the caller goes on with a place of all
    // zeros. Damages that need a table some fonts lack are therefore limited through Case::fonts.
    ADD_FAILURE() << "no table " << tag;
    return {};
}
// Where glyph i's outline starts in the file (the font's loca in long offsets or short).
std::size_t glyphAt(const std::vector<uint8_t>& b, std::size_t i) {
    const bool longOffsets = be16(b, table(b, "head").offset + 50) != 0;
    const std::size_t loca = table(b, "loca").offset;
    // Short offsets are stored halved, so a stored 291 means byte 582 of the outlines, while long
    // ones are plain byte offsets.
    const std::size_t at =
        longOffsets ? be32(b, loca + 4 * i) : std::size_t(be16(b, loca + 2 * i)) * 2;
    return table(b, "glyf").offset + at;
}
// The first glyph whose outline has contours of its own (more than 0) or components (below 0).
std::size_t firstGlyph(const std::vector<uint8_t>& b, bool compound) {
    // Reading place i + 1 is valid even for the last glyph, because loca holds one place more than
    // there are glyphs; the extra one marks the end of the last outline.
    const std::size_t count = be16(b, table(b, "maxp").offset + 4);
    for (std::size_t i = 0; i < count; ++i) {
        // Equal neighbouring places mean a glyph with no outline, such as a space. The bytes found
        // there belong to another glyph, so reading a contour count from them would mislead.
        if (glyphAt(b, i) == glyphAt(b, i + 1)) continue;
        // The count is signed: a stored 0xffff has to become -1 to be recognised as a compound
        // glyph.
        const auto contours = int16_t(be16(b, glyphAt(b, i)));
        if (compound ? contours < 0 : contours > 0) return i;
    }
    ADD_FAILURE() << "no such glyph";
    return 0;
}

// Checks the shared table check by itself as well as both openers, so a failure shows whether the
// check missed the damage or an opener didn't act on it.
void expectRefusedByBoth(const std::vector<uint8_t>& bytes, const std::string& what) {
    EXPECT_FALSE(engine::fontTablesSound(bytes.data(), bytes.size())) << what;
    EXPECT_EQ(engine::openFontFace(bytes), nullptr) << what;
    EXPECT_EQ(web::openFontFace(bytes), nullptr) << what;
}

// Damage of every kind the check looks for, each in one of the game's fonts: the page's decoder
// would read outside the file (or the glyph's bytes, or loop for ever) on each; both builds
// refuse them all, and the undamaged fonts pass.
TEST(WebDecoders, DamagedFontsAreRefusedByBoth) {
    using Bytes = std::vector<uint8_t>;
    // TrueType damages need a glyf table and Compact ones a "CFF " table. Running a damage on the
    // wrong sort of font would fail in table() before either decoder was tried.
    enum Fonts { Any, TrueType, Compact };  // which outlines the damage needs
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        Fonts fonts = Any;
    };
    // Lets the damages that concern outlines in general run on both sorts of font. The cases
    // capture it by reference, so it has to outlive them.
    const auto outlines = [](const Bytes& b) { return table(b, has(b, "glyf") ? "glyf" : "CFF "); };
    // Each damage changes a few bytes of a good font or cuts its length, leaving the rest intact
    // so that the named fault is the reason for refusal. In the contents, head + 18 holds the em
    // size, head + 50 the width of loca's offsets, maxp + 4 the glyph count and hhea + 34 the
    // number of long metrics.
    const Case cases[] = {
        {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }},
        {"only its directory", [](Bytes& b) { b.resize(12 + 16 * std::size_t(be16(b, 4))); }},
        {"more tables than the file holds", [](Bytes& b) { put16(b, 4, 0xffff); }},
        {"a collection", [](Bytes& b) { put32(b, 0, 0x74746366); }},
        {"outlines of another kind", [](Bytes& b) { put32(b, 0, 0x74797031); }},
        {"a table past the end",
         [&](Bytes& b) { put32(b, outlines(b).entry + 8, uint32_t(b.size() - 4)); }},
        {"a table inside the directory", [](Bytes& b) { put32(b, table(b, "hmtx").entry + 8, 4); }},
        {"no character map", [](Bytes& b) { b[table(b, "cmap").entry] = 'x'; }},
        {"a header too short for its format",
         [](Bytes& b) { put32(b, table(b, "head").entry + 12, 50); }},
        {"no em square", [](Bytes& b) { put16(b, table(b, "head").offset + 18, 0); }},
        {"offsets of an unknown size", [](Bytes& b) { put16(b, table(b, "head").offset + 50, 2); },
         TrueType},
        {"no glyphs", [](Bytes& b) { put16(b, table(b, "maxp").offset + 4, 0); }},
        {"no long metrics", [](Bytes& b) { put16(b, table(b, "hhea").offset + 34, 0); }},
        {"metrics too short for its glyphs",
         [](Bytes& b) { put32(b, table(b, "hmtx").entry + 12, 8); }},
        {"more glyphs than its places",
         [](Bytes& b) { put16(b, table(b, "maxp").offset + 4, 0xfffe); }, TrueType},
        {"a glyph's place past the outlines",
         [](Bytes& b) {
             // Place n, one past the last glyph, marks where the last outline ends. Setting it two
             // bytes beyond the table takes length + 2 in long offsets. In short ones it takes
             // length / 2 + 1, so a length of 1000 stores 501, meaning byte 1002.
             const std::size_t n = be16(b, table(b, "maxp").offset + 4);
             const bool longOffsets = be16(b, table(b, "head").offset + 50) != 0;
             const std::size_t loca = table(b, "loca").offset;
             if (longOffsets)
                 put32(b, loca + 4 * n, uint32_t(table(b, "glyf").length + 2));
             else
                 put16(b, loca + 2 * n, uint16_t(table(b, "glyf").length / 2 + 1));
         },
         TrueType},
        {"no outlines", [&](Bytes& b) { b[outlines(b).entry] = 'x'; }},
        {"compact outlines cut short", [](Bytes& b) { put32(b, table(b, "CFF ").entry + 12, 64); },
         Compact},
        {"a compact index of offsets of no size",
         [](Bytes& b) {
             // Byte 2 of the compact table gives the size of its header, and the name index
             // follows that header. The index opens with a two-byte count, then the offset size:
             // with a header of 4 bytes, the byte zeroed is cff + 6.
             const std::size_t cff = table(b, "CFF ").offset;
             b[cff + b[cff + 2] + 2] = 0;  // the name index's
         },
         Compact},
        {"more glyphs than compact outlines",
         [](Bytes& b) { put16(b, table(b, "maxp").offset + 4, 0xfffe); }, Compact},
        {"a character map past the end",
         [](Bytes& b) {
             // The number of maps lies at cmap + 2. Records of 8 bytes start at cmap + 4, each
             // with its map's offset in the last four, hence cmap + 8 + 8 * i. All records are
             // changed, so a decoder can't fall back on an intact one.
             const std::size_t cmap = table(b, "cmap").offset;
             for (std::size_t i = 0; i < be16(b, cmap + 2); ++i)
                 put32(b, cmap + 8 + 8 * i, 0x7ffffff0);
         }},
        {"a character map of an unknown kind",
         [](Bytes& b) {
             const std::size_t cmap = table(b, "cmap").offset;
             // Follows each record to its map and overwrites the format number, the map's first
             // two bytes. Records may share a map, in which case it is simply written twice with
             // the same value.
             for (std::size_t i = 0; i < be16(b, cmap + 2); ++i)
                 put16(b, cmap + be32(b, cmap + 8 + 8 * i), 2);
         }},
        {"a character map's search out of step",
         [](Bytes& b) {
             const std::size_t cmap = table(b, "cmap").offset;
             for (std::size_t i = 0; i < be16(b, cmap + 2); ++i) {
                 const std::size_t map = cmap + be32(b, cmap + 8 + 8 * i);
                 // Only format 4 keeps a range shift at byte 12, which a binary search over the
                 // segments can use for its first jump. A value of 0xfffe would send that jump far
                 // outside the map. Maps of other formats are left alone, as byte 12 means
                 // something else there.
                 if (be16(b, map) == 4) put16(b, map + 12, 0xfffe);
             }
         }},
        {"an outline's instructions past its bytes",
         [](Bytes& b) {
             // A simple outline has a 10-byte header, then a two-byte end point for each contour,
             // then the length of its instructions. With two contours that length lies at g + 14;
             // 0xfff0 makes it claim 65520 bytes.
             const std::size_t g = glyphAt(b, firstGlyph(b, false));
             put16(b, g + 10 + 2 * be16(b, g), 0xfff0);
         },
         TrueType},
        {"an outline's points going back",
         [](Bytes& b) {
             const std::size_t g = glyphAt(b, firstGlyph(b, false));
             // Sets the last contour's end point to 0 and then the first one's to 65280, so the
             // ends run backwards. The order matters for a glyph with one contour, where both
             // writes hit the same place: the second wins and the glyph claims 65281 points.
             put16(b, g + 10 + 2 * be16(b, g) - 2, 0);
             put16(b, g + 10, 0xff00);
         },
         TrueType},
        {"a glyph's box far off",
         [](Bytes& b) { put16(b, glyphAt(b, firstGlyph(b, false)) + 6, 0x7fff); }, TrueType},
        {"a glyph made of itself",
         [](Bytes& b) {
             // In a compound glyph the first component's flags lie at byte 10 and its glyph number
             // at byte 12. Pointing that number back at the glyph itself would make a decoder that
             // follows components without a limit recurse endlessly.
             const std::size_t i = firstGlyph(b, true);
             put16(b, glyphAt(b, i) + 12, uint16_t(i));
         },
         TrueType},
        {"a component that is no glyph",
         [](Bytes& b) { put16(b, glyphAt(b, firstGlyph(b, true)) + 12, 0xffff); }, TrueType},
        {"a component placed by points",
         [](Bytes& b) {
             const std::size_t g = glyphAt(b, firstGlyph(b, true));
             // Clearing the flag with value 2 turns the component's two arguments from x and y
             // distances into point numbers to be matched up.
             put16(b, g + 10, be16(b, g + 10) & ~2u);
         },
         TrueType},
    };
    for (const char* font : {"fonts/arial.ttf", "fonts/Marker Felt.ttf"}) {
        const Bytes good = readFile(std::string(ASSET_DIR) + "/" + font);
        // The intact font must pass first; otherwise the refusals below would prove nothing about
        // the damage.
        ASSERT_TRUE(engine::fontTablesSound(good.data(), good.size())) << font;
        for (const Case& c : cases) {
            if ((c.fonts == TrueType && !has(good, "glyf")) ||
                (c.fonts == Compact && has(good, "glyf")))
                continue;
            // These cases are picked out by words in their descriptions. A new damage that needs a
            // compound glyph must have "component" or "itself" in its text, or it will also run on
            // fonts without one, where firstGlyph reports a failure.
            if (std::string(c.what).find("component") != std::string::npos ||
                std::string(c.what).find("itself") != std::string::npos) {
                // Only fonts with compound glyphs.
                bool compound = false;
                // Repeats the search of firstGlyph without its failure, because here a font with
                // no compound glyph is a reason to pass over the case.
                const std::size_t count = be16(good, table(good, "maxp").offset + 4);
                for (std::size_t i = 0; i < count && !compound; ++i)
                    compound = glyphAt(good, i) != glyphAt(good, i + 1) &&
                               int16_t(be16(good, glyphAt(good, i))) < 0;
                if (!compound) continue;
            }
            // Damages a fresh copy, so that faults don't pile up from one case to the next.
            Bytes bytes = good;
            c.damage(bytes);
            expectRefusedByBoth(bytes, std::string(font) + ": " + c.what);
        }
    }
    expectRefusedByBoth({}, "nothing");
    // The version number is a valid one and the header is complete, so what is left to refuse is
    // the table count of zero.
    expectRefusedByBoth({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "a directory of no tables");
}

// The fonts the fuzzers found overflowing the page's decoder (kept under tests/data/fuzz/):
// both builds refuse each, and the decoders survive them and the game's fonts.
TEST(WebDecoders, KeptDamagedFontsAreRefusedByBoth) {
    std::vector<std::string> kept = filesEndingIn(TEST_DATA_DIR "/fuzz/stbfont", ".ttf");
    for (const std::string& f : filesEndingIn(TEST_DATA_DIR "/fuzz/font", ".ttf"))
        kept.push_back(f);
    ASSERT_FALSE(kept.empty());
    for (const std::string& path : kept) {
        const auto bytes = readFile(path);
        expectRefusedByBoth(bytes, path);
    }
    // The game's own fonts join the list only after the loop above, since that loop requires
    // refusal and these must open.
    for (const std::string& path : filesEndingIn(std::string(ASSET_DIR) + "/fonts", ".ttf"))
        kept.push_back(path);
    for (const std::string& path : kept) {
        SCOPED_TRACE(path);
        const auto bytes = readFile(path);
        // The results aren't compared; the point is that opening and using each font returns at
        // all. The intact fonts get further into the decoders than the refused ones.
        fuzz::openFont(bytes.data(), bytes.size(), web::openFontFace);
        fuzz::openFont(bytes.data(), bytes.size(), engine::openFontFace);
    }
}

// Flattens a tree into a string so that two trees can be compared and a difference read in the
// failure message. Kind, name, text and the order of children take part. A document holding an
// element a, which holds an empty b, becomes "doc(<a>(<b>(),),)".
std::string describe(const engine::XmlNode& n) {
    std::string out;
    switch (n.kind) {
        case engine::XmlNode::Kind::Document:
            out = "doc(";
            break;
        case engine::XmlNode::Kind::Element:
            out = "<" + n.name + ">(";
            break;
        case engine::XmlNode::Kind::Text:
            return "text[" + n.text + "]";
        case engine::XmlNode::Kind::CData:
            return "cdata[" + n.text + "]";
    }
    // The comma after each child keeps neighbours apart, so one text node "ab" can't look like two
    // nodes "a" and "b".
    for (const auto& c : n.children) out += describe(c) + ",";
    return out + ")";
}

TEST(WebDecoders, XmlGivesTheSameTree) {
    // Well-formed and broken documents are mixed on purpose. No expected result is written beside
    // them, because the test asks that the two parsers agree and not which answer they give.
    std::vector<std::string> docs = {
        "<plist version=\"1.0\"><dict><key>a</key><real>1.5</real></dict></plist>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//A//B\" "
        "\"http://x/y.dtd\">\n<plist>\r\n  <dict>\n    <key>k&amp;&lt;&#65;&#x42;&bogus;</key>\n"
        "    <string><![CDATA[a<b]]></string> <!-- note -->\n  </dict>\n</plist>\n",
        "<a><b/><c x='1' y=\"2\">t <d>u</d> v</c></a>",
        "<a>one<![CDATA[two]]>three</a>",
        "<a><b></a>",
        "<a></b>",
        "<a>",
        "",
        "just text",
        "<a b></a>",
        "<a><!-- unclosed</a>",
        "<a><![CDATA[unclosed</a>",
        "<1a/>",
        "<a/><b/>",
        "<!DOCTYPE a [<!ENTITY x \"]>\">]><a/>",
    };
    // Builds a hundred nested elements, e0 outermost and e99 innermost around the text. The
    // closing tags are added in reverse so that they match, which tests depth and not mismatched
    // names.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<e" + std::to_string(i) + ">";
    deep += "text";
    for (int i = 99; i >= 0; --i) deep += "</e" + std::to_string(i) + ">";
    docs.push_back(deep);
    for (const std::string& path : filesEndingIn(ASSET_DIR, ".plist")) {
        const auto bytes = readFile(path);
        docs.emplace_back(bytes.begin(), bytes.end());
    }
    for (const std::string& path : filesEndingIn(TEST_DATA_DIR "/particles", ".plist")) {
        const auto bytes = readFile(path);
        docs.emplace_back(bytes.begin(), bytes.end());
    }
    for (const std::string& doc : docs) {
        // Both trees start empty for each document, so nothing from an earlier parse can hide a
        // difference.
        engine::XmlNode desktop, page;
        const bool okDesktop = engine::parseXml(doc, desktop);
        const bool okPage = web::parseXml(doc, page);
        EXPECT_EQ(okDesktop, okPage) << doc;
        // After a refusal a tree may be half built, so trees are compared only when both parsers
        // accepted the document.
        if (okDesktop && okPage) {
            EXPECT_EQ(describe(desktop), describe(page)) << doc;
        }
    }
}

}  // namespace
