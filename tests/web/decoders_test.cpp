// The web build's decoders against the desktop's: the same picture gives the same pixels, the
// same font the same measures, the same XML the same tree, and what one refuses the other
// refuses.
#include "engine/decoders.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "web/decoders.h"

namespace {

// Binary mode keeps every byte as stored. A file that can't be opened gives an empty vector, not
// an error.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// Looks in one folder without going into subfolders, and returns paths in whatever order readdir
// gives. A folder that can't be opened gives an empty list.
std::vector<std::string> filesEndingIn(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // The length is checked first, as the subtraction would wrap round for a shorter name.
            // For "Hand.png" and ".png" the comparison starts at 8 - 4 = 4. A name that is only
            // the suffix is left out.
            if (name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(dir + "/" + name);
        }
        closedir(d);
    }
    return out;
}

// Passes when both decoders refuse the bytes, so callers that expect a picture, or a refusal, must
// check that separately. The fatal assertion leaves only this function, and the calling test goes
// on.
void expectSamePicture(const std::vector<uint8_t>& bytes, const std::string& what) {
    const auto desktop = engine::decodePngMemory(bytes.data(), bytes.size());
    const auto page = web::decodePng(bytes.data(), bytes.size());
    ASSERT_EQ(desktop == nullptr, page == nullptr) << what;
    // Both results are null or neither is by now, so checking one covers the other.
    if (!desktop) return;
    EXPECT_EQ(desktop->width(), page->width()) << what;
    EXPECT_EQ(desktop->height(), page->height()) << what;
    EXPECT_TRUE(desktop->pixels() == page->pixels()) << what;
}

// A picture written by libpng in a given format, from a pattern of 16-bit samples.
std::vector<uint8_t> writePng(int w, int h, int colorType, int bitDepth, bool interlaced,
                              bool transparentColour) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to here. The half-written picture is dropped, and an
    // empty result tells the caller that writing failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // Sends libpng's output to the vector instead of a file: the address of out is kept as the io
    // pointer, and each block is appended to it.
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
    // Samples per pixel. Grey and palette pictures keep the 1, since a palette pixel is a single
    // index.
    int channels = 1;
    if (colorType == PNG_COLOR_TYPE_RGB) channels = 3;
    if (colorType == PNG_COLOR_TYPE_RGB_ALPHA) channels = 4;
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) channels = 2;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[16];
        png_byte alpha[16];
        // Sixteen entries, none overflowing a byte: the last is (240, 60, 105) with alpha 255.
        // Alpha rises from 0 in steps of 17, so an index read wrongly shows up in transparency as
        // well as colour.
        for (int i = 0; i < 16; ++i) {
            palette[i] = {png_byte(i * 16), png_byte(255 - i * 13), png_byte(i * 7)};
            alpha[i] = png_byte(i * 17);
        }
        png_set_PLTE(png, info, palette, 16);
        if (transparentColour) png_set_tRNS(png, info, alpha, 16, nullptr);
    } else if (transparentColour) {
        png_color_16 colour{};
        // The colour to be transparent is a low value the pattern can reach. In the 4-bit grey
        // case the pixel at (1, 1) is (37 + 91 + 1) % 16 = 1, so at least one pixel really turns
        // transparent.
        colour.gray = colour.red = colour.green = colour.blue = 1;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    // Writes the chunks that come before the image data, so the header, palette and transparency
    // must all be set by now.
    png_write_info(png, info);
    // Palette indices stop at 15 even when stored in 8 bits, because the palette has 16 entries.
    // Other formats use their full range, such as 0 to 1 for 1 bit and 0 to 65535 for 16.
    const int maxValue = colorType == PNG_COLOR_TYPE_PALETTE ? 15 : (1 << bitDepth) - 1;
    const int bytesPerSample = bitDepth == 16 ? 2 : 1;
    std::vector<std::vector<uint8_t>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::vector<uint8_t>& row = rows[std::size_t(y)];
        // Sized as if each sample took at least a whole byte, plus 8 spare, so packed formats have
        // more room than they need. The zero fill matters, since packed samples are ORed in.
        row.assign(std::size_t(w) * channels * bytesPerSample + 8, 0);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                // The x * y term makes the step along a row change from row to row, and c * 53
                // sets the channels apart, so swapped rows or channels don't go unnoticed.
                const int v = (x * 37 + y * 91 + c * 53 + x * y) % (maxValue + 1);
                const int sample = x * channels + c;
                if (bitDepth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    row[std::size_t(sample) * 2] = uint8_t(v >> 8);
                    row[std::size_t(sample) * 2 + 1] = uint8_t(v);
                } else if (bitDepth == 8) {
                    row[std::size_t(sample)] = uint8_t(v);
                } else {
                    // PNG packs small samples from the high bits down. At 4 bits, sample 2 goes to
                    // byte 1 with shift 4 and sample 3 to the same byte with shift 0; at 1 bit,
                    // sample 0 has shift 7.
                    const int perByte = 8 / bitDepth;
                    const int shift = 8 - bitDepth * (sample % perByte + 1);
                    row[std::size_t(sample / perByte)] |= uint8_t(v << shift);
                }
            }
    }
    // png_write_image takes all rows at once, which interlacing needs because it goes over the
    // picture in several passes. The pointers are taken after every row is filled, and rows must
    // stay alive until the write is done.
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(WebDecoders, EveryPictureOfTheGameGivesTheSamePixels) {
    const auto pictures = filesEndingIn(ASSET_DIR, ".png");
    // Without this, a wrong folder would leave the loop empty and the test would pass having
    // compared nothing.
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
    for (const Case& c : cases) {
        // A width of 13 makes the packed rows end partway through a byte: 13 bits at 1 bit a
        // pixel, six and a half bytes at 4. A decoder that ignores row padding would go wrong
        // there.
        const auto bytes =
            writePng(13, 7, c.colorType, c.bitDepth, c.interlaced, c.transparentColour);
        ASSERT_FALSE(bytes.empty()) << c.what;
        expectSamePicture(bytes, c.what);
        // expectSamePicture accepts two refusals, so this insists that the format is really
        // decoded.
        ASSERT_NE(web::decodePng(bytes.data(), bytes.size()), nullptr) << c.what;
    }
}

TEST(WebDecoders, DamagedPicturesAreRefusedByBoth) {
    const std::vector<uint8_t> good = readFile(std::string(ASSET_DIR) + "/Hand.png");
    // The edits below index byte 20 and cut off 12 bytes, which would run out of range if Hand.png
    // were missing and read as empty.
    ASSERT_GT(good.size(), 100u);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // The offsets follow PNG's layout. The last 12 bytes are the whole IEND chunk. Byte 20 is the
    // top byte of the height, so flipping its lowest bit changes the height by 16777216 and breaks
    // the header's checksum too. Byte 1 is the P of the signature.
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
        // Each case damages a fresh copy, so the damage doesn't add up from one case to the next.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_EQ(web::decodePng(bytes.data(), bytes.size()), nullptr) << c.what;
        // The page's decoder has just been checked for null, so agreement here means the desktop's
        // refuses as well.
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
            ASSERT_TRUE(desktop->setPixelSize(size) && page->setPixelSize(size));
            EXPECT_EQ(desktop->ascender(), page->ascender());
            EXPECT_EQ(desktop->descender(), page->descender());
            // AV, To, Wa and yo are pairs that fonts often kern, and the spaces test a glyph with
            // no ink.
            const std::u32string text = U"100% Well done! AVATAR To Wa yo";
            // Glyph 0 stands before the first character, so its kerning is asked for with no real
            // left neighbour. Each face is given its own previous index.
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
                // Sums coverage over the glyph instead of comparing pixel by pixel, since the two
                // rasterisers shade edges differently.
                long inkD = 0, inkP = 0;
                for (uint8_t v : id.coverage) inkD += v;
                for (uint8_t v : ip.coverage) inkP += v;
                // Allows 15 percent plus one fully covered pixel: a desktop sum of 10000 may
                // differ by 1755. The fixed 255 keeps the bound usable for a space, where the sum
                // is 0.
                EXPECT_NEAR(double(inkP), double(inkD), 0.15 * double(inkD) + 255.0) << char(cp);
                EXPECT_NEAR(ip.left, id.left, 1) << char(cp);
                EXPECT_NEAR(ip.top, id.top, 1) << char(cp);
            }
        }
    }
    // Twelve bytes is the length of a font's opening header, so this is refused for what it holds,
    // not just for being short. The empty input covers the other end.
    EXPECT_EQ(web::openFontFace(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
              nullptr);
    EXPECT_EQ(web::openFontFace({}), nullptr);
}

// Flattens a tree to text so that two trees can be compared as strings and a mismatch can be read
// in the failure. A document holding the text hi gives "doc(text[hi],)". Text and CDATA are kept
// apart, and only kind, name, text and children are written, so a difference in anything else goes
// unseen.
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
    for (const auto& c : n.children) out += describe(c) + ",";
    return out + ")";
}

TEST(WebDecoders, XmlGivesTheSameTree) {
    // Mixes sound documents with broken ones. The test doesn't say which should parse, only that
    // both parsers give the same answer.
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
    // A hundred nested elements, each with its own name and closed in reverse order, to show up a
    // nesting limit in one parser that the other lacks.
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
        engine::XmlNode desktop, page;
        const bool okDesktop = engine::parseXml(doc, desktop);
        const bool okPage = web::parseXml(doc, page);
        EXPECT_EQ(okDesktop, okPage) << doc;
        // Trees are compared only when both parses succeed; what a parser leaves behind after a
        // refusal is not held to anything.
        if (okDesktop && okPage) {
            EXPECT_EQ(describe(desktop), describe(page)) << doc;
        }
    }
}

}  // namespace
