#include "bench/living_room_moments.h"

namespace bench {

namespace {

const char* const kScript = "house/living_room.script";
// The celebration starts with the tap on the moved table.
const char* const kCelebrationTap = "tap 548 481";
constexpr double kStarsFullest = 2.5;  // seconds after the tap
// The first sweep over dirt spot 1: the broom's handle, where the finger takes it, and where the
// finger is when the bristles are over the spot.
const char* const kFirstSweep = "rub 231 410 441 588 49";
const engine::Vec2 kBroomHandle{231, 410};
const engine::Vec2 kOverSpot{441, 588};
// 40 moves are 20 strokes over the spot; the 26th clears it.
constexpr int kSweepFrames = 40;
constexpr int kCelebrationFrames = 60;

shell::Command touchAt(shell::CommandKind kind, engine::Vec2 at) {
    shell::Command c;
    c.kind = kind;
    c.from = at;
    return c;
}

shell::Command waitFor(double seconds) {
    shell::Command c;
    c.kind = shell::CommandKind::Wait;
    c.frames = long(seconds * 60.0 + 0.5);
    return c;
}

}  // namespace

std::unique_ptr<GameWorld> livingRoomAt(Moment moment, double extraSeconds) {
    const std::string until = moment == Moment::Celebration ? kCelebrationTap : kFirstSweep;
    shell::Script prefix = loadScriptPrefix(playthroughPath(kScript), until);
    if (prefix.commands.empty()) return nullptr;
    // The sweep's own rub is not played: the benchmark moves the finger itself.
    if (moment == Moment::Sweep) prefix.commands.pop_back();

    auto world = std::make_unique<GameWorld>(prefix.firstScreen());
    if (!world->ok()) return nullptr;
    world->play(prefix);
    if (moment == Moment::Celebration) {
        world->run(waitFor(kStarsFullest + extraSeconds));
    } else {
        world->run(touchAt(shell::CommandKind::Down, kBroomHandle));
        world->run(waitFor(extraSeconds));
    }
    return world;
}

int momentFrames(Moment moment) {
    return moment == Moment::Celebration ? kCelebrationFrames : kSweepFrames;
}

void momentFrame(GameWorld& world, Moment moment, int frameIndex) {
    if (moment == Moment::Sweep) {
        const engine::Vec2 to = frameIndex % 2 == 0 ? kOverSpot : kBroomHandle;
        const engine::View* view = world.director().getView();
        world.director().events().queueTouch(engine::TouchPhase::Moved, 0,
                                             view ? view->designToView(to) : to);
    }
    world.frame();
}

}  // namespace bench
