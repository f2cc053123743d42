// The frame every mini-game shares: the top buttons, the way out through the exit popup, the
// hand-over to the next screen, the instruction popup, the praise voice, the star shower, and the
// small pieces most games are built of (drag markers, fly-home moves, bursts, tracked loops).
//
// A mini-game derives from MiniGame<ItsOwnClass, engine::Scene or engine::Layer> and gives:
//   static constexpr MiniGameSettings kSettings = [] { MiniGameSettings s; ...; return s; }();
//                                                   its values (must be constexpr, see below)
//   void buildLayout();                             its nodes, calling addTopButtons() in place,
//                                                   and a Carry record (minigames/carry.h) for
//                                                   each thing a finger can carry
//   bool touchBegan(engine::Touch&);                its own taps, and pickUp() among them;
//   void touchMoved / touchEnded(engine::Touch&);   only where it has its own (a cancelled touch
//                                                   ends like a lifted finger)
//   NextTouch nextTouch() const;                    what the child touches next, for the hint
//   void ToolCome(float);                           public, one overload, where it has an
//                                                   instruction popup (a compile error otherwise)
// Creation runs: the base's init, the framing function and banner watch, buildLayout(), the
// instruction popup (with ToolCome scheduled once after 1.0 s), the touch listener, the back key,
// the hint watch.
//
// A touch-began usually reads:
//   const Vec2 point = touchPoint(touch);
//   testTopButtons(point);                 // in the order kSettings.topButtons names
//   testIntroClose(point);                 // where there is an instruction popup
//   pickUp(touch, point);                  // the carried things
//   if (at(Stage::Table) && hits(table, point)) finish();
// How a touch then flows through the frame is told in the README ("How a touch flows").
//
// The pieces in short (each is described where it is declared):
//   carry(record), pickUp, place, carried, carries     the things a finger carries
//   flyHome(node, ...), stopFlight(node), flying(node) a way in or home a pick-up calls off
//   progressed, notReady, nextTouch                    answers and hints (minigames/hints.h)
//   addBurst(file, point), addStarShower(file, X, Y)   particles at a point
//   playLoop, pauseLoop, resumeLoop, stopLoop          looping tool sounds, by their id
//   instruct, praise                                   voices, one at a time
//   handOver(screen, ...), handOverToNext()            every change of screen of a game
//   kSettings.topButtons, hasNextButton                which top buttons, tested in what order
//   kSettings.exitPopupZ, backKeyPopupZ                the exit popup's z-order by way in
// Scrubbing by move events (lowering or raising opacity, growing or shrinking a scale) is in
// minigames/scrub.h, drop-target squares in minigames/targets.h.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "app/design.h"
#include "app/flow.h"
#include "app/framing.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "menus/exit_popup.h"
#include "minigames/carry.h"
#include "minigames/hints.h"

namespace minigames {

// --- settings --------------------------------------------------------------------------------

enum class PraiseSet { Standard, Toilet, None };

// The order in which testTopButtons() tests the top buttons.
enum class TopButtons {
    NextLevelMore,  // most games
    NextMoreLevel,  // the level button third, still at the head of touch-began
    LevelMore,      // no next button to test (the garden, the two bag games)
    // The level button comes last, after the game's own tests (so it is skipped when those end
    // the touch early): testTopButtons() tests next and more, and the game calls
    // testLevelButton(point) itself at the end of its touch-began.
    NextMoreThenLevelLast,
};

struct MiniGameSettings {
    // Which screen it is: its row of the flow table gives what its next button writes into
    // Which_view and what it hands over to by itself.
    app::Screen screen = app::Screen::None;
    float nextButtonX = 804;    // the next button waits at (X, 660) with zero width
    bool hasNextButton = true;  // false: no next button at all (nextButton stays null)
    int exitPopupZ = 100;       // z-order of the exit popup opened by the level button
    int backKeyPopupZ = 100;    // z-order of the exit popup opened by the back key
    PraiseSet praise = PraiseSet::Standard;
    const char* introPicture = nullptr;  // the instruction popup's picture; null: no popup
    int introPopupZ = 0;
    bool backKeyOpensPopup = true;
    bool swallowTouches = false;
    TopButtons topButtons = TopButtons::NextLevelMore;
    // Top button places and the level button's manners.
    engine::Vec2 levelButtonAt{62, 660};
    engine::Vec2 moreButtonAt{155, 660};
    const char* levelButtonSound = "button_press.mp3";
    bool levelButtonStopsEffects = true;
};

// --- the frame -------------------------------------------------------------------------------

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

    // What the game names as its next touch now (none: nothing to touch until a timed step).
    NextTouch nextTouchNow() { return askNextTouch(); }
    // A hint hand in view: the frame's, or one the game shows of its own.
    bool handInView() const { return shown(hint_.sprite()) || ownHandShowing(); }

  protected:
    MiniGameFrame(engine::Node& screen, const MiniGameSettings& settings)
        : screen_(screen), settings_(settings) {}
    ~MiniGameFrame();

    // --- layout ----------------------------------------------------------------------------
    // Adds the level, more and next buttons to the screen (z-order 0, in that order; no next
    // button where the settings say so).
    void addTopButtons();
    // A sprite added to the screen at a design position with design-space scale x k.
    engine::Sprite* addSprite(const std::string& file, float X, float Y, float k = 1.0f, int z = 0);
    engine::Sprite* addSpriteTo(engine::Node* parent, const std::string& file, float X, float Y,
                                float k = 1.0f, int z = 0);
    // A sprite at a design position with the window scale (window width / 1024 and height /
    // 768) times k, as the screens that measure the window on entry place theirs.
    engine::Sprite* addWindowSprite(const std::string& file, float X, float Y, float k = 1.0f);

    // --- touches ---------------------------------------------------------------------------
    // The touch in the screen's own space.
    engine::Vec2 touchPoint(const engine::Touch& touch) const;
    static bool hits(const engine::Node* node, engine::Vec2 point);
    // The top buttons in the order of the settings, each test independent of the others.
    void testTopButtons(engine::Vec2 point);
    // The single tests; true when that button was hit and is, of the top buttons under the
    // finger, the one whose centre is nearest.
    bool testNextButton(engine::Vec2 point);
    bool testLevelButton(engine::Vec2 point);
    bool testMoreButton(engine::Vec2 point);
    const engine::Node* topButtonAt(engine::Vec2 point) const;
    // While stage is 0: a hit on the close button closes the popup, schedules the next ToolCome
    // (by the callback) and sets stage to 1. True when it closed.
    bool testIntroClose(engine::Vec2 point);
    // The exit popup at z-order z, unless one is open already. No sound. The level button
    // uses settings.exitPopupZ, the back key settings.backKeyPopupZ.
    void openExitPopup(int z);

    // --- carried things (minigames/carry.h) ---------------------------------------------------
    // Registers a thing a finger can carry (in the order they are drawn: of things under one
    // touch, the one registered last is taken).
    void carry(Carry thing);
    // The pick-up test of every registered thing for this touch, where the game's touch-began
    // has it among its tests: the last one under the finger that may be taken now is picked up,
    // unless a thing is carried already. True when one was.
    bool pickUp(const engine::Touch& touch, engine::Vec2 point);
    // The thing carried, by a finger or waiting for the next one (Home::StayHeld); null: none.
    engine::Node* carried() const;
    bool carries(const engine::Node* thing) const { return thing && carried() == thing; }
    // The thing has been placed or used up (while carried or not): it wears the marker and, if
    // it was carried, its finger carries nothing more.
    void place(engine::Node* thing, int marker);

    // --- answers and hints (minigames/hints.h) ------------------------------------------------
    // Something the child did counts (a pick-up, a carried move, a tap the game answers): the
    // hint hand goes, and shows again after the next five seconds of nothing. The frame calls it
    // for what it drives; a game calls it for its own taps.
    void progressed();
    // A thing touched before it is ready: it wobbles, and one soft sound answers the touch.
    void notReady(engine::Node* thing);
    // The hint hand the frame shows (tests look for it).
    const HintHand& hint() const { return hint_; }

    // --- picking up and flying home --------------------------------------------------------
    // Calls off the node's flight where it is, its marker untouched (a twin of the thing picked
    // up, flying with it).
    void stopFlight(engine::Node* node);
    // Runs a move home (or a tool's way in) that a later pick-up of the node calls off, so a
    // finger that catches the thing on its way keeps it. The action may be a whole sequence
    // (move, hide, fade in ...): all of it stops. A new flight of the node replaces its last.
    void flyHome(engine::Node* node, engine::ActionPtr action);
    // The plain case: a move to a design position in `seconds`. With an easing or to a node
    // point: flyHome(brush, engine::easeBackOut(engine::moveTo(0.5, toolHome))).
    void flyHome(engine::Node* node, float seconds, engine::Vec2 designPosition);
    // True while the node's flight runs.
    bool flying(const engine::Node* node) const;

    // --- leaving the screen ----------------------------------------------------------------
    // Replaces the running scene with a new one of `next`. An exit popup still open over the
    // screen gives the top banner back first, before anything of the next screen is built (a
    // next screen sets its own ads while it is built). Every hand-over of a mini-game (the
    // next button, a hand-over on completion) goes through here.
    void handOver(app::Screen next, engine::Transition transition = engine::Transition::None,
                  float seconds = 0.0f);
    // The hand-over of a game that is complete to what follows it in the flow table, with the
    // table's transition.
    void handOverToNext();

    // --- timed steps -----------------------------------------------------------------------
    // The instruction popup grows out of the screen centre (the first ToolCome).
    void openIntroPopup();
    // A uniformly random phrase of the screen's praise set, or a praise of a step's own; not heard
    // while another voice still speaks (the phrase is drawn all the same).
    void praise();
    void praise(const std::string& file);
    // The star shower of the celebration: a particle system at a design position.
    engine::ParticleSystem* addStarShower(const std::string& file, float X, float Y);
    // A burst (sparkle, stars) at a point of the screen's own space (a touch point, a sprite's
    // position), with design-space scale, at z-order z. It stays; it stops by itself.
    engine::ParticleSystem* addBurst(const std::string& file, engine::Vec2 point, int z = 0);
    // The next button (or a hint hand) pulses forever between m and m x k over `half` seconds
    // each way, which also gives a zero-width button its size; a button drawn at m x base pulses
    // between that and k times it.
    static void pulseForever(engine::Node* node, float k = 1.1f, float half = 0.3f,
                             float base = 1.0f);

    // --- sound -----------------------------------------------------------------------------
    unsigned playSound(const std::string& file);
    // A voice: one speaks at a time. An instruction (what to do now) stops a voice still
    // speaking; a praise asked for while another voice speaks is not heard.
    unsigned instruct(const std::string& file);
    // A looping tool sound, tracked by its id: it can be paused, resumed and stopped by that id,
    // and it is stopped when the screen goes away. Ids that are not this screen's running loops
    // (0, stopped ones, one-shot sounds) are ignored by the three.
    unsigned playLoop(const std::string& file);
    void pauseLoop(unsigned id);
    void resumeLoop(unsigned id);
    void stopLoop(unsigned id);
    // Stops every effect, the screen's loops with them.
    void stopAllSounds();

    // Called by the derived screen when it leaves the running scene.
    void stopOwnLoops();
    // Set by the derived screen's template: schedules ToolCome once after delay seconds.
    virtual void scheduleToolCome(float delay) = 0;
    // Set by the derived screen's template: the game's next touch (none where it names none).
    virtual NextTouch askNextTouch() = 0;
    // Builds the hint hand and starts watching for five seconds of nothing.
    void startHints();

    engine::Node& screen_;
    const MiniGameSettings& settings_;

    // The touch the frame is handing on now (null between touches), and whether it comes from
    // a finger other than the one carrying.
    const engine::Touch* touchNow_ = nullptr;
    bool carriedByAnother(const engine::Touch& touch) const;
    // What the frame does with a touch before the game sees it: a thing waiting for the next
    // finger is taken by it; the carried thing follows its finger; its finger's lift lets go.
    void carryOnBegan(const engine::Touch& touch);
    void carryOnMoved(const engine::Touch& touch);
    void carryOnEnded(const engine::Touch& touch);

  private:
    bool ownsLoop(unsigned id) const;
    void watchHint();
    bool touchedShown(const Carry& thing, engine::Vec2 point) const;
    bool mayTake(const Carry& thing, engine::Vec2 point) const;
    // Drawn where a child can see it: visible, not shrunk away, not transparent, on the screen.
    bool shown(const engine::Node* node) const;
    bool ownHandShowing() const;
    // A point of the screen in the space of the node's parent (where its position lies).
    engine::Vec2 inParentOf(const engine::Node* node, engine::Vec2 point) const;
    void take(std::size_t index, const engine::Touch& touch, engine::Vec2 point);
    void goHome(Carry& thing);

    std::vector<Carry> carries_;
    HintHand hint_;
    NextTouch hinted_;           // what the hand shows
    double lastProgress_ = 0;    // on the game clock
    double ownHandSeen_ = -1e9;  // when the game's own hint hand was last in view
    // The things wobbling now, and until when.
    std::vector<std::pair<const engine::Node*, double>> wobbling_;
    // What is carried: the record's number, its finger (kNoFinger while it waits for the next
    // one) and where the finger took it, from the finger to the carried picture's position.
    static constexpr int kNoFinger = -1;
    struct Held {
        std::size_t index;
        int finger;
        engine::Vec2 offset;
    };
    std::optional<Held> held_;
    // The thing whose finger is lifting, while its `released` runs, and whether it placed it.
    const engine::Node* releasing_ = nullptr;
    bool placedOnRelease_ = false;

    std::vector<unsigned> loops_;
    // The flight of each node that has one: the flag a pick-up sets to call it off.
    std::unordered_map<const engine::Node*, std::shared_ptr<bool>> flights_;
};

// True when T has a public, single `void ToolCome(float)` the frame can schedule; a private,
// misspelt, overloaded or differently typed one answers false.
template <class T, class = void>
struct HasToolCome : std::false_type {};
template <class T>
struct HasToolCome<T, std::void_t<decltype(&T::ToolCome)>>
    : std::is_convertible<decltype(&T::ToolCome), void (T::*)(float)> {};

// True when T names its next touch: a public `NextTouch nextTouch()`.
template <class T, class = void>
struct HasNextTouch : std::false_type {};
template <class T>
struct HasNextTouch<T, std::void_t<decltype(std::declval<T&>().nextTouch())>>
    : std::is_same<decltype(std::declval<T&>().nextTouch()), NextTouch> {};

template <class Derived, class Base>
class MiniGame : public Base, public MiniGameFrame {
  public:
    MiniGame() : MiniGameFrame(static_cast<engine::Node&>(*this), Derived::kSettings) {
        // (Derived is complete here.) kSettings must be constexpr for this check to compile.
        static_assert(Derived::kSettings.introPicture == nullptr || HasToolCome<Derived>::value,
                      "a mini-game with an instruction popup needs a public, single "
                      "void ToolCome(float): it opens the popup");
    }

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
        startHints();
        return true;
    }

    void onExit() override {
        stopOwnLoops();
        Base::onExit();
    }

    // A game whose drags are all carried things needs no touch-moved or touch-ended of its own.
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch&) {}

  protected:
    Derived& self() { return static_cast<Derived&>(*this); }

    void scheduleToolCome(float delay) override {
        if constexpr (HasToolCome<Derived>::value)
            this->template scheduleOnce<Derived>(&Derived::ToolCome, delay);
    }
    NextTouch askNextTouch() override {
        if constexpr (HasNextTouch<Derived>::value)
            return self().nextTouch();
        else
            return NextTouch::none();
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
            touchNow_ = &t;
            carryOnBegan(t);
            self().touchBegan(t);
            touchNow_ = nullptr;
            return true;  // every touch is claimed
        };
        touch.onMoved = [this](engine::Touch& t) {
            if (carriedByAnother(t)) return;
            touchNow_ = &t;
            carryOnMoved(t);
            self().touchMoved(t);
            touchNow_ = nullptr;
        };
        auto ended = [this](engine::Touch& t) {
            if (carriedByAnother(t)) return;
            touchNow_ = &t;
            carryOnEnded(t);
            self().touchEnded(t);
            touchNow_ = nullptr;
        };
        touch.onEnded = ended;
        touch.onCancelled = ended;
        this->addTouchListener(std::move(touch));
        if (settings_.backKeyOpensPopup) {
            engine::KeyListener key;
            key.onReleased = [this](engine::KeyCode) { openExitPopup(settings_.backKeyPopupZ); };
            this->addKeyListener(std::move(key));
        }
    }
};

}  // namespace minigames
