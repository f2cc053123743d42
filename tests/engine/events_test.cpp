// Touch and key dispatch: priority, claiming, swallowing, several fingers, safe handlers.
#include <gtest/gtest.h>

#include "core_support.h"

using namespace engine;
using core_test::EngineTest;
using core_test::Probe;

namespace {

// All listeners of a test write into one log, so the order between nodes can be compared and not
// just what each of them heard.
class Input : public EngineTest {
  protected:
    // Attaches a listener to n that logs "<name> <phase>" and claims as told.
    std::shared_ptr<TouchListener> listen(Node* n, const std::string& name, bool claim,
                                          bool swallow = false) {
        TouchListener l;
        l.swallowTouches = swallow;
        // The return value decides whether this listener follows the touch any further; it is
        // logged either way, so a refusal shows up too.
        l.onBegan = [this, name, claim](Touch& t) {
            log.push_back(name + " began " + std::to_string(t.getId()));
            return claim;
        };
        l.onMoved = [this, name](Touch& t) {
            log.push_back(name + " moved " + std::to_string(t.getId()));
        };
        l.onEnded = [this, name](Touch& t) {
            log.push_back(name + " ended " + std::to_string(t.getId()));
        };
        l.onCancelled = [this, name](Touch& t) {
            log.push_back(name + " cancelled " + std::to_string(t.getId()));
        };
        n->addTouchListener(std::move(l));
        // The listener was moved into the node, so the node's own shared copy is handed back. It
        // is the last in the list because it was just added.
        return n->touchListeners().back();
    }
    using Log = std::vector<std::string>;
    Log log;
};

// Asking runs in the reverse of drawing. A child with negative z is drawn before its parent and so
// asked after it: midBack follows mid, and low follows the scene itself. A child with z 0 or more
// comes before its parent, as midChild does.
TEST_F(Input, TheNodeDrawnOnTopIsAskedFirst) {
    Node* low = add<Node>(scene, -1);
    Node* mid = add<Node>(scene, 0);
    Node* high = add<Node>(scene, 5);
    Node* midChild = add<Node>(mid, 0);
    Node* midBack = add<Node>(mid, -2);
    listen(scene, "scene", false);
    listen(low, "low", false);
    listen(mid, "mid", false);
    listen(high, "high", false);
    listen(midChild, "midChild", false);
    listen(midBack, "midBack", false);
    high->setVisible(false);  // visibility is the listener's own business
    touch(TouchPhase::Began, {0, 0});
    frame();
    EXPECT_EQ(log, (Log{"high began 0", "midChild began 0", "mid began 0", "midBack began 0",
                        "scene began 0", "low began 0"}));
}

TEST_F(Input, OnlyClaimersHearMovesAndEndsAndASwallowerStopsTheAsking) {
    Node* bottom = add<Node>(scene, 0);
    Node* middle = add<Node>(scene, 1);
    Node* top = add<Node>(scene, 2);
    listen(bottom, "bottom", true);
    listen(middle, "middle", false);
    // Middle is asked but refuses, so its name appears for the start of the touch and never again.
    listen(top, "top", true);  // claims without swallowing: the others are still asked
    touch(TouchPhase::Began, {0, 0});
    touch(TouchPhase::Moved, {1, 0});
    touch(TouchPhase::Ended, {2, 0});
    frame();
    EXPECT_EQ(log, (Log{"top began 0", "middle began 0", "bottom began 0", "top moved 0",
                        "bottom moved 0", "top ended 0", "bottom ended 0"}));
    EXPECT_EQ(director.events().activeTouches(), 0u);

    log.clear();
    // This is a second listener on the middle node, asked after the first one there. It claims and
    // swallows, so bottom is not asked, while top, which claimed earlier, keeps its touch and
    // hears the end.
    listen(middle, "swallower", true, true);
    touch(TouchPhase::Began, {0, 0});
    touch(TouchPhase::Ended, {0, 0});
    frame();
    EXPECT_EQ(log, (Log{"top began 0", "middle began 0", "swallower began 0", "top ended 0",
                        "swallower ended 0"}));
}

TEST_F(Input, FingersAreTrackedByIdAndUnknownIdsIgnored) {
    Node* a = add<Node>(scene);
    listen(a, "a", true);
    touch(TouchPhase::Moved, {0, 0}, 7);  // never began
    touch(TouchPhase::Began, {0, 0}, 1);
    touch(TouchPhase::Began, {0, 0}, 2);
    touch(TouchPhase::Moved, {0, 0}, 2);
    touch(TouchPhase::Ended, {0, 0}, 1);
    touch(TouchPhase::Began, {0, 0}, 2);  // 2 again without an end: the old one is cancelled
    frame();
    EXPECT_EQ(log, (Log{"a began 1", "a began 2", "a moved 2", "a ended 1", "a cancelled 2",
                        "a began 2"}));
    log.clear();
    // Cancelling speaks to the claimers at once, without waiting for a frame. The late end for
    // finger 2 below then finds no touch and is ignored.
    director.events().cancelAllTouches();
    EXPECT_EQ(log, Log{"a cancelled 2"});
    touch(TouchPhase::Ended, {0, 0}, 2);
    frame();
    EXPECT_EQ(log, Log{"a cancelled 2"});
}

TEST_F(Input, AnEndedTouchsPlaceServesTheNextAndEveryTouchEndsInTheOrderOfItsId) {
    Node* a = add<Node>(scene);
    listen(a, "a", true);
    touch(TouchPhase::Began, {0, 0}, 5);
    touch(TouchPhase::Began, {0, 0}, 3);
    touch(TouchPhase::Ended, {0, 0}, 5);
    touch(TouchPhase::Began, {0, 0}, 9);  // in the place 5 left
    touch(TouchPhase::Moved, {0, 0}, 5);  // 5 is over: nothing hears it
    touch(TouchPhase::Moved, {0, 0}, 9);
    frame();
    EXPECT_EQ(director.events().activeTouches(), 2u);
    EXPECT_EQ(log, (Log{"a began 5", "a began 3", "a ended 5", "a began 9", "a moved 9"}));
    log.clear();
    director.events().cancelAllTouches();
    // Finger 9 took the place freed by 5, ahead of 3. A walk through the places would cancel 9
    // first; the order by id gives 3 and then 9.
    EXPECT_EQ(log, (Log{"a cancelled 3", "a cancelled 9"}));
    EXPECT_EQ(director.events().activeTouches(), 0u);
}

TEST_F(Input, TouchesCarryDesignLocations) {
    // The view is twice the design size on both axes, so pixels are halved and y is flipped: (200,
    // 1536) on the bottom edge becomes (100, 0), and (400, 0) on the top edge becomes (200, 768).
    director.setView(std::make_unique<View>("test", Size(2048, 1536)));
    director.getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    // Touches are stored as copies, so each entry keeps the positions it had during its own
    // callback.
    std::vector<Touch> seen;
    TouchListener l;
    l.onBegan = [&](Touch& t) {
        seen.push_back(t);
        return true;
    };
    l.onMoved = [&](Touch& t) { seen.push_back(t); };
    scene->addTouchListener(l);
    director.events().queueTouch(TouchPhase::Began, 0, {200, 1536});
    director.events().queueTouch(TouchPhase::Moved, 0, {400, 0});
    frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].getLocation(), Vec2(100, 0));
    EXPECT_EQ(seen[0].getLocationInView(), Vec2(200, 1536));
    EXPECT_EQ(seen[1].getLocation(), Vec2(200, 768));
    // After a single move the previous and the start location are the same point, the one where
    // the touch began.
    EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(100, 0));
    EXPECT_EQ(seen[1].getStartLocation(), Vec2(100, 0));
}

TEST_F(Input, ANodeRemovedInItsOwnHandlerHearsNoMore) {
    Probe* p = probe(scene, "p");
    bool destroyed = false;
    p->onDestroy = [&] { destroyed = true; };
    Node* below = add<Node>(scene, -1);
    listen(below, "below", true);
    TouchListener l;
    // The handler claims the touch after removing its own node. The claim must come to nothing,
    // while the lower node is still asked and follows the touch to its end.
    l.onBegan = [&, p](Touch&) {
        p->removeFromParent();
        p->setOpacity(3);  // still valid memory until the frame ends
        log.push_back("p began");
        return true;
    };
    l.onEnded = [&](Touch&) { log.push_back("p ended"); };
    p->addTouchListener(l);
    touch(TouchPhase::Began, {0, 0});
    touch(TouchPhase::Ended, {0, 0});
    frame();
    EXPECT_EQ(log, (Log{"p began", "below began 0", "below ended 0"}));
    // The removed node is freed by the time the frame is over, not later.
    EXPECT_TRUE(destroyed);
}

TEST_F(Input, ListenersAddedOrRemovedDuringADispatchAreSafe) {
    Node* top = add<Node>(scene, 1);
    Node* victim = add<Node>(scene, 0);
    listen(victim, "victim", true);
    TouchListener l;
    l.onBegan = [&](Touch&) {
        log.push_back("top began");
        // The second touch runs this handler again when the victim is already gone; the null check
        // keeps it from removing a dead node or adding another fresh one.
        if (!victim) return false;
        // A new node with a listener is not asked for this touch; the victim is gone at once.
        Node* fresh = scene->addChild(make<Node>(), 10);
        listen(fresh, "fresh", true);
        victim->removeFromParent();
        victim = nullptr;
        return false;
    };
    top->addTouchListener(l);
    touch(TouchPhase::Began, {0, 0});
    frame();
    // Fresh has the highest z and victim would claim, yet neither appears: the nodes added and
    // removed during a dispatch both stay out of it.
    EXPECT_EQ(log, Log{"top began"});
    log.clear();
    touch(TouchPhase::Began, {0, 0}, 1);
    frame();
    // From the next touch on, the new node takes its normal place at the front.
    EXPECT_EQ(log, (Log{"fresh began 1", "top began"}));
}

TEST_F(Input, ANodeRemovedWhileHoldingATouchGetsNoEnd) {
    Node* n = add<Node>(scene);
    listen(n, "n", true);
    touch(TouchPhase::Began, {0, 0});
    frame();
    n->removeFromParent();
    // Removing the sole claimer ends the tracking at once, before another frame, so the move and
    // the end queued below reach nobody.
    EXPECT_EQ(director.events().activeTouches(), 0u);
    touch(TouchPhase::Moved, {0, 0});
    touch(TouchPhase::Ended, {0, 0});
    frame();
    EXPECT_EQ(log, Log{"n began 0"});
}

TEST_F(Input, KeyReleasesReachEveryKeyListener) {
    std::vector<std::string> keys;
    Node* a = add<Node>(scene);
    Node* b = add<Node>(a);
    for (Node* n : {static_cast<Node*>(scene), a, b}) {
        KeyListener k;
        // The callback returns nothing, so a key cannot be claimed or swallowed the way a touch
        // can.
        k.onReleased = [&keys](KeyCode c) {
            keys.push_back(c == KeyCode::Back ? "back" : "other");
        };
        n->addKeyListener(k);
    }
    director.events().queueKeyReleased(KeyCode::Back);
    frame();
    // Only the number is checked, so the order among scene, a and b is left open here.
    EXPECT_EQ(keys.size(), 3u);
    b->removeFromParent();
    keys.clear();
    director.events().queueKeyReleased(KeyCode::Menu);
    frame();
    // Removing b drops its listener together with it, which leaves the scene and a.
    EXPECT_EQ(keys, (std::vector<std::string>{"other", "other"}));
}

TEST_F(Input, ListenersOfAnotherSceneHearNothing) {
    // This scene is built but never handed to the director, so its listener is outside the tree
    // that is asked.
    auto other = make<Scene>();
    listen(other.get(), "other", true);
    touch(TouchPhase::Began, {0, 0});
    frame();
    EXPECT_TRUE(log.empty());
}

}  // namespace
