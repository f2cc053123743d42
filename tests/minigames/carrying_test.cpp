// Carried things, as the frame drives them for every game: one touch carries one thing, one
// thing at a time, the point the finger took stays under it, a thing used up lets its finger go,
// nothing that is not shown answers, the ways home; and, in two real games, a second finger
// resting on the screen (a palm, the other hand) neither drags what the first carries nor lets it
// go.
#include <gtest/gtest.h>

#include "minigames/house/fence.h"
#include "minigames/house/living_room.h"
#include "minigames/scaffold.h"
#include "support/device.h"

using engine::Vec2;
using testing_support::GameDevice;

namespace {

using minigames::Carry;
using minigames::Home;
using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;

// A screen with three things that can be carried: a ball and a box lying over it (one touch
// over both), and a mop with a probe. Each test sets their records' details.
class CarryGame : public minigames::MiniGame<CarryGame, engine::Scene> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.hasNextButton = false;
        s.topButtons = minigames::TopButtons::LevelMore;
        return s;
    }();
    engine::Sprite* ball = nullptr;  // 80 pt across at (300, 300)
    engine::Sprite* box = nullptr;   // over the ball's right half, at (340, 300)
    engine::Sprite* mop = nullptr;
    engine::Sprite* probe = nullptr;
    std::vector<std::string> moves;

    void buildLayout() {
        ball = addSprite("item_1.png", 300, 300);
        box = addSprite("item_2.png", 340, 300);
        mop = addSprite("Mop copy.png", 700, 400);
        probe = addSprite("Icon-29.png", 0, 0);
        probe->setVisible(false);
    }
    // The records, made by the test before the first touch.
    void add(Carry c) { carry(std::move(c)); }
    Carry record(engine::Sprite* thing, const char* sound) {
        Carry c;
        c.thing = thing;
        c.sounds = {sound};
        c.moved = [this, thing](Vec2) { moves.push_back(thing == ball ? "ball" : "other"); };
        return c;
    }
    bool touchBegan(engine::Touch& touch) {
        pickUp(touch, touchPoint(touch));
        return true;
    }
    using MiniGameFrame::carried;
    using MiniGameFrame::place;
};

struct Frame : GameDevice {
    CarryGame* game = nullptr;
    void SetUp() override {
        auto scene = CarryGame::createScene();
        ASSERT_TRUE(scene);
        game = static_cast<CarryGame*>(scene.get());
        director.runWithScene(std::move(scene));
        frames(1);
        takeSounds();
    }
};

TEST_F(Frame, OneTouchCarriesOneThingTheLastUnderTheFingerAndOnlyOneAtATime) {
    game->add(game->record(game->ball, "ball.mp3"));
    game->add(game->record(game->box, "box.mp3"));
    down(320, 300);  // over both
    EXPECT_EQ(game->carried(), game->box);
    EXPECT_EQ(game->ball->getOpacity(), kReady);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"effect box.mp3"}));
    // A second finger on the ball while the box is carried takes nothing: the ball wobbles.
    down(270, 300, 1);
    move({200, 200}, 1);
    EXPECT_EQ(game->carried(), game->box);
    EXPECT_EQ(game->ball->getPosition(), Vec2(300, 300));
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"effect not_ready.mp3"}));
    up(200, 200, 1);
    EXPECT_EQ(game->carried(), game->box) << "another finger's lift lets nothing go";
}

TEST_F(Frame, ThePointTheFingerTookStaysUnderItAndTheProbeKeepsItsPlaceOnTheTool) {
    Carry mopping = game->record(game->mop, "mop.mp3");
    mopping.probe = game->probe;
    mopping.probeOffset = {-57, -244};
    game->add(mopping);
    down(720, 480);  // 20 right of and 80 above the mop's grip
    move({620, 380});
    EXPECT_EQ(game->mop->getPosition(), Vec2(600, 300)) << "it does not jump to the finger";
    EXPECT_EQ(game->probe->getPosition(), Vec2(543, 56)) << "on the strands, not off the finger";
    EXPECT_EQ(game->mop->getOpacity(), kHeld);
}

TEST_F(Frame, AThingUsedUpLetsItsFingerGo) {
    Carry ball = game->record(game->ball, "ball.mp3");
    ball.moved = [this](Vec2) {
        if (game->ball->getPositionX() < 150) game->place(game->ball, kDone);  // in the bin
    };
    game->add(ball);
    game->add(game->record(game->mop, "mop.mp3"));
    down(300, 300);
    move({140, 300});  // binned, the finger still down
    EXPECT_EQ(game->ball->getOpacity(), kDone);
    EXPECT_EQ(game->carried(), nullptr);
    // The finger carries nothing: its moves leave the ball where it was binned, and another
    // finger takes the next thing.
    move({100, 100});
    EXPECT_EQ(game->ball->getPosition(), Vec2(140, 300));
    down(700, 400, 1);
    EXPECT_EQ(game->carried(), game->mop);
    up(100, 100);
    EXPECT_EQ(game->carried(), game->mop) << "the first finger's lift has nothing to let go";
}

TEST_F(Frame, NothingThatIsNotShownCanBeTaken) {
    game->add(game->record(game->ball, "ball.mp3"));
    struct Case {
        const char* what;
        std::function<void(CarryGame&)> hide, show;
    };
    const Case cases[] = {
        {"hidden", [](CarryGame& g) { g.ball->setVisible(false); },
         [](CarryGame& g) { g.ball->setVisible(true); }},
        {"see-through", [](CarryGame& g) { g.ball->setOpacity(0); },
         [](CarryGame& g) { g.ball->setOpacity(kReady); }},
        {"shrunk away", [](CarryGame& g) { g.ball->setScale(0.0f); },
         [](CarryGame& g) { g.ball->setScale(1.0f); }},
        {"off screen", [](CarryGame& g) { g.ball->setPosition(-300, 300); },
         [](CarryGame& g) { g.ball->setPosition(300, 300); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide(*game);
        const Vec2 at = game->ball->getPosition();
        down(at);
        EXPECT_EQ(game->carried(), nullptr);
        up(at);
        c.show(*game);
    }
    EXPECT_TRUE(takeSounds().empty());
    down(300, 300);
    EXPECT_EQ(game->carried(), game->ball);
}

TEST_F(Frame, TheWaysHome) {
    // Each record's way home, after a drag from (300, 300) to (500, 500): where the ball is 1.5 s
    // later, its marker on the way, and whether the next finger carries it on.
    struct Case {
        const char* name;
        Home home;
        Vec2 after;
        int markerOnTheWay;
    };
    const Case cases[] = {
        {"flies", Home::to(300, 300, 0.5f), {300, 300}, kReady},
        {"flies held", Home::to(300, 300, 0.5f).heldUntilHome(0.1f), {300, 300}, kHeld},
        {"stays", Home::stay(), {500, 500}, kReady},
        {"stays held", Home::stayHeld(), {500, 500}, kHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = CarryGame::createScene();
        auto* g = static_cast<CarryGame*>(scene.get());
        show(std::move(scene));
        Carry ball = g->record(g->ball, "ball.mp3");
        ball.home = c.home;
        g->add(ball);
        down(300, 300);
        move({500, 500});
        up(500, 500);
        run(0.2);
        EXPECT_EQ(g->ball->getOpacity(), c.markerOnTheWay);
        run(1.3);
        EXPECT_EQ(g->ball->getPosition(), c.after);
        const bool fliesHeld = c.markerOnTheWay == kHeld && c.home.way == Home::Way::Fly;
        EXPECT_EQ(g->ball->getOpacity(), fliesHeld ? kReady : c.markerOnTheWay);
        // The next finger, wherever it lands, carries on a thing left held.
        down(800, 100);
        move({810, 110});
        EXPECT_EQ(g->carried() == g->ball, c.home.way == Home::Way::StayHeld);
        up(810, 110);
    }
}

TEST_F(Frame, AReleaseThatPlacesTheThingSendsItNowhere) {
    Carry piece = game->record(game->ball, "ball.mp3");
    piece.home = Home::to(300, 300, 0.5f);
    piece.released = [this] {
        if (game->ball->getPositionX() > 450)
            game->place(game->ball, kDone);  // let go on its place
    };
    game->add(piece);
    down(300, 300);
    move({500, 300});
    up(500, 300);
    run(1.0);
    EXPECT_EQ(game->ball->getPosition(), Vec2(500, 300));
    EXPECT_EQ(game->ball->getOpacity(), kDone);
}

struct Carrying : GameDevice {
    // Finger 1 lands beside what finger 0 carries, wanders and lifts; finger 0 still carries it.
    void palmComesAndGoes(Vec2 palm) {
        down(palm.x, palm.y, 1);
        move({palm.x + 40, palm.y + 10}, 1);
        up(palm.x + 40, palm.y + 10, 1);
        run(1.5);  // long enough for any flight home to end
    }
};

TEST_F(Carrying, TheFencePieceStaysWithItsFingerWhileAPalmComesAndGoes) {
    show(FenceView::createScene());
    auto* fence = static_cast<FenceView*>(director.getRunningScene());
    frames(1);
    tap(480, 440);  // the panel opens
    run(1.0);
    down(779, 390);  // post 1 in the tray
    ASSERT_EQ(fence->selectedPiece, 1);
    move({600, 380}, 0);
    palmComesAndGoes({560, 660});
    EXPECT_EQ(fence->panelPiece(1)->getOpacity(), minigames::kHeld);
    EXPECT_EQ(fence->fencePiece(1)->getPosition(), Vec2(600, 380)) << "neither moved nor sent home";
    // The carrying finger takes it on into its place.
    move({450, 370}, 0);
    move({308, 365}, 0);
    up(308, 365);
    EXPECT_EQ(fence->panelPiece(1)->getOpacity(), minigames::kDone);
}

TEST_F(Carrying, TheLivingRoomsThingStaysWithItsFingerWhileAPalmComesAndGoes) {
    show(Living_Room_View::createScene());
    auto* room = static_cast<Living_Room_View*>(director.getRunningScene()->getChildren().front());
    run(1.6);
    tap(875, 548);  // the instruction popup closes
    run(3.0);
    down(281, 512);  // item 1
    ASSERT_EQ(room->selectedItem, 1);
    move({400, 450}, 0);
    palmComesAndGoes({700, 120});
    EXPECT_EQ(room->itemSprites[0]->getOpacity(), minigames::kHeld);
    EXPECT_EQ(room->itemSprites[0]->getPosition(), Vec2(400, 450));
    move({420, 440}, 0);
    EXPECT_EQ(room->itemSprites[0]->getPosition(), Vec2(420, 440)) << "it still follows";
    // Its own finger lifting sends it home as before.
    up(420, 440);
    run(1.5);
    EXPECT_EQ(room->itemSprites[0]->getPosition(), Vec2(281, 512));
}

}  // namespace
