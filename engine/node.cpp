/*
 * Keeps the node tree and links its nodes to the current director's actions, scheduler and events.
 * A parent owns its children in `children_`, while `ordered_` is a sorted view rebuilt on demand
 * after a change marks it dirty. Entering and leaving the scene runs from parent to child,
 * resuming or pausing timers and actions. Removal detaches a node, makes it exit, strips its
 * subtree of callbacks and then hands its memory to the director. Director access is guarded by a
 * null test, so nodes can also be built and destroyed without one.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"

namespace engine {

namespace {

std::size_t g_liveNodes = 0;

// Sine and cosine of an angle in degrees, exact for whole quarter turns.
void sinCosDegrees(float degrees, float& s, float& c) {
    // fmod keeps the sign of its first argument: -450 gives -90, and adding 360 gives 270, which
    // then hits the exact case below.
    double turns = std::fmod(double(degrees), 360.0);
    if (turns < 0) turns += 360.0;
    if (turns == 0.0) {
        s = 0, c = 1;
    } else if (turns == 90.0) {
        s = 1, c = 0;
    } else if (turns == 180.0) {
        s = 0, c = -1;
    } else if (turns == 270.0) {
        s = -1, c = 0;
    } else {
        double r = turns * 3.14159265358979323846 / 180.0;
        s = float(std::sin(r));
        c = float(std::cos(r));
    }
}

}  // namespace

Node::Node() {
    ++g_liveNodes;
}

// Covers nodes that die without passing through retire(), such as one whose init failed in make().
// Children are still alive here, because `children_` is released only after this body has run.
Node::~Node() {
    if (Director* d = Director::current()) {
        d->actions().removeAllFor(this);
        d->scheduler().unscheduleAllFor(this);
    }
    silenceListeners();
    --g_liveNodes;
}

// A removed node still counts until the director frees it, since only the destructor lowers the
// counter.
std::size_t Node::liveCount() {
    return g_liveNodes;
}

void Node::setOpacity(int opacity) {
    opacity_ = std::clamp(opacity, 0, 255);
}

// --- tree --------------------------------------------------------------------------------------

void Node::addChildNode(std::unique_ptr<Node> child, int zOrder) {
    Node* raw = child.get();
    if (!raw) return;
    raw->parent_ = this;
    raw->zOrder_ = zOrder;
    // The number comes from the parent's counter and only ever settles ties between siblings of
    // equal z-order.
    raw->arrival_ = nextArrival_++;
    children_.push_back(std::move(child));
    orderDirty_ = true;
    // Under a running parent the child enters at once; otherwise it waits for the parent's own
    // onEnter.
    if (running_ && !raw->running_) raw->onEnter();
}

void Node::setLocalZOrder(int z) {
    zOrder_ = z;
    // The sorted view belongs to the parent, so the parent must be marked dirty. Even an unchanged
    // z moves the node: with siblings A (arrival 0) and B (arrival 1) at z 0, setting A to 0 again
    // gives it arrival 2 and draws it above B.
    if (parent_) {
        // A reordered child counts as the newest among equals.
        arrival_ = parent_->nextArrival_++;
        parent_->orderDirty_ = true;
    }
}

void Node::sortChildren() const {
    if (!orderDirty_ && ordered_.size() == children_.size()) return;
    ordered_.clear();
    ordered_.reserve(children_.size());
    for (const auto& c : children_) ordered_.push_back(c.get());
    // std::sort is not stable, so the arrival number is what keeps equal z-orders in a fixed
    // order.
    std::sort(ordered_.begin(), ordered_.end(), [](const Node* x, const Node* y) {
        if (x->zOrder_ != y->zOrder_) return x->zOrder_ < y->zOrder_;
        return x->arrival_ < y->arrival_;
    });
    orderDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return ordered_;
}

// Searches direct children only and gives null for any other node, which makes removeChild do
// nothing. The caller receives ownership of a node that has not yet exited.
std::unique_ptr<Node> Node::takeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    orderDirty_ = true;
    owned->parent_ = nullptr;
    return owned;
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeChild(Node* child) {
    std::unique_ptr<Node> owned = takeChild(child);
    if (owned) retire(std::move(owned));
}

void Node::removeAllChildren() {
    // The list is emptied before any onExit runs, so a handler that looks at or changes this
    // node's children cannot disturb the loop.
    std::vector<std::unique_ptr<Node>> all = std::move(children_);
    children_.clear();
    orderDirty_ = true;
    for (auto& c : all) {
        c->parent_ = nullptr;
        retire(std::move(c));
    }
}

// Expects a node already detached from its parent. Exit comes first, while timers and listeners
// still exist; cleanup follows at once because destruction may be deferred and nothing should call
// the node meanwhile.
void Node::retire(std::unique_ptr<Node> node) {
    if (node->running_) node->onExit();
    node->cleanup();
    if (Director* d = Director::current()) {
        d->deferDestroy(std::move(node));
    } else {
        node.reset();
    }
}

void Node::cleanup() {
    if (Director* d = Director::current()) {
        d->actions().removeAllFor(this);
        d->scheduler().unscheduleAllFor(this);
    }
    silenceListeners();
    for (const auto& c : children_) c->cleanup();
}

// Listeners are shared pointers and may outlive the node elsewhere, so clearing the owner tells a
// remaining holder that the node is gone.
void Node::silenceListeners() {
    Director* d = Director::current();
    for (auto& l : touchListeners_) {
        l->owner = nullptr;
        if (d) d->events().forgetListener(l.get());
    }
    for (auto& l : keyListeners_) l->owner = nullptr;
}

// --- running -----------------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    if (Director* d = Director::current()) {
        d->scheduler().resumeTarget(this);
        d->actions().resumeTarget(this);
    }
    // A copy is walked because a child's onEnter may add or remove siblings and so rebuild the
    // sorted view. A child added meanwhile is missing from the copy, but addChildNode enters it,
    // as `running_` is already true.
    std::vector<Node*> kids = getChildren();
    for (Node* c : kids) {
        if (!c->running_) c->onEnter();
    }
}

// Timers and actions are paused, not removed, so a node that enters again carries on with them.
void Node::onExit() {
    running_ = false;
    if (Director* d = Director::current()) {
        d->scheduler().pauseTarget(this);
        d->actions().pauseTarget(this);
    }
    std::vector<Node*> kids = getChildren();
    for (Node* c : kids) {
        if (c->running_) c->onExit();
    }
}

// --- geometry ----------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    float s, c;
    sinCosDegrees(rotation_, s, c);
    Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    AffineTransform m;
    m.a = c * scaleX_;
    m.b = -s * scaleX_;
    m.c = s * scaleY_;
    m.d = c * scaleY_;
    // `base` is where the anchor point lands in the parent. Content 100 x 50 with anchor (0.5,
    // 0.5), position (200, 100) and scale 2 has `ap` (50, 25), giving tx = 200 - 100 = 100 and ty
    // = 100 - 50 = 50. The box then spans (100, 50) to (300, 150), centred on the position.
    Vec2 base = ignoreAnchor_ ? position_ + ap : position_;
    m.tx = base.x - (m.a * ap.x + m.c * ap.y);
    m.ty = base.y - (m.b * ap.x + m.d * ap.y);
    return m;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform m = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
    return m;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(
        Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.getLocation());
}

// --- actions -----------------------------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
    Director* d = Director::current();
    if (!d || !action) return nullptr;
    return d->actions().add(this, std::move(action), running_);
}

void Node::stopAllActions() {
    if (Director* d = Director::current()) d->actions().removeAllFor(this);
}

void Node::stopAction(Action* action) {
    if (!action) return;
    if (Director* d = Director::current()) d->actions().remove(action, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    Director* d = Director::current();
    return d ? d->actions().countFor(this) : 0;
}

// --- timers ------------------------------------------------------------------------------------

void Node::scheduleTimer(const TimerKey& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
    if (Director* d = Director::current()) {
        d->scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, running_);
    }
}

void Node::unscheduleTimer(const TimerKey& key) {
    if (Director* d = Director::current()) d->scheduler().unschedule(key);
}

bool Node::isTimerScheduled(const TimerKey& key) const {
    Director* d = Director::current();
    return d && d->scheduler().isScheduled(key);
}

namespace {

// Rebuilds the same key from the same name, which lets unscheduleNamed find the timer. The
// std::string type keeps it apart from method keys, whose type is that of a member pointer.
TimerKey namedKey(const Node* owner, const std::string& name) {
    TimerKey k;
    k.owner = owner;
    k.type = typeid(std::string);
    std::size_t h1 = std::hash<std::string>{}(name);
    std::size_t h2 = std::hash<std::string>{}(name + "#timer") ^ name.size();
    static_assert(sizeof(std::size_t) * 2 <= sizeof(k.bits), "timer key too small");
    std::memcpy(k.bits.data(), &h1, sizeof h1);
    std::memcpy(k.bits.data() + sizeof h1, &h2, sizeof h2);
    return k;
}

}  // namespace

void Node::scheduleNamed(const std::string& name, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
    scheduleTimer(namedKey(this, name), std::move(fn), interval, repeat, delay);
}

void Node::unscheduleNamed(const std::string& name) {
    unscheduleTimer(namedKey(this, name));
}

void Node::unscheduleAllTimers() {
    if (Director* d = Director::current()) d->scheduler().unscheduleAllFor(this);
}

void Node::scheduleUpdate() {
    if (Director* d = Director::current()) d->scheduler().scheduleUpdate(this, running_);
}

void Node::unscheduleUpdate() {
    if (Director* d = Director::current()) d->scheduler().unscheduleUpdate(this);
}

// --- input -------------------------------------------------------------------------------------

void Node::addTouchListener(TouchListener listener) {
    auto l = std::make_shared<TouchListener>(std::move(listener));
    l->owner = this;
    touchListeners_.push_back(std::move(l));
}

void Node::addKeyListener(KeyListener listener) {
    auto l = std::make_shared<KeyListener>(std::move(listener));
    l->owner = this;
    keyListeners_.push_back(std::move(l));
}

// --- drawing -----------------------------------------------------------------------------------

void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // Drawing changes no tree, so the sorted children are walked in place (no copy a frame).
    const std::vector<Node*>& kids = getChildren();
    // Both loops share `i`: with z-orders -1, 0 and 2, the first child draws, then the node
    // itself, then the other two.
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder_ < 0; ++i) kids[i]->visit(queue, toWorld);
    draw(queue, toWorld);
    for (; i < kids.size(); ++i) kids[i]->visit(queue, toWorld);
}

// --- scenes and layers -------------------------------------------------------------------------

namespace {

// With the anchor ignored for position, the default position (0, 0) puts the lower-left corner at
// the parent's origin while scaling still happens about the centre. The window size is read once,
// at init.
void initFullWindow(Node& n) {
    Director* d = Director::current();
    n.setContentSize(d ? d->getWinSize() : Size(1024, 768));
    n.setAnchorPoint({0.5f, 0.5f});
    n.setIgnoreAnchorPointForPosition(true);
}

}  // namespace

bool Scene::init() {
    initFullWindow(*this);
    return true;
}

bool Layer::init() {
    initFullWindow(*this);
    return true;
}

}  // namespace engine
