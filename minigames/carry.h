// A thing a finger can carry: the record a mini-game fills for each tool, piece or item that can
// be dragged, and that the frame (minigames/scaffold.h) then drives from touch to touch.
//
// The game says what the thing is and what is its own: when it may be taken, what a move does
// (where a drop counts, what scrubbing does) and what a release does besides the way home. The
// frame does the rest: the pick-up test (one touch carries one thing, the last one registered
// under the finger; no second pick-up while one is carried), the pick-up sound, calling off a
// flight home the finger catches, the follow (the point the finger took stays under it), the
// probe at its offset, the way home, and the drag markers a thing wears:
//
//   kReady 255 idle, may be picked up     kHeld 254 held (also, where the game says, while it
//   kDone 253 used up or placed           flies home)      kRetired 252 out of the game
//
// The markers are what the screen shows and what other things of the game read ("the brush is
// ready once both spots are sprayed"); the frame keeps its own record of what is carried by
// which finger, so a marker never decides on its own whether a thing follows a finger.
//
// A thing that is used up while its finger is still down (dropped into the bin, every spot
// cleared) is put down with place(): from then on the finger carries nothing, and another finger
// may take the next thing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/node.h"

namespace minigames {

// --- drag markers ----------------------------------------------------------------------------
// The values look the same on screen.
constexpr int kReady = 255;    // may be picked up
constexpr int kHeld = 254;     // follows the finger
constexpr int kDone = 253;     // used up or placed
constexpr int kRetired = 252;  // out of the game for good
// A Carry's readyMarker that takes the thing whatever marker it wears.
constexpr int kAnyMarker = -1;

// True when the node carries exactly this marker (a null node carries none).
inline bool marked(const engine::Node* node, int marker) {
    return node && node->getOpacity() == marker;
}
// True when every node of the set carries the marker.
template <class Nodes>
bool allMarked(const Nodes& nodes, int marker) {
    for (const auto* node : nodes)
        if (!marked(node, marker)) return false;
    return true;
}

// How a thing goes when the finger carrying it lifts.
struct Home {
    enum class Way {
        Fly,       // flies to `at`; a finger may catch it on its way
        Stay,      // stays where it was let go, ready again
        StayHeld,  // stays where it was let go, still held: the next finger carries it on
        Twin,      // the picture carried flies to `at` and hides; the thing shows again
    };
    Way way = Way::Fly;
    engine::Vec2 at{};     // design position; for Twin with atThing, the thing's own place
    bool atThing = false;  // Twin: back to where the thing waits
    float seconds = 0.5f;
    bool backOut = false;  // the move eased with back-out
    // Fly: it keeps the held marker on its way, and fades to ready in `fade` s once home.
    bool heldOnTheWay = false;
    float fade = 0.1f;
    // Twin: the thing keeps the held marker until it shows again, then fades to ready in
    // `fade` s; false: it is ready at once.
    bool heldUntilShown = false;
    // Run after the move, before the fade (a tool that shrinks again as it lands).
    std::function<engine::ActionPtr()> then;

    static Home to(float X, float Y, float seconds);
    static Home stay();
    static Home stayHeld();
    // The picture flies back to where the thing waits in `seconds`, hides, and the thing shows.
    static Home twin(float seconds);
    // ... to a design position of its own.
    static Home twinTo(float X, float Y, float seconds);
    Home eased() const;
    Home heldUntilHome(float fadeSeconds = 0.1f) const;
    Home heldUntilThingShows(float fadeSeconds) const;
    Home thenRun(std::function<engine::ActionPtr()> action) const;
};

struct Carry {
    // What the finger touches, and what wears the markers.
    engine::Node* thing = nullptr;
    // What follows the finger, when it is another picture than the one touched (a piece lying on
    // a tray and the piece itself): it takes the thing's place at the pick-up and the thing hides
    // until it comes home. Null: the thing itself follows.
    engine::Node* picture = nullptr;
    // Where the pick-up test looks, when not the thing's box (any bean in the bowl brings up the
    // bean whose turn it is).
    std::function<bool(engine::Vec2 point)> touches;

    // --- picking up ----------------------------------------------------------------------------
    std::vector<std::string> sounds;  // played in this order at the pick-up
    // Besides its marker: whether it may be taken now (its stage, its turn).
    std::function<bool()> ready;
    int readyMarker = kReady;  // the marker it must wear to be taken (kAnyMarker: any)
    int heldMarker = kHeld;    // the marker it wears while carried
    bool marks = true;         // false: the frame leaves its opacity alone
    // After the sounds: what else the pick-up does (a lid opens, a hint hand hides).
    std::function<void(engine::Vec2 point)> picked;

    // --- carrying ------------------------------------------------------------------------------
    // Placed on every move at the picture's position plus the offset (design units).
    engine::Node* probe = nullptr;
    engine::Vec2 probeOffset{};
    // After the follow and the probe: what the move does.
    std::function<void(engine::Vec2 point)> moved;

    // --- letting go ----------------------------------------------------------------------------
    // The finger lifted (or its touch was cancelled) while carrying it: before the way home. A
    // release that places the thing (place(), a piece let go on its place) sends it nowhere.
    std::function<void()> released;
    Home home;
};

}  // namespace minigames
