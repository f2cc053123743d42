// The two bag games: in the hidden-objects game a decoy never counts and a wanted thing counts
// once; in bag packing one touch carries one thing, a thing let go outside its box is back 1.0 s
// later, each outline takes the thing of its own shape, and the celebration comes once, on the
// touch end after the sixth packing, with nothing after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/bag/bag_pack.h"
#include "minigames/bag/hidden_objects.h"
#include "support/device.h"

using engine::Vec2;

namespace {

struct BagDevice : testing_support::GameDevice {
    int timesPlayed(const std::string& sound) const {
        return int(std::count(audio.calls.begin(), audio.calls.end(), "effect " + sound));
    }
    int praiseVoices() const {
        int n = 0;
        for (const char* voice : {"amazing.mp3", "you are very telented.mp3", "awesome.mp3",
                                  "perfect.mp3", "fantastic.mp3"})
            n += timesPlayed(voice);
        return n;
    }
};

// --- hidden objects ------------------------------------------------------------------------------

const Vec2 kItemPlaces[21] = {
    {420, 371}, {792, 236}, {587, 338}, {575, 238}, {425, 245}, {782, 330}, {315, 368},
    {699, 524}, {645, 418}, {915, 239}, {562, 437}, {932, 430}, {670, 246}, {913, 542},
    {837, 424}, {584, 524}, {741, 416}, {708, 334}, {818, 538}, {897, 334}, {326, 223},
};

struct HiddenObjects : BagDevice {
    Bag_Hidden_Object* game = nullptr;

    void SetUp() override {
        auto scene = Bag_Hidden_Object::createScene();
        ASSERT_NE(scene, nullptr);
        game = static_cast<Bag_Hidden_Object*>(scene.get());
        director.runWithScene(std::move(scene));
        run(1.1);       // the popup opens
        tap(875, 548);  // and closes
        run(2.1);       // the search begins
        ASSERT_TRUE(game->at(Bag_Hidden_Object::Stage::Searching));
        audio.calls.clear();
    }
    void tapItem(int n) { tap(kItemPlaces[n - 1].x, kItemPlaces[n - 1].y); }
};

TEST_F(HiddenObjects, NoItemsBoxHoldsAnotherItemsCentreOrTheCloseButtons) {
    for (int n = 1; n <= 21; ++n) {
        SCOPED_TRACE("item " + std::to_string(n));
        const engine::Rect box = game->item(n)->getBoundingBox();
        EXPECT_GE(std::min(box.size.width, box.size.height), 64.0f);
        for (int other = 1; other <= 21; ++other)
            if (other != n) {
                EXPECT_FALSE(box.containsPoint(kItemPlaces[other - 1])) << other;
            }
        // Nor the instruction popup's close button, whose box answers from the first frame.
        EXPECT_FALSE(box.containsPoint(game->introCloseButton->getPosition()));
    }
}

TEST_F(HiddenObjects, DecoysAnswerWithTheButtonSoundOnlyEveryTime) {
    for (int round = 0; round < 2; ++round)
        for (int n = 7; n <= 21; ++n) tapItem(n);
    EXPECT_EQ(timesPlayed("button_press.mp3"), 30);
    EXPECT_EQ(praiseVoices(), 0);
    EXPECT_EQ(game->foundCount, 0);
    EXPECT_EQ(director.getRunningScene(), game);
}

TEST_F(HiddenObjects, AWantedThingCountsOnceAndSixDifferentOnesAreNeeded) {
    tapItem(1);
    EXPECT_TRUE(game->isFound(1));
    run(0.2);  // flying to its silhouette, still at full opacity
    tapItem(1);
    run(1.0);  // arrived and faded
    tap(227, 76);
    EXPECT_EQ(game->foundCount, 1);
    EXPECT_EQ(timesPlayed("button_press.mp3"), 1);
    EXPECT_EQ(praiseVoices(), 1);
    EXPECT_EQ(game->slot(1)->getOpacity(), 255);
    EXPECT_EQ(game->slot(2)->getOpacity(), 150);
    run(2.5);

    for (int k = 2; k <= 5; ++k) {
        tapItem(k);
        run(2.5);  // each praise spoken before the next find
    }
    for (int k = 1; k <= 5; ++k) tapItem(k);  // again: nothing
    EXPECT_EQ(game->foundCount, 5);
    EXPECT_EQ(timesPlayed("win_contest_music.mp3"), 0);
    tapItem(6);
    EXPECT_EQ(game->foundCount, Bag_Hidden_Object::kAllFound);
    EXPECT_EQ(timesPlayed("win_contest_music.mp3"), 1);
    EXPECT_EQ(praiseVoices(), 6);
}

TEST_F(HiddenObjects, TwoWantedThingsUnderOneTouchAreBothFound) {
    app::placeAt(game->item(2), 420, 380);  // laid over the teddy
    tapItem(1);
    EXPECT_TRUE(game->isFound(1));
    EXPECT_TRUE(game->isFound(2));
    EXPECT_EQ(game->foundCount, 2);
}

TEST_F(HiddenObjects, TheTopButtonsWorkInTheLastSecondsAndBagPackingFollowsTwoSecondsLater) {
    for (int k = 1; k <= 6; ++k) tapItem(k);
    run(1.0);
    tap(62, 660);  // the level button: the exit popup
    EXPECT_EQ(open_check, 1);
    tap(155, 660);  // the more button, under the popup's background: the popup takes it
    run(0.9);
    EXPECT_EQ(running(), "Bag_Hidden_Object");
    run(0.2);
    EXPECT_TRUE(director.isInTransition());
    run(0.6);
    EXPECT_EQ(running(), "Bag_Pack_View");
    EXPECT_EQ(open_check, 0);  // the popup left with the scene: the next one can open
}

// --- bag packing ---------------------------------------------------------------------------------

struct Spot {
    Vec2 panelPlace;
    float left, right, bottom, top;
    Vec2 packed;
};
const Spot kSpots[6] = {
    {{933, 604}, 246, 286, 268, 300, {266, 288}}, {{936, 503}, 429, 469, 297, 337, {449, 317}},
    {{934, 409}, 441, 481, 144, 184, {461, 164}}, {{931, 313}, 567, 607, 165, 205, {587, 185}},
    {{934, 209}, 567, 607, 305, 345, {587, 325}}, {{932, 133}, 259, 299, 111, 151, {279, 131}},
};
constexpr Vec2 kRug{760, 600};  // no thing, no button

struct BagPack : BagDevice {
    Bag_Pack_View* game = nullptr;

    void SetUp() override {
        auto scene = Bag_Pack_View::createScene();
        ASSERT_NE(scene, nullptr);
        game = static_cast<Bag_Pack_View*>(scene.get());
        director.runWithScene(std::move(scene));
        frames(1);
        audio.calls.clear();
    }
    // Thing k from the panel to its packed place, in a few moves, and let go.
    void pack(int k) {
        const Spot& s = kSpots[k - 1];
        down(s.panelPlace.x, s.panelPlace.y);
        for (int i = 1; i <= 5; ++i) move(s.panelPlace + (s.packed - s.panelPlace) * (i / 5.0f));
        up(s.packed.x, s.packed.y);
    }
};

TEST_F(BagPack, AThingIsPackedOnlyWithItsCentreStrictlyInsideItsBox) {
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("thing " + std::to_string(k));
        const Spot& s = kSpots[k - 1];
        const float midX = (s.left + s.right) / 2, midY = (s.bottom + s.top) / 2;
        down(s.panelPlace.x, s.panelPlace.y);
        ASSERT_EQ(game->selectedThing, k);
        for (Vec2 onBound :
             {Vec2{s.left, midY}, Vec2{s.right, midY}, Vec2{midX, s.bottom}, Vec2{midX, s.top}}) {
            move(onBound);
            EXPECT_EQ(game->packThing(k)->getPosition(), onBound);
            EXPECT_EQ(game->panelThing(k)->getOpacity(), 254);
        }
        move({s.right - 1, s.top - 1});
        EXPECT_EQ(game->panelThing(k)->getOpacity(), 253);
        EXPECT_EQ(game->packThing(k)->getPositionX(), s.packed.x);  // hopping in its place
        move(kRug);  // the finger goes on; the thing stays packed
        up(kRug.x, kRug.y);
        run(0.6);
        EXPECT_EQ(game->packThing(k)->getPosition(), s.packed);
    }
}

TEST_F(BagPack, EachOutlineHasTheShapeOfTheThingPackedOverIt) {
    // Thing 3 is packed over outline 4 and thing 4 over outline 3: each outline is the box of
    // the thing it takes, where that thing lands.
    const int accepts[6] = {1, 2, 4, 3, 5, 6};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("outline " + std::to_string(k));
        const int thing = accepts[k - 1];
        const engine::Size outline = game->outline(k)->getContentSize();
        const engine::Size picture = game->packThing(thing)->getContentSize();
        EXPECT_EQ(outline.width, picture.width);
        EXPECT_EQ(outline.height, picture.height);
        EXPECT_TRUE(game->outline(k)->getBoundingBox().containsPoint(kSpots[thing - 1].packed));
    }
}

TEST_F(BagPack, OneTouchCarriesOneThingAndTheOtherStaysPickable) {
    // Two things under one touch: the book laid over the teddy's panel place.
    app::placeAt(game->panelThing(2), 933, 604);
    down(933, 604);
    EXPECT_EQ(game->selectedThing, 2);  // the topmost
    EXPECT_EQ(game->panelThing(1)->getOpacity(), 255);
    // A second finger on the cap while the book is held takes nothing, and its lifting does not
    // send the book home.
    down(934, 209, 1);
    up(934, 209, 1);
    EXPECT_EQ(game->panelThing(5)->getOpacity(), 255);
    EXPECT_EQ(game->panelThing(2)->getOpacity(), 254);
    EXPECT_EQ(timesPlayed("button_press.mp3"), 1);
    move(kRug);
    up(kRug.x, kRug.y);
    run(1.1);
    // Both are back; every thing can still be packed and the game finished.
    app::placeAt(game->panelThing(2), 936, 503);
    for (int k = 1; k <= 6; ++k) pack(k);
    EXPECT_EQ(timesPlayed("win_contest_music.mp3"), 1);
}

TEST_F(BagPack, AThingLetGoOutsideFliesBackAndIsPickableAgainOneSecondAfterTheRelease) {
    const Spot& cap = kSpots[4];
    down(cap.panelPlace.x, cap.panelPlace.y);
    move(kRug);
    up(kRug.x, kRug.y);
    run(0.5);
    EXPECT_EQ(game->packThing(5)->getPosition(), Vec2(932, 215));  // its return point
    EXPECT_FALSE(game->packThing(5)->isVisible());
    run(0.45);  // 0.95 s after the release
    down(cap.panelPlace.x, cap.panelPlace.y);
    EXPECT_EQ(game->selectedThing, 0);
    up(cap.panelPlace.x, cap.panelPlace.y);
    run(0.05);  // 1.0 s and more
    EXPECT_EQ(game->panelThing(5)->getOpacity(), 255);
    down(cap.panelPlace.x, cap.panelPlace.y);
    EXPECT_EQ(game->selectedThing, 5);
}

TEST_F(BagPack, TheCelebrationComesOnceOnTheTouchEndAfterTheSixthAndNothingFollows) {
    for (int k = 1; k <= 5; ++k) pack(k);
    const Spot& duck = kSpots[5];
    down(duck.panelPlace.x, duck.panelPlace.y);
    move(duck.packed);
    EXPECT_EQ(game->panelThing(6)->getOpacity(), 253);
    EXPECT_EQ(timesPlayed("win_contest_music.mp3"), 0);
    const float panelX = game->sidePanel->getPositionX();
    up(duck.packed.x, duck.packed.y);
    EXPECT_EQ(timesPlayed("win_contest_music.mp3"), 1);
    EXPECT_EQ(game->panelThing(1)->getOpacity(), 252);
    run(0.6);
    EXPECT_FLOAT_EQ(game->sidePanel->getPositionX(), panelX + 1000);
    for (int i = 0; i < 3; ++i) tap(kRug.x, kRug.y);
    run(10.0);
    EXPECT_EQ(timesPlayed("win_contest_music.mp3"), 1);
    EXPECT_EQ(director.getRunningScene(), game);
    // The way out is the level button, bottom-left here.
    tap(57, 110);
    EXPECT_EQ(open_check, 1);
}

}  // namespace
