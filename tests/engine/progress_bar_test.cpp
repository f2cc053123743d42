// Progress bars: how much of the picture shows at a percentage.
#include "engine/progress_bar.h"

#include <gtest/gtest.h>

#include "engine/director.h"
#include "tests/engine/drawables_support.h"

using namespace engine;
using drawables_test::solidPng;
using drawables_test::TempAssets;

namespace {

// The folder holds a single picture of 100 by 20, so percentages translate directly into pixels
// across its width. No scene is run: the tests call the bar directly. The folder is declared first
// and so outlives the director.
class ProgressBarTest : public ::testing::Test {
  protected:
    ProgressBarTest() {
        assets.write("bar.png", solidPng(100, 20));
        director.files().setAssetRoot(assets.root());
    }
    TempAssets assets;
    Director director;
};

}  // namespace

TEST_F(ProgressBarTest, ShownFractionFollowsMidpointRateAndPercentage) {
    // An axis with rate 1 shows the fraction p of its length, starting at midpoint * (1 - p). An
    // axis with rate 0 shows its full length, whatever its midpoint. At 25 percent from the right
    // edge, the width is 0.25 and the start is 1 * (1 - 0.25) = 0.75.
    const struct {
        Vec2 midpoint, rate;
        float percentage;
        Rect shown;
    } cases[] = {
        // From the left edge to the right (the loading screen's bar).
        {{0, 1}, {1, 0}, 0, {0, 0, 0, 1}},
        {{0, 1}, {1, 0}, 37, {0, 0, 0.37f, 1}},
        {{0, 1}, {1, 0}, 100, {0, 0, 1, 1}},
        {{0, 1}, {1, 0}, -20, {0, 0, 0, 1}},  // clamped to 0
        {{0, 1}, {1, 0}, 250, {0, 0, 1, 1}},  // clamped to 100
        // From the right edge, from the middle, upwards, and both ways at once.
        {{1, 0}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}},
        {{0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
        {{0, 0}, {0, 1}, 40, {0, 0, 1, 0.4f}},
        {{0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
    };
    // One bar serves every case, so each case sets all three properties and nothing carries over
    // from the one before.
    auto bar = ProgressBar::create("bar.png");
    ASSERT_NE(bar, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.midpoint.x << "," << c.midpoint.y << " rate "
                                        << c.rate.x << "," << c.rate.y << " at " << c.percentage);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        const Rect r = bar->shownFraction();
        EXPECT_NEAR(r.minX(), c.shown.minX(), 1e-6);
        EXPECT_NEAR(r.minY(), c.shown.minY(), 1e-6);
        EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-6);
        EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-6);
    }
    bar->setPercentage(-5);
    // The clamped value is what gets stored, so the getter never reports the -5 or the 101 passed
    // in.
    EXPECT_EQ(bar->getPercentage(), 0);
    bar->setPercentage(101);
    EXPECT_EQ(bar->getPercentage(), 100);
}

TEST_F(ProgressBarTest, DrawsOnlyTheShownPartOfThePicture) {
    auto bar = ProgressBar::create("bar.png");
    EXPECT_EQ(bar->getContentSize(), Size(100, 20));
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0.5f, 0.5f));
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(50, 10);  // the picture spans 0..100 x 0..20

    // Visiting with the identity transform makes the quad's coordinates those of the bar's own
    // parent space.
    RenderQueue queue;
    bar->visit(queue, AffineTransform::identity());
    EXPECT_TRUE(queue.quads().empty());  // nothing shows at 0

    bar->setPercentage(25);
    bar->visit(queue, AffineTransform::identity());
    // A percentage of 0 added no quad at all, rather than one of zero width, so the queue holds
    // only this one.
    ASSERT_EQ(queue.quads().size(), 1u);
    const Quad& q = queue.quads()[0];
    EXPECT_FLOAT_EQ(q.v[0].x, 0);
    EXPECT_FLOAT_EQ(q.v[1].x, 25);
    EXPECT_FLOAT_EQ(q.v[2].y, 20);
    EXPECT_FLOAT_EQ(q.v[0].y, 0);
    // The texture is cropped along with the quad: 25 of 100 pixels is u = 0.25. Were only the quad
    // narrowed, the whole picture would be squeezed into it.
    EXPECT_FLOAT_EQ(q.v[1].u, 0.25f);
    EXPECT_FLOAT_EQ(q.v[0].u, 0);
    // v runs downwards, so the bottom edge has v = 1 and the top edge v = 0.
    EXPECT_FLOAT_EQ(q.v[0].v, 1);
    EXPECT_FLOAT_EQ(q.v[2].v, 0);

    // A bar growing upwards shows the bottom rows of the picture (v near 1).
    queue.clear();
    // The percentage is still 25, now applied to the height: 20 * 0.25 = 5 units, with v going
    // from 1 at the bottom to 1 - 0.25 = 0.75 at the top.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({0, 1});
    bar->visit(queue, AffineTransform::identity());
    ASSERT_EQ(queue.quads().size(), 1u);
    EXPECT_FLOAT_EQ(queue.quads()[0].v[2].y, 5);
    EXPECT_FLOAT_EQ(queue.quads()[0].v[2].v, 0.75f);
    EXPECT_FLOAT_EQ(queue.quads()[0].v[0].v, 1);
}

TEST_F(ProgressBarTest, MissingPictureGivesAnEmptyBar) {
    auto bar = ProgressBar::create("missing.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(0, 0));
    // At 100 percent a real picture would be drawn whole, so the empty queue is due to the missing
    // picture and not to the percentage.
    bar->setPercentage(100);
    RenderQueue queue;
    bar->visit(queue, AffineTransform::identity());
    EXPECT_TRUE(queue.quads().empty());
}
