// The example mini-game: the least a game needs of the frame. A broom comes in, the child sweeps
// three leaf piles away with it (each pile cleared sparkles and is praised), and the last one
// brings the star shower. Read it beside the README's "Adding a mini-game"; it is built with the
// tests (example_runner) and played by example_sweep.script.
#include <array>

#include "app/design.h"
#include "app/screen_registry.h"
#include "engine/actions.h"
#include "minigames/scaffold.h"
#include "minigames/scrub.h"

using engine::Vec2;

namespace {

// --- layout table (design points) -------------------------------------------------------------
const Vec2 kPiles[3] = {{300, 250}, {520, 230}, {740, 260}};
const Vec2 kBroomOut{-151, 300};  // waits off screen, left
const Vec2 kBroomIn{190, 330};    // where it comes in to, and goes home to when let go
const Vec2 kBristles{-90, -234};  // where it sweeps, from its grip
const Vec2 kStarShower{488, 726};

}  // namespace

class Example_Sweep_View : public minigames::MiniGame<Example_Sweep_View, engine::Scene> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.hasNextButton = false;  // not in the chain
        s.topButtons = minigames::TopButtons::LevelMore;
        return s;
    }();

    void buildLayout() {
        addSprite("garden_bg.png", 512, 384);
        addTopButtons();
        for (int i = 0; i < 3; ++i) piles[i] = addSprite("Leaf.png", kPiles[i].x, kPiles[i].y);
        broom = addSprite("Living_broom.png", kBroomOut.x, kBroomOut.y, 0.7f);
        broom->setAnchorPoint({0.6f, 0.6f});  // the grip
        probe = addSprite("Icon-29.png", kBroomOut.x, kBroomOut.y);
        probe->setVisible(false);

        // The one thing a finger carries here, and what it does.
        minigames::Carry sweeping;
        sweeping.thing = broom;
        sweeping.sounds = {"button_press.mp3"};
        sweeping.probe = probe;
        sweeping.probeOffset = kBristles;
        sweeping.moved = [this](Vec2) { sweep(); };
        sweeping.home = minigames::Home::to(kBroomIn.x, kBroomIn.y, 0.5f);
        carry(std::move(sweeping));
        scheduleOnce(&Example_Sweep_View::ToolCome, 1.0f);
    }

    // --- touch began ---------------------------------------------------------------------------
    bool touchBegan(engine::Touch& touch) {
        const Vec2 point = touchPoint(touch);
        testTopButtons(point);
        pickUp(touch, point);
        return true;
    }

    // --- the next touch, for the hint hand: the broom rubbed where its bristles meet a pile -----
    minigames::NextTouch nextTouch() const {
        const engine::Node* pile = minigames::firstUncleared(piles);
        if (!pile) return minigames::NextTouch::none();
        return minigames::NextTouch::rub(broom, minigames::fingerOver(pile, kBristles));
    }

    // --- timed steps ---------------------------------------------------------------------------
    void ToolCome(float) {
        playSound("tool_come.mp3");
        flyHome(broom, 0.5f, kBroomIn);  // a finger may catch it on its way in
    }

  private:
    // --- touch moved: the broom sweeps what its bristles meet ---------------------------------
    void sweep() {
        minigames::ScrubRule rule;  // 26 strokes clear a pile
        rule.onClear = [this](engine::Node* pile, std::size_t) {
            playSound("magical_stars.mp3");
            addBurst("sucessParticles.plist", pile->getPosition());
            praise();
        };
        minigames::scrub(probe, piles, rule);
        if (!minigames::allCleared(piles)) return;

        place(broom, minigames::kDone);  // used up: the finger carries nothing more
        broom->runAction(engine::moveTo(0.5, app::designPoint(kBroomOut)));
        addStarShower("Star_fall_full_screen.plist", kStarShower.x, kStarShower.y);
        playSound("win_contest_music.mp3");
    }

    std::array<engine::Sprite*, 3> piles{};
    engine::Sprite* broom = nullptr;
    engine::Sprite* probe = nullptr;
};

QUILLOPA_SCREEN(Example_Sweep_View, Example_Sweep_View::createScene)
