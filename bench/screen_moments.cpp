/*
 * Finds, for a screen, the frame whose update takes longest, and replays a game up to that frame.
 * The first request plays the playthrough scripts several times in fresh game worlds, while a
 * frame probe collects times by frame number, and keeps the highest median for each screen. The
 * resulting moment is then played again from the start, either to hand over the world or to time
 * the frame once more. This relies on a script giving the same frames on each playing, since a
 * moment is only commands and a frame number.
 */
#include "bench/screen_moments.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "app/app_delegate.h"
#include "app/screen_registry.h"
#include "bench/measure.h"

namespace bench {

namespace {

// Each playthrough is played this many times; a frame's figure is the median of its times.
constexpr int kSearchRounds = 3;
// A screen no playthrough reaches is watched for this long.
const char* const kAloneScript = "wait 6\n";

// Gathers the .script files under root, subdirectories included, as paths relative to root. A
// directory that cannot be opened adds nothing. readdir promises no order, so the list is sorted;
// the outermost call sorts last, over the entries of all levels.
void listScripts(const std::string& root, const std::string& relative,
                 std::vector<std::string>& out) {
    const std::string dir = relative.empty() ? root : root + "/" + relative;
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string rel = relative.empty() ? name : relative + "/" + name;
        struct stat st {};
        if (stat((root + "/" + rel).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            listScripts(root, rel, out);
        } else if (rel.size() > 7 && rel.compare(rel.size() - 7, 7, ".script") == 0) {
            out.push_back(rel);
        }
    }
    closedir(d);
    std::sort(out.begin(), out.end());
}

std::string firstScreenOf(const shell::Script& script);

struct Frames {
    std::vector<std::vector<double>> times;  // by frame number - 1, one a round
    std::vector<std::string> screens;        // running at the frame's start, "" when replaced
};

// Plays a script kSearchRounds times, noting every frame.
Frames profile(const shell::Script& script) {
    Frames frames;
    for (int round = 0; round < kSearchRounds; ++round) {
        GameWorld world(firstScreenOf(script));
        // An empty result has no frames, so the callers' loops find nothing to rank.
        if (!world.ok()) return {};
        world.warmPictures();
        world.setFrameProbe([&](unsigned long long n, double seconds, const engine::Scene* before,
                                const engine::Scene* after) {
            // Frame numbers count from 1. A frame first seen in a later round gets a slot with an
            // empty screen name, so it is never ranked.
            if (frames.times.size() < n) {
                frames.times.resize(n);
                frames.screens.resize(n);
            }
            frames.times[n - 1].push_back(seconds);
            if (round == 0) frames.screens[n - 1] = before == after ? app::screenName(before) : "";
        });
        world.play(script);
    }
    return frames;
}

// The screen the script starts with: the one it names, or a normal launch's.
std::string firstScreenOf(const shell::Script& script) {
    const std::string named = script.firstScreen();
    return named.empty() ? std::string(app::kFirstScreen) : named;
}

// Takes a copy because nth_element reorders it. For {5, 1, 3} it picks index 1 of the sorted
// order, 3; an even count gives the upper of the two middle values.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

std::map<std::string, ScreenMoment> searchAll() {
    std::map<std::string, ScreenMoment> best;
    std::vector<std::string> scripts;
    listScripts(playthroughPath(""), "", scripts);
    for (const std::string& rel : scripts) {
        shell::Script script = loadScriptPrefix(playthroughPath(rel), "");
        if (script.commands.empty()) continue;
        const Frames frames = profile(script);
        for (std::size_t i = 0; i < frames.times.size(); ++i) {
            const std::string& screen = frames.screens[i];
            if (screen.empty() || frames.times[i].size() < kSearchRounds) continue;
            const double t = median(frames.times[i]);
            ScreenMoment& m = best[screen];
            // A new map entry has an empty name and takes its first frame whatever the time. After
            // that only a strictly greater median replaces it, so among equals the earliest script
            // in sorted order wins.
            if (m.screen.empty() || t > m.seconds) {
                m.screen = screen;
                m.script = rel;
                m.commands = script;
                m.frame = i + 1;
                m.seconds = t;
            }
        }
    }
    return best;
}

}  // namespace

// The returned reference stays valid as more screens are added, because a std::map does not move
// its elements. A lone screen for which no frame could be timed is remembered too, with frame 0,
// which worldAt answers with nullptr and timeOfFrame with -1.
const ScreenMoment& busiestFrame(const std::string& screen) {
    static std::map<std::string, ScreenMoment> found = searchAll();
    auto it = found.find(screen);
    if (it != found.end()) return it->second;
    // Not reached by any playthrough: on its own.
    ScreenMoment alone;
    alone.screen = screen;
    std::istringstream text("start " + screen + "\n" + kAloneScript);
    alone.commands = shell::parseScript(text);
    const Frames frames = profile(alone.commands);
    for (std::size_t i = 0; i < frames.times.size(); ++i) {
        if (frames.screens[i] != screen || frames.times[i].size() < kSearchRounds) continue;
        const double t = median(frames.times[i]);
        if (alone.frame == 0 || t > alone.seconds) {
            alone.frame = i + 1;
            alone.seconds = t;
        }
    }
    return found.emplace(screen, std::move(alone)).first->second;
}

std::unique_ptr<GameWorld> worldAt(const ScreenMoment& moment) {
    if (moment.frame == 0) return nullptr;
    auto world = std::make_unique<GameWorld>(firstScreenOf(moment.commands));
    if (!world->ok()) return nullptr;
    world->warmPictures();
    // A script that ends before this frame leaves limitReached() false, and then no world is
    // returned.
    world->setFrameLimit(moment.frame);
    world->play(moment.commands);
    if (!world->limitReached()) return nullptr;
    return world;
}

double timeOfFrame(const ScreenMoment& moment) {
    if (moment.frame == 0) return -1;
    GameWorld world(firstScreenOf(moment.commands));
    if (!world.ok()) return -1;
    world.warmPictures();
    // Stays -1 unless the probe sees the wanted frame.
    double seconds = -1;
    world.setFrameProbe(
        [&](unsigned long long n, double t, const engine::Scene*, const engine::Scene*) {
            if (n == moment.frame) seconds = t;
        });
    world.setFrameLimit(moment.frame);
    world.play(moment.commands);
    return seconds;
}

}  // namespace bench
