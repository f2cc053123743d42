#include "tests/reliability/storm.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace reliability {

namespace {

// Banner heights a phone may report, in device pixels: none, the usual ones, and absurd ones.
constexpr int kBannerHeights[] = {0, 0, 32, 50, 90, 100, 250, 767, 768, 2000, -40};

void collectCentres(const engine::Node* node, std::vector<engine::Vec2>& out) {
    const engine::Size size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        const engine::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
        if (std::isfinite(centre.x) && std::isfinite(centre.y)) out.push_back(centre);
    }
    for (const engine::Node* child : node->getChildren()) collectCentres(child, out);
}

}  // namespace

void Storm::step() {
    ++stats_.events;
    const int kind = uniform(0, 99);
    if (device_.inBackground()) {
        // Touches may still arrive before the app is really gone; mostly it comes back soon.
        if (kind < 40) {
            device_.foreground();
        } else if (kind < 60) {
            randomTouch();
        }
        clock();
        return;
    }
    if (kind < 40) {
        randomTouch();
    } else if (kind < 65) {
        aimedTap();
    } else if (kind < 77) {
        drag();
    } else if (kind < 82) {
        // A palm: several fingers in the same frame.
        const int n = uniform(2, kFingers);
        for (int i = 0; i < n; ++i) randomTouch();
    } else if (kind < 85) {
        ++stats_.backKeys;
        device_.backKey();
    } else if (kind < 87) {
        ++stats_.backgrounds;
        device_.background();
    } else if (kind < 88) {
        device_.foreground();  // coming back without having gone
    } else if (kind < 90) {
        ++stats_.banners;
        device_.ads().setBannerHeight(kBannerHeights[uniform(0, std::size(kBannerHeights) - 1)]);
    }
    clock();
}

// The clock between events: mostly a frame, sometimes a few, now and then long enough for the
// screen's timed steps to happen.
void Storm::clock() {
    const int kind = uniform(0, 99);
    if (kind < 55) {
        advance(1);
    } else if (kind < 85) {
        advance(uniform(2, 10));
    } else if (kind < 97) {
        advance(uniform(11, 120));
    } else {
        advance(uniform(121, 600));
    }
}

void Storm::advance(int frames) {
    for (int i = 0; i < frames && !device_.ended() && !stopped_; ++i) {
        device_.frame();
        ++stats_.frames;
        if (check_ && !check_()) stopped_ = true;
    }
}

// Any phase, any finger, anywhere: moves and ends without a began, a began twice.
void Storm::randomTouch() {
    ++stats_.touches;
    const int finger = uniform(0, kFingers - 1);
    const int kind = uniform(0, 99);
    engine::TouchPhase phase = engine::TouchPhase::Moved;
    if (kind < 30) {
        phase = engine::TouchPhase::Began;
    } else if (kind < 75) {
        phase = engine::TouchPhase::Moved;
    } else if (kind < 93) {
        phase = engine::TouchPhase::Ended;
    } else {
        phase = engine::TouchPhase::Cancelled;
    }
    // Moves mostly wander from where that finger was, as a rubbing finger does.
    const engine::Vec2 p =
        phase == engine::TouchPhase::Moved && chance(0.6) ? near(last_[finger], 40) : anyPoint();
    last_[finger] = p;
    device_.touch(phase, finger, p);
}

// A finger lands on one of the scene's nodes and lifts there a moment later.
void Storm::aimedTap() {
    engine::Vec2 p;
    if (!nodeCentre(p)) p = insidePoint();
    ++stats_.aimedTaps;
    const int finger = uniform(0, kFingers - 1);
    device_.touch(engine::TouchPhase::Began, finger, p);
    advance(uniform(1, 4));
    device_.touch(chance(0.95) ? engine::TouchPhase::Ended : engine::TouchPhase::Cancelled, finger,
                  p);
    last_[finger] = p;
}

// From one node to another in small moves, sometimes rubbing back and forth over the end.
void Storm::drag() {
    engine::Vec2 from, to;
    if (!nodeCentre(from)) from = insidePoint();
    if (!nodeCentre(to)) to = insidePoint();
    ++stats_.drags;
    const int finger = uniform(0, kFingers - 1);
    device_.touch(engine::TouchPhase::Began, finger, from);
    advance(1);
    const int moves = uniform(3, 30);
    for (int i = 1; i <= moves && !device_.ended() && !stopped_; ++i) {
        device_.touch(engine::TouchPhase::Moved, finger, from + (to - from) * (float(i) / moves));
        advance(1);
    }
    const int rubs = chance(0.5) ? uniform(4, 60) : 0;
    for (int i = 0; i < rubs && !device_.ended() && !stopped_; ++i) {
        device_.touch(engine::TouchPhase::Moved, finger, near(to, 30));
        advance(1);
    }
    if (chance(0.9)) device_.touch(engine::TouchPhase::Ended, finger, to);
    last_[finger] = to;
}

engine::Vec2 Storm::anyPoint() {
    const int kind = uniform(0, 99);
    engine::Vec2 p;
    if (kind < 40 && nodeCentre(p)) return p;
    if (kind < 75) return insidePoint();
    if (kind < 90) return edgePoint();
    return farPoint();
}

bool Storm::nodeCentre(engine::Vec2& out) {
    const engine::Scene* scene = device_.director().getRunningScene();
    const engine::View* view = device_.director().getView();
    if (!scene || !view) return false;
    std::vector<engine::Vec2> centres;
    collectCentres(scene, centres);
    if (centres.empty()) return false;
    out = view->designToView(centres[uniform(0, int(centres.size()) - 1)]);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

engine::Vec2 Storm::insidePoint() {
    return {uniformF(0, kWindowWidth), uniformF(0, kWindowHeight)};
}

engine::Vec2 Storm::edgePoint() {
    const float edgesX[] = {
        0.0f, 0.5f, kWindowWidth - 1.0f, float(kWindowWidth), -1.0f, kWindowWidth + 1.0f};
    const float edgesY[] = {
        0.0f, 0.5f, kWindowHeight - 1.0f, float(kWindowHeight), -1.0f, kWindowHeight + 1.0f};
    engine::Vec2 p = insidePoint();
    if (chance(0.5)) p.x = edgesX[uniform(0, 5)];
    if (chance(0.5)) p.y = edgesY[uniform(0, 5)];
    return p;
}

engine::Vec2 Storm::farPoint() {
    const float far[] = {-100000.0f, -5000.0f, -300.0f, 1500.0f, 9000.0f, 1.0e6f};
    engine::Vec2 p = insidePoint();
    if (chance(0.7)) p.x = far[uniform(0, 5)];
    if (chance(0.7)) p.y = far[uniform(0, 5)];
    return p;
}

engine::Vec2 Storm::near(engine::Vec2 p, float spread) {
    return {p.x + uniformF(-spread, spread), p.y + uniformF(-spread, spread)};
}

uint64_t baseSeed(uint64_t fixed) {
    const char* text = std::getenv("STORM_SEED");
    if (!text || !*text) return fixed;
    if (std::string(text) != "random") return std::strtoull(text, nullptr, 0);
    // One random seed for the whole process, so that every message names the same one.
    static const uint64_t picked =
        (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    return picked;
}

uint64_t screenSeed(uint64_t base, const std::string& screen) {
    // FNV-1a of the name, mixed into the base.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : screen) h = (h ^ c) * 1099511628211ull;
    return base ^ h;
}

long stormEvents(long fixed) {
    const char* text = std::getenv("STORM_EVENTS");
    if (!text || !*text) return fixed;
    const long n = std::strtol(text, nullptr, 10);
    return n > 0 ? n : fixed;
}

}  // namespace reliability
