// Files in an asset's place that no install holds: each loader takes a real asset grown (sparse,
// so costing no disk) to the largest file of its kind, and refuses the same asset one byte
// larger before reading any of it; and no loader waits on a named pipe or reads a device.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "shell/sdl_audio.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using engine::AssetKind;

// A folder of the test's own, removed at the end.
struct Folder {
    std::string root;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "quillopa-files-XXXXXX").string();
        if (mkdtemp(pattern.data())) root = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // The real asset `from`, grown with zeros (or, for text, spaces) to `size` bytes; with no
    // asset, a WAV of silence of that size (an MP3 followed by zeros does not play).
    void grow(const std::string& name, const std::string& from, uint64_t size, bool text) {
        const fs::path target = fs::path(root) / name;
        if (from.empty()) {
            writeSilence(target, size);
            return;
        }
        fs::copy_file(fs::path(ASSET_DIR) / from, target);
        if (text) {
            std::FILE* f = std::fopen(target.c_str(), "ab");
            for (uint64_t n = fs::file_size(target); n < size; ++n) std::fputc(' ', f);
            std::fclose(f);
        } else {
            fs::resize_file(target, size);
        }
    }
    // 16-bit mono at 22050 Hz: a 44-byte header, then zeros (sparse) up to the size.
    static void writeSilence(const fs::path& target, uint64_t size) {
        std::FILE* f = std::fopen(target.c_str(), "wb");
        auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
        auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
        std::fwrite("RIFF", 1, 4, f);
        u32(uint32_t(size - 8));
        std::fwrite("WAVEfmt ", 1, 8, f);
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        u32(44100);
        u16(2);
        u16(16);
        std::fwrite("data", 1, 4, f);
        u32(uint32_t(size - 44) & ~1u);
        std::fclose(f);
        fs::resize_file(target, size);
    }
};

// Whether the loader of the kind takes the file.
struct Loaders {
    engine::Director director;
    std::unique_ptr<shell::SdlAudio> sound;

    explicit Loaders(const std::string& root) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        director.files().setAssetRoot(root);
        sound = std::make_unique<shell::SdlAudio>(director.files(), /*muted=*/true, 4);
    }
    bool takes(AssetKind kind, const std::string& name) {
        switch (kind) {
            case AssetKind::Picture:
                return director.textures().get(name) != nullptr;
            case AssetKind::Particles:
                return engine::ParticleSystem::create(name)->isActive();
            case AssetKind::Font:
                return engine::Label::createWithTTF("Hi", name, 20)->getTexture() != nullptr;
            case AssetKind::Effect:
                return sound->playEffect(name, false, 1, 0, 1) != 0;
            case AssetKind::Music:
                sound->playMusic(name, true);
                return sound->isMusicPlaying();
            case AssetKind::Table:
                return !director.files().read(name, kind).empty();
        }
        return false;
    }
};

const struct {
    AssetKind kind;
    const char* asset;
    const char* extension;  // with the kind's name in front, so that each name is its own
    bool text;
} kKinds[] = {
    {AssetKind::Picture, "Hand.png", "_picture.png", false},
    {AssetKind::Particles, "sucessParticles.plist", "_particles.plist", true},
    {AssetKind::Font, "fonts/arial.ttf", "_font.ttf", false},
    {AssetKind::Effect, "", "_effect.wav", false},
    {AssetKind::Music, "bg_music.mp3", "_music.mp3", false},
    {AssetKind::Table, "screen_pictures.txt", "_table.txt", true},
};

TEST(AssetFiles, EachKindIsReadUpToItsLimitAndRefusedPastIt) {
    Folder folder;
    ASSERT_FALSE(folder.root.empty());
    for (const auto& k : kKinds) {
        const uint64_t limit = engine::maxAssetBytes(k.kind);
        folder.grow(std::string("at_limit") + k.extension, k.asset, limit, k.text);
        folder.grow(std::string("past_limit") + k.extension, k.asset, limit + 1, k.text);
    }
    Loaders loaders(folder.root);
    if (!loaders.sound->hasDevice()) GTEST_SKIP() << "SDL's dummy sound driver is not available";
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.asset);
        EXPECT_TRUE(loaders.takes(k.kind, std::string("at_limit") + k.extension));
        EXPECT_FALSE(loaders.takes(k.kind, std::string("past_limit") + k.extension));
        fs::remove(fs::path(folder.root) / (std::string("at_limit") + k.extension));
        fs::remove(fs::path(folder.root) / (std::string("past_limit") + k.extension));
    }
}

TEST(AssetFiles, APipeADeviceOrAFolderInAnAssetsPlaceIsMissing) {
    Folder folder;
    ASSERT_FALSE(folder.root.empty());
    Loaders loaders(folder.root);
    if (!loaders.sound->hasDevice()) GTEST_SKIP() << "SDL's dummy sound driver is not available";
    const std::function<void(const fs::path&)> makers[] = {
        // No one ever writes to the pipe: opening it to read would wait for good.
        [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
        [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
        [](const fs::path& p) { fs::create_directory(p); },
    };
    int n = 0;
    for (const auto& make : makers) {
        for (const auto& k : kKinds) {
            const std::string name = "odd" + std::to_string(n++) + k.extension;
            SCOPED_TRACE(name + " in place of " + k.asset);
            make(fs::path(folder.root) / name);
            EXPECT_FALSE(loaders.takes(k.kind, name));
        }
    }
}

}  // namespace
}  // namespace reliability
