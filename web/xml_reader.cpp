// A small XML reader: enough of XML for the particle files, giving the tree pugixml gives with
// its default parsing. It reads elements (with attributes, which are checked and dropped), text,
// CDATA, comments, processing instructions, the declaration and a document type (skipped);
// character references and the five named entities are replaced, other references are kept as
// written. Start and end tags must match. No recursion: the open elements are a list.
#include <cstring>

#include "web/decoders.h"

namespace web {

namespace {

using engine::XmlNode;

// XML's four white-space characters, whatever the locale.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes from 0x80 up belong to UTF-8 sequences and are accepted without decoding. The cast matters
// because char may be signed, which would make those bytes negative.
bool isNameChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' || c == '.';
}

// The same set without digits, '-' and '.', which may not begin a name.
bool isNameStart(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

// Writes one to four bytes by the size of the code point: 0x20AC becomes E2 82 AC. The caller
// keeps cp at or below 0x10FFFF, so four bytes are enough.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Text with its references replaced and its line ends made "\n".
std::string unescape(const char* p, const char* end) {
    std::string out;
    // A replacement is never longer than what it replaces, so this room is enough.
    out.reserve(std::size_t(end - p));
    while (p < end) {
        if (*p == '\r') {
            out += '\n';
            // "\r\n" counts as one line end, and so does a lone "\r".
            p += (p + 1 < end && p[1] == '\n') ? 2 : 1;
            continue;
        }
        if (*p != '&') {
            out += *p++;
            continue;
        }
        // The next ';' may lie far off and belong to another reference; the name between then
        // matches nothing.
        const char* semi = static_cast<const char*>(std::memchr(p, ';', std::size_t(end - p)));
        bool done = false;
        if (semi) {
            const std::string name(p + 1, semi);
            static const struct {
                const char* name;
                char c;
            } kNamed[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
            for (const auto& n : kNamed) {
                if (name == n.name) {
                    out += n.c;
                    done = true;
                }
            }
            // The length is tested first because name[1] is read next; "&#;" stays as written.
            if (!done && name.size() > 1 && name[0] == '#') {
                const bool hex = name[1] == 'x';
                uint32_t cp = 0;
                // At least one digit must follow the prefix, so "&#x;" is not a reference.
                bool ok = name.size() > (hex ? 2u : 1u);
                for (std::size_t i = hex ? 2 : 1; ok && i < name.size(); ++i) {
                    const char c = name[i];
                    uint32_t digit = 0;
                    if (c >= '0' && c <= '9') {
                        digit = uint32_t(c - '0');
                    } else if (hex && c >= 'a' && c <= 'f') {
                        digit = uint32_t(c - 'a' + 10);
                    } else if (hex && c >= 'A' && c <= 'F') {
                        digit = uint32_t(c - 'A' + 10);
                    } else {
                        ok = false;
                    }
                    // For "&#x41;" cp goes 4, then 4 * 16 + 1 = 65, the letter A.
                    cp = cp * (hex ? 16 : 10) + digit;
                    // Testing after each digit ends the loop long before cp could overflow 32
                    // bits.
                    if (cp > 0x10FFFF) ok = false;
                }
                if (ok) {
                    appendUtf8(out, cp);
                    done = true;
                }
            }
        }
        if (done) {
            p = semi + 1;
        } else {
            // Only the '&' is copied and the scan goes on right behind it, so a reference further
            // on is still found: "&x &lt;" becomes "&x <".
            out += *p++;  // an unknown reference stays as written
        }
    }
    return out;
}

// Goes through the text once, from p_ to end_. It holds pointers into the caller's string, which
// must outlive it. The helpers move p_ past what they accept, and the first error ends the reading
// with false.
class Reader {
  public:
    Reader(const std::string& text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool read(XmlNode& document) {
        // Old content is dropped first; after a failure the document holds whatever was read up to
        // the error.
        document = XmlNode();
        struct Open {
            XmlNode* node;
            int depth;  // the document 0, its element 1
            bool kept;  // false: deeper than the tree keeps
        };
        std::vector<Open> open{{&document, 0, true}};
        // Always one shorter than open, whose first entry is the document and has no name.
        std::vector<std::string> names;  // of the open elements, for their end tags
        while (p_ < end_) {
            Open& top = open.back();
            if (*p_ != '<') {
                const char* start = p_;
                while (p_ < end_ && *p_ != '<') ++p_;
                // A run of nothing but white space is dropped; any other run keeps the spaces
                // around its words.
                bool blank = true;
                for (const char* q = start; q < p_; ++q)
                    if (!isSpace(*q)) blank = false;
                // Content below the depth limit is still parsed and checked, but not stored.
                if (!blank && top.kept && top.depth < engine::kXmlDepth) {
                    XmlNode text;
                    text.kind = XmlNode::Kind::Text;
                    text.text = unescape(start, p_);
                    top.node->children.push_back(std::move(text));
                }
                continue;
            }
            if (startsWith("<!--")) {
                if (!skipPast("-->", 4)) return false;
            } else if (startsWith("<![CDATA[")) {
                const char* start = p_ + 9;
                const char* close = find(start, "]]>");
                if (!close) return false;
                if (top.kept && top.depth < engine::kXmlDepth) {
                    XmlNode cdata;
                    cdata.kind = XmlNode::Kind::CData;
                    // References stay as written inside CDATA; only line ends change. A blank
                    // section is kept, unlike blank text.
                    cdata.text = unescapeLineEnds(start, close);
                    top.node->children.push_back(std::move(cdata));
                }
                p_ = close + 3;
            } else if (startsWith("<?")) {
                if (!skipPast("?>", 2)) return false;
            } else if (startsWith("<!DOCTYPE")) {
                if (!skipDoctype()) return false;
            } else if (startsWith("</")) {
                p_ += 2;
                const std::string name = readName();
                while (p_ < end_ && isSpace(*p_)) ++p_;
                if (p_ >= end_ || *p_ != '>') return false;
                ++p_;
                // A stray end tag finds names empty and fails, so the document itself is never
                // popped from open.
                if (names.empty() || names.back() != name) return false;
                names.pop_back();
                open.pop_back();
            } else {
                ++p_;
                // Also refuses "< a" and any "<!" form not handled above.
                if (p_ >= end_ || !isNameStart(*p_)) return false;
                const std::string name = readName();
                bool selfClosing = false;
                if (!readAttributes(selfClosing)) return false;
                const bool kept = top.kept && top.depth < engine::kXmlDepth;
                // Stays null for an element that is not kept; nothing below it is kept either, so
                // the null is never followed.
                XmlNode* node = nullptr;
                if (kept) {
                    XmlNode element;
                    element.kind = XmlNode::Kind::Element;
                    element.name = name;
                    top.node->children.push_back(std::move(element));
                    // This pointer stays good while the element is open, because its parent gets
                    // no further child until it is closed.
                    node = &top.node->children.back();
                }
                // A self-closing element is complete already and waits for no end tag.
                if (!selfClosing) {
                    // Read from top before push_back, which may move the list and leave top
                    // dangling.
                    const int depth = top.depth + 1;
                    open.push_back({node, depth, kept});
                    names.push_back(name);
                }
            }
        }
        // Every element closed, and one of them at the top.
        return names.empty() && document.firstElement() != nullptr;
    }

  private:
    bool startsWith(const char* s) const {
        const std::size_t n = std::strlen(s);
        // The length is compared first, so memcmp never reads past the end.
        return std::size_t(end_ - p_) >= n && std::memcmp(p_, s, n) == 0;
    }
    const char* find(const char* from, const char* s) const {
        const std::size_t n = std::strlen(s);
        for (const char* q = from; q + n <= end_; ++q)
            if (std::memcmp(q, s, n) == 0) return q;
        return nullptr;
    }
    // The search starts behind the opening mark, so that the mark's own characters can't close it:
    // "<!-->" is not a whole comment.
    bool skipPast(const char* close, std::size_t openLength) {
        const char* at = find(p_ + openLength, close);
        if (!at) return false;
        p_ = at + std::strlen(close);
        return true;
    }
    // <!DOCTYPE ...> with an internal subset in brackets, which may hold quoted '>'.
    bool skipDoctype() {
        p_ += 9;
        int brackets = 0;
        char quote = 0;
        // In <!DOCTYPE a [<!ENTITY b ">">]> the first '>' is quoted and the second stands inside
        // the brackets, so only the last one ends the declaration.
        while (p_ < end_) {
            const char c = *p_++;
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                return true;
            }
        }
        return false;
    }
    // May return an empty name; an end tag with one never matches, since the names of open
    // elements have at least one character.
    std::string readName() {
        const char* start = p_;
        while (p_ < end_ && isNameChar(*p_)) ++p_;
        return std::string(start, p_);
    }
    // name="value" pairs up to '>' or "/>".
    bool readAttributes(bool& selfClosing) {
        for (;;) {
            const char* before = p_;
            while (p_ < end_ && isSpace(*p_)) ++p_;
            if (p_ >= end_) return false;
            if (*p_ == '>') {
                ++p_;
                return true;
            }
            if (*p_ == '/') {
                // A '/' is accepted only directly before '>'.
                if (p_ + 1 >= end_ || p_[1] != '>') return false;
                p_ += 2;
                selfClosing = true;
                return true;
            }
            if (p_ == before || !isNameStart(*p_)) return false;  // attributes need a space
            readName();
            while (p_ < end_ && isSpace(*p_)) ++p_;
            if (p_ >= end_ || *p_ != '=') return false;
            ++p_;
            while (p_ < end_ && isSpace(*p_)) ++p_;
            if (p_ >= end_ || (*p_ != '"' && *p_ != '\'')) return false;
            // The value ends at the same kind of quote that opened it, so the other kind may stand
            // inside.
            const char quote = *p_++;
            while (p_ < end_ && *p_ != quote) {
                // XML forbids a bare '<' in an attribute value.
                if (*p_ == '<') return false;
                ++p_;
            }
            if (p_ >= end_) return false;
            ++p_;
        }
    }
    static std::string unescapeLineEnds(const char* p, const char* end) {
        std::string out;
        for (; p < end; ++p) {
            if (*p == '\r') {
                out += '\n';
                // Steps over the "\n" of a "\r\n" pair, which would otherwise give two line ends.
                if (p + 1 < end && p[1] == '\n') ++p;
            } else {
                out += *p;
            }
        }
        return out;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

// Text without an element at the top gives false, and that includes empty text.
bool parseXml(const std::string& text, XmlNode& document) {
    return Reader(text).read(document);
}

}  // namespace web
