/*
 * Turns scripts into per-frame logs, searches the logs for the frame that stands out for a screen,
 * and replays a game up to that frame. A key, either a script's relative path or a marked screen
 * name, becomes commands, which playOnce runs through a GameWorld whose frame probe fills a
 * PlayLog. The logs and the moments found in them stay in function-local static maps for the rest
 * of the process, so the first question about a screen can play all the scripts and later ones are
 * lookups. The maps are filled without a lock, so the calls belong on one thread.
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
#include "bench/software_target.h"

namespace bench {

namespace {

// The update-alone play is made this many times; a frame's figure is the median of its times.
constexpr int kUpdateRounds = 3;
// A screen no playthrough reaches is watched for this long.
const char* const kAloneScript = "wait 6\n";
// A screen's frames are steady once it has run for this many.
constexpr int kSettleFrames = 60;

// Walks the folders recursively and appends paths relative to root, such as "a/b.script". A folder
// that can't be opened adds nothing. Entries come in whatever order readdir gives, so the caller
// has to sort.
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
            // The suffix has 7 characters and the path must be longer, so "a.script" (8) is taken
            // and a bare ".script" directly under root is not.
            out.push_back(rel);
        }
    }
    closedir(d);
}

// The screen the script starts with: the one it names, or a normal launch's.
std::string firstScreenOf(const shell::Script& script) {
    const std::string named = script.firstScreen();
    return named.empty() ? std::string(app::kFirstScreen) : named;
}

// Gives the position of the scene's name in log.screens, appending the name at its first
// appearance. Two scenes with the same name, such as a screen entered twice, share one index.
int screenIndex(PlayLog& log, const engine::Scene* scene) {
    if (!scene) return -1;
    const std::string name = app::screenName(scene);
    auto it = std::find(log.screens.begin(), log.screens.end(), name);
    if (it != log.screens.end()) return int(it - log.screens.begin());
    log.screens.push_back(name);
    return int(log.screens.size() - 1);
}

// One play of the commands: drawn into a software target, or with the drawing thrown away.
PlayLog playOnce(const std::string& script, const shell::Script& commands, bool drawn) {
    PlayLog log;
    log.script = script;
    log.commands = commands;
    SoftwareTarget target(kWidth, kHeight);
    // Returning here or below leaves ok false and frames empty, which the searches treat as a play
    // that shows no screen.
    if (drawn && !target.ok()) return log;
    DrawClock clock(drawn ? &target : nullptr);
    GameWorld world(firstScreenOf(commands));
    if (!world.ok()) return log;
    world.drawThrough(&clock);
    int since = 0;  // frames the running screen has run
    const engine::Scene* lastScene = nullptr;
    int lastIndex = -1;
    log.frames.reserve(1 << 14);
    world.setFrameProbe([&](const FrameRecord& r) {
        FrameLog f;
        // The name is looked up only when the scene pointer changes, not in each frame.
        if (r.after != lastScene) {
            lastScene = r.after;
            lastIndex = screenIndex(log, r.after);
        }
        f.screen = lastIndex;
        f.frame = r.seconds;
        f.update = r.seconds - r.drawSeconds;
        f.quads = world.director().lastFrame().quads().size();
        f.particles = countTree(r.after).particles;
        f.allocations = r.allocations;
        // The frame that swaps scenes counts as 0 and the next as 1, so the 60th frame after a
        // swap is the first that can be settled. Input doesn't restart the count; it only keeps
        // its own frame from being settled.
        since = r.before == r.after ? since + 1 : 0;
        f.settled = since >= kSettleFrames && !r.input && !r.fingerDown;
        f.steady = f.settled && !r.starts;
        // Exactly one entry is pushed per probe call, because findMoment turns the index back into
        // a frame number.
        log.frames.push_back(f);
    });
    world.play(commands);
    world.drawThrough(nullptr);
    log.ok = true;
    return log;
}

shell::Script scriptOf(const std::string& relative) {
    return loadScriptPrefix(playthroughPath(relative), "");
}

shell::Script aloneScript(const std::string& screen) {
    std::istringstream text("start " + screen + "\n" + kAloneScript);
    return shell::parseScript(text);
}

// The key of a screen's own play among the playthroughs' ones.
std::string aloneKey(const std::string& screen) {
    return "(alone) " + screen;
}

shell::Script commandsFor(const std::string& key) {
    // Must match the prefix aloneKey writes, or the key would be looked up as a script file.
    const std::string prefix = "(alone) ";
    if (key.compare(0, prefix.size(), prefix) == 0) return aloneScript(key.substr(prefix.size()));
    return scriptOf(key);
}

bool showsScreen(const PlayLog& log, const std::string& screen) {
    return std::find(log.screens.begin(), log.screens.end(), screen) != log.screens.end();
}

// The playthroughs that show the screen, or its own play when none does.
std::vector<std::string> playsOf(const std::string& screen, bool drawn) {
    std::vector<std::string> keys;
    // Asking which scripts show the screen plays those not yet remembered in this mode.
    for (const std::string& script : playthroughs())
        if (showsScreen(drawn ? drawnPlay(script) : updatePlay(script), screen))
            keys.push_back(script);
    if (keys.empty()) keys.push_back(aloneKey(screen));
    return keys;
}

// The frame of the screen that is best by `better` over the plays that show it.
template <class Better>
ScreenMoment findMoment(const std::string& screen, bool drawn, Better better) {
    ScreenMoment best;
    best.screen = screen;
    for (const std::string& key : playsOf(screen, drawn)) {
        const PlayLog& log = drawn ? drawnPlay(key) : updatePlay(key);
        for (std::size_t i = 0; i < log.frames.size(); ++i) {
            const FrameLog& f = log.frames[i];
            if (f.screen < 0 || log.screens[std::size_t(f.screen)] != screen) continue;
            // The first matching frame is taken whatever its figures, since best.frame is still 0.
            // After that `better` has to be strict for the earliest of equal frames to win.
            if (best.frame != 0 && !better(f, best)) continue;
            best.script = log.script;
            best.commands = log.commands;
            // Frame numbers start at 1, so index 119 is frame 120, and 0 is left to mean that
            // nothing was found.
            best.frame = i + 1;
            best.seconds = drawn ? f.frame : f.update;
            best.quads = f.quads;
            best.particles = f.particles;
        }
    }
    return best;
}

// The moment found once for the screen, then remembered.
template <class Better>
const ScreenMoment& remembered(std::map<std::string, ScreenMoment>& found,
                               const std::string& screen, bool drawn, Better better) {
    auto it = found.find(screen);
    // A std::map keeps its elements in place when others are added, so references handed out
    // earlier stay valid. A moment that wasn't found is remembered too.
    if (it == found.end()) it = found.emplace(screen, findMoment(screen, drawn, better)).first;
    return it->second;
}

}  // namespace

const std::vector<std::string>& playthroughs() {
    static const std::vector<std::string> scripts = [] {
        std::vector<std::string> out;
        listScripts(playthroughPath(""), "", out);
        std::sort(out.begin(), out.end());
        return out;
    }();
    return scripts;
}

const PlayLog& drawnPlay(const std::string& key) {
    static std::map<std::string, PlayLog> plays;
    auto it = plays.find(key);
    // A failed play is stored like a good one and isn't tried again.
    if (it == plays.end()) it = plays.emplace(key, playOnce(key, commandsFor(key), true)).first;
    return it->second;
}

const PlayLog& updatePlay(const std::string& key) {
    static std::map<std::string, PlayLog> plays;
    auto it = plays.find(key);
    if (it != plays.end()) return it->second;
    const shell::Script commands = commandsFor(key);
    // The first round supplies the whole log; the later rounds contribute update times only.
    PlayLog log = playOnce(key, commands, false);
    std::vector<std::vector<double>> times(log.frames.size());
    for (std::size_t i = 0; i < log.frames.size(); ++i) times[i].push_back(log.frames[i].update);
    for (int round = 1; round < kUpdateRounds && log.ok; ++round) {
        const PlayLog again = playOnce(key, commands, false);
        // Rounds may differ in length, so a frame gets times only from the rounds that reached it.
        // The first round gives it at least one, which keeps the median below within bounds.
        for (std::size_t i = 0; i < times.size() && i < again.frames.size(); ++i)
            times[i].push_back(again.frames[i].update);
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        std::vector<double>& v = times[i];
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        // With three times this is index 1, the middle one; with two it is also index 1, the
        // larger.
        log.frames[i].update = v[v.size() / 2];
    }
    return plays.emplace(key, std::move(log)).first->second;
}

const ScreenMoment& busiestUpdate(const std::string& screen) {
    static std::map<std::string, ScreenMoment> found;
    // Comparing with best.seconds works because findMoment stores the update there when drawn is
    // false.
    return remembered(found, screen, false, [](const FrameLog& f, const ScreenMoment& best) {
        return f.update > best.seconds;
    });
}

const ScreenMoment& busiestDrawing(const std::string& screen) {
    static std::map<std::string, ScreenMoment> found;
    return remembered(found, screen, true, [](const FrameLog& f, const ScreenMoment& best) {
        // With 300 quads each, a frame of 50 particles beats one of 40.
        return f.quads > best.quads || (f.quads == best.quads && f.particles > best.particles);
    });
}

void forEachDrawnFrame(const std::string& screen, const std::function<void(const FrameLog&)>& f) {
    for (const std::string& key : playsOf(screen, true)) {
        // Already remembered for scripts, as playsOf has just looked through them; a screen's own
        // play is made here the first time.
        const PlayLog& log = drawnPlay(key);
        for (const FrameLog& frame : log.frames)
            if (frame.screen >= 0 && log.screens[std::size_t(frame.screen)] == screen) f(frame);
    }
}

std::unique_ptr<GameWorld> worldAt(const ScreenMoment& moment) {
    if (moment.frame == 0) return nullptr;
    auto world = std::make_unique<GameWorld>(firstScreenOf(moment.commands));
    if (!world->ok()) return nullptr;
    // The limit has to be set before play, which then stops at that frame. A play that ends sooner
    // gives null instead of a world at some other frame.
    world->setFrameLimit(moment.frame);
    world->play(moment.commands);
    if (!world->limitReached()) return nullptr;
    return world;
}

double coldUpdateOf(const ScreenMoment& moment) {
    if (moment.frame == 0) return -1;
    DrawClock clock(nullptr);
    GameWorld world(firstScreenOf(moment.commands));
    if (!world.ok()) return -1;
    world.drawThrough(&clock);
    // Stays -1 if the play ends before the wanted frame, so callers can tell a miss from a time.
    double seconds = -1;
    world.setFrameProbe([&](const FrameRecord& r) {
        if (r.frame == moment.frame) seconds = r.seconds - r.drawSeconds;
    });
    world.setFrameLimit(moment.frame);
    world.play(moment.commands);
    world.drawThrough(nullptr);
    return seconds;
}

}  // namespace bench
