#include "engine/events.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/node.h"

namespace engine {

namespace {

// The touch listeners of a subtree in drawing order (children with z < 0, the node, the rest);
// a node's own listeners are asked in the order they were added.
void collectTouchListeners(Node* node, std::vector<std::shared_ptr<TouchListener>>& out) {
    const std::vector<Node*>& kids = node->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) {
        collectTouchListeners(kids[i], out);
    }
    // Reversed, so that after the top-first turn the listeners of one node keep their order.
    const auto& own = node->touchListeners();
    for (auto it = own.rbegin(); it != own.rend(); ++it) {
        if ((*it)->owner) out.push_back(*it);
    }
    for (; i < kids.size(); ++i) collectTouchListeners(kids[i], out);
}

void collectKeyListeners(Node* node, std::vector<std::shared_ptr<KeyListener>>& out) {
    for (const auto& l : node->keyListeners()) {
        if (l->owner) out.push_back(l);
    }
    for (Node* c : node->getChildren()) collectKeyListeners(c, out);
}

}  // namespace

void EventDispatcher::sendToClaimers(const std::vector<std::weak_ptr<TouchListener>>& claimed,
                                     Touch touch, TouchPhase phase) {
    std::vector<std::shared_ptr<TouchListener>> own;
    const bool reuse = !sendingInUse_;
    std::vector<std::shared_ptr<TouchListener>>& held = reuse ? sending_ : own;
    held.clear();
    // Locked before any handler runs: the handlers may change the claims.
    for (const auto& w : claimed) {
        if (auto l = w.lock()) held.push_back(std::move(l));
    }
    if (reuse) sendingInUse_ = true;
    for (const auto& l : held) {
        if (!l->owner) continue;  // its node has gone
        switch (phase) {
            case TouchPhase::Moved:
                if (l->onMoved) l->onMoved(touch);
                break;
            case TouchPhase::Ended:
                if (l->onEnded) l->onEnded(touch);
                break;
            case TouchPhase::Cancelled:
                if (l->onCancelled) l->onCancelled(touch);
                break;
            case TouchPhase::Began:
                break;
        }
    }
    if (reuse) {
        held.clear();
        sendingInUse_ = false;
    }
}

void EventDispatcher::queueTouch(TouchPhase phase, int id, Vec2 locationInView) {
    if (!director_.isAnimating()) return;
    Queued q;
    q.phase = phase;
    q.id = id;
    q.view = locationInView;
    queue_.push_back(q);
}

void EventDispatcher::queueKeyReleased(KeyCode key) {
    if (!director_.isAnimating()) return;
    Queued q;
    q.isKey = true;
    q.key = key;
    queue_.push_back(q);
}

void EventDispatcher::dispatchQueued() {
    // What the handlers queue waits for the next frame. The batch's buffer becomes the next
    // queue, so that queuing allocates nothing once both have grown.
    delivering_.clear();
    delivering_.swap(queue_);
    for (const Queued& q : delivering_) {
        // Nothing reaches the scenes while one replaces another.
        if (director_.isInTransition() || !director_.getRunningScene()) continue;
        if (q.isKey) {
            deliverKey(q.key);
        } else {
            deliverTouch(q);
        }
    }
    delivering_.clear();
}

EventDispatcher::Active* EventDispatcher::findActive(int id) {
    for (Active& a : active_) {
        if (a.live && a.touch.getId() == id) return &a;
    }
    return nullptr;
}

std::size_t EventDispatcher::activeTouches() const {
    return std::size_t(
        std::count_if(active_.begin(), active_.end(), [](const Active& a) { return a.live; }));
}

void EventDispatcher::deliverTouch(const Queued& q) {
    Vec2 location = director_.convertToGL(q.view);
    if (q.phase == TouchPhase::Began) {
        if (Active* old = findActive(q.id)) {
            // The shell never ended the previous touch with this id: cancel it first. Its
            // place is free before any handler runs; the claimers are held by the send.
            old->live = false;
            old->touch.moveTo(q.view, location);
            sendToClaimers(old->claimed, old->touch, TouchPhase::Cancelled);
        }
        Scene* scene = director_.getRunningScene();
        if (!scene) return;
        auto freePlace =
            std::find_if(active_.begin(), active_.end(), [](const Active& a) { return !a.live; });
        if (freePlace == active_.end()) freePlace = active_.insert(active_.end(), Active());
        Active& a = *freePlace;
        a.touch = Touch(q.id, q.view, location);
        a.claimed.clear();
        // Not live while the listeners are asked: a listener that goes meanwhile is dropped
        // when the touch moves or ends, as its node is gone.
        asking_.clear();
        collectTouchListeners(scene, asking_);
        // The node drawn on top is asked first.
        for (auto it = asking_.rbegin(); it != asking_.rend(); ++it) {
            const std::shared_ptr<TouchListener>& l = *it;
            if (!l->owner || !l->onBegan) continue;
            Touch t = a.touch;
            if (!l->onBegan(t)) continue;
            a.claimed.push_back(l);
            if (l->swallowTouches) break;
        }
        asking_.clear();
        a.live = !a.claimed.empty();
        return;
    }

    Active* a = findActive(q.id);
    if (!a) return;  // a touch nobody claimed, or one we never saw begin
    a->touch.moveTo(q.view, location);
    if (q.phase != TouchPhase::Moved) a->live = false;  // it ends: its place is free
    sendToClaimers(a->claimed, a->touch, q.phase);
}

void EventDispatcher::deliverKey(KeyCode key) {
    Scene* scene = director_.getRunningScene();
    if (!scene) return;
    std::vector<std::shared_ptr<KeyListener>> listeners;
    collectKeyListeners(scene, listeners);
    for (const auto& l : listeners) {
        if (l->owner && l->onReleased) l->onReleased(key);
    }
}

void EventDispatcher::forgetListener(const TouchListener* listener) {
    for (Active& a : active_) {
        if (!a.live) continue;
        auto& claimed = a.claimed;
        claimed.erase(std::remove_if(claimed.begin(), claimed.end(),
                                     [listener](const std::weak_ptr<TouchListener>& w) {
                                         auto l = w.lock();
                                         return !l || l.get() == listener;
                                     }),
                      claimed.end());
        if (claimed.empty()) a.live = false;
    }
}

void EventDispatcher::cancelAllTouches() {
    // In the order of their ids; every place is free before the first handler runs.
    std::vector<Active> all;
    for (Active& a : active_) {
        if (!a.live) continue;
        a.live = false;
        all.push_back(a);
    }
    std::sort(all.begin(), all.end(),
              [](const Active& x, const Active& y) { return x.touch.getId() < y.touch.getId(); });
    for (Active& a : all) sendToClaimers(a.claimed, a.touch, TouchPhase::Cancelled);
}

}  // namespace engine
