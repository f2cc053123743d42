// Decoded pictures, asset files and the picture cache (the PNG decoder is the build's own:
// decoders.h).
#include "engine/texture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <cerrno>
#include <cstdio>
#include <new>

#include "engine/director.h"
#include "engine/render.h"

namespace engine {

namespace {

std::atomic<std::size_t> liveTextures{0};
std::atomic<uint64_t> nextTextureId{1};

}  // namespace

// --- Texture ---------------------------------------------------------------------------------

PixelBuffer::PixelBuffer(std::size_t size) : size_(size) {
    if (size == 0) return;
    bytes_.reset(static_cast<uint8_t*>(std::malloc(size)));
    if (!bytes_) throw std::bad_alloc();
}

void PixelBuffer::Free::operator()(uint8_t* bytes) const {
    std::free(bytes);
}

Texture::Texture(int width, int height, PixelBuffer rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), id_(nextTextureId++) {
    ++liveTextures;
}

Texture::Texture(int width, int height, const std::vector<uint8_t>& rgba)
    : Texture(width, height, PixelBuffer(rgba.begin(), rgba.end())) {}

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
        // The game's own tables of names (which pictures each screen shows): ours is 8 KB.
        case AssetKind::Table:
            return 1 * MB;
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

std::shared_ptr<Texture> decodePngMemory(const uint8_t* data, std::size_t size) {
    if (!data || size == 0) return nullptr;
    std::unique_ptr<PictureDecoder> decoder = openPicture(std::vector<uint8_t>(data, data + size));
    if (!decoder) return nullptr;
    while (!decoder->done())
        if (!decoder->decode(UINT64_MAX)) return nullptr;
    return decoder->take();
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

namespace {

uint64_t bytesOf(const PictureDecoder& d) {
    return uint64_t(d.width()) * uint64_t(d.height()) * 4;
}

}  // namespace

TextureCache::~TextureCache() = default;

std::unique_ptr<PictureDecoder> TextureCache::open(const std::string& name, bool& remember) {
    remember = true;
    std::vector<uint8_t> bytes = files_.read(name, AssetKind::Picture);
    uint32_t width = 0, height = 0;
    if (pngHeaderSize(bytes, width, height) &&
        (width > uint32_t(kMaxPictureSide) || height > uint32_t(kMaxPictureSide))) {
        std::fprintf(stderr, "engine: picture %s refused: %u x %u is past %d a side\n",
                     name.c_str(), width, height, kMaxPictureSide);
        return nullptr;
    }
    std::unique_ptr<PictureDecoder> decoder = openPicture(std::move(bytes));
    if (!decoder) return nullptr;
    if (decodedBytes_ + bytesOf(*decoder) > budget_) {
        std::fprintf(stderr,
                     "engine: picture %s refused: its %d x %d pixels would take the decoded "
                     "pictures past %llu MB\n",
                     name.c_str(), decoder->width(), decoder->height(),
                     static_cast<unsigned long long>(budget_ >> 20));
        remember = false;  // it may fit once other pictures have gone
        return nullptr;
    }
    return decoder;
}

void TextureCache::keep(const std::string& name, std::shared_ptr<Texture> texture) {
    if (texture) decodedBytes_ += texture->bytes();
    cache_[name] = std::move(texture);
}

void TextureCache::forgetDecoding() {
    if (decoding_) decodedBytes_ -= bytesOf(*decoding_);
    decoding_.reset();
    decodingName_.clear();
}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    if (requestListener_) requestListener_(name);
    auto found = cache_.find(name);
    if (found != cache_.end()) return found->second;
    ++onDemand_;
    std::unique_ptr<PictureDecoder> decoder;
    if (decoding_ && decodingName_ == name) {
        // Half decoded ahead: finish it now.
        decodedBytes_ -= bytesOf(*decoding_);
        decoder = std::move(decoding_);
        decodingName_.clear();
    } else {
        bool remember = true;
        decoder = open(name, remember);
        if (!decoder) {
            if (remember) cache_.emplace(name, nullptr);  // a failure is remembered as null
            return nullptr;
        }
    }
    while (!decoder->done())
        if (!decoder->decode(UINT64_MAX)) break;
    std::shared_ptr<Texture> texture = decoder->take();  // null when it turned out damaged
    keep(name, texture);
    return texture;
}

void TextureCache::prefetch(std::vector<std::string> names) {
    wanted_ = std::set<std::string>(names.begin(), names.end());
    if (decoding_ && !wanted_.count(decodingName_)) forgetDecoding();
    ahead_.clear();
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (!cache_.count(*it) && *it != decodingName_) ahead_.push_back(*it);
}

bool TextureCache::decodeAhead(uint64_t pixels) {
    while (pixels > 0) {
        if (!decoding_) {
            if (ahead_.empty()) return true;
            const std::string name = std::move(ahead_.back());
            ahead_.pop_back();
            if (cache_.count(name)) continue;  // asked for meanwhile
            bool remember = true;
            decoding_ = open(name, remember);
            if (!decoding_) {
                if (remember) cache_.emplace(name, nullptr);
                continue;
            }
            decodingName_ = name;
            decodedBytes_ += bytesOf(*decoding_);
        }
        const uint64_t before = decoding_->decodedPixels();
        const bool ok = decoding_->decode(pixels);
        pixels -= std::min(pixels, decoding_->decodedPixels() - before);
        if (!ok) {
            cache_.emplace(decodingName_, nullptr);
            forgetDecoding();
        } else if (decoding_->done()) {
            const std::string name = decodingName_;
            std::shared_ptr<Texture> texture = decoding_->take();
            forgetDecoding();
            keep(name, std::move(texture));
        }
    }
    return !decoding_ && ahead_.empty();
}

void TextureCache::removeUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second && it->second.use_count() == 1 && !wanted_.count(it->first)) {
            decodedBytes_ -= it->second->bytes();
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::clear() {
    cache_.clear();
    wanted_.clear();
    ahead_.clear();
    forgetDecoding();
    decodedBytes_ = 0;
}

}  // namespace engine
