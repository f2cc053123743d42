// What a person types, read strictly and shown back safely: the numbers of scripts and of the
// command line, the seed (the desktop's --seed and the page's ?seed= judge it here alike), and
// the quoting of typed text in messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// A whole number written in decimal digits alone (no sign, no spaces, no 0x) from 0 to hi.
bool parseWhole(std::string_view text, std::uint64_t hi, std::uint64_t& out);
// The same from lo to hi (0 <= lo <= hi), as the limits of a script's or an option's number.
bool parseWhole(std::string_view text, long lo, long hi, long& out);

// A decimal number: an optional sign, digits with an optional fraction (at least one digit),
// an optional decimal exponent. No hexadecimal, no inf or nan, nothing after it; and finite as
// a float, the type the game keeps its points in.
bool parseDecimal(std::string_view text, double& out);

// Judges a seed of the game's random source: "" with seed set when it is a whole number from
// 0 to 4294967295, else the message to show.
std::string seedProblem(std::string_view text, std::uint32_t& seed);

// The text with its control characters (and bytes that are not UTF-8) written as \x1b, so that
// a message quoting it cannot steer the terminal it is shown on.
std::string printable(std::string_view text);

}  // namespace shell
