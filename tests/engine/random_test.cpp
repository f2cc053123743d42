// The game's random source: repeatable from a seed, ranges inclusive.
#include "engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

TEST(RandomSource, ASeedRepeatsTheSequence) {
    engine::Random a, b;
    a.seed(1);
    b.seed(1);
    std::vector<int> x, y;
    for (int i = 0; i < 50; ++i) {
        x.push_back(a.uniformInt(0, 4));
        y.push_back(b.uniformInt(0, 4));
    }
    EXPECT_EQ(x, y);
    // Seeding again in mid-sequence discards the old position, so the next 50 numbers depend on
    // the new seed alone.
    b.seed(2);
    std::vector<int> z;
    for (int i = 0; i < 50; ++i) z.push_back(b.uniformInt(0, 4));
    EXPECT_NE(x, z);
}

TEST(RandomSource, RangesAreInclusive) {
    engine::Random r;
    r.seed(7);
    // Collects the distinct values. Each must lie within 0 to 3, so reaching four of them proves
    // that both ends of the range do come up.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.uniformInt(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        seen.insert(v);
        float u = r.uniform01();
        ASSERT_GE(u, 0.0f);
        // The upper end is excluded here, while the symmetric range below admits both of its ends.
        ASSERT_LT(u, 1.0f);
        float s = r.symmetric();
        ASSERT_GE(s, -1.0f);
        ASSERT_LE(s, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // A range of one value is valid and gives that value.
    EXPECT_EQ(r.uniformInt(5, 5), 5);
}

// The same seed gives the same numbers in every build (desktop, web), whatever its standard
// library: fixed sequences for a few seeds and ranges.
TEST(RandomSource, ASeedGivesTheSameNumbersInEveryBuild) {
    struct Case {
        uint32_t seed;
        int lo, hi;
        std::vector<int> want;
    };
    const Case cases[] = {
        {1, 0, 5, {2, 5, 4, 5, 0, 0, 1, 5, 0, 1, 0, 2}},
        {99, -1000, 1000000, {671951, 722262, 487566, 831780, 825321, 733797}},
    };
    for (const Case& c : cases) {
        engine::Random r;
        r.seed(c.seed);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.want.size(); ++i) got.push_back(r.uniformInt(c.lo, c.hi));
        EXPECT_EQ(got, c.want) << "seed " << c.seed;
    }
    // The full int range holds 2^32 values, a count that wraps to 0 in 32 bits. No fixed number is
    // expected here, only that the draw works and repeats after reseeding.
    engine::Random whole;
    whole.seed(5);
    const int first = whole.uniformInt(INT32_MIN, INT32_MAX);
    whole.seed(5);
    EXPECT_EQ(first, whole.uniformInt(INT32_MIN, INT32_MAX));
}

}  // namespace
