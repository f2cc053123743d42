// Timed actions: end values, timing of sequences and spawns, easing, and how they meet frames.
#include "engine/actions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core_support.h"

using namespace engine;
using core_test::EngineTest;
using core_test::kFrame;
using core_test::Probe;

namespace {

// Steps an action frame by frame until it is done; returns the number of steps.
int runToEnd(Action& a, Node& n) {
    // Start must come before the first step, as it binds the action to the node whose current
    // values it works from.
    a.start(&n);
    int steps = 0;
    // The cap turns an action that never ends into a wrong step count instead of a hanging test.
    // An instant action is not done after start alone, so it counts one step.
    while (!a.isDone() && steps < 100000) {
        a.step(kFrame);
        ++steps;
    }
    return steps;
}

// One row of the table: how to build an action, how long it may take and what the node must look
// like afterwards.
struct EndCase {
    const char* what;
    // A factory and not a finished action, so each row's action is built just before it is
    // started.
    std::function<ActionPtr()> make;
    // Duration times 60, so 0.3 s is 18 frames; instant actions take 1.
    int steps;  // frames of 1/60 s until done
    std::function<void(const Node&)> check;
};

TEST(ActionEnd, EveryKindEndsOnItsExactValue) {
    int calls = 0;
    const EndCase cases[] = {
        {"move to",
         [] {
             return moveTo(0.5, {300.3f, -7.7f});
         },
         30, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(300.3f, -7.7f)); }},
        {"move by",
         [] {
             // The expected value adds the same floats to the start position of (10, 20), so it
             // carries the same rounding and can be compared exactly.
             return moveBy(0.5, {0.1f, 0.2f});
         },
         30, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10, 20) + Vec2(0.1f, 0.2f)); }},
        {"jump to",
         [] {
             return jumpTo(0.5, {50, 60}, 30, 2);
         },
         30, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(50, 60)); }},
        {"jump by",
         [] {
             // From (10, 20) by (5, -5) gives (15, 15): the jump height of 30 must have vanished
             // completely at the end.
             return jumpBy(0.5, {5, -5}, 30, 3);
         },
         30, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(15, 15)); }},
        {"scale to 1", [] { return scaleTo(0.5, 1.0f); }, 30,
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 1.0f);
             EXPECT_EQ(n.getScaleY(), 1.0f);
         }},
        {"scale to x and y, negative", [] { return scaleTo(0.25, -1.0f, 0.875f); }, 15,
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), -1.0f);
             EXPECT_EQ(n.getScaleY(), 0.875f);
         }},
        {"rotate to", [] { return rotateTo(0.3, -20); }, 18,
         [](const Node& n) { EXPECT_EQ(n.getRotation(), -20.0f); }},
        {"rotate by", [] { return rotateBy(0.5, 360); }, 30,
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 375.0f); }},
        {"fade to 254", [] { return fadeTo(0.5, 254); }, 30,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 254); }},
        {"fade in", [] { return fadeIn(0.5); }, 30,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"fade out", [] { return fadeOut(1.0); }, 60,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"hide", [] { return hide(); }, 1, [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {"delay", [] { return delay(0.5); }, 30,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10, 20)); }},
        {"call-back", [&] { return callFunc([&] { ++calls; }); }, 1,
         [&](const Node&) { EXPECT_EQ(calls, 1); }},
        {"back-out scale", [] { return easeBackOut(scaleTo(0.5, 1.0f)); }, 30,
         [](const Node& n) { EXPECT_EQ(n.getScaleX(), 1.0f); }},
        {"back-in move",
         [] {
             // The back curve leaves the range between start and target on the way, yet the last
             // step must land on the target itself.
             return easeBackIn(moveTo(0.2, {7.3f, 1.1f}));
         },
         12, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(7.3f, 1.1f)); }},
        {"back-in-out fade", [] { return easeBackInOut(fadeTo(0.5, 255)); }, 30,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"sequence of pulses", [] { return sequence(scaleTo(0.3, 0.8f), scaleTo(0.3, 1.0f)); }, 36,
         [](const Node& n) { EXPECT_EQ(n.getScaleX(), 1.0f); }},
        {"spawn",
         [] {
             // The move is over after 12 frames and must hold its end value while the fade goes on
             // to frame 30.
             return spawn(moveTo(0.2, {1, 2}), fadeTo(0.5, 253));
         },
         30,
         [](const Node& n) {
             EXPECT_EQ(n.getPosition(), Vec2(1, 2));
             EXPECT_EQ(n.getOpacity(), 253);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node for each row, so nothing carries over. The start values differ from the
        // targets of the timed moves, scales, turns and fades, so one that did nothing would fail.
        // The turn by 360 ends at 15 + 360 = 375, which shows that angles are not wrapped.
        Node n;
        n.setPosition(10, 20);
        n.setScale(0.3f);
        n.setRotation(15);
        n.setOpacity(100);
        auto a = c.make();
        // The exact count catches rounding in the summed frame times, which could otherwise end an
        // action one frame early or late.
        EXPECT_EQ(runToEnd(*a, n), c.steps);
        c.check(n);
    }
    // Show needs a node of its own, because those in the table start visible and would pass
    // without it.
    Node hidden;
    hidden.setVisible(false);
    auto s = show();
    runToEnd(*s, hidden);
    EXPECT_TRUE(hidden.isVisible());
}

TEST(ActionFade, OpacityIsRoundedOnTheWay) {
    Node n;
    n.setOpacity(0);
    auto a = fadeIn(1.0);
    a->start(&n);
    double elapsed = 0;
    // Frame 3 reads 12.75: rounded to 13, not cut to 12.
    for (int k = 1; k <= 10; ++k) {
        a->step(kFrame);
        // Added up from the same steps the action gets, not taken as k / 60. Frames 2, 6 and 10
        // fall on about 8.5, 25.5 and 42.5, where the last bits of the time can decide the
        // rounding.
        elapsed += kFrame;
        EXPECT_EQ(n.getOpacity(), std::lround(255.0 * elapsed)) << "frame " << k;
    }
}

TEST(ActionSequence, SplitsTheTimeExactlyAcrossSteps) {
    Node n;
    int calls = 0;
    auto a = sequence(moveBy(0.1, {10, 0}), callFunc([&] { ++calls; }), moveBy(0.1, {0, 10}),
                      moveBy(0.5, {5, 0}));
    // 0.1 + 0 + 0.1 + 0.5: the call-back takes no time.
    EXPECT_DOUBLE_EQ(a->duration(), 0.7);
    a->start(&n);
    a->step(0.25);  // crosses three boundaries
    EXPECT_EQ(calls, 1);
    // The first two moves use 0.2 s, and the 0.05 s left is a tenth of the last move: 10 + 0.5 =
    // 10.5.
    EXPECT_FLOAT_EQ(n.getPositionX(), 10.5f);
    EXPECT_EQ(n.getPositionY(), 10.0f);
    EXPECT_FALSE(a->isDone());
    a->step(0.45);
    EXPECT_TRUE(a->isDone());
    EXPECT_EQ(n.getPosition(), Vec2(15, 10));
    // Still one: the call-back does not fire again when later steps run.
    EXPECT_EQ(calls, 1);
}

TEST(ActionSequence, EachStepCapturesItsStartWhenReached) {
    Node n;
    auto a = sequence(delay(0.1), moveBy(0.1, {10, 0}));
    a->start(&n);
    a->step(0.05);
    n.setPosition(100, 0);  // moved by something else while the delay runs
    // Ends the delay after 0.05 s and runs the whole move with the rest. The move starts from x
    // 100 and so ends at 110; a start value taken when the sequence began would give 10.
    a->step(0.2);
    EXPECT_EQ(n.getPosition(), Vec2(110, 0));
}

TEST(ActionSpawn, RunsPartsSideBySideForTheLongest) {
    Node n;
    auto a = spawn(moveTo(0.2, {20, 0}), fadeTo(0.5, 0));
    EXPECT_DOUBLE_EQ(a->duration(), 0.5);
    a->start(&n);
    a->step(0.3);
    // The move ended at 0.2 s and stays on its target while the fade continues.
    EXPECT_EQ(n.getPosition(), Vec2(20, 0));
    // 0.3 of 0.5 s leaves 40 percent of 255, which is 102.
    EXPECT_EQ(n.getOpacity(), 102);
    EXPECT_FALSE(a->isDone());
    a->step(0.2);
    EXPECT_TRUE(a->isDone());
    EXPECT_EQ(n.getOpacity(), 0);
}

TEST(ActionRepeatForever, RestartsWithFreshStartValuesCarryingTheRest) {
    Node n;
    auto spin = repeatForever(rotateBy(1.0, 90));
    spin->start(&n);
    // Two whole turns and half of a third: 90 + 90 + 45 = 225. Each round starts from the angle
    // reached, and the time left over from a round goes into the next.
    spin->step(2.5);
    EXPECT_FLOAT_EQ(n.getRotation(), 225);
    EXPECT_FALSE(spin->isDone());

    // The pulse of the framed screens: back on exactly 1.0 at the end of each round.
    Node p;
    auto pulse = repeatForever(sequence(scaleTo(0.5, 1.05f), scaleTo(0.5, 1.0f)));
    pulse->start(&p);
    // 180 frames are three rounds of one second, so the check falls on the end of a round.
    for (int i = 0; i < 180; ++i) pulse->step(kFrame);
    EXPECT_EQ(p.getScaleX(), 1.0f);
}

// The move these cases run lasts one second, so t is both the time stepped and the fraction of the
// duration; expected is the eased fraction of the distance.
struct EaseCase {
    const char* what;
    ActionPtr (*ease)(ActionPtr);
    double t, expected;
};

TEST(ActionEase, BackEasingsFollowTheUsualCurves) {
    const EaseCase cases[] = {
        {"back-out overshoots", easeBackOut, 0.5, 1.0876975},
        {"back-out", easeBackOut, 0.25, 0.8174097},
        {"back-in dips below the start", easeBackIn, 0.25, -0.0641366},
        {"back-in", easeBackIn, 0.75, 0.1825903},
        {"back-in-out, first half", easeBackInOut, 0.25, -0.0996818},
        {"back-in-out, middle", easeBackInOut, 0.5, 0.5},
        {"back-in-out, second half", easeBackInOut, 0.75, 1.0996818},
    };
    for (const auto& c : cases) {
        Node n;
        auto a = c.ease(moveTo(1.0, {100, 0}));
        a->start(&n);
        a->step(c.t);
        // The tolerance allows for the seven decimals of the table. Back-out at 0.5 gives x
        // 108.77, beyond the target, and back-in at 0.25 gives -6.41, behind the start.
        EXPECT_NEAR(n.getPositionX(), 100 * c.expected, 1e-3) << c.what;
        a->step(1.0 - c.t);
        // Exact, unlike the check on the way.
        EXPECT_EQ(n.getPositionX(), 100.0f) << c.what;
    }
}

TEST(ActionJump, ArcsOnTopOfTheStraightMove) {
    Node n;
    auto a = jumpBy(1.0, {100, 0}, 30, 2);
    a->start(&n);
    // Each of the two jumps takes 0.5 s, so this is a quarter of the first one. The arc is a
    // parabola: 4 * 30 * 0.25 * 0.75 = 22.5.
    a->step(0.125);
    EXPECT_FLOAT_EQ(n.getPositionX(), 12.5f);
    EXPECT_FLOAT_EQ(n.getPositionY(), 22.5f);
    // At 0.5 s the node touches the straight line between the two jumps.
    a->step(0.375);
    EXPECT_FLOAT_EQ(n.getPositionY(), 0);
    // At 0.75 s it is at the top of the second jump, the full 30 above the line.
    a->step(0.25);
    EXPECT_FLOAT_EQ(n.getPositionX(), 75);
    EXPECT_FLOAT_EQ(n.getPositionY(), 30);
}

// The tests above step an action by hand; these let the director's frames drive it, so the order
// of events, actions and scene changes within a frame counts.
class ActionFrames : public EngineTest {};

TEST_F(ActionFrames, AFadeStartedByATouchMakesItsFirstStepInThatFrame) {
    Node* spot = add<Node>(scene);
    spot->setOpacity(0);
    TouchListener l;
    l.onBegan = [&](Touch&) {
        spot->runAction(fadeIn(0.5));
        return true;
    };
    scene->addTouchListener(l);
    // Queued here and delivered inside the next frame, before that frame steps the actions.
    touch(TouchPhase::Began, {1, 1});
    frame();  // frame k
    EXPECT_GT(spot->getOpacity(), 0);
    // Frame k was the first of the 30 steps, so these bring the fade to step 29, at about 246.
    frames(28);
    EXPECT_LT(spot->getOpacity(), 255);
    frame();  // frame k + 29
    EXPECT_EQ(spot->getOpacity(), 255);
    // A finished action is dropped from the node without a call to stop it.
    EXPECT_EQ(spot->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFrames, ActionsStartedByACallBackStepFromTheNextFrame) {
    Node* n = add<Node>(scene);
    // The move is added while the actions are being stepped. It must not join that round, so the
    // first frame leaves x at 0 and the second moves it by 60 / 60 = 1.
    n->runAction(callFunc([n] { n->runAction(moveTo(1.0, {60, 0})); }));
    frame();
    EXPECT_EQ(n->getPositionX(), 0.0f);
    frame();
    EXPECT_FLOAT_EQ(n->getPositionX(), 1.0f);
}

TEST_F(ActionFrames, ActionsOfASceneNotYetShownDoNotAge) {
    auto next = make<Scene>();
    Node* n = next->addChild(make<Node>());
    n->runAction(moveTo(0.5, {100, 0}));
    // More than three times the length of the move, so it would be over by now if waiting counted.
    frames(100);
    EXPECT_EQ(n->getPositionX(), 0.0f);

    director.replaceScene(std::move(next));
    frame();  // the new scene starts running at the end of this frame
    // Taken after the switch, so the 30 frames of the move are measured from the moment the scene
    // runs.
    const double start = director.getTime();
    frames(29);
    EXPECT_LT(n->getPositionX(), 100.0f);
    frame();
    EXPECT_EQ(n->getPositionX(), 100.0f);
    EXPECT_NEAR(director.getTime(), start + 0.5, 1e-9);
}

TEST_F(ActionFrames, TheLaterOfTwoActionsOnOnePropertyWins) {
    Node* n = add<Node>(scene);
    n->runAction(moveTo(1.0, {100, 0}));
    n->runAction(moveTo(1.0, {0, 100}));
    n->runAction(fadeOut(1.0));  // a different property runs alongside
    // Halfway the first move alone would be at (50, 0) and the second at (0, 50). The node must
    // show the second one's position, not a mix; the opacity of 127.5 rounds up to 128.
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    EXPECT_FLOAT_EQ(n->getPositionY(), 50);
    EXPECT_EQ(n->getOpacity(), 128);
    frames(30);
    EXPECT_EQ(n->getPosition(), Vec2(0, 100));
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(ActionFrames, StoppingLeavesTheNodeWhereItWas) {
    Node* n = add<Node>(scene);
    Action* move = n->runAction(moveTo(1.0, {60, 0}));
    n->runAction(rotateBy(1.0, 60));
    frames(30);
    // Stopping neither jumps to the end nor goes back: x stays at 30, while the rotation goes on
    // to 40 degrees over the next ten frames.
    n->stopAction(move);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    EXPECT_FLOAT_EQ(n->getRotation(), 40);
    n->stopAllActions();
    frames(10);
    EXPECT_FLOAT_EQ(n->getRotation(), 40);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // Stopping an action that has ended (it is gone) does nothing; an action stops wherever it
    // runs, whichever node is asked.
    Action* quick = n->runAction(moveBy(kFrame, {1, 0}));
    Node* other = add(scene);
    Action* kept = other->runAction(moveBy(1.0, {10, 0}));
    Action* stopped = other->runAction(rotateBy(1.0, 90));
    frames(2);
    // The action ended in the first of the two frames and no longer exists, so stopAction may only
    // compare this pointer with the running actions and must not read through it.
    n->stopAction(quick);
    n->stopAction(stopped);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    frames(60);
    EXPECT_FLOAT_EQ(other->getPositionX(), 10);
    // The turn ran for two frames before it was stopped: 2 * 90 / 60 = 3 degrees.
    EXPECT_FLOAT_EQ(other->getRotation(), 3);
    // After 62 frames this one-second move has ended as well, so this is another stop of an action
    // that is gone.
    other->stopAction(kept);
}

TEST_F(ActionFrames, ACallBackMayRemoveItsOwnNode) {
    Probe* p = probe(scene, "p");
    bool destroyed = false;
    p->onDestroy = [&] { destroyed = true; };
    // The first part removes the node whose action is being stepped; the sequence must then not go
    // on to the move, which would work on a destroyed node.
    p->runAction(sequence(callFunc([p] { p->removeFromParent(); }), moveBy(0.5, {10, 0})));
    // Falls due in the same frame and uses p, so it may only run while the node still exists.
    p->runAction(sequence(delay(kFrame / 2), callFunc([p] { p->stopAllActions(); })));
    frame();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(director.actions().size(), 0u);
}

TEST_F(ActionFrames, ActionsEndWithTheirNode) {
    auto loose = make<Node>();
    loose->runAction(moveTo(1.0, {1, 1}));
    loose->runAction(repeatForever(rotateBy(1.0, 90)));
    EXPECT_EQ(director.actions().size(), 2u);
    // The node was never in a scene, yet its actions are counted by the director. Its destruction
    // must take them out, or the frame below would step them on a dead target.
    loose.reset();
    EXPECT_EQ(director.actions().size(), 0u);
    frame();
}

// Many nodes at once: each keeps its own actions through a scene's start, a stop of one action,
// removals from inside an update and actions ending, whatever the others do.
TEST_F(ActionFrames, EachOfManyNodesKeepsItsOwnActions) {
    constexpr int kNodes = 300;
    auto next = make<Scene>();
    // The call-backs hold this vector by reference and look up nodes[i + 1] only when they run,
    // because that node does not exist yet when the action is made. The vector must therefore
    // outlive them.
    std::vector<Node*> nodes;
    std::vector<Action*> moves;
    for (int i = 0; i < kNodes; ++i) {
        Node* n = next->addChild(make<Node>());
        moves.push_back(n->runAction(moveBy(1.0, {60, 0})));
        n->runAction(repeatForever(rotateBy(1.0, 90)));
        // Every third node removes the next one from inside the update, half a second in.
        if (i % 3 == 0 && i + 1 < kNodes)
            n->runAction(
                sequence(delay(0.5), callFunc([&nodes, i] { nodes[i + 1]->removeFromParent(); })));
        nodes.push_back(n);
    }
    frames(30);  // not yet shown: nothing ages
    EXPECT_EQ(nodes[5]->getPositionX(), 0.0f);
    director.replaceScene(std::move(next));
    frame();  // the scene starts at the end of this frame
    frames(15);
    // Index 2 is neither a remover nor removed. Its move stops at 15 of 60 units, and its turning
    // must go on untouched.
    nodes[2]->stopAction(moves[2]);  // a quarter of the way
    frames(20);
    // The call-backs destroyed these nodes at frame 30 of the scene, so the pointers are cleared
    // before the loop below can use them.
    for (int i = 1; i < kNodes; i += 3) nodes[i] = nullptr;  // removed at 0.5 s
    frames(25);  // one second since the start: the moves and the first turn are over
    for (int i = 0; i < kNodes; ++i) {
        if (!nodes[i]) continue;
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), i == 2 ? 15.0f : 60.0f);
        EXPECT_FLOAT_EQ(nodes[i]->getRotation(), 90.0f);
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), 1u) << "the repeat goes on";
    }
    // Indices 1, 4, up to 298 are removed, which is 100 of the 300. The moves and the removing
    // sequences have ended, leaving one repeat for each remaining node.
    EXPECT_EQ(director.actions().size(), 200u) << "the repeats of the 200 nodes left";
}

}  // namespace
