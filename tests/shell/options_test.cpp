// quillopa's command line.
#include "shell/options.h"

#include <gtest/gtest.h>

#include "shell/typed_text.h"

using shell::Options;

namespace {

// Starts each parse from a fresh Options, so a value set by one call cannot show up in the next
// when a test reuses the same object. The result is the error message, empty when the arguments
// were accepted.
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

    // The same object is parsed into again: seeded reads false below although the previous call
    // had set it, since parse resets o first.
    ASSERT_EQ(parse({"--headless", "--script=-", "--window=1280x720"}, o), "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.width, 1280);
    EXPECT_FALSE(o.seeded);

    ASSERT_EQ(parse({}, o), "");
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
}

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
        {"--window", "16384x16384"},
        {"--window", "8193x600"},
        {"--window", "800x08193"},
        {"--window", "0x10x600"},
        {"--window", "+800x600"},
        {"--banner", "0x10"},
    };
    for (const auto& args : bad) {
        Options o;
        // A row passes as soon as its message is not empty; the failure text shows the first two
        // words of the row, or one if that is all it has.
        EXPECT_NE(parse(args, o), "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}

TEST(Options, TheWindowIsAtMostWhatADisplayCanBe) {
    Options o;
    ASSERT_EQ(parse({"--window", "8192x8192"}, o), "");
    EXPECT_EQ(o.width, shell::kMaxWindowSide);
    EXPECT_EQ(o.height, shell::kMaxWindowSide);
    // One pixel over on a single side is enough, and the message quotes the whole size as it was
    // typed.
    EXPECT_EQ(parse({"--window", "8192x8193"}, o),
              "--window needs a size WxH from 1x1 to 8192x8192 (e.g. 1024x768), got '8192x8193'");
    EXPECT_NE(std::string(shell::kUsage).find("at most 8192 a side"), std::string::npos)
        << shell::kUsage;
}

TEST(Options, ARefusedSeedSaysWhatThePageSays) {
    // The second value is one more than the largest 32-bit number, 4294967295, which is accepted
    // at the end of this test.
    const std::vector<std::string> bad = {"-1", "4294967296", "0x10", " 5", "5 ", "1e3", ""};
    for (const std::string& seed : bad) {
        SCOPED_TRACE(seed);
        Options o;
        std::uint32_t unused = 0;
        // The expected text is asked of seedProblem itself rather than written out, so the option
        // must pass on exactly what that function says, in both spellings.
        EXPECT_EQ(parse({"--seed", seed}, o), shell::seedProblem(seed, unused));
        EXPECT_FALSE(o.seeded);
        EXPECT_EQ(parse({"--seed=" + seed}, o), shell::seedProblem(seed, unused));
    }
    Options o;
    EXPECT_EQ(parse({"--seed"}, o), "the seed must be a whole number from 0 to 4294967295, got ''");
    ASSERT_EQ(parse({"--seed", "4294967295"}, o), "");
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 4294967295u);
}

}  // namespace
