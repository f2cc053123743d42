// Touches, keys and their dispatch to the listeners of the running scene.
//
// Touch listeners have scene-graph priority: the listener of the node drawn on top is asked
// first. onBegan returns whether the listener claims the touch; only claiming listeners get that
// touch's moves, end or cancel. A claiming listener that swallows keeps the touch from the
// listeners below it. Key listeners all hear every key release.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;
class Director;

class Touch {
  public:
    Touch() = default;
    Touch(int id, Vec2 locationInView, Vec2 location)
        : id_(id),
          view_(locationInView),
          location_(location),
          start_(location),
          previous_(location) {}

    int getId() const { return id_; }
    // Pixels of the view, origin at the top left, as the shell delivered it.
    Vec2 getLocationInView() const { return view_; }
    // Design coordinates, origin at the bottom left.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }

    void moveTo(Vec2 locationInView, Vec2 location) {
        previous_ = location_;
        view_ = locationInView;
        location_ = location;
    }

  private:
    int id_ = 0;
    Vec2 view_, location_, start_, previous_;
};

struct TouchListener {
    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    bool swallowTouches = false;
    // Set by the engine: the node the listener is attached to, null once the node is gone.
    Node* owner = nullptr;
};

enum class KeyCode { Back, Menu, Other };

struct KeyListener {
    std::function<void(KeyCode)> onReleased;
    Node* owner = nullptr;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Queues input from the shell and delivers it at the start of the next frame. While the
// director's loop is stopped (the app is in the background) no input is taken: a device sends
// none to an app it has put away, and nothing sent then may arrive in one burst on its return.
class EventDispatcher {
  public:
    explicit EventDispatcher(Director& director) : director_(director) {}

    // Points are view pixels (origin top left).
    void queueTouch(TouchPhase phase, int id, Vec2 locationInView);
    void queueKeyReleased(KeyCode key);
    // Lets go of the input waiting for the next frame (the loop stops).
    void dropQueued() { queue_.clear(); }
    // Delivers every queued event to the running scene (during a transition they are dropped).
    void dispatchQueued();
    // Drops the claims of a listener whose node has left the scene.
    void forgetListener(const TouchListener* listener);
    // Ends every touch in progress with a cancel (going to the background).
    void cancelAllTouches();
    std::size_t activeTouches() const;

  private:
    struct Queued {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 view;
        KeyCode key = KeyCode::Other;
    };
    // A touch in progress. Its place is kept when it ends, for the next touch to reuse with
    // the room its list of claimers has.
    struct Active {
        bool live = false;
        Touch touch;
        std::vector<std::weak_ptr<TouchListener>> claimed;
    };
    Active* findActive(int id);
    void deliverTouch(const Queued& q);
    void deliverKey(KeyCode key);
    void sendToClaimers(const std::vector<std::weak_ptr<TouchListener>>& claimed, Touch touch,
                        TouchPhase phase);

    Director& director_;
    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;  // the batch being delivered; the two buffers take turns
    std::vector<Active> active_;      // a few fingers at most
    // The listeners asked about a touch's beginning, kept from one touch to the next.
    std::vector<std::shared_ptr<TouchListener>> asking_;
    // The claimers being called, held so that a handler may end its own node. Its buffer is kept
    // from one event to the next; a send from inside a handler uses a list of its own.
    std::vector<std::shared_ptr<TouchListener>> sending_;
    bool sendingInUse_ = false;
};

}  // namespace engine
