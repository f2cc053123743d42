// The committed asset files: every picture of the picture manifests decodes at its listed size,
// the sounds are MP3s, the fonts load, the particle files parse and name a picture; every asset
// name in the game's code exists; and the assets were generated from the sources as they are now.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/texture.h"

namespace fs = std::filesystem;

namespace {

// Checks the files under ASSET_DIR against what the rest of the tree says of them: manifests and
// generator sources in tools/, and string literals in the game's code. Small readers turn those
// into rows, name sets, patterns and hashes, which the Assets tests compare with the directory.
// Many of the tests collect their faults in a list, so that one run reports them together. The
// Pictures tests instead rebuild touch boxes from decoded picture sizes and hand-written layout
// positions. Nothing is written to disk and the tests share only constants, so they can run in any
// order.
const fs::path kAssets = fs::path(ASSET_DIR);
// The asset directory must lie directly under the project root, and ASSET_DIR must not end in a
// slash: parent_path() of "x/assets/" is "x/assets", which would put kTools inside the assets.
const fs::path kRoot = kAssets.parent_path();
const fs::path kTools = kRoot / "tools";

// Reads in binary so that hashes and MP3 headers see the exact bytes. A file that cannot be opened
// gives an empty string rather than an error, so callers notice it by the empty content.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Strips carriage returns too, so a manifest with CRLF line ends reads the same. Once one
// non-blank character is found, the search from the end must find one as well, so the length
// cannot underflow.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Empty columns in the middle are kept, but getline yields nothing after a final '|': "a | b |"
// gives two columns, not three. The column counts checked by the tests depend on this.
std::vector<std::string> splitColumns(const std::string& line) {
    std::vector<std::string> cols;
    std::stringstream in(line);
    for (std::string col; std::getline(in, col, '|');) cols.push_back(trim(col));
    return cols;
}

// The non-comment, non-blank lines of a manifest, split at '|'.
std::vector<std::vector<std::string>> manifestRows(const fs::path& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        line = trim(line);
        // Blank lines are dropped here, so a row has at least one column and callers may use
        // row.at(0) before they check the size.
        if (line.empty() || line[0] == '#') continue;
        rows.push_back(splitColumns(line));
    }
    return rows;
}

// Every asset file, by its name relative to the asset root ("fonts/arial.ttf").
std::set<std::string> assetNames() {
    // Names use forward slashes on every platform, so they compare equal to the names written in
    // manifests and code.
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(kAssets))
        if (e.is_regular_file())
            names.insert(e.path().lexically_relative(kAssets).generic_string());
    return names;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

// --- SHA-256 (FIPS 180-4), for the source hashes ---------------------------------------------

std::string sha256(const std::string& data) {
    // The round constants, one for each of the 64 rounds; a single wrong digit changes the
    // digests, which Sha256MatchesKnownDigests would show.
    static const uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
        0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
        0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
        0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
        0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
        0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
        0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
        0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
        0xc67178f2};
    // The running state: it starts at the standard's initial values, and each 64-byte block is
    // mixed into what the earlier blocks left. All the arithmetic relies on uint32_t wrapping
    // modulo 2^32.
    uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // n must lie between 1 and 31, as a shift by 32 is undefined; the calls below use 2 to 25.
    auto rotr = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };

    std::string msg = data;
    // The length goes into the padding in bits and counts the data alone, not the padding.
    const uint64_t bits = uint64_t(data.size()) * 8;
    // Pads to a multiple of 64 bytes: the byte 0x80, zeros up to 56 modulo 64, then the 8-byte
    // length. "abc" takes 3 + 1 + 52 + 8 = 64 bytes, one block; 56 bytes of data no longer leave
    // room for the length and take two blocks.
    msg += char(0x80);
    while (msg.size() % 64 != 56) msg += char(0);
    // The length is written with its highest byte first, as SHA-256 reads its words.
    for (int i = 7; i >= 0; --i) msg += char((bits >> (8 * i)) & 0xff);

    for (std::size_t off = 0; off < msg.size(); off += 64) {
        uint32_t w[64];
        for (int i = 0; i < 16; ++i) {
            w[i] = 0;
            // The cast to uint8_t matters where char is signed: a byte from 0x80 up would
            // otherwise be sign-extended and overwrite the higher bytes already gathered in the
            // word.
            for (int j = 0; j < 4; ++j) w[i] = (w[i] << 8) | uint8_t(msg[off + 4 * i + j]);
        }
        // Stretches the block's 16 words to 64, each made from words 16, 15, 7 and 2 places before
        // it, so they must be filled in ascending order.
        for (int i = 16; i < 64; ++i) {
            const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            const uint32_t t1 =
                hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
            const uint32_t t2 =
                (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // The order is essential: each variable takes its neighbour's old value before that
            // neighbour is overwritten, so e must be set before d changes, and a comes last.
            hh = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
        }
        h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += hh;
    }
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Takes four bits at a time from the top, giving 8 lowercase digits a word and 64 in all,
    // leading zeros included; the recorded hashes are compared as text in this form.
    for (uint32_t v : h)
        for (int i = 28; i >= 0; i -= 4) out += hex[(v >> i) & 0xf];
    return out;
}

// The asset sources: every file under tools/ but those that do not shape the assets (the same
// rule as tools/source-hashes).
std::map<std::string, std::string> currentSourceHashes() {
    // Paths are relative to the project root, not to tools/. A file added under tools/ counts as a
    // source unless it is listed here, and then has to appear in SOURCES.sha256.
    static const std::set<std::string> notSources = {"tools/README.md",
                                                     "tools/setup",
                                                     "tools/contact-sheet",
                                                     "tools/measure-sounds",
                                                     "tools/pictures/contact_sheet.py",
                                                     "tools/screen-sheet",
                                                     "tools/screen_sheet.py"};
    std::map<std::string, std::string> hashes;
    for (const auto& e : fs::recursive_directory_iterator(kTools)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = e.path().lexically_relative(kRoot).generic_string();
        // Python's bytecode caches appear merely from running the tools, so counting them would
        // report new sources on a machine that has run them.
        if (notSources.count(rel) || rel.find("/__pycache__/") != std::string::npos) continue;
        hashes[rel] = sha256(readText(e.path()));
    }
    return hashes;
}

// --- the asset names in the game's code -------------------------------------------------------

struct NameInCode {
    std::string where;  // file:line
    std::string text;   // as written, for the message
    std::regex pattern;
};

// "Level_%d.png" or "dirtFloor_0%02d.png": a printf number matches digits.
std::string patternOfFormat(const std::string& literal) {
    // The characters with a meaning in a regular expression; they get a backslash below, so that
    // the dot of ".png" matches only a dot.
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        std::smatch m;
        const std::string rest = literal.substr(i);
        // Accepts %d, %2d and %02d, and captures the width without its leading zero. Other
        // conversions, such as %s, are not recognised and stay as literal text.
        static const std::regex number(R"(^%0?(\d*)d)");
        if (std::regex_search(rest, m, number)) {
            // A width is a minimum, as in printf: "dirtFloor_0%02d.png" becomes
            // dirtFloor_0[0-9]{2,}\.png, which matches dirtFloor_007.png and dirtFloor_0123.png
            // but not dirtFloor_07.png.
            out += m[1].str().empty() ? "[0-9]+" : "[0-9]{" + m[1].str() + ",}";
            // One less than the length of the conversion, because the loop's own ++i steps over
            // the last character.
            i += m[0].length() - 1;
        } else {
            out += std::regex_replace(std::string(1, literal[i]), special, R"(\$&)");
        }
    }
    return out;
}

// Scans the source text with two regular expressions rather than parsing C++, so names in comments
// count too. Built names are searched first: their closing literals, such as "_big.png", must be
// known before the search for whole names, or they would be taken for files of their own.
std::vector<NameInCode> assetNamesInCode() {
    // A whole name: "bg_music.mp3". A built name: "item_" + std::to_string(i + 1) + ".png", whose
    // middle may be anything.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*\.(?:png|mp3|plist|ttf))")re");
    // The optional ')' lets std::string("item_") + ... match as well. The middle may hold neither
    // a quote nor a semicolon, which keeps a match within one statement and between neighbouring
    // literals.
    static const std::regex built(
        R"re("((?:[^"\\\n]|\\.)*)"\s*\)?\s*\+[^;"]*\+\s*"((?:[^"\\\n]|\\.)*\.(?:png|mp3|plist|ttf))")re");
    std::vector<NameInCode> names;
    for (const char* dir : {"app", "menus", "minigames"}) {
        // recursive_directory_iterator throws on a directory that does not exist, so an absent one
        // is passed over.
        if (!fs::exists(kRoot / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kRoot / dir)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = readText(e.path());
            const std::string file = e.path().lexically_relative(kRoot).generic_string();
            // Turns an offset into file:line by counting the newlines before it; the first line is
            // 1.
            auto where = [&](std::ptrdiff_t pos) {
                return file + ":" +
                       std::to_string(1 + std::count(text.begin(), text.begin() + pos, '\n'));
            };
            std::set<std::ptrdiff_t> suffixes;  // literals that end a built name
            for (std::sregex_iterator it(text.begin(), text.end(), built), end; it != end; ++it) {
                const auto& m = *it;
                // Group 2 starts just inside the quote, so one less is the position of the quote
                // itself, which is where the whole-name search reports the same literal.
                suffixes.insert(m.position(2) - 1);
                names.push_back(
                    {where(m.position(0)), m[1].str() + "..." + m[2].str(),
                     std::regex(patternOfFormat(m[1].str()) + ".+" + patternOfFormat(m[2].str()))});
            }
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                const auto& m = *it;
                const std::string name = m[1].str();
                // the end of a name built in a way not recognised above: skip it
                const auto before = text.find_last_not_of(" \t\r\n", m.position(0) - 1);
                const bool follows = before != std::string::npos && text[before] == '+';
                // A literal that starts with a dot is a bare extension, as in a comparison with
                // ".png", and names no file.
                if (suffixes.count(m.position(0)) || follows || name.empty() || name[0] == '.')
                    continue;
                names.push_back({where(m.position(0)), name, std::regex(patternOfFormat(name))});
            }
        }
    }
    return names;
}

// --- the tests --------------------------------------------------------------------------------

TEST(Assets, EveryPictureOfTheManifestsDecodesAtItsSize) {
    std::vector<std::string> faults;
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(kTools / "pictures")) {
        if (e.path().extension() != ".pictures") continue;
        for (const auto& row : manifestRows(e.path())) {
            ++pictures;
            const std::string where = e.path().filename().string() + ": " + row.at(0);
            int w = 0, h = 0;
            char x = 0;
            // A row without a second column gives an empty stream, so reading the size fails and
            // the row is reported as malformed instead of being indexed out of range.
            std::istringstream size(row.size() > 1 ? row[1] : "");
            // Reading skips spaces, so "64 x 32" gives w = 64, x = 'x' and h = 32; whatever
            // follows the height is ignored.
            if (row.size() != 4 || !(size >> w >> x >> h) || (x != 'x' && x != 'X')) {
                faults.push_back(where + ": not 'file | W x H | drawing | why'");
                continue;
            }
            const auto texture = engine::decodePng((kAssets / row[0]).string());
            if (!texture) {
                faults.push_back(where + ": missing or not a PNG");
            } else if (texture->width() != w || texture->height() != h) {
                faults.push_back(where + ": is " + std::to_string(texture->width()) + " x " +
                                 std::to_string(texture->height()) + ", the manifest says " +
                                 row[1]);
            }
        }
    }
    // Without this the test would pass when the loop found no manifest or only empty ones.
    EXPECT_GT(pictures, 0) << "no picture manifest found in " << (kTools / "pictures");
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

TEST(Assets, EverySoundIsAnMp3) {
    std::vector<std::string> faults;
    std::set<std::string> listed;
    for (const auto& e : fs::directory_iterator(kTools / "sounds"))
        if (e.path().extension() == ".txt")
            for (const auto& row : manifestRows(e.path())) listed.insert(row.at(0));
    EXPECT_FALSE(listed.empty());
    std::set<std::string> mp3s;
    for (const auto& name : assetNames())
        if (fs::path(name).extension() == ".mp3") mp3s.insert(name);
    // The comparison goes one way: a listed sound must exist, while an MP3 in no manifest is no
    // fault but still has its content checked below.
    for (const auto& name : listed)
        if (!mp3s.count(name)) faults.push_back(name + ": listed in a sound manifest but missing");
    for (const auto& name : mp3s) {
        const std::string data = readText(kAssets / name);
        // Reads past the end give 0, so the header checks need no length test of their own, even
        // for an empty file.
        const auto byte = [&](std::size_t i) { return uint8_t(i < data.size() ? data[i] : 0); };
        const bool id3 = data.compare(0, 3, "ID3") == 0;
        // An MPEG audio frame starts with eleven set bits: the whole first byte and the top three
        // bits of the second.
        const bool frameSync = byte(0) == 0xff && (byte(1) & 0xe0) == 0xe0;
        if (data.size() < 512)
            faults.push_back(name + ": " + std::to_string(data.size()) + " bytes");
        if (!id3 && !frameSync) faults.push_back(name + ": does not start like an MP3");
    }
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

// The playing time of an MP3, from its frame headers (MPEG 1, 2 and 2.5, layer III); 0 when no
// frame is found.
double mp3Seconds(const std::string& data) {
    // Kilobits a second for layer III, by the header's four-bit index. Index 0 (free format) and
    // 15 (invalid) are refused below before the table is read, so 15 columns are enough.
    static const int kBitrates[2][15] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},  // MPEG 1
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};     // MPEG 2 and 2.5
    static const int kRates[3] = {44100, 48000, 32000};
    const auto byte = [&](std::size_t i) { return uint8_t(i < data.size() ? data[i] : 0); };
    std::size_t at = 0;
    // The tag's size has seven bits in each of four bytes, the highest first: 0, 0, 2, 1 means 2 *
    // 128 + 1 = 257, so the first frame is sought at 267.
    if (data.compare(0, 3, "ID3") == 0)  // an ID3v2 tag: 10 bytes and a 28-bit size
        at = 10 + ((byte(6) & 0x7f) << 21 | (byte(7) & 0x7f) << 14 | (byte(8) & 0x7f) << 7 |
                   (byte(9) & 0x7f));
    double seconds = 0;
    while (at + 4 <= data.size()) {
        const int version = (byte(at + 1) >> 3) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
        const int bitrateIndex = byte(at + 2) >> 4, rateIndex = (byte(at + 2) >> 2) & 3;
        // The walk ends at the first four bytes that are not a layer III header, such as a tag
        // after the sound. It does not search for the next frame, so other data in the middle
        // would cut the time short.
        if (byte(at) != 0xff || (byte(at + 1) & 0xe0) != 0xe0 || version == 1 ||
            ((byte(at + 1) >> 1) & 3) != 1 || bitrateIndex == 0 || bitrateIndex == 15 ||
            rateIndex == 3)
            break;
        const bool mpeg1 = version == 3;
        // The table holds MPEG 1 rates; MPEG 2 uses half of them and MPEG 2.5 a quarter: 44100,
        // 22050, 11025.
        const int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
        const int bitrate = kBitrates[mpeg1 ? 0 : 1][bitrateIndex] * 1000;
        const int samples = mpeg1 ? 1152 : 576;
        // The frame's length in bytes, rounded down, plus its padding byte: at 128 kbit/s and
        // 44100 Hz, 144 * 128000 / 44100 = 417, or 418 when padded. Multiplying before dividing
        // keeps the precision. The length is positive for every accepted header, so the loop
        // always advances.
        at += std::size_t(samples / 8 * bitrate / rate + ((byte(at + 2) >> 1) & 1));
        // The time depends on samples and rate alone, 1152 / 44100 or about 0.026 s a frame, so
        // files of variable bitrate are measured correctly too.
        seconds += double(samples) / rate;
    }
    return seconds;
}

TEST(Assets, PraiseIsSpokenAtAChildsPaceAndTheWinningFanfareIsAFanfare) {
    // The files hold a few hundredths of a second of silence around the sound.
    const struct {
        const char* file;
        double least, most;
    } lengths[] = {
        {"you are very telented.mp3", 1.6 + 0.1, 3.0},  // 7 syllables at 3-4 a second
        {"win_contest_music.mp3", 3.5, 5.0},
        {"magical_stars.mp3", 0.3, 1.5},  // a chime stays short
    };
    for (const auto& l : lengths) {
        // A missing file reads as empty and lasts 0 seconds, so it fails the lower limit.
        const double seconds = mp3Seconds(readText(kAssets / l.file));
        EXPECT_GE(seconds, l.least) << l.file;
        EXPECT_LE(seconds, l.most) << l.file;
    }
}

TEST(Assets, TheFontsLoadWithTheirLicences) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const char* name : {"fonts/arial.ttf", "fonts/Marker Felt.ttf"}) {
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, (kAssets / name).string().c_str(), 0, &face), 0) << name;
        // FreeType returns glyph index 0 for a character the font does not have.
        EXPECT_NE(FT_Get_Char_Index(face, 'A'), 0u) << name << " has no letter A";
        EXPECT_NE(FT_Get_Char_Index(face, '7'), 0u) << name << " has no digit 7";
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    for (const auto& row : manifestRows(kTools / "fonts" / "fonts.txt")) {
        // An ASSERT, because it leaves the test before row[3] is read from a row that is too
        // short.
        ASSERT_EQ(row.size(), 4u);
        EXPECT_TRUE(fs::exists(kAssets / row[3])) << row[3] << ": the licence of " << row[0];
    }
}

TEST(Assets, EveryParticleFileParsesAndNamesAPicture) {
    int files = 0;
    for (const auto& name : assetNames()) {
        if (fs::path(name).extension() != ".plist") continue;
        ++files;
        engine::ParticleConfig cfg;
        ASSERT_TRUE(engine::parseParticleFile(readText(kAssets / name), cfg)) << name;
        EXPECT_FALSE(cfg.textureFile.empty()) << name << " names no picture";
        // The picture's name is taken from the asset root, not from the directory of the particle
        // file.
        EXPECT_TRUE(engine::decodePng((kAssets / cfg.textureFile).string()))
            << name << ": its picture " << cfg.textureFile << " is missing";
        EXPECT_GT(cfg.maxParticles, 0) << name;
    }
    EXPECT_GT(files, 0);
}

TEST(Assets, EveryAssetNameInTheCodeExists) {
    const auto files = assetNames();
    std::vector<std::string> faults;
    for (const auto& name : assetNamesInCode()) {
        // The whole relative path must match, so a font has to be written with its "fonts/"
        // directory. One matching file is enough: for a built or numbered name this shows that the
        // series exists, not that it has every number the code may ask for.
        const bool found = std::any_of(files.begin(), files.end(), [&](const std::string& f) {
            return std::regex_match(f, name.pattern);
        });
        if (!found) faults.push_back(name.where + ": \"" + name.text + "\" is not in assets/");
    }
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

// Checks the translation itself, since a pattern that is too loose would let
// EveryAssetNameInTheCodeExists pass for absent files: a number needs a digit, and the dot must
// not match the X of LevelX6.png.
TEST(Assets, TheNamesOfBuiltAndFormattedFileNamesAreMatchedByPattern) {
    EXPECT_TRUE(std::regex_match("Level_6.png", std::regex(patternOfFormat("Level_%d.png"))));
    EXPECT_TRUE(std::regex_match("a_07.png", std::regex(patternOfFormat("a_%02d.png"))));
    EXPECT_FALSE(std::regex_match("Level_.png", std::regex(patternOfFormat("Level_%d.png"))));
    EXPECT_FALSE(std::regex_match("Mop.png", std::regex(patternOfFormat("Mop copy.png"))));
    EXPECT_FALSE(std::regex_match("LevelX6.png", std::regex(patternOfFormat("Level.6.png"))));
}

// Compares the recorded and the current source hashes in both directions, so new, changed and
// removed sources are all reported. Only the sources are hashed: an asset edited by hand does not
// show here.
TEST(Assets, WereGeneratedFromTheSourcesAsTheyAreNow) {
    std::map<std::string, std::string> recorded;
    std::istringstream in(readText(kAssets / "SOURCES.sha256"));
    for (std::string line; std::getline(in, line);) {
        // 64 digits, two separators and at least one character of path make 67; anything shorter
        // holds no entry, and substr(66) could throw on it.
        if (line.size() < 67) continue;
        recorded[line.substr(66)] = line.substr(0, 64);  // sha256sum: hash, two spaces, path
    }
    ASSERT_FALSE(recorded.empty()) << "assets/SOURCES.sha256 is missing or empty";
    std::vector<std::string> faults;
    const auto current = currentSourceHashes();
    for (const auto& [path, hash] : current) {
        const auto it = recorded.find(path);
        if (it == recorded.end())
            faults.push_back(path + " is new");
        else if (it->second != hash)
            faults.push_back(path + " has changed");
    }
    for (const auto& [path, hash] : recorded)
        if (!current.count(path)) faults.push_back(path + " is gone");
    EXPECT_TRUE(faults.empty()) << "the assets were not regenerated after a change of their "
                                   "sources; run tools/generate and commit assets/:"
                                << joinLines(faults);
}

// --- what a finger meets, as the pictures' sizes make it ----------------------------------------

// A sprite with a centre anchor at a design position and scale, as the screens' layouts place
// them; its box comes from the size of its picture.
struct Placed {
    const char* picture;
    float x, y;
    float scale = 1.0f;
};

// A rectangle in design points with y growing upwards, so top is the larger value. Edges belong to
// the box: boxes that merely touch do meet.
struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool contains(float px, float py) const {
        return px >= left && px <= right && py >= bottom && py <= top;
    }
    bool meets(const Box& o) const {
        return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top;
    }
};

// One picture pixel is one design point at scale 1. A picture that does not decode gives a box
// without area at its centre, which fails the tests of minimum size.
Box boxAt(const char* picture, float x, float y, float scale = 1.0f) {
    const auto texture = engine::decodePng((kAssets / picture).string());
    if (!texture) return {x, y, x, y};
    const float w = texture->width() * scale, h = texture->height() * scale;
    return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}
Box boxOf(const Placed& p) {
    return boxAt(p.picture, p.x, p.y, p.scale);
}

// A drop target: the 20 x 20 square whose lower-left corner is the design point.
Box target(float x, float y) {
    return {x, y, x + 20, y + 20};
}

// Where a hint hand's finger points, from its picture's centre in design points: its opaque
// pixel nearest the top-left corner (the hands point up and to the left).
std::array<float, 2> fingertip(const char* picture) {
    const auto texture = engine::decodePng((kAssets / picture).string());
    if (!texture) return {0, 0};
    // Starts above any possible x + y. Rows are scanned from the top and only a smaller sum
    // replaces the best, so of equally near pixels the highest one wins.
    int best = 1 << 30, tx = 0, ty = 0;
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x)
            if (texture->pixels()[(std::size_t(y) * texture->width() + x) * 4 + 3] > 128 &&
                x + y < best)
                best = x + y, tx = x, ty = y;
    // Picture rows count downwards and design points upwards, hence the swapped subtraction: in a
    // 100 x 80 picture, pixel (10, 5) lies at (-40, 35) from the centre.
    return {tx - texture->width() / 2.0f, texture->height() / 2.0f - ty};
}

// These positions and scales are written out here, not read from the screens, so a change of
// layout has to be repeated here for the tests to keep their meaning.
const Placed kLevelButton{"Level_btn.png", 62, 660, 0.7f},
    kMoreButton{"more_btn.png", 155, 660, 0.7f};
const Placed kItems[] = {{"item_1.png", 281, 512}, {"item_2.png", 552, 334},
                         {"item_3.png", 762, 500}, {"item_4.png", 270, 268},
                         {"item_5.png", 848, 524}, {"item_6.png", 757, 281},
                         {"item_7.png", 914, 276}};
const Placed kTrayPieces[] = {{"Piece-1_Penal.png", 779, 390},
                              {"Piece-2_Penal.png", 718, 311},
                              {"Piece-3_Penal.png", 726, 503},
                              {"Piece-4_Penal.png", 778, 200}};
const Placed kBrokenFence{"Damage-Fenz.png", 506, 419};

TEST(Pictures, NothingTouchableAtTheSameTimeCoversAnotherOnesCentre) {
    // Things a finger may meet with one touch: no box may hold the centre of another of them.
    struct Group {
        const char* when;
        std::vector<Placed> touchables;
    };
    std::vector<Group> groups = {
        {"the living room's items", {std::begin(kItems), std::end(kItems)}},
        {"the fence before its panel opens", {std::begin(kTrayPieces), std::end(kTrayPieces)}},
    };
    // The two buttons can be touched along with either group, so they join both; the indices
    // follow the order of the groups above.
    groups[0].touchables.insert(groups[0].touchables.end(), {kLevelButton, kMoreButton});
    groups[1].touchables.insert(groups[1].touchables.end(),
                                {kBrokenFence, kLevelButton, kMoreButton});
    std::vector<std::string> faults;
    for (const auto& g : groups)
        for (const auto& a : g.touchables)
            for (const auto& b : g.touchables)
                if (&a != &b && boxOf(a).contains(b.x, b.y))
                    faults.push_back(std::string(g.when) + ": " + a.picture +
                                     " covers the centre of " + b.picture);
    // The tap that closes the living room's instruction popup goes on to the items (the close
    // button itself is no longer tested once the popup is closed).
    for (const auto& item : kItems)
        if (boxOf(item).contains(875, 548))
            faults.push_back(std::string(item.picture) + " covers the close button's centre");
    EXPECT_TRUE(faults.empty()) << joinLines(faults);
}

TEST(Pictures, WhatAFingerTakesIsAtLeast64PointsAcross) {
    // Both ways, but where the layout leaves no room: the juice box lies 27 pt left of and 24 pt
    // below the popup's close button centre, so it is wide and less than 48 tall.
    struct Finger {
        Placed thing;
        float leastWidth, leastHeight;
    };
    std::vector<Finger> things;
    for (const auto& item : kItems)
        things.push_back({item, 64, std::string(item.picture) == "item_5.png" ? 46.0f : 64.0f});
    for (const auto& piece : kTrayPieces) things.push_back({piece, 64, 64});
    for (const auto& t : things) {
        const Box box = boxOf(t.thing);
        EXPECT_GE(box.right - box.left, t.leastWidth) << t.thing.picture;
        EXPECT_GE(box.top - box.bottom, t.leastHeight) << t.thing.picture;
    }
}

TEST(Pictures, TheFencesTrayPiecesLieApart) {
    for (const auto& a : kTrayPieces) {
        for (const auto& b : kTrayPieces) {
            if (&a == &b) continue;
            // Stricter than the centre rule above: even a shared edge fails, so there must be a
            // gap between any two pieces.
            EXPECT_FALSE(boxOf(a).meets(boxOf(b))) << a.picture << " lies on " << b.picture;
        }
    }
}

TEST(Pictures, EachHintPointsWhereATapOrADropAnswers) {
    struct Hint {
        const char* hand;
        float x, y;     // the hand's place
        Placed answer;  // tapped where the finger points, or carried there with the finger
        bool carried;
        Box dropTarget;  // for a carried thing: the square its box must meet
    };
    // Carried things have 0, 0 as their place because it is not used: the fingertip supplies it.
    // For tapped things the drop target is left empty and is not read.
    const Hint hints[] = {
        {"Hand.png", 595, 302, {"item_2.png", 552, 334}, false, {}},
        {"Hand.png", 215, 421, {"item_1.png", 0, 0}, true, target(167, 440)},
        {"Hand.png", 215, 421, {"item_5.png", 0, 0}, true, target(167, 440)},
        {"Hand.png", 195, 355, {"trashBagClosed.png", 170, 353}, false, {}},
        {"Hand.png", 373, 173, {"trashBagClosed.png", 0, 0}, true, target(287, 174)},
        {"Hand.png", 653, 252, {"Tabel.png", 585, 217}, false, {}},
        {"Hand.png", 539, 434, {"Tabel.png", 0, 0}, true, target(590, 449)},
        {"Hand.png", 720, 468, {"Table_1.png", 548, 481}, false, {}},
        {"pointer_hand.png", 520, 397, kBrokenFence, false, {}},
    };
    for (const auto& h : hints) {
        const auto tip = fingertip(h.hand);
        // The tip is an offset from the hand's centre, so adding the hand's place gives the design
        // point it shows.
        const float tx = h.x + tip[0], ty = h.y + tip[1];
        if (h.carried) {
            // The thing is centred on the fingertip at full scale, and touching the square is
            // enough: target(167, 440) spans 167 to 187 across and 440 to 460 up.
            EXPECT_TRUE(boxAt(h.answer.picture, tx, ty).meets(h.dropTarget))
                << h.answer.picture << " carried to the fingertip of the hand at (" << h.x << ", "
                << h.y << ") misses its target";
        } else {
            EXPECT_TRUE(boxOf(h.answer).contains(tx, ty))
                << "the fingertip of the hand at (" << h.x << ", " << h.y << ") is outside "
                << h.answer.picture;
        }
    }
}

// The source hashes rest on this function, so it is checked against known digests: padding alone,
// one short block, and 1000 bytes, which fill 16 blocks and so test the state carried from block
// to block.
TEST(Assets, Sha256MatchesKnownDigests) {
    EXPECT_EQ(sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

}  // namespace
