// The engine's decoders in the web build.
#include "web/decoders.h"

namespace engine {

std::unique_ptr<PictureDecoder> openPicture(std::vector<uint8_t> bytes) {
    return web::openPicture(std::move(bytes));
}

std::unique_ptr<FontFace> openFontFace(std::vector<uint8_t> bytes) {
    return web::openFontFace(std::move(bytes));
}

bool parseXml(const std::string& text, XmlNode& document) {
    return web::parseXml(text, document);
}

}  // namespace engine
