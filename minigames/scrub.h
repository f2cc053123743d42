// Scrubbing by move events: a tool wears dirt away one move event at a time, however far the
// finger goes. On every move the tool's probe is tested against each spot in order; a spot the
// probe meets loses `step` of its opacity while it is at `threshold` or more, and below that it
// is cleared: its opacity goes to 0 and onClear runs (a sparkle, a sound). A spot at 0 stays at 0.
//
// With step 10 and threshold 11 a spot at full opacity goes in 26 moves (255 down to 5 in 25,
// then cleared); with step 5 in 50 (down to 10 in 49, then cleared). The threshold is meant to
// be above the step, so that a lowered spot never goes below 1 before it is cleared.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/geometry.h"
#include "engine/node.h"

namespace minigames {

// One move event of a spot rule (scrubSpot, raiseSpot, growSpot below) over a set of spots (any
// container of node pointers), the probe's box and the spots' boxes as the engine reports them.
// Returns for how many spots the rule reported true.
template <class Spots, class Rule, class OneSpot>
std::size_t overSpots(const engine::Rect& probeBox, const Spots& spots, const Rule& rule,
                      OneSpot oneSpot) {
    std::size_t count = 0, index = 0;
    for (auto* spot : spots) count += oneSpot(probeBox, spot, index++, rule) ? 1 : 0;
    return count;
}

struct ScrubRule {
    int step = 10;       // opacity a spot loses on each move that meets it
    int threshold = 11;  // a spot below this is cleared by the next move that meets it
    // Spots at opacity 0 are passed over entirely: the probe does not even touch them.
    bool skipCleared = false;
    // Each spot the probe meets, before its opacity changes (a tool sound starts, a hint stops).
    std::function<void(engine::Node* spot, std::size_t index)> onContact;
    // A spot that has just lost `step` (a matching overlay may fade with it).
    std::function<void(engine::Node* spot, std::size_t index)> onLowered;
    // A spot that has just been cleared to opacity 0.
    std::function<void(engine::Node* spot, std::size_t index)> onClear;
};

// One spot, number `index` of its set, under one move event. True when the probe met it.
bool scrubSpot(const engine::Rect& probeBox, engine::Node* spot, std::size_t index,
               const ScrubRule& rule);

// One move event of scrubbing over a set of spots; returns how many the probe met.
template <class Spots>
std::size_t scrub(const engine::Rect& probeBox, const Spots& spots, const ScrubRule& rule) {
    return overSpots(probeBox, spots, rule, scrubSpot);
}
template <class Spots>
std::size_t scrub(const engine::Node* probe, const Spots& spots, const ScrubRule& rule) {
    return probe ? scrub(probe->getBoundingBox(), spots, rule) : 0;
}

// Raising by move events, the other way round (spraying a cleaner on, building foam up): a spot
// the probe meets gains `step` of opacity while it is at `limit` or less; above that the next
// move fills it to exactly 255 and onFull runs. A spot at 255 is passed over (onContact does
// not run for it). Step 10 with limit 249 fills a spot from 0 in 26 moves (25 steps to 250, then
// full); step 1 with limit 239 in 241; step 2 with limit 239 in 121.
struct RaiseRule {
    int step = 10;
    int limit = 249;
    std::function<void(engine::Node* spot, std::size_t index)> onContact;
    std::function<void(engine::Node* spot, std::size_t index)> onRaised;
    std::function<void(engine::Node* spot, std::size_t index)> onFull;
};

bool raiseSpot(const engine::Rect& probeBox, engine::Node* spot, std::size_t index,
               const RaiseRule& rule);

// One move event over a set of spots; returns how many the probe met.
template <class Spots>
std::size_t raise(const engine::Rect& probeBox, const Spots& spots, const RaiseRule& rule) {
    return overSpots(probeBox, spots, rule, raiseSpot);
}
template <class Spots>
std::size_t raise(const engine::Node* probe, const Spots& spots, const RaiseRule& rule) {
    return probe ? raise(probe->getBoundingBox(), spots, rule) : 0;
}

// Growing (or shrinking) by touch: a spot the probe meets whose scale (x) is strictly between
// `above` and `below` starts a scale-to of `seconds` to exactly `to`; onStart runs first. A
// spot already on its way (any action running on it) is left alone, even while its first
// frames still lie inside the window. Foam raised by a sponge: above -1, below 0.1, to the mean
// design scale. Foam rinsed away: above 0.9, below a large number, to 0.
struct GrowRule {
    float above = -1.0f;
    float below = 0.01f;
    float to = 1.0f;
    float seconds = 1.0f;
    std::function<void(engine::Node* spot, std::size_t index)> onStart;
};

bool growSpot(const engine::Rect& probeBox, engine::Node* spot, std::size_t index,
              const GrowRule& rule);

// One move event over a set of spots; returns how many started.
template <class Spots>
std::size_t grow(const engine::Rect& probeBox, const Spots& spots, const GrowRule& rule) {
    return overSpots(probeBox, spots, rule, growSpot);
}
template <class Spots>
std::size_t grow(const engine::Node* probe, const Spots& spots, const GrowRule& rule) {
    return probe ? grow(probe->getBoundingBox(), spots, rule) : 0;
}

// True when every spot of the set is at opacity 0.
template <class Spots>
bool allCleared(const Spots& spots) {
    for (const auto* spot : spots)
        if (spot && spot->getOpacity() != 0) return false;
    return true;
}

}  // namespace minigames
