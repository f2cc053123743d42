// Decoded pictures and the process-wide cache of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/decoders.h"

namespace engine {

// A picture's bytes, left uninitialised when made: a decoder writes every byte of its picture,
// and clearing megabytes first would only cost time. (One block of memory, not a vector: a vector
// with an allocator of its own makes and ends its bytes one call each in an unoptimised build.)
class PixelBuffer {
  public:
    PixelBuffer() = default;
    explicit PixelBuffer(std::size_t size);
    template <typename It>
    PixelBuffer(It first, It last) : PixelBuffer(std::size_t(std::distance(first, last))) {
        std::copy(first, last, begin());
    }
    PixelBuffer(const PixelBuffer& other) : PixelBuffer(other.begin(), other.end()) {}
    PixelBuffer& operator=(const PixelBuffer& other) {
        if (this != &other) *this = PixelBuffer(other);
        return *this;
    }
    PixelBuffer(PixelBuffer&& other) noexcept
        : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0)) {}
    PixelBuffer& operator=(PixelBuffer&& other) noexcept {
        bytes_ = std::move(other.bytes_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    uint8_t* begin() { return data(); }
    uint8_t* end() { return data() + size_; }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + size_; }
    uint8_t& operator[](std::size_t i) { return data()[i]; }
    const uint8_t& operator[](std::size_t i) const { return data()[i]; }
    friend bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }

  private:
    struct Free {
        void operator()(uint8_t* bytes) const;
    };
    std::unique_ptr<uint8_t, Free> bytes_;
    std::size_t size_ = 0;
};

// An RGBA8 picture (straight alpha, rows top to bottom). One pixel is one design point.
class Texture {
  public:
    Texture(int width, int height, PixelBuffer rgba);
    Texture(int width, int height, const std::vector<uint8_t>& rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const PixelBuffer& pixels() const { return pixels_; }
    // What its pixels take.
    uint64_t bytes() const { return uint64_t(width_) * uint64_t(height_) * 4; }
    // Unique for the life of the process, never reused.
    uint64_t id() const { return id_; }
    static std::size_t liveCount();

  private:
    int width_, height_;
    PixelBuffer pixels_;
    uint64_t id_;
};

// Decodes a PNG file whole with the build's decoder (decoders.h); returns null for a missing,
// truncated or corrupt file, or one larger than a picture may be.
std::shared_ptr<Texture> decodePng(const std::string& path);
std::shared_ptr<Texture> decodePngMemory(const uint8_t* data, std::size_t size);

// The kinds of asset file. Each has a largest file that is read at all, far above any real
// asset of its kind (the reasons are beside the figures): a wrong file in an asset's place, a
// huge one or one that never ends, is refused before anything of it is read.
enum class AssetKind { Picture, Particles, Font, Effect, Music, Table };
uint64_t maxAssetBytes(AssetKind kind);

// Asset files: every name the game uses is relative to the asset root. Only regular files within
// their kind's limit are read; anything else (a folder, a named pipe, a device) counts as missing.
class Files {
  public:
    void setAssetRoot(std::string root) { root_ = std::move(root); }
    const std::string& assetRoot() const { return root_; }
    // root + "/" + name (the names are the game's own constants).
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The whole file, or an empty vector when it cannot be read or is not a file of its kind.
    std::vector<uint8_t> read(const std::string& name, AssetKind kind) const;
    // The file opened for reading (a descriptor the caller closes), or -1 when it cannot be read
    // or is not a file of its kind. Never waits: a named pipe is refused, not opened.
    int open(const std::string& name, AssetKind kind) const;

  private:
    std::string root_ = "assets";
};

// The decoded pictures, one per file. A picture stays while a node uses it or while it is
// wanted ahead; removeUnused() (the director calls it when a scene has left) gives back the rest.
//
// Pictures wanted ahead (prefetch) are decoded a little each frame (decodeAhead), so that the
// next screen finds them decoded and no frame spends long decoding.
//
// A budget bounds what the decoded pictures take together: a picture past kMaxPictureSide, or
// one that would take them past the budget, is refused as damaged (one line on standard error)
// and its sprites draw nothing, as for a missing picture.
class TextureCache {
  public:
    // Far above what the game holds at once (under 20 MB: the screen on stage and the next),
    // far below what a tablet can give.
    static constexpr uint64_t kDefaultBudget = uint64_t(64) << 20;

    explicit TextureCache(const Files& files, uint64_t budgetBytes = kDefaultBudget)
        : files_(files), budget_(budgetBytes) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the picture is missing or cannot be decoded (remembered, not retried), or when
    // it does not fit in the budget now (tried again when asked again). A picture not decoded
    // yet is decoded whole here.
    std::shared_ptr<Texture> get(const std::string& name);

    // The pictures to have decoded before they are asked for; replaces the earlier list. They
    // are kept, used or not, until the next call.
    void prefetch(std::vector<std::string> names);
    // Decodes about `pixels` more pixels of the pictures wanted ahead; true once all are done.
    bool decodeAhead(uint64_t pixels);
    bool wanted(const std::string& name) const { return wanted_.count(name) != 0; }

    // Drops the pictures that no node uses and that are not wanted ahead.
    void removeUnused();
    void clear();
    std::size_t size() const { return cache_.size(); }
    // Whether the picture has been decoded (or found missing or damaged).
    bool has(const std::string& name) const { return cache_.count(name) != 0; }
    // The decoded pictures' pixels, with those of the one being decoded ahead.
    uint64_t decodedBytes() const { return decodedBytes_; }
    uint64_t budget() const { return budget_; }
    // Whether pictures wanted ahead are still to be decoded.
    bool decodingAhead() const { return decoding_ || !ahead_.empty(); }
    // How many pictures were decoded when asked for rather than ahead.
    uint64_t decodedOnDemand() const { return onDemand_; }
    // Told of every picture asked for by name (the tools that list each screen's pictures).
    void setRequestListener(std::function<void(const std::string&)> f) {
        requestListener_ = std::move(f);
    }

  private:
    // Reads and opens the picture when it fits; null (and a message when it is refused).
    std::unique_ptr<PictureDecoder> open(const std::string& name, bool& remember);
    void keep(const std::string& name, std::shared_ptr<Texture> texture);
    void forgetDecoding();

    const Files& files_;
    uint64_t budget_;
    uint64_t decodedBytes_ = 0;
    uint64_t onDemand_ = 0;
    std::map<std::string, std::shared_ptr<Texture>> cache_;
    std::set<std::string> wanted_;
    std::vector<std::string> ahead_;  // still to decode, the next last
    std::string decodingName_;
    std::unique_ptr<PictureDecoder> decoding_;
    std::function<void(const std::string&)> requestListener_;
};

}  // namespace engine
