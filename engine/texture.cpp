// Decoded pictures, asset files and the picture cache (the PNG decoder is the build's own:
// decoders.h).
#include "engine/texture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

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

// --- Asset files ---------------------------------------------------------------------------

uint64_t maxAssetBytes(AssetKind kind) {
    constexpr uint64_t MB = uint64_t(1) << 20;
    switch (kind) {
        // Our largest picture is 33 KB. A full-screen picture for a 2048 x 1536 tablet is 12.6 MB
        // even stored without any compression.
        case AssetKind::Picture:
            return 32 * MB;
        // Ours are 2 KB; a description with every key the format knows stays under 4 KB.
        case AssetKind::Particles:
            return 1 * MB;
        // Ours are 30 and 140 KB; even a font with every Chinese and Japanese glyph is under 25 MB.
        case AssetKind::Font:
            return 32 * MB;
        // Effects are decoded whole into memory. Ours are short words and chimes under 130 KB;
        // 4 MB of MP3 is four minutes of sound, 42 MB once decoded.
        case AssetKind::Effect:
            return 4 * MB;
        // Music is streamed, never decoded whole: an hour of MP3 is under 60 MB.
        case AssetKind::Music:
            return 64 * MB;
    }
    return 0;
}

namespace {

// Opens path for reading when it is a regular file of at most limit bytes, and says its size.
// The kind is looked at before opening (a device or a pipe is never opened) and again on what
// was opened (the name may have changed in between); the open itself never waits.
int openRegular(const std::string& path, uint64_t limit, uint64_t& size) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_size) > limit)
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_size) > limit) {
        ::close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = uint64_t(st.st_size);
    return fd;
}

// The file's bytes as its size was when opened (a file that grows meanwhile is read no further).
std::vector<uint8_t> readRegular(const std::string& path, uint64_t limit) {
    uint64_t size = 0;
    const int fd = openRegular(path, limit, size);
    if (fd < 0) return {};
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return {};
        }
        if (n == 0) break;  // it shrank
        done += std::size_t(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

}  // namespace

std::shared_ptr<Texture> decodePng(const std::string& path) {
    std::vector<uint8_t> bytes = readRegular(path, maxAssetBytes(AssetKind::Picture));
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

std::vector<uint8_t> Files::read(const std::string& name, AssetKind kind) const {
    return readRegular(fullPath(name), maxAssetBytes(kind));
}

int Files::open(const std::string& name, AssetKind kind) const {
    uint64_t size = 0;
    return openRegular(fullPath(name), maxAssetBytes(kind), size);
}

// --- TextureCache ----------------------------------------------------------------------------

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    auto found = cache_.find(name);
    if (found != cache_.end()) return found->second;
    std::vector<uint8_t> bytes = files_.read(name, AssetKind::Picture);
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
