// The parts of the decoders' interface that every build shares.
#include "engine/decoders.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

// Reads the picture's size without decoding it. The signature must be followed at once by an IHDR
// chunk of 13 bytes, which puts the width at byte 16 and the height at byte 20, both big-endian:
// bytes 0, 0, 1, 44 give 300. On failure width and height are left as they were.
bool pngHeaderSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
    static const uint8_t kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kStart, sizeof kStart) != 0) return false;
    auto at = [&](std::size_t i) {
        return uint32_t(bytes[i]) << 24 | uint32_t(bytes[i + 1]) << 16 |
               uint32_t(bytes[i + 2]) << 8 | uint32_t(bytes[i + 3]);
    };
    width = at(16);
    height = at(20);
    return true;
}

// Looks at direct children alone; a null name matches any element. The pointer leads into
// children, so it holds just as long as that list is unchanged.
const XmlNode* XmlNode::firstElement(const char* named) const {
    for (const XmlNode& c : children)
        if (c.kind == Kind::Element && (!named || c.name == named)) return &c;
    return nullptr;
}

// Gives the first text or CDATA child alone; further pieces are not joined to it. Without one it
// refers to a shared empty string, so the reference outlives the call either way.
const std::string& XmlNode::childText() const {
    static const std::string none;
    for (const XmlNode& c : children)
        if (c.kind == Kind::Text || c.kind == Kind::CData) return c.text;
    return none;
}

}  // namespace engine

// --- the font check --------------------------------------------------------------------------

namespace engine {

namespace {

// A span of the file; every read is checked against it.
struct Span {
    const uint8_t* data = nullptr;
    std::size_t size = 0;

    // Compares by subtraction because at + n could wrap around. With size 10, at 4 and n 7, 7 is
    // more than the 6 bytes left, so the answer is false.
    bool has(std::size_t at, std::size_t n) const { return at <= size && n <= size - at; }
    // The reads here and sub do no check of their own: the caller must have asked has() for the
    // bytes first. Numbers are big-endian.
    uint8_t u8(std::size_t at) const { return data[at]; }
    uint16_t u16(std::size_t at) const { return uint16_t(data[at] << 8 | data[at + 1]); }
    int16_t s16(std::size_t at) const { return int16_t(u16(at)); }
    uint32_t u32(std::size_t at) const {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 |
               uint32_t(data[at + 2]) << 8 | uint32_t(data[at + 3]);
    }
    Span sub(std::size_t at, std::size_t n) const { return Span{data + at, n}; }
};

// Views into the file's bytes, which must outlive them. The five tables without a flag are
// required, and readDirectory fails when one is missing; the others have a flag because an absent
// one leaves an empty span.
struct FontTables {
    Span cmap, head, hhea, hmtx, maxp, loca, glyf, kern, cff;
    bool hasKern = false, hasGlyf = false, hasLoca = false, hasCff = false;
};

// The table directory: every table inside the file, after the directory; of each tag the first
// entry counts, as the decoders look them up.
bool readDirectory(const Span& file, FontTables& out) {
    if (!file.has(0, 12)) return false;
    const uint32_t version = file.u32(0);
    if (version != 0x00010000u && version != 0x74727565u /* "true" */ &&
        version != 0x4f54544fu /* "OTTO" */)
        return false;
    const std::size_t count = file.u16(4);
    // The count has 16 bits, so this cannot overflow. Ten tables end the directory at byte 172.
    const std::size_t directoryEnd = 12 + 16 * count;
    if (!file.has(0, directoryEnd)) return false;
    struct Wanted {
        const char* tag;
        Span* span;
        bool found;
    } wanted[] = {
        {"cmap", &out.cmap, false}, {"head", &out.head, false}, {"hhea", &out.hhea, false},
        {"hmtx", &out.hmtx, false}, {"maxp", &out.maxp, false}, {"loca", &out.loca, false},
        {"glyf", &out.glyf, false}, {"kern", &out.kern, false}, {"CFF ", &out.cff, false}};
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 12 + 16 * i;
        const std::size_t offset = file.u32(entry + 8), length = file.u32(entry + 12);
        // Holds for every entry, also for tags that are not wanted below. It must come before sub,
        // which trusts its arguments.
        if (offset < directoryEnd || !file.has(offset, length)) return false;
        for (Wanted& w : wanted) {
            if (w.found || std::memcmp(file.data + entry, w.tag, 4) != 0) continue;
            *w.span = file.sub(offset, length);
            w.found = true;
        }
    }
    // The order of the wanted list matters: its first five entries are the required tables, and
    // the flags below are taken by position from entries 5 to 8.
    for (std::size_t i = 0; i < 5; ++i)
        if (!wanted[i].found) return false;
    out.hasLoca = wanted[5].found;
    out.hasGlyf = wanted[6].found;
    out.hasKern = wanted[7].found;
    out.hasCff = wanted[8].found;
    return true;
}

// The subtable of the character map the decoders use (the last Unicode one) and its lookups.
bool characterMapSound(const Span& cmap) {
    if (!cmap.has(0, 4)) return false;
    const std::size_t records = cmap.u16(2);
    if (!cmap.has(4, 8 * records)) return false;
    std::size_t at = 0;
    bool found = false;
    // Runs through all records without stopping, so that a later Unicode record replaces an
    // earlier one.
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t record = 4 + 8 * i;
        const uint16_t platform = cmap.u16(record), encoding = cmap.u16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            at = cmap.u32(record + 4);
            found = true;
        }
    }
    if (!found || at == 0 || !cmap.has(at, 2)) return false;
    // The subtable's view runs to the end of the whole table, not to the length the subtable
    // states, so the checks below measure against the bytes that are there.
    const Span map = cmap.sub(at, cmap.size - at);
    // Each format is checked for the arrays a lookup reads: for format 6 two bytes per character
    // from byte 10, for 12 and 13 groups of 12 bytes from byte 16. A format without a case here is
    // refused.
    switch (map.u16(0)) {
        case 0:
            return map.has(0, 6) && map.has(0, map.u16(2));
        case 6:
            return map.has(0, 10) && map.has(10, 2 * std::size_t(map.u16(8)));
        case 12:
        case 13:
            return map.has(0, 16) && map.has(16, 12 * std::size_t(map.u32(12)));
        case 4: {
            if (!map.has(0, 14)) return false;
            // The field stores twice the number of segments. Their four arrays take 8 bytes a
            // segment, after a header of 14 bytes and with 2 bytes of padding between the first
            // and the second array.
            const std::size_t segments = map.u16(6) / 2;
            if (segments == 0 || !map.has(0, 16 + 8 * segments)) return false;
            // The binary search's steps must be the ones its segment count gives, or it walks
            // out of the segments.
            std::size_t power = 1, log = 0;
            // Finds the largest power of two within the segment count and its exponent. For 39
            // segments these are 32 and 5, so the table must hold 64, 5 and, for the 7 segments
            // left over, 14.
            while (power * 2 <= segments) {
                power *= 2;
                ++log;
            }
            if (map.u16(8) / 2 != power || map.u16(10) != log ||
                map.u16(12) / 2 != segments - power)
                return false;
            const std::size_t ends = 14, starts = 16 + 2 * segments, ranges = 16 + 6 * segments;
            for (std::size_t i = 0; i < segments; ++i) {
                const std::size_t first = map.u16(starts + 2 * i), last = map.u16(ends + 2 * i);
                const std::size_t range = map.u16(ranges + 2 * i);
                // A range of 0 means the glyph is computed from the character without reading the
                // glyph array, and a segment whose first character is after its last holds none,
                // so neither has bytes to check.
                if (range == 0 || first > last) continue;
                // Each character of the segment reads its glyph from range bytes on.
                if (!map.has(ranges + 2 * i + range, 2 * (last - first + 1))) return false;
            }
            return true;
        }
        default:
            return false;
    }
}

// What is gathered about all glyphs, indexed by glyph number. glyphSound enters a glyph's own
// points and the components it names; countPoints later turns points into the total with all
// components.
struct Glyphs {
    Span glyf;
    std::vector<std::pair<std::size_t, std::size_t>> places;  // [begin, end) in glyf
    std::vector<std::vector<uint16_t>> components;
    std::vector<uint32_t> points;
    int unitsPerEm = 0;
};

// One glyph's outline inside its bytes.
bool glyphSound(Glyphs& glyphs, std::size_t index) {
    const auto [begin, end] = glyphs.places[index];
    if (begin == end) return true;  // no outline
    const Span g = glyphs.glyf.sub(begin, end - begin);
    if (!g.has(0, 10)) return false;
    const long limit = long(kFontBoxEms) * glyphs.unitsPerEm;
    // The four values at bytes 2 to 8 are the box: least x, least y, greatest x, greatest y. Each
    // may lie at most kFontBoxEms ems from the origin, on either side.
    for (std::size_t at = 2; at < 10; at += 2)
        if (std::labs(long(g.s16(at))) > limit) return false;
    if (g.s16(2) > g.s16(6) || g.s16(4) > g.s16(8)) return false;
    const int contours = g.s16(0);
    if (contours > 0) {
        const std::size_t ends = 10, count = std::size_t(contours);
        if (!g.has(ends, 2 * count + 2)) return false;
        // The last point numbers of the contours must rise strictly, so no contour is empty and
        // the last number plus one is the count of points: ends 3 and 7 make two contours of four
        // points.
        for (std::size_t c = 1; c < count; ++c)
            if (g.u16(ends + 2 * c) <= g.u16(ends + 2 * c - 2)) return false;
        const std::size_t points = std::size_t(g.u16(ends + 2 * count - 2)) + 1;
        std::size_t at = ends + 2 * count;
        // This may step past the glyph's end; the check at the start of the flag loop catches it
        // before anything is read there.
        at += 2 + g.u16(at);  // the instructions
        // The flags, each with what it says of its x and y.
        std::size_t xBytes = 0, yBytes = 0;
        uint8_t lastFlags = 0;
        for (std::size_t p = 0; p < points;) {
            if (!g.has(at, 1)) return false;
            const uint8_t flags = g.u8(at++);
            std::size_t repeat = 1;
            // Bit 8 says that a further byte follows with the number of extra points sharing these
            // flags.
            if (flags & 8) {
                if (!g.has(at, 1)) return false;
                repeat += g.u8(at++);
            }
            // A repeat count reaching past the last point is cut off, so p ends exactly at points
            // and the byte sums cover no more than the outline.
            repeat = std::min(repeat, points - p);
            // A coordinate takes one byte if its short bit is set, none if it repeats the previous
            // value, else two. Flags 9 with a repeat byte of 3 stand for four points with 8 bytes
            // of x and 8 of y.
            xBytes += repeat * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
            yBytes += repeat * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
            p += repeat;
            lastFlags = flags;
        }
        if (!g.has(at, xBytes + yBytes)) return false;
        // A last outline of one point off the curve has no point after it to start from.
        const std::size_t lastStart = count > 1 ? std::size_t(g.u16(ends + 2 * count - 4)) + 1 : 0;
        if (lastStart == points - 1 && !(lastFlags & 1)) return false;
        glyphs.points[index] = uint32_t(points);
    } else if (contours < 0) {
        // A composite glyph: a list of records, each naming a component and its placement. Every
        // turn moves at least 6 bytes on and is checked against the glyph's end, so the list
        // cannot run forever.
        std::size_t at = 10;
        for (bool more = true; more;) {
            if (!g.has(at, 4)) return false;
            const uint16_t flags = g.u16(at), component = g.u16(at + 2);
            at += 4;
            if (!(flags & 2)) return false;  // placed by matching points: not drawn
            // The two offsets take two bytes each or one byte each. After them comes a transform
            // of one, two or four 2-byte numbers, or none.
            at += (flags & 1) ? 4 : 2;
            if (flags & 8)
                at += 2;
            else if (flags & 64)
                at += 4;
            else if (flags & 128)
                at += 8;
            if (!g.has(0, at)) return false;
            // Only the number is checked here, since the component may be a later glyph not yet
            // looked at. Loops and depth are left to countPoints.
            if (component >= glyphs.places.size()) return false;
            glyphs.components[index].push_back(component);
            more = (flags & 32) != 0;
        }
    }
    return true;
}

// The points a glyph gives with its components, and how deep they nest (its height); false on
// a loop or nesting deeper than kFontComponentDepth from the glyph first asked for (depth).
bool countPoints(Glyphs& glyphs, std::size_t index, int depth, std::vector<int>& height) {
    // A height of -1 means not counted yet, -2 means being counted further up in this recursion,
    // and 0 or more is the finished result. Meeting -2 therefore means the glyph contains itself.
    if (height[index] == -2) return false;  // a component of itself
    // A finished glyph is not walked again, but its depth must be tested anew, as it may now hang
    // lower than before: with height 2, reached at depth 3, it nests down to 5.
    if (height[index] >= 0) return depth + height[index] <= kFontComponentDepth;
    if (depth > kFontComponentDepth) return false;
    height[index] = -2;
    uint64_t points = glyphs.points[index];
    int own = 0;
    for (uint16_t c : glyphs.components[index]) {
        if (!countPoints(glyphs, c, depth + 1, height)) return false;
        // The recursion has already made points[c] the component's total. A component used twice
        // is added twice, as it is drawn twice.
        points += glyphs.points[c];
        if (points > kFontGlyphPoints) return false;
        // A glyph without components has height 0, and one made of such glyphs has height 1.
        own = std::max(own, height[c] + 1);
    }
    glyphs.points[index] = uint32_t(points);
    height[index] = own;
    return true;
}

// --- compact font format outlines (CFF)

// A cursor in the CFF table as the decoders keep one: reads past its end give 0, a seek out of
// it stops at its end.
struct CffCursor {
    Span span;
    std::size_t at = 0;

    uint8_t get8() { return at < span.size ? span.data[at++] : 0; }
    uint8_t peek8() const { return at < span.size ? span.data[at] : 0; }
    uint32_t get(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | get8();
        return v;
    }
    void seek(std::size_t to) { at = to > span.size ? span.size : to; }
    // An operand as an integer; a real or an unknown byte is 0.
    uint32_t integer() {
        // One byte covers -107 to 107, two bytes reach further, and 28 and 29 announce two and
        // four bytes of plain number. Byte 139 is 0, and 247 followed by 0 is 108. Negative
        // results wrap around in the unsigned type: byte 100 is -39 and comes back as 4294967257.
        const int b0 = get8();
        if (b0 >= 32 && b0 <= 246) return uint32_t(b0 - 139);
        if (b0 >= 247 && b0 <= 250) return uint32_t((b0 - 247) * 256 + get8() + 108);
        if (b0 >= 251 && b0 <= 254) return uint32_t(-(b0 - 251) * 256 - get8() - 108);
        if (b0 == 28) return get(2);
        if (b0 == 29) return get(4);
        return 0;
    }
    void skipOperand() {
        // Byte 30 starts a real number, packed as two half-bytes per byte and ended by a half-byte
        // of 0xf. Other operands are read just to move the cursor past them.
        if (peek8() == 30) {
            ++at;
            while (at < span.size) {
                const uint8_t v = get8();
                if ((v & 0xf) == 0xf || (v >> 4) == 0xf) break;
            }
        } else {
            integer();
        }
    }
};

// An INDEX at the cursor, which moves past it: its header and offsets whole, its objects inside
// the table in order; the span it covers.
bool cffIndex(CffCursor& c, Span& out) {
    // An INDEX is a 2-byte count, the size of an offset, count + 1 offsets and then the objects.
    // An empty one is its count alone, so the cursor moves just 2 bytes.
    const std::size_t start = c.at;
    if (!c.span.has(start, 2)) return false;
    const std::size_t count = c.get(2);
    if (count > 0) {
        const int size = c.get8();
        if (size < 1 || size > 4) return false;
        const std::size_t offsets = c.at;
        if (!c.span.has(offsets, std::size_t(size) * (count + 1))) return false;
        // Offsets count from 1, so the base lies one byte before the first object. For an INDEX at
        // 0 with two objects and 1-byte offsets, the offsets are at 3 to 5, the base is 5 and the
        // first object starts at 6.
        const std::size_t data = offsets + std::size_t(size) * (count + 1) - 1;
        uint32_t previous = 1;
        for (std::size_t i = 0; i <= count; ++i) {
            c.at = offsets + std::size_t(size) * i;
            const uint32_t offset = c.get(size);
            // Offsets may repeat, which gives an empty object, but not fall. cffObject relies on
            // this when it subtracts one from the next.
            if (offset < previous || !c.span.has(data, offset)) return false;
            previous = offset;
        }
        c.at = data + previous;
    }
    out = c.span.sub(start, c.at - start);
    return true;
}

// Object i of an INDEX known sound.
Span cffObject(const Span& index, std::size_t i) {
    // Makes no checks on the offsets, so the index must come from a cffIndex call that succeeded.
    // Object i lies between offsets i and i + 1; an i past the count gives an empty span.
    CffCursor c{index};
    const std::size_t count = c.get(2);
    if (i >= count) return Span{index.data, 0};
    const int size = c.get8();
    c.at = 3 + std::size_t(size) * i;
    const uint32_t begin = c.get(size), end = c.get(size);
    const std::size_t data = 3 + std::size_t(size) * (count + 1) - 1;
    return index.sub(data + begin, end - begin);
}

// The integers of a DICT's operator key (12 x as 0x100 | x), as the decoders read them.
void cffDictInts(const Span& dict, int key, int count, uint32_t* out) {
    // A DICT lists operands before their operator. The walk skips the operands, reads the operator
    // and, if it is the wanted one, reads the operands again from where they began. If the key is
    // absent, or has too few operands, the remaining places of out keep their values, so callers
    // fill in the defaults first.
    CffCursor c{dict};
    while (c.at < dict.size) {
        const std::size_t start = c.at;
        while (c.peek8() >= 28) c.skipOperand();
        const std::size_t end = c.at;
        int op = c.get8();
        if (op == 12) op = c.get8() | 0x100;
        if (op != key) continue;
        CffCursor operands{dict.sub(start, end - start)};
        for (int i = 0; i < count && operands.at < operands.span.size; ++i)
            out[i] = operands.integer();
        return;
    }
}

// A font DICT's private DICT and its subroutines, inside the table.
bool cffPrivateSound(const Span& cff, const Span& dict) {
    uint32_t place[2] = {0, 0};  // size, offset
    cffDictInts(dict, 18, 2, place);
    // A size or an offset of 0 counts as no private DICT, which is allowed.
    if (!place[0] || !place[1]) return true;  // none
    if (!cff.has(place[1], place[0])) return false;
    uint32_t subrs = 0;
    cffDictInts(cff.sub(place[1], place[0]), 19, 1, &subrs);
    if (!subrs) return true;
    CffCursor c{cff};
    // The subroutines' offset counts from the start of the private DICT: with the DICT at 1000 and
    // an offset of 60, their INDEX is at 1060. The sum is made in 64 bits because two 32-bit
    // values could wrap.
    if (uint64_t(place[1]) + subrs > cff.size) return false;
    c.at = std::size_t(place[1]) + subrs;
    Span index;
    return cffIndex(c, index);
}

bool cffSound(const Span& cff, std::size_t glyphCount) {
    if (!cff.has(0, 4)) return false;
    CffCursor c{cff};
    // May point past the table; the first cffIndex then fails.
    c.at = cff.u8(2);  // the header's size
    Span names, topDicts, strings, globalSubrs;
    // The four INDEXes follow one another, and each call leaves the cursor at the start of the
    // next, so the order of these calls must stay.
    if (!cffIndex(c, names) || !cffIndex(c, topDicts) || !cffIndex(c, strings) ||
        !cffIndex(c, globalSubrs))
        return false;
    if (cff.u16(std::size_t(topDicts.data - cff.data)) == 0) return false;
    const Span top = cffObject(topDicts, 0);
    // type starts at 2 because a font may leave the operator out, and 2 is then meant. For the
    // others 0 means absent.
    uint32_t charStrings = 0, type = 2, fdArray = 0, fdSelect = 0;
    cffDictInts(top, 17, 1, &charStrings);
    cffDictInts(top, 0x100 | 6, 1, &type);
    cffDictInts(top, 0x100 | 36, 1, &fdArray);
    cffDictInts(top, 0x100 | 37, 1, &fdSelect);
    if (type != 2 || charStrings == 0 || charStrings >= cff.size) return false;
    if (!cffPrivateSound(cff, top)) return false;
    c.at = charStrings;
    Span glyphs;
    // The outlines' INDEX may hold more glyphs than the maxp table counts, but not fewer.
    if (!cffIndex(c, glyphs) || cff.u16(charStrings) < glyphCount) return false;
    if (!fdArray) return true;
    // A font of several DICTs: each glyph's DICT named in FDSelect, each DICT sound.
    if (!fdSelect || fdArray >= cff.size || fdSelect >= cff.size) return false;
    c.at = fdArray;
    Span dicts;
    if (!cffIndex(c, dicts)) return false;
    const std::size_t dictCount = cff.u16(fdArray);
    for (std::size_t i = 0; i < dictCount; ++i)
        if (!cffPrivateSound(cff, cffObject(dicts, i))) return false;
    const Span select = cff.sub(fdSelect, cff.size - fdSelect);
    if (!select.has(0, 1)) return false;
    // Format 0 gives one byte per glyph, the number of its DICT.
    if (select.u8(0) == 0) {
        if (!select.has(1, glyphCount)) return false;
        for (std::size_t g = 0; g < glyphCount; ++g)
            if (select.u8(1 + g) >= dictCount) return false;
        return true;
    }
    if (select.u8(0) != 3 || !select.has(0, 5)) return false;
    // Format 3 gives ranges of 3 bytes, the first glyph and the DICT's number, and after the last
    // range a 2-byte end.
    const std::size_t ranges = select.u16(1);
    if (!select.has(3, 3 * ranges + 2)) return false;
    std::size_t covered = select.u16(3);
    if (covered != 0) return false;
    for (std::size_t r = 0; r < ranges; ++r) {
        // A range ends where the next begins, the last at the closing number. With ranges from 0
        // and 40 and an end of 100, covered becomes 40 and then 100, enough for up to 100 glyphs.
        const std::size_t end = select.u16(3 + 3 * r + 3);
        if (select.u8(3 + 3 * r + 2) >= dictCount || end < covered) return false;
        covered = end;
    }
    return covered >= glyphCount;
}

}  // namespace

// Runs the checks from the outside in and stops at the first failure: directory, fixed headers,
// metrics, character map, kerning, outlines. The order matters, as later steps read fields and use
// counts that earlier ones have checked.
bool fontTablesSound(const uint8_t* data, std::size_t size) {
    if (!data) return false;
    const Span file{data, size};
    FontTables t;
    if (!readDirectory(file, t)) return false;
    if (!t.head.has(0, 54) || !t.maxp.has(0, 6) || !t.hhea.has(0, 36)) return false;
    const int unitsPerEm = t.head.u16(18);
    const uint16_t locaFormat = t.head.u16(50);
    const std::size_t glyphCount = t.maxp.u16(4);
    const std::size_t longMetrics = t.hhea.u16(34);
    if (unitsPerEm < 16 || unitsPerEm > 16384 || locaFormat > 1) return false;
    if (glyphCount == 0 || longMetrics == 0) return false;
    // The first longMetrics glyphs have 4 bytes each, the rest 2. With 100 glyphs and 80 long
    // metrics that is 320 + 40 = 360 bytes.
    const std::size_t full = std::min(longMetrics, glyphCount);
    if (!t.hmtx.has(0, 4 * full + 2 * (glyphCount - full))) return false;
    if (!characterMapSound(t.cmap)) return false;
    if (t.hasKern) {
        if (!t.kern.has(0, 4)) return false;
        // A kern table without subtables passes. Of the first subtable, with coverage 1, the pairs
        // are measured: 6 bytes each from byte 18.
        if (t.kern.u16(2) >= 1) {
            if (!t.kern.has(0, 10)) return false;
            if (t.kern.u16(8) == 1 &&
                !(t.kern.has(0, 12) && t.kern.has(18, 6 * std::size_t(t.kern.u16(10)))))
                return false;
        }
    }

    // Outlines of TrueType where there is a glyf table, else of CFF.
    if (!t.hasGlyf) return t.hasCff && cffSound(t.cff, glyphCount);
    if (!t.hasLoca) return false;
    const std::size_t entry = locaFormat ? 4 : 2;
    // One entry more than there are glyphs, as glyph i runs from entry i to entry i + 1.
    if (!t.loca.has(0, entry * (glyphCount + 1))) return false;
    Glyphs glyphs;
    glyphs.glyf = t.glyf;
    glyphs.unitsPerEm = unitsPerEm;
    glyphs.places.resize(glyphCount);
    glyphs.components.resize(glyphCount);
    glyphs.points.assign(glyphCount, 0);
    auto place = [&](std::size_t i) -> std::size_t {
        // The short format stores half the offset, so an entry of 150 means byte 300.
        return locaFormat ? t.loca.u32(4 * i) : std::size_t(t.loca.u16(2 * i)) * 2;
    };
    for (std::size_t i = 0; i < glyphCount; ++i) {
        const std::size_t begin = place(i), end = place(i + 1);
        // glyphSound cuts its view from these places unchecked, so they must be proved first.
        if (begin > end || end > t.glyf.size) return false;
        glyphs.places[i] = {begin, end};
        if (!glyphSound(glyphs, i)) return false;
    }
    // A second pass, since a glyph may name components that come after it. The heights are shared
    // by all the calls, so that each glyph's components are walked once.
    std::vector<int> height(glyphCount, -1);  // -1: not counted yet
    for (std::size_t i = 0; i < glyphCount; ++i)
        if (!countPoints(glyphs, i, 0, height)) return false;
    return true;
}

}  // namespace engine
