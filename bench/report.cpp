/*
 * Keeps the finished runs while the console shows them, then prints Markdown tables from them.
 * CollectingReporter passes each batch on to the console and stores a copy; printTargets looks up
 * each row of a fixed table in those runs, and printScreens adds a second table with a line for
 * each screen it finds among them. Both fetch values through find and judge them through verdict.
 * Rows and columns are tied to the benchmarks by strings alone, so renaming a benchmark or a
 * counter silently drops its row or empties its cell.
 */
#include "bench/report.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace bench {

namespace {

using Run = benchmark::BenchmarkReporter::Run;

// How a value is held against its target. None prints the figure without a verdict, and Zero asks
// for exactly 0 whatever the target field says.
enum class Goal { None, AtMost, Below, AtLeast, Zero };

struct Row {
    const char* item;
    const char* figure;
    const char* benchmark;  // function name, with "/argument" for numbered ones
    // The name under which the benchmark stores the value in state.counters; it must match
    // exactly.
    const char* counter;
    const char* unit;
    Goal goal;
    // In the same unit as the counter; not read for None and Zero.
    double target;
};

// Printed in this order, and the order matters: an "ending it" row is understood only through the
// row above it.
const Row kRows[] = {
    {"1", "update per frame, living room, star shower at its fullest",
     "LivingRoomUpdate/celebration", "frame_ms", "ms", Goal::Below, 0.2},
    {"1", "update per frame, living room, sweeping with the broom", "LivingRoomUpdate/sweep",
     "frame_ms", "ms", Goal::Below, 0.2},
    {"1", "update per frame, stress, 1000 sprites", "StressUpdate/1000", "frame_ms", "ms",
     Goal::None, 0},
    {"1", "update per frame, stress, 5000 sprites", "StressUpdate/5000", "frame_ms", "ms",
     Goal::None, 0},
    {"2", "drawing a living-room frame (1024 x 768, software)", "LivingRoomDraw", "frame_ms", "ms",
     Goal::None, 0},
    {"2", "the same quads, raw SDL loop", "LivingRoomDraw", "raw_ms", "ms", Goal::None, 0},
    {"2", "drawing overhead (game / raw)", "LivingRoomDraw", "ratio", "x", Goal::AtMost, 1.25},
    {"3", "largest N with update + drawing within 16.7 ms", "StressMaxSprites", "max_n", "sprites",
     Goal::None, 0},
    {"3", "stress frame, 1000 sprites (update + drawing)", "StressFrame/1000", "frame_ms", "ms",
     Goal::None, 0},
    {"3", "stress frame / raw SDL loop, 1000 sprites", "StressFrame/1000", "ratio", "x", Goal::None,
     0},
    {"3", "stress frame, 5000 sprites (update + drawing)", "StressFrame/5000", "frame_ms", "ms",
     Goal::None, 0},
    {"3", "stress frame / raw SDL loop, 5000 sprites", "StressFrame/5000", "ratio", "x", Goal::None,
     0},
    {"4", "starting a scene of 1000 stress sprites (3000 running actions)", "SceneStartEnd/1000",
     "start_ms", "ms", Goal::None, 0},
    {"4", "ending it", "SceneStartEnd/1000", "end_ms", "ms", Goal::None, 0},
    {"4", "starting a scene of 5000 stress sprites", "SceneStartEnd/5000", "start_ms", "ms",
     Goal::None, 0},
    {"4", "ending it", "SceneStartEnd/5000", "end_ms", "ms", Goal::None, 0},
    {"4", "starting a scene of 20000 stress sprites", "SceneStartEnd/20000", "start_ms", "ms",
     Goal::None, 0},
    {"4", "ending it", "SceneStartEnd/20000", "end_ms", "ms", Goal::None, 0},
    {"5", "start-up to the first loading screen's first drawn frame (whole process)", "StartUp",
     "startup_ms", "ms", Goal::Below, 150},
    {"5", "peak memory of that process", "StartUp", "peak_MB", "MB", Goal::Below, 80},
    {"6", "simulated speed, living-room playthrough", "SimulatedSpeed", "speed_x", "x real time",
     Goal::AtLeast, 500},
    {"7", "allocations per frame, living room update (stars)", "LivingRoomUpdate/celebration",
     "allocs_per_frame", "", Goal::Zero, 0},
    {"7", "allocations per frame, living room update (sweeping)", "LivingRoomUpdate/sweep",
     "allocs_per_frame", "", Goal::Zero, 0},
    {"7", "allocations per frame, living room drawing", "LivingRoomDraw", "allocs_per_frame", "",
     Goal::Zero, 0},
    {"7", "allocations per frame, stress update, 1000 sprites", "StressUpdate/1000",
     "allocs_per_frame", "", Goal::Zero, 0},
    {"7", "allocations per frame, stress frame with drawing, 1000", "StressFrame/1000",
     "allocs_per_frame", "", Goal::Zero, 0},
};

// Uses just the function name and arguments, leaving out the settings a full run name also
// carries, such as a fixed iteration count or manual time. StressUpdate with argument 1000 gives
// "StressUpdate/1000", the form used in kRows.
std::string keyOf(const Run& run) {
    std::string key = run.run_name.function_name;
    if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
    return key;
}

// The run of that benchmark: its median over repetitions when there are several.
const Run* find(const std::vector<Run>& runs, const std::string& key) {
    const Run* found = nullptr;
    for (const Run& r : runs) {
        // A failed run is treated as if it were not there, so its figure is left out of the
        // tables.
        if (keyOf(r) != key || r.error_occurred) continue;
        if (r.run_type == Run::RT_Aggregate) {
            // The median settles the search at once; other aggregates, such as the mean, are
            // passed over.
            if (r.aggregate_name == "median") return &r;
            continue;
        }
        // Without a median the last matching run wins.
        found = &r;
    }
    return found;
}

// Gives fewer decimals as values grow: 0.00423 becomes "0.0042", 0.1234 "0.123", 3.14159 "3.14"
// and 516.3 "516". Exact zero skips the first branch and prints as "0".
std::string format(double v) {
    char text[32];
    if (v != 0 && (v < 0.01 && v > -0.01)) {
        std::snprintf(text, sizeof text, "%.4f", v);
    } else if (v < 1) {
        std::snprintf(text, sizeof text, "%.3g", v);
    } else if (v < 10) {
        std::snprintf(text, sizeof text, "%.2f", v);
    } else {
        std::snprintf(text, sizeof text, "%.0f", v);
    }
    return text;
}

// The target goes through format like the measured value, so 1.25 with AtMost reads "<= 1.25". The
// unit is left to printTargets.
std::string targetText(const Row& row) {
    switch (row.goal) {
        case Goal::None:
            return "";
        case Goal::AtMost:
            return "<= " + format(row.target);
        case Goal::Below:
            return "< " + format(row.target);
        case Goal::AtLeast:
            return ">= " + format(row.target);
        case Goal::Zero:
            return "0";
    }
    return "";
}

// Gives an empty text for no goal, "met", or the miss as a percentage of the target. A ratio of
// 1.5 against at most 1.25 gives by = 1.2, so "MISSED by 20 %". Below is strict: a value equal to
// its target is a miss by 0 %.
std::string verdict(const Row& row, double v) {
    bool met = true;
    double by = 0;  // how far off, as a factor of the target
    switch (row.goal) {
        case Goal::None:
            return "";
        case Goal::AtMost:
            met = v <= row.target;
            by = v / row.target;
            break;
        case Goal::Below:
            met = v < row.target;
            by = v / row.target;
            break;
        case Goal::AtLeast:
            // Here larger is better, so the ratio in by is turned over: 400 against a target of
            // 500 gives 1.25, a miss by 25 %.
            met = v >= row.target;
            by = row.target / v;
            break;
        case Goal::Zero:
            met = v == 0;
            break;
    }
    if (met) return "met";
    // A target of zero has no ratio, so no percentage is given.
    if (row.goal == Goal::Zero) return "MISSED";
    return "MISSED by " + format((by - 1) * 100) + " %";
}

// The figures of every screen's benchmarks (screen_bench.cpp), each against the living room's
// targets: warm creation under 2 ms, the busiest frame's update under 0.2 ms, drawing at most
// 1.25 times the raw loop.
struct ScreenColumn {
    const char* heading;
    const char* prefix;  // the benchmark is prefix + screen + suffix
    const char* suffix;
    const char* counter;
    Goal goal;
    double target;
};

// The headings spell out the targets as text, so a changed target has to be changed in both
// places.
const ScreenColumn kScreenColumns[] = {
    {"created cold, ms", "ScreenCreate/", "/cold", "create_ms", Goal::None, 0},
    {"created warm, ms (< 2)", "ScreenCreate/", "/warm", "create_ms", Goal::Below, 2.0},
    {"busiest frame's update, ms (< 0.2)", "ScreenBusiest/", "", "frame_ms", Goal::Below, 0.2},
    {"drawing, ms", "ScreenDraw/", "", "frame_ms", Goal::None, 0},
    {"drawing / raw SDL loop (<= 1.25)", "ScreenDraw/", "", "ratio", Goal::AtMost, 1.25},
};

// The screens are taken from the ScreenBusiest runs, so one measured only by the other benchmarks
// gets no line. Failed runs count here, which leaves such a screen its line with an empty cell.
void printScreens(const std::vector<Run>& runs, std::ostream& out) {
    std::vector<std::string> screens;
    for (const Run& r : runs) {
        const std::string key = keyOf(r);
        // 14 is the length of "ScreenBusiest/"; what follows it is the screen's name.
        if (key.compare(0, 14, "ScreenBusiest/") != 0) continue;
        const std::string screen = key.substr(14);
        // Repetitions and aggregates share one key, so repeats are dropped while the order of the
        // runs is kept.
        if (std::find(screens.begin(), screens.end(), screen) == screens.end())
            screens.push_back(screen);
    }
    if (screens.empty()) return;
    out << "\n| screen |";
    for (const ScreenColumn& c : kScreenColumns) out << " " << c.heading << " |";
    out << "\n|---|";
    for (std::size_t i = 0; i < std::size(kScreenColumns); ++i) out << "---|";
    out << "\n";
    for (const std::string& screen : screens) {
        out << "| " << screen << " |";
        for (const ScreenColumn& c : kScreenColumns) {
            // The parts join to a full key, for example "ScreenCreate/Living_Room_View/warm".
            const Run* run = find(runs, c.prefix + screen + c.suffix);
            if (!run || run->counters.count(c.counter) == 0) {
                // An empty cell keeps the later columns under their headings.
                out << " |";
                continue;
            }
            const double v = run->counters.at(c.counter).value;
            // verdict reads only the goal and the target, so the text fields can stay blank.
            Row row{"", "", "", "", "", c.goal, c.target};
            const std::string judged = verdict(row, v);
            // Only a miss is written beside the value; a met target shows the bare figure.
            out << " " << format(v) << (judged.empty() || judged == "met" ? "" : " " + judged)
                << " |";
        }
        out << "\n";
    }
}

}  // namespace

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    // The runs are copied and added to earlier batches, so they remain available for printTargets
    // after the benchmarks have ended.
    runs_.insert(runs_.end(), runs.begin(), runs.end());
}

void printTargets(const std::vector<Run>& runs, std::ostream& out) {
    out << "\n| # | figure | measured | target | |\n|---|---|---|---|---|\n";
    for (const Row& row : kRows) {
        const Run* run = find(runs, row.benchmark);
        if (!run) continue;  // filtered out, or failed (its error is in the output above)
        auto counter = run->counters.find(row.counter);
        // A run without this counter drops the whole row rather than printing a false zero.
        if (counter == run->counters.end()) continue;
        const double v = counter->second.value;
        std::string unit = row.unit;
        // The unit follows the target only when there is a goal, so rows without one have an empty
        // target cell.
        out << "| " << row.item << " | " << row.figure << " | " << format(v)
            << (unit.empty() ? "" : " " + unit) << " | " << targetText(row)
            << (row.goal == Goal::None || unit.empty() ? "" : " " + unit) << " | "
            << verdict(row, v) << " |\n";
    }
    printScreens(runs, out);
}

}  // namespace bench
