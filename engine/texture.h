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

// Decodes a PNG file with libpng; returns null for a missing, truncated or corrupt file.
std::shared_ptr<Texture> decodePng(const std::string& path);
std::shared_ptr<Texture> decodePngMemory(const uint8_t* data, std::size_t size);

// Asset files: every name the game uses is relative to the asset root.
class Files {
  public:
    void setAssetRoot(std::string root) { root_ = std::move(root); }
    const std::string& assetRoot() const { return root_; }
    // root + "/" + name (the names are the game's own constants).
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The whole file, or an empty vector when it cannot be read.
    std::vector<uint8_t> read(const std::string& name) const;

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
