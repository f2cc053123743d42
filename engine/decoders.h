// What the engine needs decoded from its asset files: pictures, the glyphs of fonts and the
// particle files' XML. Each build fills these in with what its platform gives (the desktop with
// libpng, FreeType and pugixml; the web page with stb's decoders and a small XML reader of our
// own); the loaders (texture.cpp, label.cpp, particles.cpp) hold the meaning and use only this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// --- pictures --------------------------------------------------------------------------------

class Texture;

// Pictures decode to 8-bit RGBA whatever the stored format: a palette and low bit depths expand
// to 8 bits, a transparent colour becomes alpha, 16 bits scale down to 8 rounding to the nearest,
// grey becomes RGB, no gamma is applied. No picture of the game is larger than 1024 x 768; one
// wider or taller than this is refused as soon as its header is read, before anything is
// allocated for it (a valid file of 65 KB can say 8192 x 8192, which is 256 MB decoded).
constexpr int kMaxPictureSide = 2048;

// One picture decoded a band of rows at a time, so that its work can be spread over frames (the
// page has one thread). Its pixels are written straight into a buffer that is never cleared
// first.
class PictureDecoder {
  public:
    virtual ~PictureDecoder() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    // Decodes at least one more row and about `pixels` pixels in all; false when the picture
    // turns out damaged (the decoder is spent then).
    virtual bool decode(uint64_t pixels) = 0;
    virtual bool done() const = 0;
    // The picture, once done (null before, or once taken).
    virtual std::shared_ptr<Texture> take() = 0;
    // The pixels decoded so far (rows of every pass of an interlaced picture count).
    uint64_t decodedPixels() const { return decoded_; }

  protected:
    int width_ = 0, height_ = 0;
    uint64_t decoded_ = 0;
};

// Reads a PNG's header from its bytes (the decoder keeps them): null when they are not a PNG the
// build can decode or the picture is past kMaxPictureSide on a side.
std::unique_ptr<PictureDecoder> openPicture(std::vector<uint8_t> bytes);

// The size a PNG's header gives, whatever the rest; false when the bytes do not start as a PNG.
bool pngHeaderSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height);

// --- fonts -----------------------------------------------------------------------------------

// One glyph's coverage, rows top to bottom. left and top place it from the pen on the baseline
// (top counts rows above the baseline); advance is where the pen goes next, in 1/64 pixel.
struct GlyphImage {
    int left = 0, top = 0;
    int width = 0, rows = 0;
    long advance = 0;
    std::vector<uint8_t> coverage;  // width * rows, 0 to 255
};

// A scalable font. Lengths are in 1/64 pixel, at the size last set.
class FontFace {
  public:
    virtual ~FontFace() = default;
    // The em square becomes this many pixels (a font's point size at 72 dots an inch).
    virtual bool setPixelSize(float pixels) = 0;
    virtual long ascender() const = 0;
    virtual long descender() const = 0;  // negative: below the baseline
    // 0 when the font has no glyph for the code point.
    virtual unsigned glyphIndex(char32_t codePoint) const = 0;
    // The font's kerning between two glyphs, 0 when it has none.
    virtual long kerning(unsigned left, unsigned right) const = 0;
    // How far the pen moves after the glyph; false when the glyph cannot be loaded.
    virtual bool advance(unsigned glyph, long& out) = 0;
    // The glyph drawn; false when it cannot be.
    virtual bool render(unsigned glyph, GlyphImage& out) = 0;
};

// The font in a TrueType file's bytes (kept by the face), or null when they are not one.
// Every build's opener refuses what fontTablesSound refuses.
std::unique_ptr<FontFace> openFontFace(std::vector<uint8_t> bytes);

// Whether a TrueType file holds together before any decoder reads it: one font (no collection)
// with TrueType outlines; its table directory and every table inside the file; the tables a
// decoder reads (cmap, head, hhea, hmtx, maxp, loca, glyf, kern) big enough for what is read
// from them; the character map of a kind the decoders know (0, 4, 6, 12 or 13), each of its
// lookups inside it; every glyph's place in loca inside glyf, its outline's points and flags
// inside its bytes, its components known glyphs of placed offsets, nesting at most
// kFontComponentDepth deep without a loop and giving at most kFontGlyphPoints points in all;
// every glyph's box within kFontBoxEms em squares of the origin (a damaged box would make the
// decoders allocate gigabytes for one glyph). A font that fails any of these is refused whole.
constexpr int kFontComponentDepth = 16;
constexpr uint32_t kFontGlyphPoints = 65535;
constexpr int kFontBoxEms = 8;
bool fontTablesSound(const uint8_t* data, std::size_t size);

// --- XML -------------------------------------------------------------------------------------

// An XML document as the particle files need it: elements, their text and CDATA sections, in
// order. Text that is only white space between elements is left out, character references and
// the five named entities are replaced, line ends are "\n"; comments, processing instructions,
// the declaration and the document type are left out. Elements kXmlDepth deep (the document's
// own element is 1 deep) keep no children: no file can make the tree, or
// the work of building and freeing it, go deeper than that.
constexpr int kXmlDepth = 32;
struct XmlNode {
    enum class Kind { Document, Element, Text, CData };
    Kind kind = Kind::Document;
    std::string name;  // of an element
    std::string text;  // of text or CDATA
    std::vector<XmlNode> children;

    // The first child element, or the first named so; null when there is none.
    const XmlNode* firstElement(const char* named = nullptr) const;
    // The text of the first text or CDATA child, or "".
    const std::string& childText() const;
};

// False when the text is not well-formed XML.
bool parseXml(const std::string& text, XmlNode& document);

}  // namespace engine
