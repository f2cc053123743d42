// The frame every mini-game shares: the top buttons, the way out through the exit popup, the
// hand-over by the next button, the instruction popup, the praise voice and the star shower.
//
// A mini-game derives from MiniGame<ItsOwnClass, engine::Scene or engine::Layer> and gives:
//   static const MiniGameSettings kSettings;       its values (next button, popup picture, ...)
//   void buildLayout();                             its nodes, calling addTopButtons() in place
//   bool touchBegan(engine::Touch&);                its three touch methods; a cancelled touch
//   void touchMoved(engine::Touch&);                ends like a lifted finger
//   void touchEnded(engine::Touch&);
//   void ToolCome(float);                           where it has an instruction popup
// Creation runs: the base's init, the framing function and banner watch, buildLayout(), the
// instruction popup (with ToolCome scheduled once after 1.0 s), the touch listener, the back key.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/design.h"
#include "app/framing.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "menus/exit_popup.h"

namespace minigames {

enum class PraiseSet { Standard, Toilet, None };

struct MiniGameSettings {
    float nextButtonX = 804;    // the next button waits at (X, 660) with zero width
    int whichView = 0;          // what the next button writes into Which_view
    int exitPopupZ = 100;       // z-order of the exit popup in the screen
    PraiseSet praise = PraiseSet::Standard;
    const char* introPicture = nullptr;  // the instruction popup's picture; null: no popup
    int introPopupZ = 0;
    bool backKeyOpensPopup = true;
    bool swallowTouches = false;
    // Top button places and the level button's manners.
    engine::Vec2 levelButtonAt{62, 660};
    engine::Vec2 moreButtonAt{155, 660};
    const char* levelButtonSound = "button_press.mp3";
    bool levelButtonStopsEffects = true;
};

// The shared part that does not depend on the screen's base class.
class MiniGameFrame {
public:
    // Members every mini-game shares.
    engine::Sprite* levelButton = nullptr;
    engine::Sprite* moreButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Layer* introPopup = nullptr;
    engine::Sprite* introCloseButton = nullptr;
    engine::Sprite* handPointer = nullptr;
    int stage = 0;

protected:
    MiniGameFrame(engine::Node& screen, const MiniGameSettings& settings)
        : screen_(screen), settings_(settings) {}
    ~MiniGameFrame();

    // --- layout ----------------------------------------------------------------------------
    // Adds the level, more and next buttons to the screen (z-order 0, in that order).
    void addTopButtons();
    // A sprite added to the screen at a design position with design-space scale x k.
    engine::Sprite* addSprite(const std::string& file, float X, float Y, float k = 1.0f,
                              int z = 0);
    engine::Sprite* addSpriteTo(engine::Node* parent, const std::string& file, float X, float Y,
                                float k = 1.0f, int z = 0);

    // --- touches ---------------------------------------------------------------------------
    // The touch in the screen's own space.
    engine::Vec2 touchPoint(const engine::Touch& touch) const;
    static bool hits(const engine::Node* node, engine::Vec2 point);
    // The top-button tests, each independent; true when that button was hit.
    bool testNextButton(engine::Vec2 point);
    bool testLevelButton(engine::Vec2 point);
    bool testMoreButton(engine::Vec2 point);
    // The three in the usual order: level, more, next.
    void testTopButtons(engine::Vec2 point);
    // While stage is 0: a hit on the close button closes the popup, schedules the next ToolCome
    // (by the callback) and sets stage to 1. True when it closed.
    bool testIntroClose(engine::Vec2 point);
    // The exit popup, unless one is open already. No sound.
    void openExitPopup();

    // --- timed steps -----------------------------------------------------------------------
    // The instruction popup grows out of the screen centre (the first ToolCome).
    void openIntroPopup();
    // A uniformly random phrase of the screen's praise set.
    void praise();
    // The star shower of the celebration: a particle system at a design position.
    engine::ParticleSystem* addStarShower(const std::string& file, float X, float Y);
    // The next button (or a hint hand) pulses forever between m and m x k over `half` seconds
    // each way, which also gives a zero-width button its size.
    static void pulseForever(engine::Node* node, float k = 1.1f, float half = 0.3f);

    // --- sound -----------------------------------------------------------------------------
    unsigned playSound(const std::string& file);
    // A looping tool sound; it is stopped when the screen goes away.
    unsigned playLoop(const std::string& file);
    // Stops every effect, the screen's loops with them.
    void stopAllSounds();

    // Called by the derived screen when it leaves the running scene.
    void stopOwnLoops();
    // Set by the derived screen's template: schedules ToolCome once after delay seconds.
    virtual void scheduleToolCome(float delay) = 0;

    engine::Node& screen_;
    const MiniGameSettings& settings_;

private:
    std::vector<unsigned> loops_;
};

template <class T, class = void>
struct HasToolCome : std::false_type {};
template <class T>
struct HasToolCome<T, std::void_t<decltype(&T::ToolCome)>> : std::true_type {};

template <class Derived, class Base>
class MiniGame : public Base, public MiniGameFrame {
public:
    MiniGame() : MiniGameFrame(static_cast<engine::Node&>(*this), Derived::kSettings) {}

    // The factory of every mini-game: a scene-based one is its own scene, a layer-based one is
    // wrapped in a new empty scene. Null when creation fails.
    static std::unique_ptr<engine::Scene> createScene() {
        auto screen = engine::make<Derived>();
        if (!screen) return nullptr;
        if constexpr (std::is_base_of_v<engine::Scene, Base>) {
            return screen;
        } else {
            auto scene = engine::make<engine::Scene>();
            if (!scene) return nullptr;
            scene->addChild(std::move(screen));
            return scene;
        }
    }

    bool init() override {
        if (!Base::init()) return false;
        app::frameAndWatch(static_cast<Base*>(this));
        self().buildLayout();
        if (settings_.introPicture) buildIntroPopup();
        attachListeners();
        return true;
    }

    void onExit() override {
        stopOwnLoops();
        Base::onExit();
    }

protected:
    Derived& self() { return static_cast<Derived&>(*this); }

    void scheduleToolCome(float delay) override {
        if constexpr (HasToolCome<Derived>::value)
            this->template scheduleOnce<Derived>(&Derived::ToolCome, delay);
    }

private:
    void buildIntroPopup() {
        introPopup = this->addChild(engine::make<engine::Layer>(), settings_.introPopupZ);
        introPopup->setScale(0.0f);
        addSpriteTo(introPopup, settings_.introPicture, 512, 384);
        introCloseButton = addSpriteTo(introPopup, "closeBtn.png", 875, 548, 0.7f);
        scheduleToolCome(1.0f);
    }

    void attachListeners() {
        engine::TouchListener touch;
        touch.swallowTouches = settings_.swallowTouches;
        touch.onBegan = [this](engine::Touch& t) {
            self().touchBegan(t);
            return true;  // every touch is claimed
        };
        touch.onMoved = [this](engine::Touch& t) { self().touchMoved(t); };
        touch.onEnded = [this](engine::Touch& t) { self().touchEnded(t); };
        touch.onCancelled = [this](engine::Touch& t) { self().touchEnded(t); };
        this->addTouchListener(std::move(touch));
        if (settings_.backKeyOpensPopup) {
            engine::KeyListener key;
            key.onReleased = [this](engine::KeyCode) { openExitPopup(); };
            this->addKeyListener(std::move(key));
        }
    }
};

}  // namespace minigames
