// What the fuzzers do with one input, shared by the libFuzzer entry points (fuzz/*_fuzzer.cpp)
// and by the test that replays the inputs they once crashed on (tests/reliability).
//
// A broken property traps, so that the fuzzer keeps the input as a crash.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/decoders.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "engine/texture.h"

namespace fuzz {

inline void require(bool property) {
    if (!property) __builtin_trap();
}

// --- pictures ------------------------------------------------------------------------------------

// Any bytes: either no picture, or one whose pixels fill exactly its size.
inline void decodePicture(const uint8_t* data, std::size_t size) {
    const std::shared_ptr<engine::Texture> texture = engine::decodePngMemory(data, size);
    if (!texture) return;
    require(texture->width() > 0 && texture->height() > 0);
    require(texture->pixels().size() == std::size_t(texture->width()) * texture->height() * 4);
}

// --- fonts -------------------------------------------------------------------------------------

// Any bytes through a font opener (the desktop's or the page's): either no face, or one that
// measures and draws what a label asks of it at the sizes the game uses, every glyph's coverage
// filling exactly its box.
template <class Open>
void openFont(const uint8_t* data, std::size_t size, Open open) {
    std::unique_ptr<engine::FontFace> face = open(std::vector<uint8_t>(data, data + size));
    if (!face) return;
    const float sizes[] = {12.0f, 40.0f};
    const char32_t text[] = {U'A', U'g', U'W', U'0', U' ', U'\u00e9', U'?'};
    for (float pixels : sizes) {
        if (!face->setPixelSize(pixels)) continue;
        face->ascender();
        face->descender();
        // The label's characters, and the first glyphs by number whatever the character map says.
        std::vector<unsigned> glyphs;
        for (char32_t c : text) glyphs.push_back(face->glyphIndex(c));
        for (unsigned g = 0; g < 4; ++g) glyphs.push_back(g);
        unsigned previous = 0;
        for (unsigned glyph : glyphs) {
            (void)face->kerning(previous, glyph);
            previous = glyph;
            long advance = 0;
            (void)face->advance(glyph, advance);
            engine::GlyphImage image;
            if (!face->render(glyph, image)) continue;
            require(image.width >= 0 && image.rows >= 0);
            require(image.coverage.size() == std::size_t(image.width) * std::size_t(image.rows));
        }
    }
}

// --- particle files ------------------------------------------------------------------------------

// An asset root of its own where each input becomes "fuzz.plist", beside links to the game's
// pictures, so that a file naming one of them is drawn with it.
class ParticleBench {
  public:
    explicit ParticleBench(const std::string& assets) {
        namespace fs = std::filesystem;
        root_ =
            (fs::temp_directory_path() / ("quillopa-fuzz-" + std::to_string(getpid()))).string();
        fs::create_directories(root_);
        std::error_code ignored;
        if (fs::is_directory(assets, ignored)) {
            for (const auto& entry : fs::directory_iterator(assets, ignored)) {
                if (entry.path().extension() != ".png") continue;
                fs::create_symlink(fs::absolute(entry.path()),
                                   fs::path(root_) / entry.path().filename(), ignored);
            }
        }
        director_.files().setAssetRoot(root_);
    }
    ~ParticleBench() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Parses the text; a file that parses must give sane values, and a system made from it
    // must run and draw for a while without trouble.
    void run(const uint8_t* data, std::size_t size) {
        const std::string text(reinterpret_cast<const char*>(data), size);
        engine::ParticleConfig cfg;
        if (!engine::parseParticleFile(text, cfg)) return;
        require(cfg.maxParticles >= 0 && cfg.maxParticles <= 2000);
        const float values[] = {cfg.duration, cfg.emissionRate, cfg.lifespan,  cfg.speed,
                                cfg.angle,    cfg.gravity.x,    cfg.gravity.y, cfg.startSize,
                                cfg.endSize,  cfg.startSpin,    cfg.endSpin};
        for (float v : values) require(std::isfinite(v));
        require(cfg.emissionRate >= 0 && cfg.lifespan >= 0);
        for (int i = 0; i < 4; ++i)
            require(cfg.startColor[i] >= 0 && cfg.startColor[i] <= 1 && cfg.endColor[i] >= 0 &&
                    cfg.endColor[i] <= 1);
        // A picture outside the asset root is not the particle system's business here.
        if (cfg.textureFile.find("..") != std::string::npos || cfg.textureFile.rfind('/', 0) == 0)
            return;

        {
            std::ofstream out(root_ + "/fuzz.plist", std::ios::binary | std::ios::trunc);
            out.write(text.data(), std::streamsize(text.size()));
        }
        auto system = engine::ParticleSystem::create("fuzz.plist");
        require(system != nullptr);
        system->setScale(float(size % 7) * 0.5f, float(size % 5) * 0.5f);  // zero scales too
        engine::RenderQueue queue;
        const float steps[] = {1.0f / 60, 1.0f / 60, 0.25f, 1.0f / 60, 2.0f, 0.0f, 1.0f / 60};
        for (float dt : steps) {
            system->update(dt);
            require(system->particleCount() <= std::size_t(system->config().maxParticles));
            queue.clear();
            system->draw(queue, engine::AffineTransform::identity());
        }
    }

  private:
    std::string root_;
    engine::Director director_;
};

}  // namespace fuzz
