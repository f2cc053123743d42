// The scene graph: transforms, bounding boxes, drawing order and what removal does.
#include <gtest/gtest.h>

#include <cmath>

#include "core_support.h"
#include "engine/actions.h"

using namespace engine;
using core_test::EngineTest;
using core_test::Probe;

namespace {

// Checks where nodes end up, in which order they are drawn, and when they stop running and are
// freed. Geometry tests mostly use free-standing nodes, while the tests on windows, drawing and
// lifetime use the fixture's director and scene. A node under the director is detached at once on
// removal but destroyed at the end of the frame; without a director it is destroyed immediately.
// Probe nodes make this visible by logging their drawing and reporting their destruction.
struct BoxCase {
    const char* what;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    Rect box;
};

// The anchor is the fixed point of scaling and turning, and normally sits at the position: with
// scale 2 the centred box starts at (200 - 100, 300 - 50). When the anchor is ignored, the
// position is the unscaled lower-left corner, but scaling still happens about the anchor. At scale
// 0.5 the centre stays at (250, 325), so the box starts at (225, 312.5). Sizes stay positive under
// negative scales.
TEST(NodeBoundingBox, UnderAnchorScaleAndRotation) {
    // Content 100 x 50 at (200, 300).
    const BoxCase cases[] = {
        {"plain node", {0, 0}, 1, 1, 0, false, {200, 300, 100, 50}},
        {"centred anchor", {0.5f, 0.5f}, 1, 1, 0, false, {150, 275, 100, 50}},
        {"scale 2", {0.5f, 0.5f}, 2, 2, 0, false, {100, 250, 200, 100}},
        {"x scale 0: zero width at the anchor", {0.5f, 0.5f}, 0, 1, 0, false, {200, 275, 0, 50}},
        {"scale 0: a point", {0.5f, 0.5f}, 0, 0, 0, false, {200, 300, 0, 0}},
        {"mirrored about the centre", {0.5f, 0.5f}, -1, 1, 0, false, {150, 275, 100, 50}},
        {"mirrored about the left edge", {0, 0}, -1, 1, 0, false, {100, 300, 100, 50}},
        {"negative x and y scales", {0, 0}, -2, -1, 0, false, {0, 250, 200, 50}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, false, {175, 250, 50, 100}},
        // Clockwise: the right edge turns downwards.
        {"quarter turn about the corner", {0, 0}, 1, 1, 90, false, {200, 200, 50, 100}},
        {"half turn about the corner", {0, 0}, 1, 1, -180, false, {100, 250, 100, 50}},
        {"ignored anchor: corner at the position",
         {0.5f, 0.5f},
         1,
         1,
         0,
         true,
         {200, 300, 100, 50}},
        {"ignored anchor, scaled about the centre",
         {0.5f, 0.5f},
         0.5f,
         0.5f,
         0,
         true,
         {225, 312.5f, 50, 25}},
        {"ignored anchor at the bottom edge", {0.5f, 0}, 1, 0.5f, 0, true, {200, 300, 100, 25}},
    };
    for (const auto& c : cases) {
        // A fresh node for each row keeps settings from leaking into the next.
        Node n;
        n.setContentSize({100, 50});
        n.setPosition(200, 300);
        n.setAnchorPoint(c.anchor);
        n.setScale(c.scaleX, c.scaleY);
        n.setRotation(c.rotation);
        n.setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        Rect b = n.getBoundingBox();
        EXPECT_EQ(b.origin, c.box.origin) << c.what;
        EXPECT_EQ(b.size, c.box.size) << c.what;
    }
}

TEST(NodeBoundingBox, AnOddAngleGivesTheEnclosingBox) {
    Node n;
    n.setContentSize({100, 50});
    n.setAnchorPoint({0.5f, 0.5f});
    n.setRotation(45);
    Rect b = n.getBoundingBox();
    // At 45 degrees both sides are 100 and 50 times the same sine or cosine added up, about
    // 106.07.
    const float side = 150 * std::sqrt(0.5f);
    EXPECT_NEAR(b.size.width, side, 1e-3);
    EXPECT_NEAR(b.size.height, side, 1e-3);
    // The centred anchor sits at the default position (0, 0), and so does the middle of the box.
    EXPECT_NEAR(b.midX(), 0, 1e-3);
    EXPECT_NEAR(b.midY(), 0, 1e-3);
    // Invisible and transparent nodes keep their box.
    n.setVisible(false);
    n.setOpacity(0);
    EXPECT_NEAR(n.getBoundingBox().size.width, side, 1e-3);
}

TEST(NodeTransform, ParentsCompose) {
    Node root;
    root.setPosition(100, 100);
    root.setScale(2);
    Node* child = root.addChild(std::make_unique<Node>());
    child->setPosition(10, 10);
    // The parent's scale applies to the child's position too: 100 + 2 * 10 = 120. A further 5
    // units inside the child add 10.
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(120, 120));
    EXPECT_EQ(child->convertToWorldSpace({5, 0}), Vec2(130, 120));
    EXPECT_EQ(child->convertToNodeSpace({130, 120}), Vec2(5, 0));
    // The box is in the parent's space, whatever the parent's own transform.
    child->setContentSize({4, 4});
    EXPECT_EQ(child->getBoundingBox().origin, Vec2(10, 10));

    root.setScale(1);
    // Positive angles turn clockwise, so the child's offset (10, 0) becomes (0, -10) and it lands
    // on (100, 90).
    root.setRotation(90);
    child->setPosition(10, 0);
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(100, 90));
    Vec2 back = child->convertToNodeSpace({100, 90});
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

// A zero scale cannot be undone, so the conversion falls back to subtracting the position: (60,
// 70) less (50, 50) is (10, 20).
TEST(NodeTransform, ZeroScaleGivesFiniteNodeSpace) {
    Node root;
    Node* child = root.addChild(std::make_unique<Node>());
    child->setPosition(50, 50);
    child->setScale(0);
    Vec2 p = child->convertToNodeSpace({60, 70});
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // Only the translation is undone.
    EXPECT_EQ(p, Vec2(10, 20));
}

class SceneAndLayer : public EngineTest {};

// Both are anchored at their centre but ignore the anchor for placing, so their box starts at (0,
// 0) while scaling works about the middle of the window.
TEST_F(SceneAndLayer, FillTheWindowAndScaleAboutTheirAnchor) {
    auto* layer = add<Layer>(scene);
    for (Node* n : {static_cast<Node*>(scene), static_cast<Node*>(layer)}) {
        EXPECT_EQ(n->getContentSize(), Size(1024, 768));
        EXPECT_EQ(n->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(n->getBoundingBox().origin, Vec2(0, 0));
    }
    // At scale 0 a layer is a point at the window's centre; it grows out of there.
    layer->setScale(0);
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(512, 384));
    EXPECT_EQ(layer->getBoundingBox().size, Size(0, 0));
    // A plain node, by contrast, is anchored at its lower-left corner.
    EXPECT_EQ(add<Node>(scene)->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(SceneAndLayer, BannerFittedLayerKeepsItsBottomEdgeAndConvertsTouches) {
    // A 1280 x 720 display showing the 1024 x 768 design area, a 90 pixel banner on top.
    director.setView(std::make_unique<View>("test", Size(1280, 720)));
    // ExactFit stretches each axis by itself: 1280 / 1024 = 1.25 across and 720 / 768 = 0.9375 up.
    director.getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    auto* layer = add<Layer>(scene);
    // With the anchor on the bottom edge, shrinking pulls down the top alone. The scale is 1 -
    // 0.125 = 0.875, which leaves 672 of the 768 units.
    layer->setAnchorPoint({0.5f, 0.0f});
    layer->setScaleY(1.0f - 90.0f / 720.0f);
    EXPECT_EQ(layer->getScaleY(), 0.875f);
    Rect box = layer->getBoundingBox();
    EXPECT_EQ(box.origin, Vec2(0, 0));
    EXPECT_EQ(box.size, Size(1024, 672));

    std::vector<Vec2> seen;
    TouchListener l;
    l.onBegan = [&](Touch& t) {
        seen.push_back(layer->convertTouchToNodeSpace(t));
        // Declining means no touch is held between the three begins, which share one id.
        return false;
    };
    layer->addTouchListener(l);
    // Just under the banner, the bottom-left corner, and half way up the display.
    for (Vec2 pixel : {Vec2(640, 90), Vec2(0, 720), Vec2(320, 360)}) {
        // Pixel (640, 90) is design point (512, 672), and 672 / 0.875 gives 768, the top of the
        // layer. Half way up, 384 / 0.875 is about 438.86, above the layer's own middle.
        touch(TouchPhase::Began, pixel);
    }
    frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0].x, 512, 1e-3);
    EXPECT_NEAR(seen[0].y, 768, 1e-3);
    EXPECT_NEAR(seen[1].x, 0, 1e-3);
    EXPECT_NEAR(seen[1].y, 0, 1e-3);
    EXPECT_NEAR(seen[2].x, 256, 1e-3);
    EXPECT_NEAR(seen[2].y, 384 / 0.875, 1e-2);
}

class NodeTree : public EngineTest {};

TEST_F(NodeTree, DrawsByZOrderThenArrival) {
    std::vector<std::string> log;
    Probe* root = probe(scene, "root", 0, &log);
    Probe* a = probe(root, "a", 0, &log);
    Probe* b = probe(root, "b", -1, &log);
    probe(root, "c", 1, &log);
    probe(root, "d", 0, &log);
    probe(b, "b1", -5, &log);
    probe(b, "b2", 2, &log);

    director.drawScene();
    // Children below zero are drawn before their parent and the rest after it, at every level. So
    // b (-1) comes with its whole subtree before root, while a and d share z 0 and keep the order
    // in which they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "b", "b2", "root", "a", "d", "c"}));
    std::vector<std::string> order;
    // The cast holds because root was given nothing but probes. The list is sorted like the
    // drawing, without root itself.
    for (Node* n : root->getChildren()) order.push_back(static_cast<Probe*>(n)->name());
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "d", "c"}));

    // An invisible node hides its subtree; a reordered node is the newest among its equals.
    log.clear();
    b->setVisible(false);
    // Setting the z order a node already has still counts as a reorder and moves a behind d.
    a->setLocalZOrder(0);
    director.drawScene();
    EXPECT_EQ(log, (std::vector<std::string>{"root", "d", "a", "c"}));
}

TEST_F(NodeTree, NodesEnterWithTheirParent) {
    auto loose = make<Node>();
    Node* inner = loose->addChild(make<Node>());
    // Having a parent is not enough to run; the whole branch starts once its top joins the running
    // scene.
    EXPECT_FALSE(inner->isRunning());
    Node* added = scene->addChild(std::move(loose));
    EXPECT_TRUE(added->isRunning());
    EXPECT_TRUE(inner->isRunning());
    // A null child is turned down and null comes back, so the result can be tested.
    EXPECT_EQ(scene->addChild(std::unique_ptr<Node>()), nullptr);
}

TEST_F(NodeTree, RemovedNodesLeaveAtOnceAndAreFreedAtTheEndOfTheFrame) {
    // The count covers nodes that exist already, such as the scene, so later checks compare with
    // this value.
    const std::size_t before = Node::liveCount();
    Probe* p = probe(scene, "gone");
    Node* child = add<Node>(p);
    bool destroyed = false;
    p->onDestroy = [&] { destroyed = true; };
    // Actions on both nodes, a timer and a listener give the removal something of each kind to
    // stop.
    p->runAction(moveTo(1.0, {100, 0}));
    child->runAction(fadeOut(1.0));
    p->scheduleNamed(
        "tick", [](float) {}, 0.1f);
    p->addTouchListener(TouchListener{});
    // A plain pointer does not keep the listener alive; it can be read below because p stays in
    // memory until the frame ends.
    const TouchListener* listener = p->touchListeners()[0].get();
    ASSERT_EQ(Node::liveCount(), before + 2);

    p->removeFromParent();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(p->isRunning());
    // The child was not removed itself, but it stops along with its parent and loses its action.
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(director.scheduler().timerCount(), 0u);
    EXPECT_EQ(listener->owner, nullptr);
    // Still in memory: a handler that removed it may go on using it until the frame ends.
    EXPECT_FALSE(destroyed);
    p->setPosition(1, 1);
    frame();
    EXPECT_TRUE(destroyed);
    // Freeing p takes its child along, so both nodes are gone from the count.
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(NodeTree, RemoveChildAndRemoveAllChildren) {
    const std::size_t before = Node::liveCount();
    Node* a = add<Node>(scene);
    add<Node>(scene);
    add<Node>(a);
    scene->removeChild(a);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // The pointer can still be passed because no frame has run since the removal.
    scene->removeChild(a);  // not a child any more: nothing happens
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(scene->getChildren().empty());
    frame();
    // The three nodes go together here, including the one that was inside a.
    EXPECT_EQ(Node::liveCount(), before);
}

// Without a director there is no end of a frame to wait for, so p dangles as soon as removeChild
// returns.
TEST(NodeWithoutDirector, RemovalDestroysAtOnce) {
    Node root;
    bool destroyed = false;
    Probe* p = root.addChild(make<Probe>("p"));
    p->onDestroy = [&] { destroyed = true; };
    root.removeChild(p);
    EXPECT_TRUE(destroyed);
}

// Values are clamped before they are stored; cut down to a byte, 300 would become 44 and -4 would
// become 252.
TEST(NodeProperties, OpacityIsClamped) {
    Node n;
    n.setOpacity(300);
    EXPECT_EQ(n.getOpacity(), 255);
    n.setOpacity(-4);
    EXPECT_EQ(n.getOpacity(), 0);
}

}  // namespace
