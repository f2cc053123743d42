// Typed numbers read strictly, the seed judged for both shells, typed text shown back safely.
#include "shell/typed_text.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedText, TheSeedIsAWholeDecimalNumberOf32Bits) {
    const struct {
        std::string text;
        bool ok;
        std::uint32_t seed;
    } cases[] = {
        {"0", true, 0},
        {"7", true, 7},
        {"007", true, 7},
        {"4294967295", true, 4294967295u},
        {"4294967296", false, 0},
        {"18446744073709551617", false, 0},  // past 64 bits too
        {"-1", false, 0},
        {"+1", false, 0},
        {" 1", false, 0},
        {"\t1", false, 0},
        {"1 ", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
        {"1e3", false, 0},
        {"", false, 0},
        {"seven", false, 0},
        {std::string("1\0"
                     "2",
                     3),
         false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shell::printable(c.text));
        std::uint32_t seed = 12345;
        const std::string problem = shell::seedProblem(c.text, seed);
        if (c.ok) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(seed, c.seed);
        } else {
            EXPECT_EQ(problem, "the seed must be a whole number from 0 to 4294967295, got '" +
                                   shell::printable(c.text) + "'");
            EXPECT_EQ(seed, 12345u) << "a refused seed changes nothing";
        }
    }
}

TEST(TypedText, ControlCharactersAreShownEscaped) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"plain text, 1.5 & all", "plain text, 1.5 & all"},
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},      // the terminal's title
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},  // its colours
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"del\x7f", "del\\x7f"},
        {"Zo\xc3\xab \xe2\x98\x85", "Zo\xc3\xab \xe2\x98\x85"},  // UTF-8 letters stay
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},  // the 8-bit CSI, as UTF-8
        {"\x9b"
         "2J",
         "\\x9b2J"},                 // and as a byte alone
        {"\xc3", "\\xc3"},           // a cut sequence
        {"\xc0\xaf", "\\xc0\\xaf"},  // an overlong one
    };
    for (const auto& c : cases) EXPECT_EQ(shell::printable(c.text), c.shown);
}

}  // namespace
