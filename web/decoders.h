// The web build's decoders: PNG with stb_image, TrueType with stb_truetype, XML with a small
// reader of our own. They give what the desktop's libpng, FreeType and pugixml give (the desktop
// tests check them against each other); engine_decoders.cpp hands them to the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/decoders.h"
#include "engine/texture.h"

namespace web {

// A picture decoder over the bytes (engine::openPicture), and a whole picture decoded with it.
std::unique_ptr<engine::PictureDecoder> openPicture(std::vector<uint8_t> bytes);
std::shared_ptr<engine::Texture> decodePng(const uint8_t* data, std::size_t size);
std::unique_ptr<engine::FontFace> openFontFace(std::vector<uint8_t> bytes);
bool parseXml(const std::string& text, engine::XmlNode& document);

}  // namespace web
