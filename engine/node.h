// The scene graph: nodes, scenes and layers.
//
// The tree owns its nodes: a parent holds its children as unique pointers, and everything a
// screen keeps of its nodes are plain pointers into the tree. Removing a node destroys it with
// its actions, timers and listeners; the memory itself is freed at the director's next safe
// point (end of the frame), so a handler may remove the node it runs on.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"

namespace engine {

class Action;
class RenderQueue;

// Builds a T, runs its init with the given arguments and returns it, or nothing when init fails.
template <class T, class... Args>
std::unique_ptr<T> make(Args&&... args) {
    auto node = std::make_unique<T>();
    if (!node->init(std::forward<Args>(args)...)) return nullptr;
    return node;
}

// Identifies a timer method of a node: which node, which class, which member function.
struct TimerKey {
    const void* owner = nullptr;
    std::type_index type = typeid(void);
    std::array<unsigned char, 16> bits{};
    bool operator==(const TimerKey& o) const {
        return owner == o.owner && type == o.type && bits == o.bits;
    }
};

constexpr unsigned kRepeatForever = 0xffffffffu;

class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual bool init() { return true; }

    // Number of nodes alive in the process (for leak checks).
    static std::size_t liveCount();

    // --- properties ------------------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised: (0, 0) lower left, (1, 1) upper right of the content.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }

    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The x scale (as a uniform scale reads back).
    float getScale() const { return scaleX_; }

    // Degrees; positive turns clockwise on screen.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // 0 to 255; values outside are clamped.
    void setOpacity(int opacity);
    int getOpacity() const { return opacity_; }

    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // Scenes and layers place their lower-left corner at their position (at scale 1); scaling
    // and rotation still happen about the anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- tree ------------------------------------------------------------------------------
    // Adds a child with a local z-order (higher draws on top; equal z-orders in order of
    // addition) and returns a plain pointer to it. A null child is ignored and gives null.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        if (!raw) return nullptr;
        addChildNode(std::unique_ptr<Node>(std::move(child)), zOrder);
        return raw;
    }
    // A node given a new z-order counts as the newest child of that z-order.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }

    Node* getParent() const { return parent_; }
    // Children in drawing order.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }

    // These destroy the removed nodes (deferred to the director's next safe point).
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();

    // Whether the node is part of the running scene (its timers and actions count).
    bool isRunning() const { return running_; }

    // --- geometry --------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // The axis-aligned box of the content rectangle under the node-to-parent transform, in the
    // parent's coordinates, whatever the node's visibility or opacity.
    Rect getBoundingBox() const;
    // World (scene) point to this node's space. Through a zero scale, see
    // AffineTransform::inverted: the result is finite but only the translation is undone.
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The touch's design location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;

    // --- actions ---------------------------------------------------------------------------
    // Starts an action on this node and returns it (it belongs to the engine until it ends).
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t getNumberOfRunningActions() const;

    // --- timers ----------------------------------------------------------------------------
    // Runs method every interval seconds, repeat + 1 times (kRepeatForever: forever), the first
    // time after delay. Scheduling a method that is already scheduled on this node only
    // restates its interval.
    template <class T>
    void schedule(void (T::*method)(float), float interval, unsigned repeat = kRepeatForever,
                  float delay = 0.0f) {
        T* self = static_cast<T*>(this);
        scheduleTimer(
            keyOf(method), [self, method](float dt) { (self->*method)(dt); }, interval, repeat,
            delay);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0.0f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unscheduleTimer(keyOf(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isTimerScheduled(keyOf(method));
    }
    // Timers with a name instead of a method, for engine nodes and tests.
    void scheduleNamed(const std::string& name, std::function<void(float)> fn, float interval,
                       unsigned repeat = kRepeatForever, float delay = 0.0f);
    void unscheduleNamed(const std::string& name);
    void unscheduleAllTimers();

    // Per-frame update(dt), run after the actions of the frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // --- input -----------------------------------------------------------------------------
    // Listeners live as long as the node and are asked only while it is in the running scene.
    void addTouchListener(TouchListener listener);
    void addKeyListener(KeyListener listener);
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const {
        return touchListeners_;
    }
    const std::vector<std::shared_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }

    // --- running and drawing (engine use) --------------------------------------------------
    virtual void onEnter();  // the node joins the running scene
    virtual void onExit();   // the node leaves it
    // Draws the node and its children in order: children with z < 0, the node, the others.
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld);
    virtual void draw(RenderQueue& /*queue*/, const AffineTransform& /*nodeToWorld*/) {}
    // The order in which this node was added among its siblings.
    unsigned arrivalOrder() const { return arrival_; }

  protected:
    void addChildNode(std::unique_ptr<Node> child, int zOrder);

  private:
    template <class M>
    TimerKey keyOf(M method) const {
        static_assert(sizeof(M) <= 16, "member pointer too large for a timer key");
        TimerKey k;
        k.owner = this;
        k.type = typeid(M);
        std::memcpy(k.bits.data(), &method, sizeof(M));
        return k;
    }
    void scheduleTimer(const TimerKey& key, std::function<void(float)> fn, float interval,
                       unsigned repeat, float delay);
    void unscheduleTimer(const TimerKey& key);
    bool isTimerScheduled(const TimerKey& key) const;
    void sortChildren() const;
    std::unique_ptr<Node> takeChild(Node* child);
    // Takes a removed node out of the scene (exit, actions, timers, listeners) and hands its
    // memory to the director's next safe point.
    static void retire(std::unique_ptr<Node> node);
    // Removes the actions, timers and listener claims of this node and its subtree.
    void cleanup();
    void silenceListeners();

    Vec2 position_;
    Vec2 anchor_{0.0f, 0.0f};
    Size contentSize_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    int opacity_ = 255;
    Color3B color_ = colors::white;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    int tag_ = -1;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    unsigned nextArrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    mutable std::vector<Node*> ordered_;
    mutable bool orderDirty_ = false;
    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
};

// A full-window node: content size is the window size, anchor (0.5, 0.5), and its position is
// where its lower-left corner sits.
class Scene : public Node {
  public:
    bool init() override;
};

class Layer : public Node {
  public:
    bool init() override;
};

}  // namespace engine
