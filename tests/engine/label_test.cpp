// Labels: text rendered with FreeType.
#include "engine/label.h"

#include <gtest/gtest.h>

#include "engine/director.h"
#include "tests/engine/drawables_support.h"

using namespace engine;

namespace {

// The system's font folder serves as the asset root, so these tests need that font installed and
// no assets of the game.
const char* kFontDir = "/usr/share/fonts/truetype/liberation";
const char* kFont = "LiberationSans-Regular.ttf";

class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director.files().setAssetRoot(kFontDir);
        // A fatal failure in SetUp keeps the test body from running, so a missing font gives this
        // one message and not a row of failed measurements.
        ASSERT_TRUE(director.files().exists(kFont))
            << kFontDir << "/" << kFont << " is missing: run scripts/setup (fonts-liberation)";
    }
    std::unique_ptr<Label> label(const std::string& text, float size = 30) {
        return Label::createWithTTF(text, kFont, size);
    }
    Director director;
};

// The node is visited from the identity transform, so its position is directly in world units. The
// quads are returned by value because the queue is a local.
std::vector<Quad> drawn(Node& node) {
    RenderQueue queue;
    node.visit(queue, AffineTransform::identity());
    return queue.quads();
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
    // Twice the size gives about twice the height; 1.8 leaves room for metrics rounded to whole
    // pixels.
    EXPECT_GT(label("Hello", 60)->getContentSize().height, s.height * 1.8f);
    // The height belongs to the face and not to the letters, so a text without capitals is as tall
    // as any other single line.
    EXPECT_EQ(label("ii")->getContentSize().height, s.height);

    hello->setString("Hello, world");
    EXPECT_EQ(hello->getContentSize(), label("Hello, world")->getContentSize());
    EXPECT_EQ(hello->getString(), "Hello, world");
    hello->setString("");
    // An empty text has no size at all, not even the height of one line.
    EXPECT_EQ(hello->getContentSize(), Size(0, 0));
    EXPECT_TRUE(drawn(*hello).empty());
}

TEST_F(LabelTest, DrawsEachGlyphFromTheWhiteAtlasTintedByTheColour) {
    auto l = label("100");
    l->setColor({255, 0, 0});
    l->setOpacity(200);
    l->setPosition(100, 100);
    const auto quads = drawn(*l);
    ASSERT_EQ(quads.size(), 3u);  // one for each digit
    const Size s = l->getContentSize();
    const Texture& t = *l->getTexture();
    float previousRight = -1;
    for (const Quad& q : quads) {
        EXPECT_EQ(q.texture, &t);
        EXPECT_EQ(q.color, (Color4B{255, 0, 0, 200}));
        // Within the label (its lower left corner is at 100 - w/2, 100 - h/2), left to right.
        EXPECT_GE(q.v[0].x, 100 - s.width / 2);
        EXPECT_LE(q.v[2].x, 100 + s.width / 2);
        EXPECT_GE(q.v[0].y, 100 - s.height / 2);
        EXPECT_LE(q.v[2].y, 100 + s.height / 2);
        // Neighbouring glyphs may overlap by up to one unit, since a glyph's picture can reach
        // slightly past its advance.
        EXPECT_GT(q.v[0].x, previousRight - 1);
        previousRight = q.v[2].x;
        // Whole texels of the atlas, the size of the quad.
        EXPECT_FLOAT_EQ((q.v[1].u - q.v[0].u) * float(t.width()), q.v[1].x - q.v[0].x);
        // Texture v grows downwards while y grows upwards, so the lower corner has the larger v
        // and the difference is taken the other way round.
        EXPECT_FLOAT_EQ((q.v[0].v - q.v[3].v) * float(t.height()), q.v[3].y - q.v[0].y);
    }
    // The two zeros are the same glyph of the atlas.
    EXPECT_EQ(quads[1].v[0].u, quads[2].v[0].u);
    EXPECT_EQ(quads[1].v[0].v, quads[2].v[0].v);

    // The glyph shapes live in the alpha byte alone. Colour stays white in every texel, clear ones
    // included, so multiplying by the quad's colour gives exactly the label's tint.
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

TEST_F(LabelTest, ANewTextIsNewQuadsIntoTheSameAtlas) {
    auto counter = label("1");
    auto other = label("Hello", 30);
    const Texture* atlas = counter->getTexture().get();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(other->getTexture().get(), atlas);  // one font, one size: one atlas
    // Taken after both labels exist. The 99 changes of text below must not create a single
    // texture, as the digits are already in the atlas.
    const std::size_t pictures = Texture::liveCount();
    for (int n = 2; n <= 100; ++n) {
        counter->setString(std::to_string(n));
        EXPECT_EQ(counter->getTexture().get(), atlas);
        EXPECT_EQ(drawn(*counter).size(), std::to_string(n).size());
    }
    EXPECT_EQ(Texture::liveCount(), pictures);
    // Another size has an atlas of its own.
    EXPECT_NE(label("1", 31)->getTexture().get(), atlas);

    // A glyph beyond ASCII is drawn into the atlas when first needed: a new picture then, and the
    // glyphs placed before keep their places in it.
    const Quad before = drawn(*counter)[0];
    auto accented = label("\xc3\xa9t\xc3\xa9");  // "ete" with accents
    ASSERT_NE(accented->getTexture(), nullptr);
    EXPECT_NE(accented->getTexture().get(), atlas);
    EXPECT_EQ(drawn(*accented).size(), 3u);
    // The counter already shows 100, so it goes through another text first to make sure it is laid
    // out again; that is when it takes up the new picture.
    counter->setString("1");
    counter->setString("100");
    const Quad after = drawn(*counter)[0];
    EXPECT_EQ(counter->getTexture(), accented->getTexture());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after.v[i].x, before.v[i].x);
        // Multiplying u by the width gives the texel column, which can be compared even if the two
        // pictures differ in width.
        EXPECT_EQ(after.v[i].u * float(counter->getTexture()->width()),
                  before.v[i].u * float(atlas->width()));
    }
}

TEST_F(LabelTest, SeveralLinesAndTheirAlignment) {
    const Size one = label("WWWW")->getContentSize();
    auto two = label("WWWW\ni");
    // The widest line sets the width, so the short second line adds height only.
    EXPECT_EQ(two->getContentSize().width, one.width);
    EXPECT_EQ(two->getContentSize().height, 2 * one.height);
    // A closing line break opens an empty line that counts in full, and a carriage return before
    // it changes nothing.
    EXPECT_EQ(label("WWWW\n")->getContentSize().height, 2 * one.height);
    EXPECT_EQ(label("WWWW\r\n")->getContentSize(), label("WWWW\n")->getContentSize());

    // Two lines of equal height, so the lower one fills the label from 0 up to this value.
    const float half = one.height;
    const struct {
        TextAlign align;
        bool inLeftHalf, inRightHalf;
    } cases[] = {{TextAlign::Left, true, false},
                 {TextAlign::Center, true, true},
                 {TextAlign::Right, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.align));
        two->setAlignment(c.align);
        // The "i" of the lower line (node space, origin bottom left).
        const auto& glyphs = two->glyphQuads();
        // Four W and one i; the line break itself makes no quad. The i comes last because the
        // quads follow the order of the text.
        ASSERT_EQ(glyphs.size(), 5u);
        const Rect i = glyphs.back().rect;
        EXPECT_LE(i.origin.y + i.size.height, half);
        const float middle = one.width / 2;
        EXPECT_EQ(i.origin.x < middle, c.inLeftHalf);
        // A centred i lies across the middle and so touches both halves, while left and right
        // alignment keep it wholly on one side.
        EXPECT_EQ(i.origin.x + i.size.width > middle, c.inRightHalf);
    }
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelThatKeepsItsText) {
    auto l = Label::createWithTTF("100", "fonts/Nothing.ttf", 30);
    // A label without a font is still an object, so callers can set its text without a null check;
    // it has no size and draws nothing.
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
    EXPECT_EQ(l->getString(), "100");
    EXPECT_TRUE(drawn(*l).empty());
    l->setString("42");
    EXPECT_EQ(l->getString(), "42");
    EXPECT_EQ(l->getContentSize(), Size(0, 0));

    // A file that is no font at all.
    drawables_test::TempAssets assets;
    assets.write("fonts/broken.ttf", std::string("this is not a font"));
    // The root moves to the temporary folder, so the file is found and the failure comes from
    // reading it as a font. The result must be the same as for a missing file.
    director.files().setAssetRoot(assets.root());
    auto bogus = Label::createWithTTF("100", "fonts/broken.ttf", 30);
    ASSERT_NE(bogus, nullptr);
    EXPECT_EQ(bogus->getContentSize(), Size(0, 0));
    EXPECT_TRUE(drawn(*bogus).empty());
}
