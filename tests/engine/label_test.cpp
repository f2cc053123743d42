// Labels: text rendered with FreeType.
#include "engine/label.h"

#include <gtest/gtest.h>

#include "engine/director.h"
#include "tests/engine/drawables_support.h"

using namespace engine;

namespace {

// Renders labels with a font installed on the system and checks their size, tint, alignment and
// behaviour without a usable font. The fixture points the director's files at the font folder
// before a label is made, since the font name is looked up there. drawn collects the quads a node
// emits, and inkColumns reads the texture to find where glyphs landed. Text sizes are compared
// with other labels or with loose bounds, because exact values depend on the font.
const char* kFontDir = "/usr/share/fonts/truetype/liberation";
const char* kFont = "LiberationSans-Regular.ttf";

class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director.files().setAssetRoot(kFontDir);
        // A fatal failure in SetUp keeps the test body from running, so a missing font shows up as
        // this message and not as odd sizes.
        ASSERT_TRUE(director.files().exists(kFont))
            << kFontDir << "/" << kFont << " is missing: run scripts/setup (fonts-liberation)";
    }
    std::unique_ptr<Label> label(const std::string& text, float size = 30) {
        return Label::createWithTTF(text, kFont, size);
    }
    Director director;
};

// The node is visited directly, without a scene or a frame. The quads are returned by value
// because the queue ends with this function.
std::vector<Quad> drawn(Node& node) {
    RenderQueue queue;
    node.visit(queue, AffineTransform::identity());
    return queue.quads();
}

// The leftmost and rightmost columns with any coverage in rows [top, bottom).
std::pair<int, int> inkColumns(const Texture& t, int top, int bottom) {
    // The start values are reversed on purpose: rows without coverage leave lo greater than hi,
    // which callers can test.
    int lo = t.width(), hi = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < t.width(); ++x) {
            // Pixels take four bytes with alpha last: at width 10, column 2 of row 1 is pixel 12,
            // and its alpha is byte 51.
            if (t.pixels()[std::size_t(y * t.width() + x) * 4 + 3] > 0) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
    }
    return {lo, hi};
}

}  // namespace

TEST_F(LabelTest, ContentSizeComesFromTheTextsMetrics) {
    auto hello = label("Hello");
    ASSERT_NE(hello, nullptr);
    const Size s = hello->getContentSize();
    EXPECT_GT(s.width, 30);
    // Ascender minus descender of the face: a little more than the pixel size.
    EXPECT_GE(s.height, 30);
    EXPECT_LE(s.height, 40);
    EXPECT_EQ(hello->getAnchorPoint(), Vec2(0.5f, 0.5f));

    EXPECT_GT(label("Hello, world")->getContentSize().width, s.width);
    // Double the font size should about double the height; the factor 1.8 leaves room for
    // rounding.
    EXPECT_GT(label("Hello", 60)->getContentSize().height, s.height * 1.8f);
    // The height comes from the face and not from the letters, so short and tall text are equally
    // high.
    EXPECT_EQ(label("ii")->getContentSize().height, s.height);

    hello->setString("Hello, world");
    // Changing the text must measure it again, giving the same size as a label created with it.
    EXPECT_EQ(hello->getContentSize(), label("Hello, world")->getContentSize());
    EXPECT_EQ(hello->getString(), "Hello, world");
    hello->setString("");
    EXPECT_EQ(hello->getContentSize(), Size(0, 0));
    EXPECT_TRUE(drawn(*hello).empty());
}

TEST_F(LabelTest, RendersWhiteCoverageTintedByTheColour) {
    auto l = label("100");
    l->setColor({255, 0, 0});
    l->setOpacity(200);
    l->setPosition(100, 100);
    const auto quads = drawn(*l);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, l->getTexture().get());
    // Colour and opacity travel with the quad, while the texture stays white.
    EXPECT_EQ(quads[0].color, (Color4B{255, 0, 0, 200}));
    EXPECT_FLOAT_EQ(quads[0].v[2].x - quads[0].v[0].x, l->getContentSize().width);

    const Texture& t = *l->getTexture();
    EXPECT_EQ(t.width(), int(l->getContentSize().width));
    EXPECT_EQ(t.height(), int(l->getContentSize().height));
    // One coloured pixel turns white false for good; the other two need a single hit. Fully clear
    // pixels must be white as well, since coverage is kept in alpha alone.
    bool opaque = false, clear = false, white = true;
    for (std::size_t i = 0; i < t.pixels().size(); i += 4) {
        white =
            white && t.pixels()[i] == 255 && t.pixels()[i + 1] == 255 && t.pixels()[i + 2] == 255;
        opaque = opaque || t.pixels()[i + 3] == 255;
        clear = clear || t.pixels()[i + 3] == 0;
    }
    EXPECT_TRUE(white);
    EXPECT_TRUE(opaque);
    EXPECT_TRUE(clear);
}

TEST_F(LabelTest, SeveralLinesAndTheirAlignment) {
    const Size one = label("WWWW")->getContentSize();
    auto two = label("WWWW\ni");
    EXPECT_EQ(two->getContentSize().width, one.width);
    EXPECT_EQ(two->getContentSize().height, 2 * one.height);

    // The height of one line is also the row where the second line begins.
    const int half = int(one.height);
    // The "i" is narrow beside "WWWW", so its ink stays in one half when aligned to a side and
    // straddles the middle when centred.
    const struct {
        TextAlign align;
        bool inLeftHalf, inRightHalf;
    } cases[] = {{TextAlign::Left, true, false},
                 {TextAlign::Center, true, true},
                 {TextAlign::Right, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.align));
        two->setAlignment(c.align);
        // The texture is fetched after the alignment is set, so the new picture is measured.
        const Texture& t = *two->getTexture();
        const auto [lo, hi] = inkColumns(t, half, t.height());  // the "i" line
        ASSERT_LE(lo, hi);
        EXPECT_EQ(lo < t.width() / 2, c.inLeftHalf);
        EXPECT_EQ(hi >= t.width() / 2, c.inRightHalf);
    }
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelThatKeepsItsText) {
    auto l = Label::createWithTTF("100", "fonts/Nothing.ttf", 30);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
    EXPECT_EQ(l->getString(), "100");
    EXPECT_TRUE(drawn(*l).empty());
    // New text is stored but cannot bring a size without a font.
    l->setString("42");
    EXPECT_EQ(l->getString(), "42");
    EXPECT_EQ(l->getContentSize(), Size(0, 0));

    // A file that is no font at all.
    drawables_test::TempAssets assets;
    assets.write("fonts/broken.ttf", std::string("this is not a font"));
    // From here on the font folder is out of reach. The director belongs to this test's fixture
    // object, so other tests keep their root.
    director.files().setAssetRoot(assets.root());
    // This file exists but cannot be opened as a font, and the result must match that of a missing
    // one.
    auto bogus = Label::createWithTTF("100", "fonts/broken.ttf", 30);
    ASSERT_NE(bogus, nullptr);
    EXPECT_EQ(bogus->getContentSize(), Size(0, 0));
    EXPECT_TRUE(drawn(*bogus).empty());
}
