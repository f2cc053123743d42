// Steady frames allocate nothing: a screen that is only going on (its bar counting, a tool
// rubbed over dirt, a finger tapping where nothing answers) makes no call to malloc, calloc or
// realloc, in the game and the engine and in drawing through SDL's software renderer (SDL's own
// allocations inside its renderer are counted apart). Each screen is played up to the moment
// by its playthrough (or a few lines), warmed by the same touches, then counted.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "allocations/malloc_counter.h"
#include "app/screen_registry.h"
#include "shell/offscreen.h"
#include "shell/script_player.h"

namespace {

// SDL's library: what is allocated from within it is SDL's own.
constexpr const char* kSdl = "libSDL2";

enum class Touch { Wait, Down, Move, Up };
struct Gesture {
    Touch kind;
    float x = 0, y = 0;  // design points
    int frames = 1;      // of a wait
    int finger = 0;
};

struct Case {
    const char* name;
    const char* playthrough;  // under tests/playthroughs, or "" for the lines alone
    const char* until;        // its first line not played ("" for all of it)
    const char* lines;        // played after it
    std::vector<Gesture> warm, counted;
};

// Down at a, then n moves alternating b / a: a tool held at its place and rubbed over dirt.
std::vector<Gesture> rub(float ax, float ay, float bx, float by, int n) {
    std::vector<Gesture> g{{Touch::Down, ax, ay}};
    for (int i = 0; i < n; ++i) {
        g.push_back(i % 2 == 0 ? Gesture{Touch::Move, bx, by} : Gesture{Touch::Move, ax, ay});
    }
    return g;
}
std::vector<Gesture> moreRubs(float ax, float ay, float bx, float by, int n) {
    std::vector<Gesture> g = rub(ax, ay, bx, by, n);
    g.erase(g.begin());
    return g;
}
std::vector<Gesture> tapAndWait(float x, float y, int frames) {
    return {{Touch::Down, x, y}, {Touch::Up, x, y}, {Touch::Wait, 0, 0, frames}};
}
// A second finger taps while the first rubs on: it reaches nothing.
std::vector<Gesture> rubsWithATap(float ax, float ay, float bx, float by, int n, float tx,
                                  float ty) {
    std::vector<Gesture> g = moreRubs(ax, ay, bx, by, n);
    g.insert(g.begin() + n / 2, {{Touch::Down, tx, ty, 1, 1}, {Touch::Up, tx, ty, 1, 1}});
    return g;
}
std::vector<Gesture> joined(std::vector<Gesture> a, const std::vector<Gesture>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string scriptUntil(const std::string& playthrough, const std::string& until) {
    if (playthrough.empty()) return "";
    std::ifstream in(std::string(PLAYTHROUGH_DIR) + "/" + playthrough);
    std::string line, out;
    while (std::getline(in, line)) {
        if (!until.empty() && line.rfind(until, 0) == 0) break;
        out += line + "\n";
    }
    return out;
}

class SteadyFrames : public ::testing::TestWithParam<Case> {
  protected:
    void play(shell::ScriptPlayer& player, const std::vector<Gesture>& gestures) {
        engine::Director& d = player.director();
        for (const Gesture& g : gestures) {
            if (g.kind == Touch::Wait) {
                for (int i = 0; i < g.frames; ++i) d.mainLoop(1.0 / 60);
                continue;
            }
            const engine::TouchPhase phase = g.kind == Touch::Down   ? engine::TouchPhase::Began
                                             : g.kind == Touch::Move ? engine::TouchPhase::Moved
                                                                     : engine::TouchPhase::Ended;
            // As the shell delivers a finger: view pixels, origin top left.
            d.events().queueTouch(phase, g.finger, d.getView()->designToView({g.x, g.y}));
            d.mainLoop(1.0 / 60);
        }
    }
};

TEST_P(SteadyFrames, MakeNoCallToTheAllocator) {
    const Case& c = GetParam();
    std::istringstream script(scriptUntil(c.playthrough, c.until) + c.lines);
    shell::RunnerOptions options;
    options.assets = ASSET_DIR;
    options.seeded = true;
    options.seed = 1;
    options.scriptFolder = PLAYTHROUGH_DIR;
    std::ostringstream trace, errors;
    shell::ScriptSession session(
        options, script, trace, errors,
        [](engine::Director&, const std::string&, std::string&) { return true; });
    shell::Offscreen offscreen(1024, 768);
    ASSERT_TRUE(offscreen.ok()) << SDL_GetError();
    bool drawing = false;
    while (session.step()) {
        // Every frame is drawn, as in the window.
        if (!drawing && session.player()) {
            session.player()->director().setRenderBackend(&offscreen.backend());
            drawing = true;
        }
    }
    ASSERT_EQ(session.exitCode(), 0) << errors.str() << trace.str();
    shell::ScriptPlayer& player = *session.player();
    const std::string screen = app::screenName(player.director().getRunningScene());

    play(player, c.warm);
    {
        testing_support::MallocCount count(kSdl);
        play(player, c.counted);
        EXPECT_EQ(count.calls(), 0u) << screen << "\n" << count.where();
        RecordProperty("sdl_allocations", std::to_string(count.apartCalls()));
    }
    EXPECT_EQ(app::screenName(player.director().getRunningScene()), screen);
    player.director().setRenderBackend(nullptr);
}

// Where nothing answers a tap on the loading screens: their lower left.
constexpr float kNowhereX = 60, kNowhereY = 700;

INSTANTIATE_TEST_SUITE_P(
    Screens, SteadyFrames,
    ::testing::Values(
        // The bar counts, the counter's label changes every tick, and a finger taps.
        Case{"LoadingScreenCounting", "", "", "start Loading_Ad_Screen\nwait 1.5\n",
             tapAndWait(kNowhereX, kNowhereY, 30),
             joined(joined(std::vector<Gesture>{{Touch::Wait, 0, 0, 60}},
                           tapAndWait(kNowhereX, kNowhereY, 60)),
                    tapAndWait(kNowhereX, kNowhereY, 120))},
        // The first loading screen's bar and percentage, once the logo has flown in.
        Case{"FirstLoadingScreenCounting", "", "", "start ZorvathLoadingLandscape\nwait 4.0\n",
             tapAndWait(kNowhereX, kNowhereY, 30), tapAndWait(kNowhereX, kNowhereY, 120)},
        // The broom swept to and fro over the first dirt spot, far from clearing it, while
        // another finger taps.
        Case{"LivingRoomSweeping", "house/living_room.script", "rub 231 410 441 588 49", "",
             joined(rub(231, 410, 441, 588, 8), rubsWithATap(231, 410, 441, 588, 2, 900, 700)),
             rubsWithATap(231, 410, 441, 588, 24, 900, 700)},
        // The mop rubbed over the first puddle, another finger tapping.
        Case{"BathroomMopping", "bathroom/bathroom.script", "rub 833 240 182 236 99", "",
             joined(rub(833, 240, 182, 236, 8), rubsWithATap(833, 240, 182, 236, 2, 60, 700)),
             rubsWithATap(833, 240, 182, 236, 40, 60, 700)}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The count sees every entry of the C library's allocator, operator new's included, on this
// thread only, and names apart what the library named calls.
TEST(MallocCount, SeesEveryEntryOfTheAllocatorAndNamesALibraryApart) {
    testing_support::MallocCount count(kSdl);
    // Through volatile pointers, so that the compiler cannot merge or drop the calls.
    void* volatile a = std::malloc(16);
    void* volatile b = std::calloc(4, 16);
    a = std::realloc(a, 4096);
    void* c = nullptr;
    EXPECT_EQ(posix_memalign(&c, 64, 128), 0);
    auto d = std::make_unique<std::vector<int>>(100);
    EXPECT_EQ(count.calls(), 6u) << count.where();
    EXPECT_NE(count.where().find("allocation 5:"), std::string::npos) << count.where();
    std::free(a);
    std::free(b);
    std::free(c);
    d.reset();

    count.reset();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FreeSurface(surface);
    EXPECT_EQ(count.calls(), 0u) << count.where();
    EXPECT_GT(count.apartCalls(), 0u);

    // Another thread's calls are its own (the thread is started before the count starts again).
    std::atomic<bool> go{false}, done{false};
    std::thread other([&] {
        while (!go) std::this_thread::yield();
        std::free(std::malloc(16));
        done = true;
    });
    count.reset();
    go = true;
    while (!done) std::this_thread::yield();
    EXPECT_EQ(count.calls(), 0u) << count.where();
    other.join();
}

}  // namespace
