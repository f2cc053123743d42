#include "minigames/scaffold.h"

#include <algorithm>
#include <array>

#include "app/ad_service.h"
#include "app/globals.h"

using engine::Vec2;

namespace minigames {

namespace {

constexpr int kTopButtonsOverStars = 1;

const std::array<const char*, 5> kStandardPraise = {"amazing.mp3", "you are very telented.mp3",
                                                    "awesome.mp3", "perfect.mp3", "fantastic.mp3"};
const std::array<const char*, 5> kToiletPraise = {"amazing_02.mp3", "good_01.mp3",
                                                  "well_done_02.mp3", "great_job_02.mp3",
                                                  "youve_got_skills.mp3"};

}  // namespace

MiniGameFrame::~MiniGameFrame() = default;

// --- layout ----------------------------------------------------------------------------------

engine::Sprite* MiniGameFrame::addSpriteTo(engine::Node* parent, const std::string& file, float X,
                                           float Y, float k, int z) {
    engine::Sprite* sprite = parent->addChild(engine::Sprite::create(file), z);
    app::placeScaled(sprite, X, Y, k);
    return sprite;
}

engine::Sprite* MiniGameFrame::addSprite(const std::string& file, float X, float Y, float k,
                                         int z) {
    return addSpriteTo(&screen_, file, X, Y, k, z);
}

engine::Sprite* MiniGameFrame::addWindowSprite(const std::string& file, float X, float Y, float k) {
    engine::Sprite* sprite = addSprite(file, X, Y);
    const app::WindowScale w = app::windowScale();
    sprite->setScale(k * w.x, k * w.y);
    return sprite;
}

void MiniGameFrame::addTopButtons() {
    levelButton =
        addSprite("Level_btn.png", settings_.levelButtonAt.x, settings_.levelButtonAt.y, 0.7f);
    moreButton =
        addSprite("more_btn.png", settings_.moreButtonAt.x, settings_.moreButtonAt.y, 0.7f);
    // Returning here leaves nextButton null; hits() answers false for null, so testNextButton()
    // can still be called on such a screen.
    if (!settings_.hasNextButton) return;
    nextButton = addSprite("next_btn.png", settings_.nextButtonX, 660);
    nextButton->setScale(0.0f, app::designScaleY());  // zero width: cannot be hit until it grows
}

// --- touches ---------------------------------------------------------------------------------

Vec2 MiniGameFrame::touchPoint(const engine::Touch& touch) const {
    return screen_.convertTouchToNodeSpace(touch);
}

bool MiniGameFrame::hits(const engine::Node* node, Vec2 point) {
    return node && node->getBoundingBox().containsPoint(point);
}

const engine::Node* MiniGameFrame::topButtonAt(Vec2 point) const {
    // One tap presses one button: of the top buttons under the finger, the one whose centre is
    // nearest.
    const engine::Node* best = nullptr;
    float bestDistance = 0;
    for (const engine::Node* button : {nextButton, levelButton, moreButton}) {
        if (!hits(button, point)) continue;
        const Vec2 d = button->getPosition() - point;
        const float distance = d.x * d.x + d.y * d.y;
        if (!best || distance < bestDistance) best = button, bestDistance = distance;
    }
    return best;
}

bool MiniGameFrame::testNextButton(Vec2 point) {
    if (!nextButton || topButtonAt(point) != nextButton) return false;
    Which_view = app::whichViewOf(settings_.screen);
    playSound("button_press.mp3");
    handOver(app::Screen::Loading_Ad_Screen);
    return true;
}

bool MiniGameFrame::testLevelButton(Vec2 point) {
    if (!levelButton || topButtonAt(point) != levelButton) return false;
    if (settings_.levelButtonStopsEffects) stopAllSounds();
    playSound(settings_.levelButtonSound);
    openExitPopup(settings_.exitPopupZ);
    return true;
}

bool MiniGameFrame::testMoreButton(Vec2 point) {
    if (!moreButton || topButtonAt(point) != moreButton) return false;
    stopAllSounds();
    playSound("button_press.mp3");
    app::AdService::showMoreApps();
    return true;
}

void MiniGameFrame::testTopButtons(Vec2 point) {
    // The results of the tests are ignored, so a hit on one button does not keep the later ones
    // from being tested.
    switch (settings_.topButtons) {
        case TopButtons::NextLevelMore:
            testNextButton(point);
            testLevelButton(point);
            testMoreButton(point);
            break;
        case TopButtons::NextMoreLevel:
            testNextButton(point);
            testMoreButton(point);
            testLevelButton(point);
            break;
        case TopButtons::LevelMore:
            testLevelButton(point);
            testMoreButton(point);
            break;
        case TopButtons::NextMoreThenLevelLast:
            testNextButton(point);
            testMoreButton(point);
            break;
    }
}

bool MiniGameFrame::testIntroClose(Vec2 point) {
    // The close button is tested in the popup's own coordinates, which its scale does not
    // change: during the first second a tap where it will appear already closes it.
    if (stage != 0 || !introPopup || !hits(introCloseButton, point)) return false;
    progressed();
    playSound("popup_close.mp3");
    introPopup->runAction(engine::sequence(engine::delay(1.0), engine::scaleTo(0.5, 0.0f)));
    scheduleToolCome(2.0f);
    stage = 1;
    return true;
}

void MiniGameFrame::openExitPopup(int z) {
    if (open_check != 0) return;
    screen_.addChild(Exit_PopUp_Ad_View::create(), z);
}

// --- picking up and flying home --------------------------------------------------------------

namespace {

// An action that a flag calls off: from then on it does nothing more and is done.
class Flight : public engine::Action {
  public:
    Flight(engine::ActionPtr inner, std::shared_ptr<bool> off)
        : inner_(std::move(inner)), off_(std::move(off)) {}
    void start(engine::Node* target) override {
        engine::Action::start(target);
        // If the flag was raised before the start, the inner action is never started; step() and
        // isDone() check the flag first and so never touch it in that state.
        if (!*off_) inner_->start(target);
    }
    void step(double dt) override {
        if (!*off_) inner_->step(dt);
    }
    bool isDone() const override { return *off_ || inner_->isDone(); }

  private:
    engine::ActionPtr inner_;
    std::shared_ptr<bool> off_;
};

}  // namespace

// Only raises the shared flag; the action itself stays with the node until it next reports that it
// is done. Erasing the entry is fine because the Flight holds its own share of the flag. A node
// without an entry is left as it is.
void MiniGameFrame::stopFlight(engine::Node* node) {
    auto flight = flights_.find(node);
    if (flight == flights_.end()) return;
    *flight->second = true;
    flights_.erase(flight);
}

void MiniGameFrame::flyHome(engine::Node* node, engine::ActionPtr action) {
    if (!node || !action) return;
    auto off = std::make_shared<bool>(false);
    // Creates an empty slot for a node's first flight, which is why the old flag is tested before
    // it is raised.
    auto& slot = flights_[node];
    if (slot) *slot = true;  // the newer flight replaces the older
    // The map takes a copy and the action then takes the original, giving two owners while the
    // flight exists; flying() relies on that count.
    slot = off;
    node->runAction(std::make_unique<Flight>(std::move(action), std::move(off)));
}

void MiniGameFrame::flyHome(engine::Node* node, float seconds, Vec2 designPosition) {
    flyHome(node, engine::moveTo(seconds, app::designPoint(designPosition)));
}

bool MiniGameFrame::flying(const engine::Node* node) const {
    auto flight = flights_.find(node);
    // The flag is shared with the running action only; alone in here, the flight has ended.
    return flight != flights_.end() && !*flight->second && flight->second.use_count() > 1;
}

// --- carried things --------------------------------------------------------------------------

Home Home::to(float X, float Y, float seconds) {
    Home h;
    h.at = {X, Y};
    h.seconds = seconds;
    return h;
}
Home Home::stay() {
    Home h;
    h.way = Way::Stay;
    return h;
}
Home Home::stayHeld() {
    Home h;
    h.way = Way::StayHeld;
    return h;
}
Home Home::twin(float seconds) {
    Home h;
    h.way = Way::Twin;
    h.atThing = true;
    h.seconds = seconds;
    return h;
}
Home Home::twinTo(float X, float Y, float seconds) {
    Home h = twin(seconds);
    h.atThing = false;
    h.at = {X, Y};
    return h;
}
Home Home::eased() const {
    Home h = *this;
    h.backOut = true;
    return h;
}
Home Home::heldUntilHome(float fadeSeconds) const {
    Home h = *this;
    h.heldOnTheWay = true;
    h.fade = fadeSeconds;
    return h;
}
Home Home::heldUntilThingShows(float fadeSeconds) const {
    Home h = *this;
    h.heldUntilShown = true;
    h.fade = fadeSeconds;
    return h;
}
Home Home::thenRun(std::function<engine::ActionPtr()> action) const {
    Home h = *this;
    h.then = std::move(action);
    return h;
}

void MiniGameFrame::carry(Carry thing) {
    if (thing.thing) carries_.push_back(std::move(thing));
}

bool MiniGameFrame::shown(const engine::Node* node) const {
    if (!node) return false;
    // It and everything it lies in are visible and not shrunk to nothing...
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getScaleX() == 0.0f || n->getScaleY() == 0.0f) return false;
    if (node->getOpacity() == 0) return false;
    // ... and some of it lies on the screen.
    const engine::Node* parent = node->getParent();
    const engine::Rect box =
        parent ? parent->getNodeToWorldTransform().applyToRect(node->getBoundingBox())
               : node->getBoundingBox();
    const engine::Size win = engine::director().getWinSize();
    return box.intersectsRect(engine::Rect(0, 0, win.width, win.height));
}

Vec2 MiniGameFrame::inParentOf(const engine::Node* node, Vec2 point) const {
    const engine::Node* parent = node->getParent();
    if (!parent || parent == &screen_) return point;
    return parent->convertToNodeSpace(screen_.convertToWorldSpace(point));
}

bool MiniGameFrame::touchedShown(const Carry& c, Vec2 point) const {
    // Nothing that is not shown answers: a thing hidden, in a closed popup, still off screen.
    // A picture flying home in a thing's place is caught where it is seen.
    if (c.touches) return shown(c.thing) && c.touches(point);
    return (shown(c.thing) && hits(c.thing, point)) ||
           (c.picture && flying(c.picture) && shown(c.picture) && hits(c.picture, point));
}

bool MiniGameFrame::mayTake(const Carry& c, Vec2 point) const {
    if (!touchedShown(c, point)) return false;
    if (c.marks && c.readyMarker != kAnyMarker && !marked(c.thing, c.readyMarker)) return false;
    return !c.ready || c.ready();
}

bool MiniGameFrame::pickUp(const engine::Touch& touch, Vec2 point) {
    // One thing at a time; and one touch carries one thing, the last one under the finger.
    std::size_t found = carries_.size();
    if (!held_)
        for (std::size_t i = 0; i < carries_.size(); ++i)
            if (mayTake(carries_[i], point)) found = i;
    if (found != carries_.size()) {
        take(found, touch, point);
        progressed();
        return true;
    }
    // Nothing is taken: a thing under the finger that is not used up answers all the same
    // (not yet, or not while another is carried).
    for (std::size_t i = carries_.size(); i-- > 0;) {
        const Carry& c = carries_[i];
        if (!touchedShown(c, point) || carries(c.thing)) continue;
        if (c.marks && (marked(c.thing, kDone) || marked(c.thing, kRetired))) continue;
        notReady(c.thing);
        break;
    }
    return false;
}

void MiniGameFrame::take(std::size_t index, const engine::Touch& touch, Vec2 point) {
    Carry& c = carries_[index];
    // The point the finger took stays under it. A picture that stands in for the thing takes the
    // thing's place, unless it is caught on its way home, where it is.
    engine::Node* follower = c.picture ? c.picture : c.thing;
    const bool caughtFlying = c.picture && flying(c.picture) && c.picture->isVisible();
    const engine::Node* takenAt = caughtFlying ? c.picture : c.thing;
    const Vec2 at = inParentOf(follower, point);
    const Vec2 offset = takenAt->getPosition() - at;
    // Caught on its way home (or in), it stays where the finger caught it.
    stopFlight(c.thing);
    if (c.picture) stopFlight(c.picture);
    if (c.marks) c.thing->setOpacity(c.heldMarker);
    held_ = Held{index, touch.getId(), offset};
    if (c.picture) {
        c.picture->setPosition(at + offset);
        c.picture->setVisible(true);
        c.thing->setVisible(false);
    }
    for (const std::string& sound : c.sounds) playSound(sound);
    if (c.picked) c.picked(point);
}

engine::Node* MiniGameFrame::carried() const {
    return held_ ? carries_[held_->index].thing : nullptr;
}

void MiniGameFrame::place(engine::Node* thing, int marker) {
    if (!thing) return;
    if (touchNow_)
        progressed();  // a touch placed it (a timed step that ends a tool's work is none)
    if (thing == releasing_) placedOnRelease_ = true;
    if (held_ && carries_[held_->index].thing == thing) held_.reset();
    for (const Carry& c : carries_)
        if (c.thing == thing && !c.marks) return;
    thing->setOpacity(marker);
}

bool MiniGameFrame::carriedByAnother(const engine::Touch& touch) const {
    return held_ && held_->finger != kNoFinger && touch.getId() != held_->finger;
}

void MiniGameFrame::carryOnBegan(const engine::Touch& touch) {
    if (!held_ || held_->finger != kNoFinger) return;
    // A thing left held waits for the next finger: it carries it on from where it lies, or from
    // where the finger takes it.
    const Carry& c = carries_[held_->index];
    const engine::Node* follower = c.picture ? c.picture : c.thing;
    const Vec2 point = touchPoint(touch);
    held_->finger = touch.getId();
    held_->offset =
        hits(follower, point) ? follower->getPosition() - inParentOf(follower, point) : Vec2{};
}

void MiniGameFrame::carryOnMoved(const engine::Touch& touch) {
    if (held_ && held_->finger == kNoFinger) carryOnBegan(touch);
    if (!held_ || held_->finger != touch.getId()) return;
    Carry& c = carries_[held_->index];
    const Vec2 point = touchPoint(touch);
    engine::Node* follower = c.picture ? c.picture : c.thing;
    follower->setPosition(inParentOf(follower, point) + held_->offset);
    progressed();
    if (c.probe) c.probe->setPosition(follower->getPosition() + app::designOffset(c.probeOffset));
    if (c.moved) c.moved(point);
}

void MiniGameFrame::carryOnEnded(const engine::Touch& touch) {
    if (!held_ || held_->finger != touch.getId()) return;
    Carry& c = carries_[held_->index];
    if (c.home.way == Home::Way::StayHeld) {
        held_->finger = kNoFinger;
        if (c.released) c.released();
        return;
    }
    held_.reset();
    // A release that places the thing (a piece let go on its place) sends it nowhere.
    releasing_ = c.thing;
    placedOnRelease_ = false;
    if (c.released) c.released();
    releasing_ = nullptr;
    if (!placedOnRelease_) goHome(c);
}

void MiniGameFrame::goHome(Carry& c) {
    const Home& home = c.home;
    auto readyAtOnce = [&] {
        if (c.marks) c.thing->setOpacity(kReady);
    };
    auto move = [&](engine::Vec2 to) {
        engine::ActionPtr m = engine::moveTo(home.seconds, to);
        return home.backOut ? engine::easeBackOut(std::move(m)) : std::move(m);
    };
    switch (home.way) {
        case Home::Way::Fly: {
            std::vector<engine::ActionPtr> steps;
            steps.push_back(move(app::designPoint(home.at)));
            if (home.then) steps.push_back(home.then());
            if (home.heldOnTheWay && c.marks) steps.push_back(engine::fadeTo(home.fade, kReady));
            if (!home.heldOnTheWay) readyAtOnce();
            flyHome(c.thing, steps.size() == 1 ? std::move(steps.front())
                                               : engine::sequence(std::move(steps)));
            break;
        }
        case Home::Way::Stay:
            readyAtOnce();
            break;
        case Home::Way::Twin: {
            if (!c.picture) break;
            const Vec2 to = home.atThing ? c.thing->getPosition() : app::designPoint(home.at);
            flyHome(c.picture, engine::sequence(move(to), engine::hide()));
            if (home.heldUntilShown && c.marks) {
                flyHome(c.thing, engine::sequence(engine::delay(home.seconds), engine::show(),
                                                  engine::fadeTo(home.fade, kReady)));
            } else {
                readyAtOnce();
                flyHome(c.thing, engine::sequence(engine::delay(home.seconds), engine::show()));
            }
            break;
        }
        case Home::Way::StayHeld:
            break;
    }
}

// --- answers and hints -----------------------------------------------------------------------

namespace {
constexpr int kHintZ = 4999;  // over the screen's own things, under an exit popup at 5000
constexpr float kHintWatch = 0.25f;
constexpr double kOwnHandAway = 1.5;  // a game's own hand hidden this long shows nothing
constexpr float kWobble = 8.0f;       // degrees each way
constexpr float kWobbleStep = 0.08f;
}  // namespace

void MiniGameFrame::startHints() {
    hint_.build(screen_, kHintZ);
    lastProgress_ = engine::director().getTime();
    screen_.scheduleNamed(
        "hint", [this](float) { watchHint(); }, kHintWatch);
}

void MiniGameFrame::progressed() {
    lastProgress_ = engine::director().getTime();
    if (hint_.showing()) hint_.hide();
    hinted_ = NextTouch::none();
}

bool MiniGameFrame::ownHandShowing() const {
    // A hand that hides for a moment on its way (and shows again) shows the way all the same.
    return shown(handPointer) || engine::director().getTime() - ownHandSeen_ < kOwnHandAway;
}

void MiniGameFrame::watchHint() {
    if (shown(handPointer)) ownHandSeen_ = engine::director().getTime();
    // A popup over the screen, or a hint hand of the game's own in view: the frame shows none.
    if (open_check != 0 || ownHandShowing()) {
        if (hint_.showing()) hint_.hide();
        hinted_ = NextTouch::none();
        return;
    }
    if (engine::director().getTime() - lastProgress_ < kHintAfter) return;
    const NextTouch next = askNextTouch();
    const bool same = next.kind == hinted_.kind && next.node == hinted_.node &&
                      next.to == hinted_.to && hint_.showing();
    if (same) return;
    if (next.kind == NextTouch::Kind::None || !next.node || !shown(next.node)) {
        if (hint_.showing()) hint_.hide();
        hinted_ = NextTouch::none();
        return;
    }
    const engine::Node* parent = next.node->getParent();
    const Vec2 at =
        parent ? screen_.convertToNodeSpace(parent->convertToWorldSpace(next.node->getPosition()))
               : next.node->getPosition();
    hint_.show(next, at);
    hinted_ = next;
}

void MiniGameFrame::notReady(engine::Node* thing) {
    if (!thing) return;
    const double now = engine::director().getTime();
    wobbling_.erase(std::remove_if(wobbling_.begin(), wobbling_.end(),
                                   [now](const auto& w) { return w.second <= now; }),
                    wobbling_.end());
    for (const auto& w : wobbling_)
        if (w.first == thing) return;  // one wobble at a time, one sound with it
    wobbling_.emplace_back(thing, now + 4 * kWobbleStep);
    thing->runAction(engine::sequence(engine::rotateBy(kWobbleStep, kWobble),
                                      engine::rotateBy(2 * kWobbleStep, -2 * kWobble),
                                      engine::rotateBy(kWobbleStep, kWobble)));
    playSound("not_ready.mp3");
}

// --- leaving the screen ----------------------------------------------------------------------

void MiniGameFrame::handOver(app::Screen next, engine::Transition transition, float seconds) {
    Exit_PopUp_Ad_View::closeOpenIn(&screen_);
    engine::director().replaceScene(app::createScreen(next), transition, seconds);
}

void MiniGameFrame::handOverToNext() {
    const app::FlowStep& step = app::flowOf(settings_.screen);
    handOver(step.next, step.transition, step.seconds);
}

// --- timed steps -----------------------------------------------------------------------------

void MiniGameFrame::openIntroPopup() {
    if (!introPopup) return;
    playSound("popup_open.mp3");
    introPopup->runAction(engine::scaleTo(0.5, app::meanScale()));
}

void MiniGameFrame::praise() {
    if (settings_.praise == PraiseSet::None) return;
    const auto& set = settings_.praise == PraiseSet::Toilet ? kToiletPraise : kStandardPraise;
    // The phrase is drawn whether or not it is heard, so a seed gives the same phrases.
    praise(set[engine::director().random().uniformInt(0, 4)]);
}

void MiniGameFrame::praise(const std::string& file) {
    engine::audio().playVoice(file);
}

engine::ParticleSystem* MiniGameFrame::addStarShower(const std::string& file, float X, float Y) {
    engine::ParticleSystem* stars = screen_.addChild(engine::ParticleSystem::create(file), 0);
    app::placeScaled(stars, X, Y);
    // The way on stays in front of the falling stars.
    for (engine::Node* button : {nextButton, levelButton, moreButton})
        if (button && button->getLocalZOrder() < kTopButtonsOverStars)
            button->setLocalZOrder(kTopButtonsOverStars);
    return stars;
}

engine::ParticleSystem* MiniGameFrame::addBurst(const std::string& file, Vec2 point, int z) {
    engine::ParticleSystem* burst = screen_.addChild(engine::ParticleSystem::create(file), z);
    if (!burst) return nullptr;
    // The point is already in the screen's space, so it is set directly and only the scale is
    // adapted; placeScaled() is for design positions.
    burst->setPosition(point);
    app::designScale(burst);
    return burst;
}

void MiniGameFrame::pulseForever(engine::Node* node, float k, float half, float base) {
    if (!node) return;
    const float m = app::meanScale() * base;
    node->runAction(engine::repeatForever(
        engine::sequence(engine::scaleTo(half, m * k), engine::scaleTo(half, m))));
}

// --- sound -----------------------------------------------------------------------------------

unsigned MiniGameFrame::playSound(const std::string& file) {
    return engine::audio().playEffect(file);
}

unsigned MiniGameFrame::instruct(const std::string& file) {
    return engine::audio().playVoice(file, true);
}

unsigned MiniGameFrame::playLoop(const std::string& file) {
    const unsigned id = engine::audio().playEffect(file, true);
    if (id != 0) loops_.push_back(id);
    return id;
}

bool MiniGameFrame::ownsLoop(unsigned id) const {
    return id != 0 && std::find(loops_.begin(), loops_.end(), id) != loops_.end();
}

void MiniGameFrame::pauseLoop(unsigned id) {
    if (ownsLoop(id)) engine::audio().pauseEffect(id);
}

void MiniGameFrame::resumeLoop(unsigned id) {
    if (ownsLoop(id)) engine::audio().resumeEffect(id);
}

void MiniGameFrame::stopLoop(unsigned id) {
    if (!ownsLoop(id)) return;
    engine::audio().stopEffect(id);
    loops_.erase(std::find(loops_.begin(), loops_.end(), id));
}

void MiniGameFrame::stopAllSounds() {
    engine::audio().stopAllEffects();
    loops_.clear();
}

void MiniGameFrame::stopOwnLoops() {
    // A looping tool sound never outlives its mini-game; one-shot sounds play out.
    for (unsigned id : loops_) engine::audio().stopEffect(id);
    loops_.clear();
}

}  // namespace minigames
