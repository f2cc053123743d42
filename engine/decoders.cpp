// The parts of the decoders' interface that every build shares.
#include "engine/decoders.h"

#include <cstring>

namespace engine {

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
