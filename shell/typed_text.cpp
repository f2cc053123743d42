/*
 * Parses typed numbers strictly and makes text fit to show in a message. A number is accepted only
 * when the entire text matches its form, so blanks or trailing characters refuse it, and the
 * output argument is written only on success. The bounded 64-bit parser serves both the long
 * version and the seed check; a refused seed is quoted through the escaping function, which relies
 * on the UTF-8 check to decide which bytes pass unchanged.
 */
#include "shell/typed_text.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace shell {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the digits at text[at...].
std::size_t digitsAt(std::string_view text, std::size_t at) {
    std::size_t n = 0;
    while (at + n < text.size() && isDigit(text[at + n])) ++n;
    return n;
}

// The length of the UTF-8 sequence at text[at...] when it is a whole one that is not a
// control character (U+0080 to U+009F), else 0.
std::size_t utf8At(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned long code = 0;
    // Leads 0xc0 and 0xc1 could only begin overlong forms of ASCII, and those above 0xf4 would
    // exceed U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const unsigned long shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past the Unicode range: e0 9f bf has valid
    // continuation bytes but decodes to 0x7ff, below the 0x800 that needs three bytes.
    if (code < shortest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    if (code <= 0x9f) return 0;  // the second set of control characters
    return length;
}

}  // namespace

bool parseWhole(std::string_view text, std::uint64_t hi, std::uint64_t& out) {
    if (text.empty() || digitsAt(text, 0) != text.size()) return false;
    std::uint64_t v = 0;
    for (char c : text) {
        const std::uint64_t digit = std::uint64_t(c - '0');
        // Testing digit > hi first keeps hi - digit from wrapping. With hi 255 and v 25, a 5
        // passes (250 / 10 = 25) but a 6 fails (249 / 10 = 24).
        if (digit > hi || v > (hi - digit) / 10) return false;  // past hi, never past 64 bits
        v = v * 10 + digit;
    }
    out = v;
    return true;
}

bool parseWhole(std::string_view text, long lo, long hi, long& out) {
    std::uint64_t v = 0;
    // A negative hi must be refused before the cast, which would turn it into a huge limit. No
    // sign is accepted, so a negative lo acts as 0.
    if (hi < 0 || !parseWhole(text, std::uint64_t(hi), v) || v < std::uint64_t(lo < 0 ? 0 : lo))
        return false;
    out = long(v);
    return true;
}

bool parseDecimal(std::string_view text, double& out) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t whole = digitsAt(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') fraction = digitsAt(text, ++at);
    at += fraction;
    // One side of the point may be empty: "5." and ".5" pass, "." does not.
    if (whole + fraction == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponent = digitsAt(text, at);
        if (exponent == 0) return false;
        at += exponent;
    }
    if (at != text.size()) return false;
    // Only the characters checked above reach strtod, so it reads them as they stand.
    const std::string copy(text);
    const double v = std::strtod(copy.c_str(), nullptr);
    // The bound is float's range although the result is a double: 1e39 is refused here, and 1e999
    // already as infinity.
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX)) return false;
    out = v;
    return true;
}

std::string seedProblem(std::string_view text, std::uint32_t& seed) {
    constexpr std::uint64_t kMax = 4294967295u;
    std::uint64_t v = 0;
    if (parseWhole(text, kMax, v)) {
        seed = std::uint32_t(v);
        return "";
    }
    return "the seed must be a whole number from 0 to 4294967295, got '" + printable(text) + "'";
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(char(c));
            ++i;
            continue;
        }
        // A broken sequence gives 0, so just its first byte is escaped and the scan resumes at the
        // next one.
        if (const std::size_t n = c >= 0x80 ? utf8At(text, i) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(c));
        out += escaped;
        ++i;
    }
    return out;
}

}  // namespace shell
