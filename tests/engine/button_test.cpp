// Push buttons taking touches from the listeners below them.
#include "engine/button.h"

#include <gtest/gtest.h>

#include "engine/director.h"
#include "tests/engine/drawables_support.h"

using namespace engine;
using drawables_test::solidPng;
using drawables_test::TempAssets;

namespace {

// Runs a push button through whole frames of a director and compares one shared log of what the
// button's handler and a scene listener below it heard. The fixture builds the scene, and its
// touch helper queues an event and runs a frame, so results can be checked right after each call.
// A touch the button takes must leave no scene lines in the log, while one it declines shows up as
// scene lines only. Tests can hook into the handler to change the node tree in the middle of an
// event.
const char* name(ButtonEvent e) {
    switch (e) {
        case ButtonEvent::Pressed:
            return "pressed";
        case ButtonEvent::Moved:
            return "moved";
        case ButtonEvent::Released:
            return "released";
        case ButtonEvent::Cancelled:
            return "cancelled";
    }
    return "?";
}

// A scene with a plain listener on the scene itself (it claims every touch) and, on top of it,
// a 100 x 50 button at (200, 200) inside a holder layer: the button spans 150..250 x 175..225.
class ButtonTest : public ::testing::Test {
  protected:
    ButtonTest() {
        // The two pictures differ in size so that the content size tells which one is showing: 100
        // x 50 for normal, 110 x 60 for pressed.
        assets.write("btn.png", solidPng(100, 50));
        assets.write("btn_down.png", solidPng(110, 60));
        director.files().setAssetRoot(assets.root());
        auto view = std::make_unique<View>("test", Size(1024, 768));
        view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        director.setView(std::move(view));

        auto scene = make<Scene>();
        // The raw pointer is taken before the scene is moved into the director, which owns it from
        // then on.
        this->scene = scene.get();
        TouchListener below;
        below.onBegan = [this](Touch&) {
            log.push_back("scene began");
            return true;
        };
        below.onEnded = [this](Touch&) { log.push_back("scene ended"); };
        scene->addTouchListener(below);
        holder = scene->addChild(make<Node>());
        button = holder->addChild(
            Button::create("btn.png", "btn_down.png", [this](Button* b, ButtonEvent e) {
                // The handler runs only on touches, long after create() has returned, so the
                // member is already set when it is compared here.
                EXPECT_EQ(b, button);
                // Logged before the hook runs, so an event whose hook removes the button is still
                // recorded.
                log.push_back(std::string("button ") + name(e));
                if (onEvent) onEvent(e);
            }));
        button->setPosition(200, 200);
        director.runWithScene(std::move(scene));
    }
    // Design coordinates (origin bottom left) to the view's pixels (origin top left).
    void touch(TouchPhase phase, Vec2 at, int id = 1) {
        // View and design size are equal here, so only the y axis flips: design y 225 becomes
        // pixel y 543.
        director.events().queueTouch(phase, id, {at.x, 768 - at.y});
        director.mainLoop(1.0 / 60);
    }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    using Log = std::vector<std::string>;
    // Declared before the director, so the assets outlive it: members are destroyed in reverse
    // order.
    TempAssets assets;
    Director director;
    Scene* scene = nullptr;
    Node* holder = nullptr;
    Button* button = nullptr;
    Log log;
    std::function<void(ButtonEvent)> onEvent;
};

}  // namespace

TEST_F(ButtonTest, ClaimsAndSwallowsATouchBeginningInsideIt) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    touch(TouchPhase::Began, {200, 200});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->getContentSize(), Size(110, 60));  // the pressed picture
    touch(TouchPhase::Moved, {600, 600});                // moving out still belongs to it
    touch(TouchPhase::Ended, {600, 600});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->getFile(), "btn.png");
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    EXPECT_EQ(log, (Log{"button pressed", "button moved", "button released"}));
}

// Points exactly on an edge count as hits, while a tenth of a unit outside falls through to the
// scene. Each tap also releases, so the next case starts again from the 100 x 50 picture.
TEST_F(ButtonTest, HitAreaIsTheContentRectInclusive) {
    const struct {
        Vec2 at;
        bool hits;
    } cases[] = {
        {{150, 175}, true},     {{250, 225}, true},     {{250, 175}, true},
        {{149.9f, 200}, false}, {{200, 225.1f}, false}, {{400, 400}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        log.clear();
        tap(c.at);
        EXPECT_EQ(log, c.hits ? (Log{"button pressed", "button released"})
                              : (Log{"scene began", "scene ended"}));
    }
}

TEST_F(ButtonTest, AnswersNothingWhenItOrAnAncestorIsHiddenOrSqueezedToNothing) {
    // Each entry applies its change when given true and undoes it when given false, so the cases
    // do not build on one another.
    const std::function<void(bool)> changes[] = {
        [this](bool on) { holder->setVisible(!on); },
        [this](bool on) { button->setVisible(!on); },
        [this](bool on) { button->setScaleX(on ? 0.0f : 1.0f); },
        [this](bool on) { holder->setScale(on ? 0.0f : 1.0f); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i](true);
        log.clear();
        tap({200, 200});
        EXPECT_EQ(log, (Log{"scene began", "scene ended"}));
        // Undoing the change must bring the button back at once, which shows that visibility and
        // scale are looked at for each touch.
        changes[i](false);
        log.clear();
        tap({200, 200});
        EXPECT_EQ(log, (Log{"button pressed", "button released"}));
    }
}

TEST_F(ButtonTest, CancelledTouchGivesCancelAndTheNormalPicture) {
    touch(TouchPhase::Began, {200, 200});
    // No frame is run after this: the cancel has to reach the button within the call itself.
    director.events().cancelAllTouches();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    EXPECT_EQ(log, (Log{"button pressed", "button cancelled"}));
}

TEST_F(ButtonTest, FurtherFingersOnAPressedButtonAreTakenButOnlyThePressingOneIsReported) {
    // Two and three fingers: whatever lands on the held button stays there, and the handler
    // hears of the first finger alone, whichever lifts first.
    for (int fingers : {2, 3}) {
        SCOPED_TRACE(fingers);
        log.clear();
        touch(TouchPhase::Began, {200, 200}, 1);
        // Finger f lands at x = 200 + f, well inside 150..250, so the held button is what it hits.
        for (int f = 2; f <= fingers; ++f) touch(TouchPhase::Began, {200.0f + f, 200}, f);
        for (int f = 2; f <= fingers; ++f) touch(TouchPhase::Moved, {600, 600}, f);
        touch(TouchPhase::Ended, {200, 200}, fingers);  // a later finger lifts first
        EXPECT_TRUE(button->isPressed());
        touch(TouchPhase::Ended, {200, 200}, 1);
        EXPECT_FALSE(button->isPressed());
        // With two fingers this loop does nothing; with three it lifts finger 2, which has
        // outlasted the pressing one.
        for (int f = 2; f < fingers; ++f) touch(TouchPhase::Ended, {200, 200}, f);
        // No scene lines may appear: the extra fingers are swallowed although the handler never
        // hears of them.
        EXPECT_EQ(log, (Log{"button pressed", "button released"}));
    }
    // Once the pressing finger is up, the next touch presses again.
    log.clear();
    tap({200, 200});
    EXPECT_EQ(log, (Log{"button pressed", "button released"}));
}

TEST_F(ButtonTest, HandlerMayDestroyTheButton) {
    const std::size_t nodesBefore = Node::liveCount();
    onEvent = [this](ButtonEvent e) {
        // This destroys the button from inside its own callback, so the button must stay usable
        // until the callback has returned.
        if (e == ButtonEvent::Released) holder->removeAllChildren();
    };
    tap({200, 200});
    button = nullptr;
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // One node fewer: the button is really freed by the end of the frame, not just detached, while
    // its holder stays.
    EXPECT_EQ(Node::liveCount(), nodesBefore - 1);
    log.clear();
    tap({200, 200});
    EXPECT_EQ(log, (Log{"scene began", "scene ended"}));
}

TEST_F(ButtonTest, ButtonRemovedOnPressHearsNothingMore) {
    onEvent = [this](ButtonEvent e) {
        if (e == ButtonEvent::Pressed) button->removeFromParent();
    };
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Moved, {201, 200});
    touch(TouchPhase::Ended, {201, 200});
    // The scene hears nothing either: the touch was claimed by the button and is not handed down
    // when the button leaves.
    EXPECT_EQ(log, (Log{"button pressed"}));
}
