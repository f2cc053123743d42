// The engine's decoders in the web build.
#include "web/decoders.h"

namespace engine {

std::shared_ptr<Texture> decodePngMemory(const uint8_t* data, std::size_t size) {
    return web::decodePng(data, size);
}

std::unique_ptr<FontFace> openFontFace(std::vector<uint8_t> bytes) {
    return web::openFontFace(std::move(bytes));
}

bool parseXml(const std::string& text, XmlNode& document) {
    return web::parseXml(text, document);
}

}  // namespace engine
