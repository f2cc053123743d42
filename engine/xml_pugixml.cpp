// XML read with pugixml (the desktop's reader).
#include <pugixml.hpp>
#include <vector>

#include "engine/decoders.h"

namespace engine {

namespace {

// Copies pugixml's tree; with its default parsing it holds only elements, text and CDATA. No
// recursion, and no deeper than kXmlDepth: however deep a file nests, the stack does not grow.
void copy(const pugi::xml_node& root, XmlNode& to) {
    struct Open {
        pugi::xml_node from;
        XmlNode* into;
        int depth;
    };
    std::vector<Open> open{{root, &to, 0}};
    while (!open.empty()) {
        const Open o = open.back();
        open.pop_back();
        const pugi::xml_node from = o.from;
        XmlNode* into = o.into;
        for (pugi::xml_node n = from.first_child(); n; n = n.next_sibling()) {
            XmlNode child;
            switch (n.type()) {
                case pugi::node_element:
                    child.kind = XmlNode::Kind::Element;
                    child.name = n.name();
                    break;
                case pugi::node_pcdata:
                    child.kind = XmlNode::Kind::Text;
                    child.text = n.value();
                    break;
                case pugi::node_cdata:
                    child.kind = XmlNode::Kind::CData;
                    child.text = n.value();
                    break;
                default:
                    continue;
            }
            into->children.push_back(std::move(child));
        }
        // The children are in place (no more pushes move them): their own children next.
        std::size_t i = 0;
        for (pugi::xml_node n = from.first_child(); n; n = n.next_sibling()) {
            const auto t = n.type();
            if (t != pugi::node_element && t != pugi::node_pcdata && t != pugi::node_cdata)
                continue;
            if (t == pugi::node_element && n.first_child() && o.depth + 1 < kXmlDepth)
                open.push_back({n, &into->children[i], o.depth + 1});
            ++i;
        }
    }
}

}  // namespace

bool parseXml(const std::string& text, XmlNode& document) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    document = XmlNode();
    copy(doc, document);
    return true;
}

}  // namespace engine
