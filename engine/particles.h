// Particle systems loaded from a particle description file (an XML property list; the format is
// described in particles.cpp). A system emits for the duration its file gives and is never
// removed automatically; particles live in the parent's space, so they stay where they were
// emitted when the emitter moves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1.0f;      // seconds of emission; -1 emits forever
    float emissionRate = 10.0f;  // particles a second
    float lifespan = 1.0f, lifespanVariance = 0.0f;
    float angle = 90.0f, angleVariance = 0.0f;  // degrees, 0 = to the right, 90 = up
    float speed = 100.0f, speedVariance = 0.0f;
    Vec2 gravity;
    Vec2 sourceVariance;  // emission area half extents around the emitter
    float startSize = 16.0f, startSizeVariance = 0.0f;
    float endSize = 16.0f, endSizeVariance = 0.0f;
    float startSpin = 0.0f, startSpinVariance = 0.0f;
    float endSpin = 0.0f, endSpinVariance = 0.0f;
    float startColor[4] = {1, 1, 1, 1}, startColorVariance[4] = {0, 0, 0, 0};
    float endColor[4] = {1, 1, 1, 0}, endColorVariance[4] = {0, 0, 0, 0};
    bool additive = false;
    std::string textureFile;  // relative to the asset root
};

// Parses a particle file's text; returns false (and leaves cfg as it was) when it is malformed.
bool parseParticleFile(const std::string& xml, ParticleConfig& cfg);
// How many times a particle file has been parsed in this process: once per file (and again only
// when its bytes change), however many systems are made from it.
std::size_t particleFilesParsed();

class ParticleSystem : public Node {
  public:
    // A missing or malformed file gives an empty system that emits nothing.
    static std::unique_ptr<ParticleSystem> create(const std::string& file);
    bool init(const std::string& file);

    bool isActive() const { return active_; }
    std::size_t particleCount() const { return particles_.size(); }
    const ParticleConfig& config() const { return config_; }
    void stopSystem();
    // What the particles of one system may cover at once, in design points squared (a few
    // screens): no particle is emitted once they cover it, nor drawn once those drawn before it
    // in the frame do.
    float coverLimit() const;
    // The particles not emitted or not drawn (once a frame each) for that, so far.
    std::size_t cutByCoverage() const { return cutByCoverage_; }

    void update(float dt) override;
    void onEnter() override;
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

  private:
    struct Particle {
        Vec2 pos;  // in the parent's space
        Vec2 velocity;
        Vec2 gravity;  // the file's gravity under the emitter's scale at emission
        float life, age;
        float size, sizeDelta;
        float spin, spinDelta;
        float color[4], colorDelta[4];
    };
    void emitOne();
    void emit(std::size_t count);
    float parentAreaScale() const;
    // Uniform in [-1, 1], from the system's own generator.
    float random11();

    ParticleConfig config_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = false;
    double elapsed_ = 0.0;    // seconds since the system started
    double emitClock_ = 0.0;  // seconds of emission so far (up to the duration)
    uint64_t handled_ = 0;    // particles due by emitClock_ that were emitted or passed over
    uint32_t rng_ = 1;
    std::size_t cutByCoverage_ = 0;
};

}  // namespace engine
