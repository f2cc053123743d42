// Scrubbing by move events and the drop-target square, the two rules every tool of the
// mini-games is built on.
#include "minigames/scrub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "minigames/targets.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

// A 40 x 40 spot centred at a point.
std::unique_ptr<Node> spotAt(float x, float y) {
    auto spot = engine::make<Node>();
    spot->setContentSize({40, 40});
    spot->setAnchorPoint({0.5f, 0.5f});
    spot->setPosition(x, y);
    return spot;
}

const Rect kProbeOver{95, 95, 10, 10};  // over a spot at (100, 100)
const Rect kProbeAway{500, 500, 10, 10};

struct Counts {
    int contacts = 0, lowered = 0, clears = 0;
};

minigames::ScrubRule ruleWith(int step, Counts& counts) {
    minigames::ScrubRule rule;
    rule.step = step;
    rule.threshold = 11;
    rule.onContact = [&counts](Node*, std::size_t) { ++counts.contacts; };
    rule.onLowered = [&counts](Node*, std::size_t) { ++counts.lowered; };
    rule.onClear = [&counts](Node*, std::size_t) { ++counts.clears; };
    return rule;
}

TEST(Scrub, ASpotIsClearedOnTheMoveTheStepGives) {
    struct Case {
        int step;
        int movesToClear;
        int opacityBefore;  // after one move fewer
    };
    // A broom spot goes on the 26th move (255 to 5 in 25), a wet spot on the 50th (to 10 in 49).
    for (const Case c : {Case{10, 26, 5}, Case{5, 50, 10}, Case{2, 124, 9}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        auto spot = spotAt(100, 100);
        std::vector<Node*> spots{spot.get()};
        Counts counts;
        const auto rule = ruleWith(c.step, counts);
        for (int i = 1; i < c.movesToClear; ++i) minigames::scrub(kProbeOver, spots, rule);
        EXPECT_EQ(spot->getOpacity(), c.opacityBefore);
        EXPECT_EQ(counts.clears, 0);
        EXPECT_FALSE(minigames::allCleared(spots));

        minigames::scrub(kProbeOver, spots, rule);
        EXPECT_EQ(spot->getOpacity(), 0);
        EXPECT_EQ(counts.clears, 1);
        EXPECT_EQ(counts.lowered, c.movesToClear - 1);
        EXPECT_TRUE(minigames::allCleared(spots));

        // Rubbing on over a clean spot still touches it (a tool sound keeps going) but clears
        // nothing again.
        minigames::scrub(kProbeOver, spots, rule);
        EXPECT_EQ(counts.clears, 1);
        EXPECT_EQ(counts.contacts, c.movesToClear + 1);
    }
}

TEST(Scrub, OneMoveWorksOnEverySpotUnderTheProbeAndNoOther) {
    auto a = spotAt(100, 100), b = spotAt(110, 90), far = spotAt(300, 300);
    std::vector<Node*> spots{a.get(), b.get(), far.get()};
    std::vector<std::size_t> touched;
    minigames::ScrubRule rule;
    rule.onContact = [&touched](Node*, std::size_t i) { touched.push_back(i); };

    EXPECT_EQ(minigames::scrub(kProbeOver, spots, rule), 2u);
    EXPECT_EQ(touched, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(a->getOpacity(), 245);
    EXPECT_EQ(b->getOpacity(), 245);
    EXPECT_EQ(far->getOpacity(), 255);

    EXPECT_EQ(minigames::scrub(kProbeAway, spots, rule), 0u);
    EXPECT_EQ(a->getOpacity(), 245);

    // The probe can be a node too; no probe scrubs nothing.
    auto probe = spotAt(300, 300);
    EXPECT_EQ(minigames::scrub(probe.get(), spots, rule), 1u);
    EXPECT_EQ(far->getOpacity(), 245);
    EXPECT_EQ(minigames::scrub(static_cast<const Node*>(nullptr), spots, rule), 0u);
}

TEST(Scrub, CleanSpotsCanBePassedOverEntirely) {
    auto clean = spotAt(100, 100), dirty = spotAt(100, 100);
    clean->setOpacity(0);
    std::vector<Node*> spots{clean.get(), dirty.get()};
    Counts counts;
    auto rule = ruleWith(10, counts);
    rule.skipCleared = true;
    EXPECT_EQ(minigames::scrub(kProbeOver, spots, rule), 1u);
    EXPECT_EQ(counts.contacts, 1);
    EXPECT_EQ(dirty->getOpacity(), 245);
}

TEST(Scrub, AThresholdOtherThanElevenMovesTheClearingMove) {
    // A dish is clean once its dirt is below 16: 255 down to 15 in 24 steps of 10, then clean.
    auto dirt = spotAt(100, 100);
    std::vector<Node*> spots{dirt.get()};
    Counts counts;
    auto rule = ruleWith(10, counts);
    rule.threshold = 16;
    int moves = 0;
    while (counts.clears == 0 && moves < 100) {
        minigames::scrub(kProbeOver, spots, rule);
        ++moves;
    }
    EXPECT_EQ(moves, 25);
}

TEST(Raise, ASpotFillsToExactly255OnTheMoveTheStepGives) {
    struct Case {
        int step, limit;
        int movesToFill;
        int opacityBefore;  // after one move fewer
    };
    // Foam sprayed on in steps of 10 (26 moves), a cleaner liquid in steps of 1 (241) and 2 (121).
    for (const Case c : {Case{10, 249, 26, 250}, Case{1, 239, 241, 240}, Case{2, 239, 121, 240}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        auto spot = spotAt(100, 100);
        spot->setOpacity(0);
        std::vector<Node*> spots{spot.get()};
        int contacts = 0, raised = 0, full = 0;
        minigames::RaiseRule rule;
        rule.step = c.step;
        rule.limit = c.limit;
        rule.onContact = [&](Node*, std::size_t) { ++contacts; };
        rule.onRaised = [&](Node*, std::size_t) { ++raised; };
        rule.onFull = [&](Node*, std::size_t) { ++full; };
        for (int i = 1; i < c.movesToFill; ++i) minigames::raise(kProbeOver, spots, rule);
        EXPECT_EQ(spot->getOpacity(), c.opacityBefore);
        EXPECT_EQ(full, 0);
        EXPECT_EQ(minigames::raise(kProbeOver, spots, rule), 1u);
        EXPECT_EQ(spot->getOpacity(), 255);
        EXPECT_EQ(full, 1);
        EXPECT_EQ(raised, c.movesToFill - 1);
        // A full spot is passed over: no contact, no second fill.
        EXPECT_EQ(minigames::raise(kProbeOver, spots, rule), 0u);
        EXPECT_EQ(contacts, c.movesToFill);
        EXPECT_EQ(full, 1);
        EXPECT_EQ(minigames::raise(kProbeAway, spots, rule), 0u);
    }
}

TEST(Grow, ASpotTouchedInItsWindowGrowsOrShrinksToExactlyItsEnd) {
    // An odd window, so that the mean design scale is not 1.
    engine::Director director;
    director.setView(std::make_unique<engine::View>("quillopa", engine::Size(1280, 720)));
    director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    auto scene = engine::make<engine::Scene>();
    Node* foam = scene->addChild(spotAt(100, 100));
    director.runWithScene(std::move(scene));
    foam->setScale(0.0f);
    std::vector<Node*> spots{foam};
    const float m = 1.0f / 1.037f;  // any end value that is not a round number
    int starts = 0;
    minigames::GrowRule raiseFoam;
    raiseFoam.below = 0.1f;
    raiseFoam.to = m;
    raiseFoam.seconds = 1.0f;
    raiseFoam.onStart = [&starts](Node*, std::size_t) { ++starts; };

    // A zero-scale box still lies at the spot's position, so the probe meets it.
    EXPECT_EQ(minigames::grow(kProbeOver, spots, raiseFoam), 1u);
    for (int frame = 0; frame < 30; ++frame) {
        director.mainLoop(1.0 / 60);
        // Once on its way it is left alone: rubbing on does not start it again.
        minigames::grow(kProbeOver, spots, raiseFoam);
    }
    EXPECT_EQ(starts, 1);
    for (int frame = 0; frame < 40; ++frame) director.mainLoop(1.0 / 60);
    EXPECT_EQ(foam->getScaleX(), m);
    EXPECT_EQ(foam->getScaleY(), m);
    EXPECT_EQ(minigames::grow(kProbeOver, spots, raiseFoam), 0u);  // grown: out of its window

    minigames::GrowRule rinse;
    rinse.above = 0.9f;
    rinse.below = 1e9f;
    rinse.to = 0.0f;
    EXPECT_EQ(minigames::grow(kProbeAway, spots, rinse), 0u);
    EXPECT_EQ(minigames::grow(kProbeOver, spots, rinse), 1u);
    for (int frame = 0; frame < 70; ++frame) director.mainLoop(1.0 / 60);
    EXPECT_EQ(foam->getScaleX(), 0.0f);
    EXPECT_EQ(minigames::grow(static_cast<const Node*>(nullptr), spots, rinse), 0u);
}

struct TargetCase {
    Vec2 centre;  // of a 40 x 40 sprite
    float scale;
    bool meets;
};

TEST(TargetSquare, ASpriteMeetsItWhenItsBoxIntersectsTheUnscaledSquare) {
    engine::Director director;
    director.setView(std::make_unique<engine::View>("quillopa", engine::Size(1280, 720)));
    director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);

    const minigames::TargetSquare bagMouth{167, 440};  // 20 x 20 from (167, 440)
    EXPECT_EQ(bagMouth.rect().origin, Vec2(167, 440));
    EXPECT_EQ(bagMouth.rect().size, engine::Size(20, 20));

    const TargetCase cases[] = {
        {{177, 450}, 1.0f, true},   // centred on it
        {{147, 430}, 1.0f, true},   // the box's right edge touches the square's left edge
        {{146, 430}, 1.0f, false},  // one point short
        {{177, 490}, 1.0f, false},  // above it
        {{207, 480}, 1.0f, true},   // corner to corner
        {{147, 430}, 0.5f, false},  // the same place, but a smaller box
        {{177, 450}, 0.0f, true},   // shrunk to nothing inside it
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.centre.x) + ", " + std::to_string(c.centre.y));
        auto sprite = spotAt(c.centre.x, c.centre.y);
        sprite->setScale(c.scale);
        EXPECT_EQ(bagMouth.meets(sprite.get()), c.meets);
    }
    EXPECT_FALSE(bagMouth.meets(static_cast<const Node*>(nullptr)));
    EXPECT_TRUE(minigames::TargetSquare({287, 174, 10}).meets(Rect(296, 183, 5, 5)));
    EXPECT_FALSE(minigames::TargetSquare({287, 174, 10}).meets(Rect(298, 185, 5, 5)));
}

}  // namespace
