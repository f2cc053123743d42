// Decoded pictures, PNG decoding with libpng, asset files and the picture cache.
#include "engine/texture.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstring>

#include "engine/director.h"
#include "engine/render.h"

namespace engine {

namespace {

std::atomic<std::size_t> liveTextures{0};
std::atomic<uint64_t> nextTextureId{1};

// Pictures larger than this on either side, or with more pixels in all, are refused: a corrupt
// header must not make the game allocate gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t(8192) * 8192;

struct MemoryReader {
    const uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset) png_error(png, "truncated picture");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// libpng reports errors by calling this, which must not return: it jumps back to the setjmp in
// decodeRows. Warnings are ignored (nothing is logged).
void onPngError(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}
void onPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

struct DecodeResult {
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
};

// Reads the whole picture as 8-bit RGBA. Holds no objects with destructors of its own, so the
// jump back from an error skips nothing that needs cleaning up; the caller owns the buffers.
bool decodeRows(png_structp png, png_infop info, DecodeResult* out) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (width == 0 || height == 0 || uint64_t(width) * height > kMaxPixels) return false;

    // Whatever the stored format: palette and low bit depths expand to 8 bits, a transparent
    // colour (tRNS) becomes an alpha channel, 16 bits scale down, grey becomes RGB, and a
    // picture without alpha gets an opaque one.
    png_set_expand(png);
    png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) return false;

    out->width = width;
    out->height = height;
    out->pixels.resize(std::size_t(width) * height * 4);
    out->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        out->rows[y] = out->pixels.data() + std::size_t(y) * width * 4;
    }
    png_read_image(png, out->rows.data());
    png_read_end(png, nullptr);
    return true;
}

// Frees the libpng structures however decoding ends.
struct PngReadGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadGuard() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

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

// --- PNG decoding ----------------------------------------------------------------------------

std::shared_ptr<Texture> decodePngMemory(const uint8_t* data, std::size_t size) {
    if (!data || size < 8 || png_sig_cmp(const_cast<png_bytep>(data), 0, 8) != 0) return nullptr;

    PngReadGuard guard;
    guard.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!guard.png) return nullptr;
    guard.info = png_create_info_struct(guard.png);
    if (!guard.info) return nullptr;

    MemoryReader reader{data, size, 0};
    png_set_read_fn(guard.png, &reader, readFromMemory);

    DecodeResult result;
    if (!decodeRows(guard.png, guard.info, &result)) return nullptr;
    return std::make_shared<Texture>(int(result.width), int(result.height),
                                     std::move(result.pixels));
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
