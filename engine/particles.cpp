// Particle systems and their description files.
//
// File format: an XML property list holding one dictionary of keys and values,
//
//   <plist version="1.0">
//   <dict>
//     <key>maxParticles</key>     <integer>60</integer>
//     <key>duration</key>         <real>0.5</real>
//     <key>blendAdditive</key>    <true/>
//     <key>textureFileName</key>  <string>star.png</string>
//     ...
//   </dict>
//   </plist>
//
// Values are <real>, <integer>, <string>, <true/> or <false/>. The keys are the fields of
// ParticleConfig:
//   maxParticles                        most particles alive at once (0 to 2000)
//   duration                            seconds of emission, -1 (any negative) for ever
//   emissionRate                        particles a second
//   lifespan, lifespanVariance          seconds a particle lives
//   angle, angleVariance                direction of flight in degrees (0 right, 90 up)
//   speed, speedVariance                points a second
//   gravityX, gravityY                  acceleration, points a second squared
//   sourceVarianceX, sourceVarianceY    half extents of the area particles start in
//   startSize, startSizeVariance,       side of a particle's square, in points (at most 2048)
//   endSize, endSizeVariance
//   startSpin, startSpinVariance,       rotation in degrees, clockwise
//   endSpin, endSpinVariance
//   startColorRed/Green/Blue/Alpha,     colours 0 to 1
//   startColorVarianceRed/Green/Blue/Alpha,
//   endColorRed/Green/Blue/Alpha,
//   endColorVarianceRed/Green/Blue/Alpha
//   blendAdditive                       <true/> or <false/>: additive or alpha blending
//   textureFileName                     the particle picture, relative to the asset root
// Every "Variance" is a +/- range around its value. Numbers take <real> or <integer>, the flag
// <true/> or <false/>, the picture name <string>. Unknown keys are ignored and missing keys keep
// their defaults. A file that is not a plist with a dictionary, a key without a value, or a value
// of the wrong kind or that is not a finite number makes the whole file malformed: the system is
// then empty and emits nothing. Values out of reason are clamped, so that no file can make the
// game allocate without bound. Without a picture (none named, or missing) the particles still
// live and move but nothing is drawn.
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "engine/decoders.h"
#include "engine/director.h"
#include "engine/render.h"

namespace engine {

namespace {

constexpr int kMaxParticles = 2000;
// The largest side of a particle, in points (before the emitter's own scale): twice the design
// width, so that from anywhere its centre can be seen, a particle this large already covers the
// whole screen. Larger ones show nothing more and only cost drawing.
constexpr float kMaxParticleSize = 2048.0f;
// What the particles of one system may cover at once, in screens (the design area that fills
// the output): a few, far beyond any effect of the game (a full-screen star shower covers under
// two). Past it, no particle is emitted, and the ones that would cover more are not drawn, so
// that no file can make a frame draw more than this.
constexpr float kMaxScreensCovered = 4.0f;
constexpr float kFallbackScreenArea = 1024.0f * 768.0f;  // without a director
// Magnitudes beyond this are clamped so that the simulation stays finite.
constexpr float kMaxMagnitude = 1.0e6f;

float clampMagnitude(float v) {
    return std::clamp(v, -kMaxMagnitude, kMaxMagnitude);
}

bool parseNumber(const XmlNode& value, float& out) {
    const std::string& name = value.name;
    if (name != "real" && name != "integer") return false;
    const char* text = value.childText().c_str();
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    if (*text == '\0') return false;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = clampMagnitude(float(std::clamp(v, -double(kMaxMagnitude), double(kMaxMagnitude))));
    return true;
}

using Setter = std::function<bool(const XmlNode&, ParticleConfig&)>;

Setter number(float ParticleConfig::*field) {
    return [field](const XmlNode& v, ParticleConfig& c) { return parseNumber(v, c.*field); };
}

Setter numberAt(float (ParticleConfig::*field)[4], int index) {
    return [field, index](const XmlNode& v, ParticleConfig& c) {
        return parseNumber(v, (c.*field)[index]);
    };
}

Setter vecPart(Vec2 ParticleConfig::*field, bool y) {
    return [field, y](const XmlNode& v, ParticleConfig& c) {
        return parseNumber(v, y ? (c.*field).y : (c.*field).x);
    };
}

const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = [] {
        std::map<std::string, Setter> t;
        t["maxParticles"] = [](const XmlNode& v, ParticleConfig& c) {
            float n = 0;
            if (!parseNumber(v, n)) return false;
            c.maxParticles = int(std::clamp(n, 0.0f, float(kMaxParticles)));
            return true;
        };
        t["duration"] = number(&ParticleConfig::duration);
        t["emissionRate"] = number(&ParticleConfig::emissionRate);
        t["lifespan"] = number(&ParticleConfig::lifespan);
        t["lifespanVariance"] = number(&ParticleConfig::lifespanVariance);
        t["angle"] = number(&ParticleConfig::angle);
        t["angleVariance"] = number(&ParticleConfig::angleVariance);
        t["speed"] = number(&ParticleConfig::speed);
        t["speedVariance"] = number(&ParticleConfig::speedVariance);
        t["gravityX"] = vecPart(&ParticleConfig::gravity, false);
        t["gravityY"] = vecPart(&ParticleConfig::gravity, true);
        t["sourceVarianceX"] = vecPart(&ParticleConfig::sourceVariance, false);
        t["sourceVarianceY"] = vecPart(&ParticleConfig::sourceVariance, true);
        t["startSize"] = number(&ParticleConfig::startSize);
        t["startSizeVariance"] = number(&ParticleConfig::startSizeVariance);
        t["endSize"] = number(&ParticleConfig::endSize);
        t["endSizeVariance"] = number(&ParticleConfig::endSizeVariance);
        t["startSpin"] = number(&ParticleConfig::startSpin);
        t["startSpinVariance"] = number(&ParticleConfig::startSpinVariance);
        t["endSpin"] = number(&ParticleConfig::endSpin);
        t["endSpinVariance"] = number(&ParticleConfig::endSpinVariance);
        const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
        for (int i = 0; i < 4; ++i) {
            t[std::string("startColor") + channels[i]] = numberAt(&ParticleConfig::startColor, i);
            t[std::string("startColorVariance") + channels[i]] =
                numberAt(&ParticleConfig::startColorVariance, i);
            t[std::string("endColor") + channels[i]] = numberAt(&ParticleConfig::endColor, i);
            t[std::string("endColorVariance") + channels[i]] =
                numberAt(&ParticleConfig::endColorVariance, i);
        }
        t["blendAdditive"] = [](const XmlNode& v, ParticleConfig& c) {
            const std::string& name = v.name;
            if (name != "true" && name != "false") return false;
            c.additive = name == "true";
            return true;
        };
        t["textureFileName"] = [](const XmlNode& v, ParticleConfig& c) {
            if (v.name != "string") return false;
            c.textureFile = v.childText();
            return true;
        };
        return t;
    }();
    return table;
}

bool isValueElement(const XmlNode& n) {
    static const char* kinds[] = {"real", "integer", "string", "true", "false",
                                  "dict", "array",   "data",   "date"};
    for (const char* k : kinds) {
        if (n.name == k) return true;
    }
    return false;
}

// FNV-1a: the same in every build, whatever its standard library's own hash.
uint32_t nameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Rates, lifespans and ranges that make no sense below zero become zero.
void clampConfig(ParticleConfig& c) {
    c.maxParticles = std::clamp(c.maxParticles, 0, kMaxParticles);
    if (c.duration < 0) c.duration = -1.0f;
    c.emissionRate = std::max(0.0f, c.emissionRate);
    c.lifespan = std::max(0.0f, c.lifespan);
    for (float* v : {&c.lifespanVariance, &c.angleVariance, &c.speedVariance, &c.sourceVariance.x,
                     &c.sourceVariance.y, &c.startSizeVariance, &c.endSizeVariance,
                     &c.startSpinVariance, &c.endSpinVariance}) {
        *v = std::fabs(*v);
    }
    c.startSize = std::min(c.startSize, kMaxParticleSize);
    c.endSize = std::min(c.endSize, kMaxParticleSize);
    c.startSizeVariance = std::min(c.startSizeVariance, kMaxParticleSize);
    c.endSizeVariance = std::min(c.endSizeVariance, kMaxParticleSize);
    for (int i = 0; i < 4; ++i) {
        c.startColor[i] = std::clamp(c.startColor[i], 0.0f, 1.0f);
        c.endColor[i] = std::clamp(c.endColor[i], 0.0f, 1.0f);
        c.startColorVariance[i] = std::clamp(std::fabs(c.startColorVariance[i]), 0.0f, 1.0f);
        c.endColorVariance[i] = std::clamp(std::fabs(c.endColorVariance[i]), 0.0f, 1.0f);
    }
}

}  // namespace

bool parseParticleFile(const std::string& xml, ParticleConfig& cfg) {
    XmlNode doc;
    if (!parseXml(xml, doc)) return false;
    const XmlNode* plist = doc.firstElement();
    if (!plist || plist->name != "plist") return false;
    const XmlNode* dict = plist->firstElement("dict");
    if (!dict) return false;

    ParticleConfig parsed = cfg;
    const auto& table = setters();
    const std::vector<XmlNode>& entries = dict->children;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const XmlNode& n = entries[i];
        if (n.kind != XmlNode::Kind::Element) {
            if (n.kind == XmlNode::Kind::Text) return false;  // stray text between entries
            continue;
        }
        if (n.name != "key") return false;
        std::size_t v = i + 1;
        while (v < entries.size() && entries[v].kind != XmlNode::Kind::Element) {
            if (entries[v].kind == XmlNode::Kind::Text) return false;
            ++v;
        }
        if (v == entries.size() || !isValueElement(entries[v])) return false;
        auto setter = table.find(n.childText());
        if (setter != table.end() && !setter->second(entries[v], parsed)) return false;
        i = v;
    }
    clampConfig(parsed);
    cfg = parsed;
    return true;
}

namespace {

// The particle files parsed so far, by file, for the life of the process: each is parsed once,
// however many systems play it. Its bytes are kept beside the parse and compared with what is
// read, so that a file that changed is parsed anew and none is ever taken for another.
class Descriptions {
  public:
    // Null when the file is missing or malformed.
    const ParticleConfig* get(const Files& files, const std::string& name) {
        std::vector<uint8_t> bytes = files.read(name, AssetKind::Particles);
        if (bytes.empty()) return nullptr;
        const std::string path = files.fullPath(name);
        auto found = entries_.find(path);
        if (found != entries_.end() && found->second.bytes == bytes) {
            return found->second.ok ? &found->second.config : nullptr;
        }
        if (found == entries_.end() && entries_.size() >= kKept) entries_.clear();
        Entry& e = entries_[path];
        e.bytes = std::move(bytes);
        e.config = ParticleConfig();
        e.ok = parseParticleFile(std::string(e.bytes.begin(), e.bytes.end()), e.config);
        ++parses_;
        return e.ok ? &e.config : nullptr;
    }
    std::size_t parses() const { return parses_; }

  private:
    // Far more files than the game has; past it the cache starts again.
    static constexpr std::size_t kKept = 64;
    struct Entry {
        std::vector<uint8_t> bytes;
        bool ok = false;
        ParticleConfig config;
    };
    std::map<std::string, Entry> entries_;
    std::size_t parses_ = 0;
};

Descriptions& descriptions() {
    static Descriptions cache;
    return cache;
}

}  // namespace

std::size_t particleFilesParsed() {
    return descriptions().parses();
}

// --- ParticleSystem --------------------------------------------------------------------------

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    return make<ParticleSystem>(file);
}

bool ParticleSystem::init(const std::string& file) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Size());
    // Each system has its own random numbers, so that particles never draw from the game's
    // random source; seeded from the file name, the same effect always plays the same way.
    rng_ = 0x9E3779B9u ^ nameHash(file);
    if (rng_ == 0) rng_ = 1;

    config_ = ParticleConfig();
    config_.maxParticles = 0;
    active_ = false;
    Director* d = Director::current();
    if (!d) return true;
    const ParticleConfig* parsed = descriptions().get(d->files(), file);
    if (!parsed) return true;  // an empty system that emits nothing
    config_ = *parsed;
    if (!config_.textureFile.empty()) texture_ = d->textures().get(config_.textureFile);
    particles_.reserve(std::size_t(config_.maxParticles));
    active_ = config_.maxParticles > 0;
    return true;
}

void ParticleSystem::stopSystem() {
    active_ = false;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSystem::random11() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(double(rng_) / double(0xFFFFFFFFu) * 2.0 - 1.0);
}

void ParticleSystem::update(float dt) {
    if (!(dt > 0)) return;

    // Older particles age first; those whose time is up are gone.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + p.gravity * dt;
        p.pos = p.pos + p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.spin += p.spinDelta * dt;
        for (int i = 0; i < 4; ++i) p.color[i] += p.colorDelta[i] * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());

    if (!active_) return;
    // Emission counts only the time up to the end of the duration. The particles due are
    // counted from the total emission time, so that rounding never loses one.
    double emitTime = dt;
    if (config_.duration >= 0) {
        emitTime = std::min(emitTime, std::max(0.0, double(config_.duration) - elapsed_));
    }
    elapsed_ += dt;
    emitClock_ += emitTime;
    const double dueTotal = std::floor(emitClock_ * double(config_.emissionRate) + 1e-6);
    const double owed = std::max(0.0, dueTotal - double(handled_));
    handled_ = uint64_t(std::max(dueTotal, double(handled_)));
    const std::size_t room = std::size_t(config_.maxParticles) - particles_.size();
    const std::size_t count = std::min(room, std::size_t(std::min(owed, double(kMaxParticles))));
    emit(count);
    if (config_.duration >= 0 && elapsed_ >= double(config_.duration) - 1e-9) stopSystem();
}

// Emits up to count particles, while the living ones cover less than one system may.
void ParticleSystem::emit(std::size_t count) {
    if (count == 0) return;
    const float toWorld = parentAreaScale();  // what the particles cover, in the design area
    float covered = 0;
    for (const Particle& p : particles_) covered += p.size * p.size * toWorld;
    const float limit = coverLimit();
    for (std::size_t i = 0; i < count; ++i) {
        if (covered >= limit) {
            cutByCoverage_ += count - i;
            return;
        }
        const std::size_t before = particles_.size();
        emitOne();
        if (particles_.size() > before) {
            covered += particles_.back().size * particles_.back().size * toWorld;
        }
    }
}

float ParticleSystem::coverLimit() const {
    const Director* d = Director::current();
    const Size win = d ? d->getWinSize() : Size();
    const float screen =
        win.width > 0 && win.height > 0 ? win.width * win.height : kFallbackScreenArea;
    return kMaxScreensCovered * screen;
}

// How much larger an area of the parent's space is in the design area.
float ParticleSystem::parentAreaScale() const {
    const Node* parent = getParent();
    return parent ? std::fabs(parent->getNodeToWorldTransform().determinant()) : 1.0f;
}

void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    // The emitter's own scale applies to sizes, offsets and speeds: an effect given a
    // design-space scale grows with the screen.
    const float sx = getScaleX(), sy = getScaleY();
    const float sizeScale = (std::fabs(sx) + std::fabs(sy)) * 0.5f;
    Particle p;
    p.gravity = {c.gravity.x * sx, c.gravity.y * sy};
    const Vec2 origin = getNodeToParentTransform().apply(Vec2());
    p.pos = {origin.x + c.sourceVariance.x * random11() * sx,
             origin.y + c.sourceVariance.y * random11() * sy};
    p.life = std::max(0.0f, c.lifespan + c.lifespanVariance * random11());
    p.age = 0.0f;
    const float angle = (c.angle + c.angleVariance * random11()) * float(M_PI) / 180.0f;
    const float speed = c.speed + c.speedVariance * random11();
    p.velocity = {std::cos(angle) * speed * sx, std::sin(angle) * speed * sy};
    const float startSize =
        std::clamp(c.startSize + c.startSizeVariance * random11(), 0.0f, kMaxParticleSize);
    const float endSize =
        std::clamp(c.endSize + c.endSizeVariance * random11(), 0.0f, kMaxParticleSize);
    p.size = startSize * sizeScale;
    const float startSpin = c.startSpin + c.startSpinVariance * random11();
    const float endSpin = c.endSpin + c.endSpinVariance * random11();
    p.spin = startSpin;
    const float life = p.life > 0 ? p.life : 1.0f;
    p.sizeDelta = (endSize - startSize) * sizeScale / life;
    p.spinDelta = (endSpin - startSpin) / life;
    for (int i = 0; i < 4; ++i) {
        const float start =
            std::clamp(c.startColor[i] + c.startColorVariance[i] * random11(), 0.f, 1.f);
        const float end = std::clamp(c.endColor[i] + c.endColorVariance[i] * random11(), 0.f, 1.f);
        p.color[i] = start;
        p.colorDelta[i] = (end - start) / life;
    }
    if (p.life <= 0) return;  // a particle without life is never seen
    particles_.push_back(p);
}

void ParticleSystem::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (!texture_ || particles_.empty()) return;
    // Particles live in the parent's space: undo the emitter's own transform.
    const AffineTransform toParent = getNodeToParentTransform();
    AffineTransform parentToWorld;
    if (toParent.determinant() != 0.0f) {
        parentToWorld = nodeToWorld * toParent.inverted();
    } else if (Node* parent = getParent()) {
        parentToWorld = parent->getNodeToWorldTransform();
    }
    const float opacity = float(getOpacity()) / 255.0f;
    const BlendMode blend = config_.additive ? BlendMode::Additive : BlendMode::Alpha;
    const float toWorld = std::fabs(parentToWorld.determinant());
    const float limit = coverLimit();
    float covered = 0;
    for (const Particle& p : particles_) {
        const float half = p.size * 0.5f;
        if (!(half > 0)) continue;
        // The oldest are drawn first, until they cover what one system may.
        if (covered >= limit) {
            ++cutByCoverage_;
            continue;
        }
        covered += p.size * p.size * toWorld;
        // Clockwise spin, as node rotations turn.
        const float rad = -p.spin * float(M_PI) / 180.0f;
        const float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        // Corners of the square: lower left, lower right, upper right, upper left.
        const Vec2 offsets[4] = {
            {-cs + sn, -sn - cs}, {cs + sn, sn - cs}, {cs - sn, sn + cs}, {-cs - sn, -sn + cs}};
        auto channel = [](float v) {
            return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        Quad q;
        q.texture = texture_.get();
        q.blend = blend;
        q.color = {channel(p.color[0]), channel(p.color[1]), channel(p.color[2]),
                   channel(p.color[3] * opacity)};
        const float us[4] = {0, 1, 1, 0};
        const float vs[4] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const Vec2 w = parentToWorld.apply(p.pos + offsets[i]);
            q.v[i] = {w.x, w.y, us[i], vs[i]};
        }
        queue.push(q);
    }
}

}  // namespace engine
