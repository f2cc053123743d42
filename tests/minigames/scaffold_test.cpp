// The frame every mini-game shares, on a small mini-game with an instruction popup.
#include "minigames/scaffold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>

#include "engine/actions.h"
#include "menus/loading_ad_screen.h"
#include "support/device.h"

using testing_support::GameDevice;
using Calls = std::vector<std::string>;

namespace {

class ScaffoldTestGame : public minigames::MiniGame<ScaffoldTestGame, engine::Layer> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.nextButtonX = 917;
        s.screen = app::Screen::Living_Room_View;  // its next button writes 1
        s.introPicture = "popup_bg_1.png";
        s.swallowTouches = true;
        return s;
    }();
    int toolComes = 0;
    int touchesAfterTopButtons = 0;

    void buildLayout() { addTopButtons(); }
    void ToolCome(float) {
        ++toolComes;
        if (stage == 0) openIntroPopup();
    }
    bool touchBegan(engine::Touch& touch) {
        const engine::Vec2 p = touchPoint(touch);
        testTopButtons(p);
        if (testIntroClose(p)) return true;
        ++touchesAfterTopButtons;
        return true;
    }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch&) {}

    using MiniGameFrame::instruct;
    using MiniGameFrame::playLoop;
    using MiniGameFrame::playSound;
    using MiniGameFrame::praise;
    using MiniGameFrame::pulseForever;
};

constexpr engine::Vec2 kClose{875, 548}, kLevel{62, 660}, kMore{155, 660}, kNext{917, 660};

struct Scaffold : GameDevice {
    ScaffoldTestGame* game = nullptr;

    void SetUp() override {
        auto scene = ScaffoldTestGame::createScene();
        ASSERT_TRUE(scene);
        game = static_cast<ScaffoldTestGame*>(scene->getChildren().front());
        director.runWithScene(std::move(scene));
    }
    void tapAt(engine::Vec2 p) { tap(p.x, p.y); }
};

TEST_F(Scaffold, TheInstructionPopupOpensAfterASecondAndClosesOnItsButton) {
    EXPECT_EQ(game->introPopup->getScaleX(), 0.0f);
    run(1.0);
    EXPECT_EQ(game->toolComes, 1);
    EXPECT_EQ(takeSounds(), (Calls{"effect popup_open.mp3"}));
    run(0.5);
    EXPECT_EQ(game->introPopup->getScaleX(), 1.0f);
    tapAt(kClose);
    EXPECT_EQ(game->stage, 1);
    EXPECT_EQ(takeSounds(), (Calls{"effect popup_close.mp3"}));
    run(1.9);
    EXPECT_EQ(game->toolComes, 1);
    run(0.1);
    EXPECT_EQ(game->toolComes, 2);                   // 2.0 s after the close
    EXPECT_EQ(game->introPopup->getScaleX(), 0.0f);  // waited 1.0 s, then shrank in 0.5 s
    tapAt(kClose);
    EXPECT_TRUE(takeSounds().empty());  // the close button answers only while stage is 0
}

TEST_F(Scaffold, ACloseTapBeforeThePopupHasGrownAlreadyCloses) {
    // The close button is tested in the popup's own coordinates, which its scale of 0 does not
    // change. The pending first ToolCome is only restated, so it still runs once, at 1.0 s.
    run(0.5);
    tapAt(kClose);
    EXPECT_EQ(game->stage, 1);
    EXPECT_EQ(takeSounds(), (Calls{"effect popup_close.mp3"}));
    run(3.0);
    EXPECT_EQ(game->toolComes, 1);
}

TEST_F(Scaffold, TheNextButtonAnswersOnlyOnceItHasGrown) {
    tapAt(kNext);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_NE(running(), "Loading_Ad_Screen");

    ScaffoldTestGame::pulseForever(game->nextButton);
    run(0.3);
    tapAt(kNext);
    EXPECT_EQ(Which_view, 1);
    EXPECT_EQ(takeSounds(), (Calls{"effect button_press.mp3"}));
    EXPECT_EQ(running(), "Loading_Ad_Screen");
}

TEST_F(Scaffold, TopButtonsStopTheEffectsAndTheLevelButtonOpensOnePopup) {
    tapAt(kMore);
    EXPECT_EQ(takeSounds(), (Calls{"effects-stop", "effect button_press.mp3"}));
    EXPECT_EQ(takeAds(), (Calls{"showMoreApps"}));

    tapAt(kLevel);
    EXPECT_EQ(takeSounds(), (Calls{"effects-stop", "effect button_press.mp3"}));
    EXPECT_EQ(open_check, 1);
    const auto& kids = game->getChildren();
    const auto popup = std::find_if(kids.begin(), kids.end(), [](engine::Node* child) {
        return dynamic_cast<Exit_PopUp_Ad_View*>(child) != nullptr;
    });
    ASSERT_NE(popup, kids.end());
    EXPECT_EQ((*popup)->getLocalZOrder(), 100);
    const std::size_t children = game->getChildrenCount();
    // The popup takes the next touch; the back key opens no second popup either.
    tapAt(kLevel);
    director.events().queueKeyReleased(engine::KeyCode::Back);
    frames(1);
    EXPECT_EQ(game->getChildrenCount(), children);
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(Scaffold, ALoopingToolSoundStopsWithItsMiniGameAndOneShotsPlayOut) {
    game->playLoop("mop.mp3");
    game->playSound("win_contest_music.mp3");
    takeSounds();
    director.replaceScene(engine::make<engine::Scene>());
    frames(1);
    EXPECT_EQ(takeSounds(), (Calls{"effect-stop mop.mp3"}));  // the loop, not the tune
}

TEST_F(Scaffold, APraiseIsNotHeardWhileAnotherVoiceSpeaksButAnInstructionIs) {
    run(1.1);  // past the instruction popup's opening
    takeSounds();
    game->praise();
    game->praise();  // in the same frame: not heard
    run(0.5);
    game->praise();  // the first still speaks
    EXPECT_EQ(takeSounds().size(), 1u);
    // An instruction stops the voice speaking, and is heard.
    game->instruct("Lets dry the floor.mp3");
    const Calls calls = takeSounds();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("effect-stop ", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1], "effect Lets dry the floor.mp3");
    run(2.5);
    game->praise();
    EXPECT_EQ(takeSounds().size(), 1u) << "heard once the instruction has been spoken";
}

TEST_F(Scaffold, PraiseDrawsFromTheStandardSet) {
    const Calls standard{"effect amazing.mp3", "effect you are very telented.mp3",
                         "effect awesome.mp3", "effect perfect.mp3", "effect fantastic.mp3"};
    std::set<std::string> heard;
    run(1.1);  // past the instruction popup's opening
    takeSounds();
    for (int i = 0; i < 60; ++i) {
        game->praise();
        run(2.5);  // longer than the longest phrase speaks
        for (const std::string& call : takeSounds()) {
            EXPECT_NE(std::find(standard.begin(), standard.end(), call), standard.end()) << call;
            heard.insert(call);
        }
    }
    EXPECT_EQ(heard.size(), standard.size());
}

}  // namespace

// --- the shared pieces, on a plain game whose settings each test chooses --------------------

namespace {

template <minigames::MiniGameSettings (*Values)()>
class PlainGame : public minigames::MiniGame<PlainGame<Values>, engine::Scene> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = Values();
    engine::Sprite* thing = nullptr;

    void buildLayout() {
        this->addTopButtons();
        thing = this->addSprite("item_1.png", 100, 100);
        minigames::Carry c;
        c.thing = thing;
        c.home = minigames::Home::stay();
        this->carry(std::move(c));
    }
    bool touchBegan(engine::Touch& touch) {
        const engine::Vec2 p = this->touchPoint(touch);
        this->testTopButtons(p);
        this->playSound("own.mp3");  // the game's own tests
        this->pickUp(touch, p);
        if (kSettings.topButtons == minigames::TopButtons::NextMoreThenLevelLast)
            this->testLevelButton(p);
        return true;
    }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch&) {}

    using minigames::MiniGameFrame::flyHome;
    using minigames::MiniGameFrame::flying;
    using minigames::MiniGameFrame::handOver;
    using minigames::MiniGameFrame::pauseLoop;
    using minigames::MiniGameFrame::playLoop;
    using minigames::MiniGameFrame::playSound;
    using minigames::MiniGameFrame::resumeLoop;
    using minigames::MiniGameFrame::stopAllSounds;
    using minigames::MiniGameFrame::stopFlight;
    using minigames::MiniGameFrame::stopLoop;
};

constexpr minigames::MiniGameSettings plain() {
    return {};
}
// The garden's ways in: 5000 by the level button, 100 by the back key.
constexpr minigames::MiniGameSettings gardenLike() {
    minigames::MiniGameSettings s;
    s.exitPopupZ = 5000;
    s.backKeyPopupZ = 100;
    return s;
}
// The three top buttons with overlapping boxes, the level button with a sound of its own that
// stops no effect, so that the sounds alone show which answered and in what order.
template <minigames::TopButtons Order, bool Next = true>
constexpr minigames::MiniGameSettings overlapping() {
    minigames::MiniGameSettings s;
    s.topButtons = Order;
    s.hasNextButton = Next;
    s.levelButtonAt = {500, 660};
    s.moreButtonAt = {540, 660};
    s.nextButtonX = 580;
    s.levelButtonSound = "level.mp3";
    s.levelButtonStopsEffects = false;
    return s;
}

template <minigames::MiniGameSettings (*Values)()>
struct Plain : GameDevice {
    using Game = PlainGame<Values>;
    Game* game = nullptr;
    void SetUp() override {
        auto scene = Game::createScene();
        ASSERT_TRUE(scene);
        game = static_cast<Game*>(scene.get());
        director.runWithScene(std::move(scene));
        frames(1);
    }
    Exit_PopUp_Ad_View* popup() const {
        for (engine::Node* child : game->getChildren())
            if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(child)) return p;
        return nullptr;
    }
};

// A ToolCome the frame cannot schedule is refused at compile time (a game with an instruction
// popup and such a ToolCome fails its static_assert).
struct PublicOne {
    void ToolCome(float) {}
};
class PrivateOne {
    void ToolCome(float) {}
};
struct Misspelt {
    void ToolCom(float) {}
};
struct Overloaded {
    void ToolCome(float) {}
    void ToolCome(int) {}
};
struct WithoutTime {
    void ToolCome() {}
};
struct Inherited : PublicOne {};
static_assert(minigames::HasToolCome<PublicOne>::value);
static_assert(minigames::HasToolCome<Inherited>::value);
static_assert(!minigames::HasToolCome<PrivateOne>::value);
static_assert(!minigames::HasToolCome<Misspelt>::value);
static_assert(!minigames::HasToolCome<Overloaded>::value);
static_assert(!minigames::HasToolCome<WithoutTime>::value);

using PlainGameTest = Plain<plain>;
using GardenLike = Plain<gardenLike>;

TEST_F(GardenLike, TheExitPopupsZOrderFollowsTheWayIn) {
    struct Case {
        const char* way;
        int z;
    };
    for (const Case c : {Case{"level", 5000}, Case{"back", 100}, Case{"level", 5000}}) {
        SCOPED_TRACE(c.way);
        if (std::string(c.way) == "level") {
            tap(62, 660);
        } else {
            director.events().queueKeyReleased(engine::KeyCode::Back);
            frames(1);
        }
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(popup()->getLocalZOrder(), c.z);
        tap(900, 450);  // no
        frames(1);
        EXPECT_EQ(popup(), nullptr);
    }
}

// Where the top buttons' boxes overlap, one tap presses one button: the one whose centre is
// nearest. The level button is tested before or after the game's own tests, as the settings say.
TEST(TopButtons, OneTapPressesOneButtonTheNearestInTheOrderOfTheSettings) {
    const std::string next = "effect button_press.mp3", level = "effect level.mp3",
                      own = "effect own.mp3";
    const Calls more{"effects-stop", "effect button_press.mp3"};
    auto run = [](auto* fixtureType, float x) {
        using Fixture = std::remove_pointer_t<decltype(fixtureType)>;
        struct Device : Fixture {
            void TestBody() override {}
        } device;
        device.SetUp();
        if (device.game->nextButton) device.game->nextButton->setScale(1.0f);  // grown
        device.takeSounds();
        device.tap(x, 660);
        return device.takeSounds();
    };
    using NextFirst = Plain<overlapping<minigames::TopButtons::NextLevelMore>>;
    using LevelLast = Plain<overlapping<minigames::TopButtons::NextMoreThenLevelLast>>;
    // Level at 500, more at 540, next at 580: every tap lies in two or three boxes.
    EXPECT_EQ(run((NextFirst*)nullptr, 515), (Calls{level, own}));
    EXPECT_EQ(run((NextFirst*)nullptr, 535), (Calls{more[0], more[1], own}));
    EXPECT_EQ(run((NextFirst*)nullptr, 565), (Calls{next, own}));
    EXPECT_EQ(run((LevelLast*)nullptr, 515), (Calls{own, level}));
    EXPECT_EQ(run((LevelLast*)nullptr, 545), (Calls{more[0], more[1], own}));
    // The bag games have no next button at all.
    EXPECT_EQ(run((Plain<overlapping<minigames::TopButtons::LevelMore, false>>*)nullptr, 575),
              (Calls{more[0], more[1], own}));
}

TEST_F(PlainGameTest, APickUpDuringAFlightHomeStopsItWhereTheFingerCaughtIt) {
    engine::Sprite* thing = game->thing;
    game->flyHome(thing, 1.0f, {900, 500});
    EXPECT_TRUE(game->flying(thing));
    run(0.5);
    down(thing->getPosition());
    EXPECT_EQ(thing->getOpacity(), minigames::kHeld);
    up(thing->getPosition());  // it stays where it was let go
    const engine::Vec2 caught = thing->getPosition();
    EXPECT_GT(caught.x, 100.0f);
    EXPECT_LT(caught.x, 900.0f);
    EXPECT_FALSE(game->flying(thing));
    run(1.0);
    EXPECT_EQ(thing->getPosition(), caught);

    // A flight nobody catches ends exactly at home; a newer flight replaces an older one.
    game->flyHome(thing, 1.0f, {100, 100});
    game->flyHome(thing, 0.5f, {300, 200});
    run(1.2);
    EXPECT_EQ(thing->getPosition(), engine::Vec2(300, 200));
    EXPECT_FALSE(game->flying(thing));

    // A whole sequence stops: the hide at its end never comes.
    game->flyHome(thing, engine::sequence(engine::moveTo(0.5, {600, 600}), engine::hide()));
    run(0.2);
    game->stopFlight(thing);
    run(1.0);
    EXPECT_TRUE(thing->isVisible());
    EXPECT_EQ(thing->getOpacity(), minigames::kReady);  // stopFlight leaves the marker alone
}

// Pause, resume and stop reach the audio player with the loop's own id, and only for this
// screen's running loops.
TEST_F(PlainGameTest, LoopsArePausedResumedAndStoppedByTheirId) {
    takeSounds();
    const unsigned towel = game->playLoop("towel.mp3");
    const unsigned spray = game->playLoop("spray.mp3");
    const unsigned once = game->playSound("magical_stars.mp3");
    game->pauseLoop(towel);
    game->resumeLoop(towel);
    game->pauseLoop(spray);
    game->pauseLoop(once);  // not a loop
    game->pauseLoop(0);
    game->stopLoop(towel);
    game->resumeLoop(towel);  // stopped: nothing to resume
    game->stopLoop(towel);
    EXPECT_EQ(takeSounds(),
              (Calls{"effect towel.mp3 loop", "effect spray.mp3 loop", "effect magical_stars.mp3",
                     "effect-pause towel.mp3", "effect-resume towel.mp3", "effect-pause spray.mp3",
                     "effect-stop towel.mp3"}));
    EXPECT_EQ(audio.stopped, std::vector<unsigned>{towel});

    // After every effect stopped, no loop is the screen's any more; at the end, only the loops
    // still running are stopped.
    game->stopAllSounds();
    game->resumeLoop(spray);
    const unsigned mop = game->playLoop("mop.mp3");
    director.replaceScene(engine::make<engine::Scene>());
    frames(1);
    EXPECT_EQ(takeSounds(), (Calls{"effects-stop", "effect mop.mp3 loop", "effect-stop mop.mp3"}));
    EXPECT_EQ(audio.stopped, (std::vector<unsigned>{towel, mop}));
}

TEST_F(PlainGameTest, AHandOverUnderTheOpenPopupGivesTheBannerBackBeforeTheNextScreen) {
    tap(62, 660);
    ASSERT_NE(popup(), nullptr);
    takeAds();
    // As a completion hand-over on a timer does, with the question still up.
    game->handOver(app::Screen::Loading_Ad_Screen);
    frames(2);
    EXPECT_EQ(takeAds(), (Calls{"hideRectangleBanner", "showBannerAdsTop", "hideBannerAds",
                                "showRectangleBanner 4"}));
    EXPECT_EQ(running(), "Loading_Ad_Screen");
    EXPECT_EQ(open_check, 0);
}

TEST_F(PlainGameTest, AThousandPopupsOpenedAndClosedLeaveNothingBehind) {
    const std::size_t children = game->getChildrenCount();
    const std::size_t nodes = engine::Node::liveCount();
    for (int i = 0; i < 1000; ++i) {
        tap(62, 660);
        tap(900, 450);
    }
    frames(1);
    EXPECT_EQ(game->getChildrenCount(), children);
    EXPECT_EQ(engine::Node::liveCount(), nodes);
    EXPECT_EQ(popup(), nullptr);
    // The game still gets its touches.
    takeSounds();
    tap(600, 300);
    EXPECT_EQ(takeSounds(), (Calls{"effect own.mp3"}));
}

}  // namespace

namespace {

// On every mini-game the top buttons lie apart as drawn, the next button grown: no tap can lie
// on two of them.
TEST_F(PlainGameTest, NoTwoTopButtonsOverlapOnAnyGame) {
    for (app::Screen s = app::Screen::Living_Room_View; s != app::Screen::None;
         s = app::nextOf(s)) {
        SCOPED_TRACE(app::nameOf(s));
        auto scene = app::createScreen(s);
        ASSERT_NE(scene, nullptr);
        engine::Node* root = scene.get();
        auto* game = dynamic_cast<minigames::MiniGameFrame*>(root);
        if (!game) game = dynamic_cast<minigames::MiniGameFrame*>(root->getChildren().front());
        ASSERT_NE(game, nullptr);
        if (game->nextButton) game->nextButton->setScale(app::meanScale());
        const engine::Node* buttons[] = {game->levelButton, game->moreButton, game->nextButton};
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                if (!buttons[a] || !buttons[b]) continue;
                EXPECT_FALSE(
                    buttons[a]->getBoundingBox().intersectsRect(buttons[b]->getBoundingBox()))
                    << "top buttons " << a << " and " << b;
            }
        }
    }
}

}  // namespace
