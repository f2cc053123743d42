// quillopa's command line.
#include "shell/options.h"

#include <gtest/gtest.h>

using shell::Options;

namespace {

// Resets o before parsing, so a test can reuse one Options and still see the defaults for whatever
// the new arguments leave out. Returns the parser's error text, which is empty on success.
std::string parse(std::vector<std::string> args, Options& o) {
    o = Options();
    return shell::parseOptions(args, o);
}

TEST(Options, EveryOptionInBothSpellings) {
    Options o;
    ASSERT_EQ(parse({"--window", "800x600", "--fullscreen", "--mute", "--fps", "--banner=90",
                     "--assets", "/a", "--seed", "7"},
                    o),
              "");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen && o.mute && o.fps);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.banner, 90);
    EXPECT_EQ(o.assets, "/a");
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 7u);

    ASSERT_EQ(parse({"--headless", "--script=-", "--window=1280x720"}, o), "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.width, 1280);
    // The first parse set a seed on this same object, so false here also shows that nothing
    // carries over between calls.
    EXPECT_FALSE(o.seeded);

    ASSERT_EQ(parse({}, o), "");
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
}

// Some entries are wrong only by what is missing: --headless and --script are each refused alone,
// though the pair is accepted above.
TEST(Options, BadOnesAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"-x"},
        {"--window"},
        {"--window", "800"},
        {"--window", "800x"},
        {"--window", "0x600"},
        {"--window", "-800x600"},
        {"--window", "800x600x3"},
        {"--banner", "-1"},
        {"--banner", "tall"},
        {"--seed"},
        {"--seed", "1.5"},
        {"--mute=yes"},
        {"--headless"},
        {"--script", "a.script"},
        {"--headless", "--script"},
    };
    for (const auto& args : bad) {
        Options o;
        // The second argument is printed only if there is one, since some of these lists hold a
        // single entry.
        EXPECT_NE(parse(args, o), "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}

}  // namespace
