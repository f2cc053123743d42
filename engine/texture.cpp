// Decoded pictures, asset files and the picture cache (the PNG decoder is the build's own:
// decoders.h).
#include "engine/texture.h"

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "engine/director.h"
#include "engine/render.h"

namespace engine {

namespace {

std::atomic<std::size_t> liveTextures{0};
std::atomic<uint64_t> nextTextureId{1};

}  // namespace

// --- Texture ---------------------------------------------------------------------------------

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), id_(nextTextureId++) {
    ++liveTextures;
}

Texture::~Texture() {
    --liveTextures;
    if (Director* d = Director::current()) {
        if (RenderBackend* backend = d->renderBackend()) backend->textureDestroyed(this);
    }
}

std::size_t Texture::liveCount() {
    return liveTextures.load();
}

namespace {

std::vector<uint8_t> readWholeFile(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return bytes;
}

}  // namespace

std::shared_ptr<Texture> decodePng(const std::string& path) {
    std::vector<uint8_t> bytes = readWholeFile(path);
    return decodePngMemory(bytes.data(), bytes.size());
}

// --- Files -----------------------------------------------------------------------------------

std::string Files::fullPath(const std::string& name) const {
    if (root_.empty()) return name;
    if (root_.back() == '/') return root_ + name;
    return root_ + "/" + name;
}

bool Files::exists(const std::string& name) const {
    struct stat st;
    return stat(fullPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<uint8_t> Files::read(const std::string& name) const {
    return readWholeFile(fullPath(name));
}

// --- TextureCache ----------------------------------------------------------------------------

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    auto found = cache_.find(name);
    if (found != cache_.end()) return found->second;
    std::vector<uint8_t> bytes = files_.read(name);
    std::shared_ptr<Texture> texture = decodePngMemory(bytes.data(), bytes.size());
    cache_.emplace(name, texture);  // a failure is remembered as null
    return texture;
}

void TextureCache::removeUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second && it->second.use_count() == 1) {
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::clear() {
    cache_.clear();
}

}  // namespace engine
