// The parts of the decoders' interface that every build shares.
#include "engine/decoders.h"

#include <cstring>

namespace engine {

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

const XmlNode* XmlNode::firstElement(const char* named) const {
    for (const XmlNode& c : children)
        if (c.kind == Kind::Element && (!named || c.name == named)) return &c;
    return nullptr;
}

const std::string& XmlNode::childText() const {
    static const std::string none;
    for (const XmlNode& c : children)
        if (c.kind == Kind::Text || c.kind == Kind::CData) return c.text;
    return none;
}

}  // namespace engine
