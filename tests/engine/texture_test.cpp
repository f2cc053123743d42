// PNG decoding, asset files and the picture cache.
#include "engine/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/director.h"
#include "engine/sprite.h"
#include "tests/engine/drawables_support.h"

using namespace engine;
using drawables_test::encodePng;
using drawables_test::PngSpec;
using drawables_test::solidPng;
using drawables_test::TempAssets;

namespace {

using Pixels = std::vector<uint8_t>;

// A picture to encode and the pixels it has to decode to. The same cases serve the test that
// decodes at once and the one that goes row by row.
struct FormatCase {
    const char* name;
    PngSpec image;
    Pixels expected;  // RGBA8, rows top to bottom
};

// The rows are given as PNG stores them before compression: samples under 8 bits packed into bytes
// from the high bit down, 16-bit samples with the high byte first.
PngSpec image(int w, int h, int colorType, int depth, Pixels rows) {
    PngSpec s;
    s.width = w;
    s.height = h;
    s.colorType = colorType;
    s.bitDepth = depth;
    s.rows = std::move(rows);
    return s;
}

std::vector<FormatCase> formatCases() {
    std::vector<FormatCase> cases;
    // Already in the target form, so it has to pass through untouched. The colours are not
    // multiplied by alpha: 10 stays 10 at alpha 40.
    cases.push_back({"rgba8",
                     image(2, 1, PNG_COLOR_TYPE_RGBA, 8, {10, 20, 30, 40, 50, 60, 70, 80}),
                     {10, 20, 30, 40, 50, 60, 70, 80}});
    // A format without alpha comes out opaque, with 255 added after each colour.
    cases.push_back({"rgb8",
                     image(2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}),
                     {10, 20, 30, 255, 40, 50, 60, 255}});
    cases.push_back({"grey8",
                     image(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 128}),
                     {0, 0, 0, 255, 128, 128, 128, 255}});
    cases.push_back(
        {"grey-alpha8", image(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 50}), {100, 100, 100, 50}});
    // 1 and 4 bit grey: the levels spread over 0..255.
    cases.push_back(
        {"grey1", image(2, 1, PNG_COLOR_TYPE_GRAY, 1, {0x80}), {255, 255, 255, 255, 0, 0, 0, 255}});
    // A 4-bit level is multiplied by 17 to reach 0..255: the byte 0x85 holds the levels 8 and 5,
    // which give 136 and 85.
    cases.push_back({"grey4",
                     image(2, 1, PNG_COLOR_TYPE_GRAY, 4, {0x85}),
                     {136, 136, 136, 255, 85, 85, 85, 255}});
    // 16 bits scale down: 0x8080 is 128, 0x4040 is 64.
    cases.push_back({"rgb16",
                     image(1, 1, PNG_COLOR_TYPE_RGB, 16, {0x80, 0x80, 0x40, 0x40, 0xff, 0xff}),
                     {128, 64, 255, 255}});
    // Alpha is scaled down like the colours: 0x8080 becomes 128.
    cases.push_back(
        {"rgba16",
         image(1, 1, PNG_COLOR_TYPE_RGBA, 16, {0x40, 0x40, 0, 0, 0xff, 0xff, 0x80, 0x80}),
         {64, 0, 255, 128}});
    {
        // Pixel 0 uses entry 0, red with alpha 128. Entry 1 has no alpha of its own, as the alpha
        // list is shorter than the palette, and counts as opaque.
        FormatCase c{"palette8-trns",
                     image(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 1}),
                     {255, 0, 0, 128, 0, 0, 255, 255, 0, 0, 255, 255}};
        c.image.palette = {{255, 0, 0}, {0, 0, 255}};
        c.image.paletteAlpha = {128};  // only the first entry is see-through
        cases.push_back(c);
    }
    {
        // 2-bit indices 3, 0, 2, 1 in one byte.
        FormatCase c{"palette2",
                     image(4, 1, PNG_COLOR_TYPE_PALETTE, 2, {0xC9}),
                     {9, 9, 9, 255, 0, 0, 0, 255, 6, 6, 6, 255, 3, 3, 3, 255}};
        // Entry n is the grey level 3 * n, so the indices 3, 0, 2, 1 read back as 9, 0, 6, 3 and a
        // wrong bit order would show.
        c.image.palette = {{0, 0, 0}, {3, 3, 3}, {6, 6, 6}, {9, 9, 9}};
        cases.push_back(c);
    }
    {
        FormatCase c{"grey16-trns",
                     image(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x40, 0x40, 0xff, 0xff}),
                     {64, 64, 64, 0, 255, 255, 255, 255}};
        // Here transparency is a colour key rather than an alpha channel: pixels equal to the key
        // get alpha 0, and others are opaque.
        c.image.transparentColor = true;
        // The key is given at the picture's own 16-bit depth, while the pixel comes out as 64. The
        // match therefore has to use the stored value, before scaling.
        c.image.transparent.gray = 0x4040;
        cases.push_back(c);
    }
    {
        FormatCase c{"rgb8-trns",
                     image(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}),
                     {1, 2, 3, 255, 4, 5, 6, 0}};
        c.image.transparentColor = true;
        // The key equals the second pixel, which keeps its colour 4, 5, 6 and just loses its
        // alpha.
        c.image.transparent.red = 4;
        c.image.transparent.green = 5;
        c.image.transparent.blue = 6;
        cases.push_back(c);
    }
    {
        // Interlaced 3 x 3 with a different value per pixel.
        Pixels rows, expected;
        // No two pixels share a value, so a misplaced one can't go unnoticed. The last, i = 8, is
        // 160, 40, 8, 247; nothing wraps around.
        for (uint8_t i = 0; i < 9; ++i) {
            rows.insert(rows.end(), {uint8_t(i * 20), uint8_t(200 - i * 20), i, uint8_t(255 - i)});
        }
        // Interlacing changes the order of storage, not the picture, so the expected pixels are
        // the rows as given.
        expected = rows;
        FormatCase c{"rgba8-interlaced", image(3, 3, PNG_COLOR_TYPE_RGBA, 8, rows), expected};
        // At 3 x 3 the second and third of the seven interlacing passes hold no pixels, since they
        // start at column 4 and row 4, so empty passes are covered too.
        c.image.interlaced = true;
        cases.push_back(c);
    }
    return cases;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table. The few bytes
// checksummed here don't need a faster way.
uint32_t crc32(const uint8_t* data, std::size_t n) {
    uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // The mask 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores its numbers with the highest byte first: 4 is written as 0, 0, 0, 4.
void putBE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

// The picture with its header claiming another size (with a correct checksum, so that only the
// size is wrong).
Pixels withClaimedSize(Pixels png, uint32_t width, uint32_t height) {
    // After the 8-byte signature and the 4-byte length, the header's type is at 12, the width at
    // 16 and the height at 20.
    putBE32(&png[16], width);
    putBE32(&png[20], height);
    // The checksum covers the 4 type bytes and 13 data bytes from 12 on, and is stored right
    // behind them at 29. It has to be worked out after both sizes are in place.
    putBE32(&png[29], crc32(&png[12], 17));
    return png;
}

}  // namespace

TEST(PngDecoding, EveryStoredFormatGivesStraightRgba8TopRowFirst) {
    for (const FormatCase& c : formatCases()) {
        SCOPED_TRACE(c.name);
        const Pixels png = encodePng(c.image);
        // An empty result would mean the test's own encoder failed, not the decoder under test.
        ASSERT_FALSE(png.empty());
        auto texture = decodePngMemory(png.data(), png.size());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), c.image.width);
        EXPECT_EQ(texture->height(), c.image.height);
        EXPECT_EQ(Pixels(texture->pixels().begin(), texture->pixels().end()), c.expected);
    }
}

TEST(PngDecoding, BadDataGivesNothing) {
    const Pixels good = solidPng(4, 4, 1, 2, 3, 4);
    // The undamaged picture must decode, or the refusals below would prove nothing about the
    // damage.
    ASSERT_NE(decodePngMemory(good.data(), good.size()), nullptr);

    Pixels truncated(good.begin(), good.begin() + long(good.size() / 2));
    // 33 bytes are the 8-byte signature and the complete header chunk: 4 for the length, 4 for the
    // type, 13 of data and 4 for the checksum.
    Pixels headerOnly(good.begin(), good.begin() + 33);
    Pixels corruptData = good;
    // The file ends with a 12-byte end chunk, and before it stands the 4-byte checksum of the
    // picture data, so 20 from the end is still within the data.
    corruptData[corruptData.size() - 20] ^= 0x5a;  // inside the picture data: checksum fails
    Pixels notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};
    const struct {
        const char* name;
        Pixels bytes;
    } cases[] = {
        {"empty", {}},
        {"not a png", notPng},
        {"signature only", Pixels(good.begin(), good.begin() + 8)},
        {"header only", headerOnly},
        {"truncated", truncated},
        {"corrupt data", corruptData},
        {"absurd size", withClaimedSize(good, 100000, 100000)},
        {"too many pixels", withClaimedSize(good, 16000, 16000)},
        {"zero width", withClaimedSize(good, 0, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the empty case the pointer may be null and the size is 0; the line after the loop
        // covers a null pointer with a size that is not 0.
        EXPECT_EQ(decodePngMemory(c.bytes.data(), c.bytes.size()), nullptr);
    }
    EXPECT_EQ(decodePngMemory(nullptr, 100), nullptr);
}

TEST(PngDecoding, FromFileAndMissingFile) {
    TempAssets assets;
    assets.write("a.png", solidPng(3, 2));
    // The rows are complete in this file, yet it is refused below: a picture that stops before its
    // end chunk counts as cut off.
    assets.write("cut.png", [] {
        Pixels p = solidPng(3, 2);
        p.resize(p.size() - 12);  // the end chunk is gone
        return p;
    }());
    // The decoder takes a full path, not a name relative to an asset root.
    auto texture = decodePng(assets.root() + "/a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(decodePng(assets.root() + "/missing.png"), nullptr);
    EXPECT_EQ(decodePng(assets.root() + "/cut.png"), nullptr);
    EXPECT_EQ(decodePng(assets.root()), nullptr);  // a folder
}

TEST(Files, PathsExistenceAndReading) {
    TempAssets assets;
    // The name has a folder in it, to show that assets may lie below the root.
    assets.write("fonts/x.txt", std::string("hello"));
    Files files;
    files.setAssetRoot(assets.root());
    EXPECT_EQ(files.fullPath("fonts/x.txt"), assets.root() + "/fonts/x.txt");
    EXPECT_TRUE(files.exists("fonts/x.txt"));
    // A folder does not count as an existing asset, although the path is there.
    EXPECT_FALSE(files.exists("fonts"));
    EXPECT_FALSE(files.exists("nothing.png"));
    EXPECT_EQ(files.read("fonts/x.txt", AssetKind::Font), (Pixels{'h', 'e', 'l', 'l', 'o'}));
    // Reading a missing file gives no bytes rather than an error, so a caller can't tell it from
    // an empty file by the result alone.
    EXPECT_TRUE(files.read("nothing.png", AssetKind::Picture).empty());
    // A root given with a slash at its end must not lead to a doubled slash in the paths.
    files.setAssetRoot(assets.root() + "/");
    EXPECT_EQ(files.fullPath("a.png"), assets.root() + "/a.png");
}

TEST(TextureCache, DecodesOnceAndRemembersFailures) {
    TempAssets assets;
    assets.write("a.png", solidPng(2, 2));
    Files files;
    files.setAssetRoot(assets.root());
    TextureCache cache(files);

    auto first = cache.get("a.png");
    ASSERT_NE(first, nullptr);
    assets.remove("a.png");  // from now on only the cache knows the picture
    // The same object comes back, not an equal copy, so users of one picture share its pixels.
    EXPECT_EQ(cache.get("a.png"), first);

    EXPECT_EQ(cache.get("late.png"), nullptr);
    assets.write("late.png", solidPng(1, 1));
    EXPECT_EQ(cache.get("late.png"), nullptr);  // a failed name is not tried again
    // The failed name takes up an entry as well: a.png and late.png make two.
    EXPECT_EQ(cache.size(), 2u);
}

TEST(TextureCache, RemoveUnusedKeepsPicturesInUse) {
    TempAssets assets;
    assets.write("kept.png", solidPng(1, 1));
    assets.write("dropped.png", solidPng(1, 1));
    Files files;
    files.setAssetRoot(assets.root());
    TextureCache cache(files);

    // The count covers textures of the whole process, so the checks compare with its value at the
    // start.
    const std::size_t liveBefore = Texture::liveCount();
    auto kept = cache.get("kept.png");
    // Keeps just the id. The temporary pointer ends with this line, which leaves the cache as the
    // sole holder of the picture.
    const uint64_t droppedId = cache.get("dropped.png")->id();
    EXPECT_EQ(Texture::liveCount(), liveBefore + 2);

    cache.removeUnused();
    EXPECT_EQ(Texture::liveCount(), liveBefore + 1);
    EXPECT_EQ(cache.get("kept.png"), kept);
    auto again = cache.get("dropped.png");  // decoded afresh
    ASSERT_NE(again, nullptr);
    // A picture decoded again is a new texture with a new id, so anything stored under the old id
    // can't be mistaken for it.
    EXPECT_NE(again->id(), droppedId);

    // Clearing drops the cache's share alone. The two pictures held by this test live on until
    // they are reset below, and then the count is back where it began.
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    again.reset();
    kept.reset();
    EXPECT_EQ(Texture::liveCount(), liveBefore);
}

namespace {
// Notes which textures were reported gone. The pointers are for comparing addresses and must not
// be followed, as the textures no longer exist afterwards.
struct RecordingBackend : RenderBackend {
    std::vector<const Texture*> destroyed;
    void drawFrame(const RenderQueue&, Size) override {}
    void textureDestroyed(const Texture* t) override { destroyed.push_back(t); }
};
}  // namespace

TEST(Texture, TellsTheDrawingBackendWhenItGoes) {
    Director director;
    RecordingBackend backend;
    director.setRenderBackend(&backend);
    // Made directly, without a cache, so the report has to come from the texture itself. The two
    // have equal pixels, and their ids differ all the same.
    auto a = std::make_shared<Texture>(1, 1, Pixels{1, 2, 3, 4});
    auto b = std::make_shared<Texture>(1, 1, Pixels{1, 2, 3, 4});
    EXPECT_NE(a->id(), b->id());
    // The address is saved before the reset, to be compared with what the backend was told.
    const Texture* raw = a.get();
    a.reset();
    ASSERT_EQ(backend.destroyed.size(), 1u);
    EXPECT_EQ(backend.destroyed[0], raw);
    // The backend is declared after the director and so is destroyed first; detaching it keeps the
    // director from holding a pointer to an object that is gone.
    director.setRenderBackend(nullptr);
}

TEST(PngDecoding, ABandOfRowsAtATimeGivesTheSamePixelsAsAllAtOnce) {
    for (const FormatCase& c : formatCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PictureDecoder> decoder = openPicture(encodePng(c.image));
        // The encoded bytes are a temporary that ends with this statement, so the decoder has to
        // keep its own hold on them for the calls below.
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->width(), c.image.width);
        int calls = 0;
        uint64_t decoded = 0;
        while (!decoder->done()) {
            EXPECT_EQ(decoder->take(), nullptr);  // nothing before the last row
            ASSERT_TRUE(decoder->decode(1));      // one row a call
            // Each call has to make progress, even with a budget as small as 1, or a caller with
            // little time per frame would never finish.
            EXPECT_GT(decoder->decodedPixels(), decoded);
            decoded = decoder->decodedPixels();
            // Ends the test if the decoder never reports that it is done; the largest picture here
            // has three rows.
            ASSERT_LT(++calls, 100);
        }
        // A lower bound, not an exact count, so a format that needs more than one call per row
        // passes too.
        EXPECT_GE(calls, c.image.height);
        auto texture = decoder->take();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(Pixels(texture->pixels().begin(), texture->pixels().end()), c.expected);
        EXPECT_EQ(decoder->take(), nullptr);  // handed over once
    }
}

TEST(PngDecoding, NoPictureIsWiderOrTallerThanTheLargestSide) {
    // Each side is tried at the limit and one past it. The other side is 1 or 2, so the number of
    // pixels can't be the reason for a refusal.
    const struct {
        int width, height;
        bool taken;
    } cases[] = {
        {kMaxPictureSide, 2, true},
        {2, kMaxPictureSide, true},
        {kMaxPictureSide + 1, 1, false},
        {1, kMaxPictureSide + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Pixels png = solidPng(c.width, c.height);
        EXPECT_EQ(decodePngMemory(png.data(), png.size()) != nullptr, c.taken);
        // Both ways in, decoding at once and opening for decoding in bands, have to apply the same
        // limit.
        EXPECT_EQ(openPicture(png) != nullptr, c.taken);
    }
}

namespace {

// A valid one-bit picture of width x height black pixels (8192 x 8192 is 256 MB decoded).
Pixels blackOneBitPng(int width, int height) {
    PngSpec s;
    s.width = width;
    s.height = height;
    s.colorType = PNG_COLOR_TYPE_GRAY;
    s.bitDepth = 1;
    // Eight pixels share a byte and a part byte counts as whole, so 8192 pixels take 1024 bytes a
    // row. The conversion comes before the multiplication, so the product is not worked out in
    // int. Zero bits are black.
    s.rows.assign(std::size_t((width + 7) / 8) * std::size_t(height), 0);
    return encodePng(s);
}

}  // namespace

TEST(TextureCache, RefusesAHugeValidPictureWithALineOnStandardError) {
    TempAssets assets;
    assets.write("huge.png", blackOneBitPng(8192, 8192));
    Files files;
    files.setAssetRoot(assets.root());
    TextureCache cache(files);
    // Standard error is caught around this one request, so the text below holds nothing from the
    // set-up.
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.get("huge.png"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("huge.png refused: 8192 x 8192"), std::string::npos) << said;
    // One line for the refusal, with no second message from another layer.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    // A refused picture must leave nothing behind in the count of decoded bytes.
    EXPECT_EQ(cache.decodedBytes(), 0u);
}

TEST(TextureCache, RefusesWhatWouldPassTheBudgetUntilPicturesHaveGone) {
    TempAssets assets;
    for (const char* name : {"a.png", "b.png", "c.png"}) assets.write(name, solidPng(16, 16));
    Files files;
    files.setAssetRoot(assets.root());
    const uint64_t one = 16 * 16 * 4;
    // Room for two and a half pictures: one is 1024 bytes, the budget 2560. Two make 2048 and fit,
    // while a third would make 3072.
    TextureCache cache(files, 2 * one + one / 2);

    auto a = cache.get("a.png");
    auto b = cache.get("b.png");
    // Both pointers are kept, so the cache can't make room for the third by dropping one of them.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(cache.decodedBytes(), 2 * one);
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache.get("c.png"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("c.png refused"), std::string::npos) << said;
    EXPECT_EQ(cache.decodedBytes(), 2 * one);

    // Letting go of b is not enough by itself; its bytes are given back when the cache is told to
    // remove what nobody uses.
    b.reset();
    cache.removeUnused();
    EXPECT_EQ(cache.decodedBytes(), one);
    // Unlike a missing file, whose failure is remembered, a picture turned away for lack of room
    // may be asked for again: 1024 + 1024 now fits.
    EXPECT_NE(cache.get("c.png"), nullptr);  // a refusal for room is not remembered
    EXPECT_EQ(cache.decodedBytes(), 2 * one);
}

TEST(TextureCache, DecodesWantedPicturesAheadABandAtATimeAndKeepsThemTillTheNextList) {
    TempAssets assets;
    assets.write("a.png", solidPng(64, 64));
    assets.write("b.png", solidPng(32, 32));
    Files files;
    files.setAssetRoot(assets.root());
    TextureCache cache(files);

    // Naming the pictures decodes nothing yet; the work is done by the decodeAhead() calls, in the
    // order of the list.
    cache.prefetch({"a.png", "b.png", "missing.png"});
    // 8 rows of a each call: a is whole after the eighth.
    for (int call = 0; call < 7; ++call) EXPECT_FALSE(cache.decodeAhead(64 * 8));
    EXPECT_FALSE(cache.has("a.png"));
    EXPECT_GT(cache.decodedBytes(), 0u);  // the half-decoded picture counts
    cache.decodeAhead(64 * 8);
    EXPECT_TRUE(cache.has("a.png"));
    // b has 1024 pixels, two calls' worth. The bound of 10 ends the test if the work never runs
    // out.
    int more = 0;
    while (!cache.decodeAhead(64 * 8)) ASSERT_LT(++more, 10);
    EXPECT_TRUE(cache.has("b.png"));
    EXPECT_TRUE(cache.has("missing.png"));  // found missing ahead, too
    // 4096 and 1024 pixels at 4 bytes make 20480; the missing file adds nothing.
    EXPECT_EQ(cache.decodedBytes(), uint64_t(64 * 64 + 32 * 32) * 4);

    cache.removeUnused();  // wanted, so kept though nothing uses them
    // The missing name is counted along with the two pictures.
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_NE(cache.get("a.png"), nullptr);
    EXPECT_NE(cache.get("b.png"), nullptr);
    // Both requests found their picture ready, so neither had to decode while the caller waited.
    EXPECT_EQ(cache.decodedOnDemand(), 0u);

    // A new list replaces the old one instead of adding to it, so a is no longer wanted and, with
    // no user, goes at the next clean-up.
    cache.prefetch({"b.png"});
    cache.removeUnused();
    EXPECT_FALSE(cache.has("a.png"));
    EXPECT_TRUE(cache.has("b.png"));
}

TEST(TextureCache, APictureAskedForHalfDecodedAheadIsFinishedAtOnce) {
    TempAssets assets;
    const Pixels png = solidPng(64, 64, 10, 20, 30, 40);
    assets.write("a.png", png);
    Files files;
    files.setAssetRoot(assets.root());
    TextureCache cache(files);
    cache.prefetch({"a.png"});
    EXPECT_FALSE(cache.decodeAhead(64 * 8));
    auto a = cache.get("a.png");
    ASSERT_NE(a, nullptr);
    // Compared with a decode in one go: the change from bands to finishing at once must neither
    // lose nor repeat a row.
    EXPECT_TRUE(a->pixels() == decodePngMemory(png.data(), png.size())->pixels());
    // Finishing the remaining rows counts as decoding on demand, even though the picture was begun
    // ahead.
    EXPECT_EQ(cache.decodedOnDemand(), 1u);
    EXPECT_TRUE(cache.decodeAhead(64 * 8));  // nothing left to do
    // Counted once: the share noted for the half-decoded picture must not remain beside the
    // finished one.
    EXPECT_EQ(cache.decodedBytes(), uint64_t(64 * 64 * 4));
}

namespace {

// The sprites name their pictures relative to the asset root, so the director has to be set up
// before this is called. An empty list gives a scene without pictures.
std::unique_ptr<Scene> sceneOf(std::initializer_list<const char*> pictures) {
    auto scene = make<Scene>();
    for (const char* file : pictures) scene->addChild(Sprite::create(file));
    return scene;
}

}  // namespace

TEST(Director, AReplacedScenesPicturesAreGivenBackWithTheirUploadedCopies) {
    TempAssets assets;
    for (const char* name : {"a.png", "b.png", "c.png", "next.png"})
        assets.write(name, solidPng(4, 4));
    Director director;
    director.files().setAssetRoot(assets.root());
    RecordingBackend backend;
    director.setRenderBackend(&backend);
    // The director asks this for the pictures to decode ahead for a scene; the answer is the same
    // for each scene here, so next.png stays wanted throughout.
    director.setPicturesAhead([](Scene*) { return std::vector<std::string>{"next.png"}; });
    const std::size_t liveBefore = Texture::liveCount();

    director.runWithScene(sceneOf({"a.png", "b.png"}));
    director.mainLoop(1.0 / 60);
    // Takes the address and holds no share, so the test does not keep b alive. It is used later
    // for comparison alone.
    const Texture* b = director.textures().get("b.png").get();
    EXPECT_EQ(director.textures().size(), 3u);  // and next.png, decoded ahead

    // Without a transition: b goes at the end of the frame; next.png is wanted again.
    director.replaceScene(sceneOf({"a.png", "c.png"}));
    director.mainLoop(1.0 / 60);
    EXPECT_EQ(director.textures().size(), 3u);
    EXPECT_FALSE(director.textures().has("b.png"));
    // Told exactly once: a missing report would leave the uploaded copy behind, and a second would
    // release it twice.
    EXPECT_EQ(std::count(backend.destroyed.begin(), backend.destroyed.end(), b), 1);

    // With one: the old scene's pictures stay while it is drawn under the new one.
    director.replaceScene(sceneOf({}), Transition::Fade, 0.5f);
    director.mainLoop(1.0 / 60);
    EXPECT_TRUE(director.textures().has("a.png"));
    // The fade takes 0.5 s, 30 frames at 60 a second, so 40 leave some to spare for the clean-up
    // after it.
    for (int frame = 0; frame < 40; ++frame) director.mainLoop(1.0 / 60);
    EXPECT_FALSE(director.isInTransition());
    // The new scene shows no pictures, so a.png and c.png go with the old one and next.png remains
    // because it is wanted.
    EXPECT_EQ(director.textures().size(), 1u);
    EXPECT_TRUE(director.textures().has("next.png"));
    EXPECT_EQ(Texture::liveCount(), liveBefore + 1);
    director.setRenderBackend(nullptr);
}
