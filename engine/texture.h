// Decoded pictures and the process-wide cache of them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture (straight alpha, rows top to bottom). One pixel is one design point.
class Texture {
  public:
    Texture(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Unique for the life of the process, never reused.
    uint64_t id() const { return id_; }
    static std::size_t liveCount();

  private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
};

// Decodes a PNG file with the build's decoder (decoders.h); returns null for a missing,
// truncated or corrupt file, or one larger than a picture may be.
std::shared_ptr<Texture> decodePng(const std::string& path);
std::shared_ptr<Texture> decodePngMemory(const uint8_t* data, std::size_t size);

// The kinds of asset file. Each has a largest file that is read at all, far above any real
// asset of its kind (the reasons are beside the figures): a wrong file in an asset's place, a
// huge one or one that never ends, is refused before anything of it is read.
enum class AssetKind { Picture, Particles, Font, Effect, Music };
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

// One decoded picture per file for the life of the process (a file is decoded once).
class TextureCache {
  public:
    explicit TextureCache(const Files& files) : files_(files) {}
    // Null when the picture is missing or cannot be decoded (remembered, not retried).
    std::shared_ptr<Texture> get(const std::string& name);
    // Drops the pictures that no node uses any more.
    void removeUnused();
    void clear();
    std::size_t size() const { return cache_.size(); }

  private:
    const Files& files_;
    std::map<std::string, std::shared_ptr<Texture>> cache_;
};

}  // namespace engine
