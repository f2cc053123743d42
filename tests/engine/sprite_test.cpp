// Sprites and frame-by-frame animations.
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/director.h"
#include "tests/engine/drawables_support.h"

using namespace engine;
using drawables_test::solidPng;
using drawables_test::TempAssets;

namespace {

// Supplies two good pictures of different shapes and one that is damaged, with a director to load
// them. No scene runs, so the tests visit nodes and step actions by hand.
class SpriteTest : public ::testing::Test {
  protected:
    SpriteTest() {
        assets.write("wide.png", solidPng(4, 2));
        assets.write("tall.png", solidPng(3, 5));
        // Half the bytes are cut off, which makes a file that exists and can be read but does not
        // decode as a complete picture.
        std::vector<uint8_t> cut = solidPng(8, 8);
        cut.resize(cut.size() / 2);
        assets.write("cut.png", cut);
        director.files().setAssetRoot(assets.root());
    }
    TempAssets assets;
    Director director;
};

// Visits the node on its own with no parent transform, so positions come out in the node's parent
// space. Each call uses a new queue, so quads from earlier calls do not pile up.
std::vector<Quad> drawn(Node& node) {
    RenderQueue queue;
    node.visit(queue, AffineTransform::identity());
    return queue.quads();
}

}  // namespace

TEST_F(SpriteTest, ContentSizeIsThePictureSizeAndMissingPicturesGiveEmptySprites) {
    auto sprite = Sprite::create("wide.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getFile(), "wide.png");

    // Different ways of failing to get a picture must end alike: a usable sprite with no size, no
    // texture and no quad.
    for (const char* bad : {"missing.png", "cut.png", ""}) {
        SCOPED_TRACE(bad);
        auto empty = Sprite::create(bad);
        ASSERT_NE(empty, nullptr);  // play goes on with an empty sprite
        EXPECT_EQ(empty->getContentSize(), Size(0, 0));
        EXPECT_EQ(empty->getTexture(), nullptr);
        EXPECT_TRUE(drawn(*empty).empty());
    }
}

TEST_F(SpriteTest, SetTextureReplacesPictureAndSize) {
    auto sprite = Sprite::create("wide.png");
    sprite->setPosition(10, 10);
    const Rect before = sprite->getBoundingBox();
    sprite->setTexture("tall.png");
    EXPECT_EQ(sprite->getContentSize(), Size(3, 5));
    // Compares pointers: the sprite must hold the same texture object that the director's store
    // returns for that name.
    EXPECT_EQ(sprite->getTexture(), director.textures().get("tall.png"));
    EXPECT_FALSE(sprite->getBoundingBox().size == before.size);
    sprite->setTexture("missing.png");
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_TRUE(drawn(*sprite).empty());
    // This overload takes a loaded texture instead of a name. It also shows that a sprite emptied
    // by a missing picture can be filled again.
    sprite->setTexture(director.textures().get("wide.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
}

TEST_F(SpriteTest, DrawsOneQuadOfItsContentRectWithColourAndOpacity) {
    auto sprite = Sprite::create("wide.png");
    sprite->setPosition(100, 50);
    sprite->setScale(2);
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(128);
    const auto quads = drawn(*sprite);
    ASSERT_EQ(quads.size(), 1u);
    const Quad& q = quads[0];
    EXPECT_EQ(q.texture, sprite->getTexture().get());
    EXPECT_EQ(q.color, (Color4B{10, 20, 30, 128}));
    // Each row is x, y, u, v, going anticlockwise from the lower left. The 4 by 2 picture scaled
    // by 2 is 8 by 4, and centred on (100, 50) it spans 96 to 104 and 48 to 52.
    const float expected[4][4] = {{96, 48, 0, 1}, {104, 48, 1, 1}, {104, 52, 1, 0}, {96, 52, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(q.v[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(q.v[i].y, expected[i][1]);
        EXPECT_FLOAT_EQ(q.v[i].u, expected[i][2]);
        EXPECT_FLOAT_EQ(q.v[i].v, expected[i][3]);
    }
    sprite->setVisible(false);
    EXPECT_TRUE(drawn(*sprite).empty());
}

TEST_F(SpriteTest, AnimationSkipsMissingFramesAndPlaysFrameByFrame) {
    // Each frame has a different width, so the sprite's content width tells which frame is
    // showing.
    assets.write("f1.png", solidPng(1, 1));
    assets.write("f2.png", solidPng(2, 1));
    assets.write("f3.png", solidPng(3, 1));
    auto animation = Animation::create({"f1.png", "gone.png", "f2.png", "f3.png"}, 0.1f, 2);
    ASSERT_EQ(animation->frames().size(), 3u);
    // Only the frames that loaded count towards the time: 3 frames * 0.1 s * 2 loops = 0.6 s. The
    // missing one leaves no gap.
    EXPECT_NEAR(animation->duration(), 0.6, 1e-6);

    auto sprite = Sprite::create("tall.png");
    auto action = animate(animation);
    EXPECT_NEAR(action->duration(), 0.6, 1e-6);
    action->start(sprite.get());
    // (time, width of the frame shown): 3 frames of 0.1 s, twice, ending on the last one.
    const std::pair<double, float> timeline[] = {{0.05, 1}, {0.15, 2}, {0.25, 3}, {0.35, 1},
                                                 {0.45, 2}, {0.55, 3}, {0.61, 3}};
    double t = 0;
    for (const auto& [at, width] : timeline) {
        SCOPED_TRACE(at);
        // A step takes the time elapsed since the last one, so the absolute times are turned into
        // differences. At 0.35 s the second loop is 0.05 s in and shows the first frame again.
        action->step(at - t);
        t = at;
        EXPECT_EQ(sprite->getContentSize().width, width);
    }
    EXPECT_TRUE(action->isDone());
}

TEST_F(SpriteTest, AnimateOnANonSpriteOnlyTakesItsTime) {
    // The fixture makes a new folder for each test, so the f1.png written by the previous one does
    // not exist here.
    auto animation = Animation::create({"f1.png"}, 0.1f);  // missing: no frames at all
    EXPECT_TRUE(animation->frames().empty());
    auto node = make<Node>();
    auto sprite = Sprite::create("tall.png");
    // The plain node and the sprite get the same steps. The sprite is the control that shows the
    // animation does change a picture where there is one.
    for (Node* target : {node.get(), static_cast<Node*>(sprite.get())}) {
        auto action = animate(Animation::create({"wide.png"}, 0.25f));
        action->start(target);
        action->step(0.1);
        EXPECT_FALSE(action->isDone());
        // The steps add up to 0.3 s, past the single frame's 0.25 s, whereas 0.1 s alone was not
        // enough.
        action->step(0.2);
        EXPECT_TRUE(action->isDone());
    }
    EXPECT_EQ(node->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
}
