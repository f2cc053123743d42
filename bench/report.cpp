#include "bench/report.h"

#include <cstdio>
#include <string>

namespace bench {

namespace {

using Run = benchmark::BenchmarkReporter::Run;

enum class Goal { None, AtMost, Below, AtLeast, Zero };

struct Row {
    const char* item;
    const char* figure;
    const char* benchmark;  // function name, with "/argument" for numbered ones
    const char* counter;
    const char* unit;
    Goal goal;
    double target;
};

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
    {"4", "scene creation, level selection, cold", "SceneCreation/Level_Screen_cold", "create_ms",
     "ms", Goal::None, 0},
    {"4", "scene creation, level selection, warm", "SceneCreation/Level_Screen_warm", "create_ms",
     "ms", Goal::Below, 2.0},
    {"4", "scene creation, living room, cold", "SceneCreation/Living_Room_View_cold", "create_ms",
     "ms", Goal::None, 0},
    {"4", "scene creation, living room, warm", "SceneCreation/Living_Room_View_warm", "create_ms",
     "ms", Goal::Below, 2.0},
    {"5", "start-up to the first drawn frame (whole process)", "StartUp", "startup_ms", "ms",
     Goal::Below, 150},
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

std::string keyOf(const Run& run) {
    std::string key = run.run_name.function_name;
    if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
    return key;
}

// The run of that benchmark: its median over repetitions when there are several.
const Run* find(const std::vector<Run>& runs, const std::string& key) {
    const Run* found = nullptr;
    for (const Run& r : runs) {
        if (keyOf(r) != key || r.error_occurred) continue;
        if (r.run_type == Run::RT_Aggregate) {
            if (r.aggregate_name == "median") return &r;
            continue;
        }
        found = &r;
    }
    return found;
}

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
            met = v >= row.target;
            by = row.target / v;
            break;
        case Goal::Zero:
            met = v == 0;
            break;
    }
    if (met) return "met";
    if (row.goal == Goal::Zero) return "MISSED";
    return "MISSED by " + format((by - 1) * 100) + " %";
}

}  // namespace

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    runs_.insert(runs_.end(), runs.begin(), runs.end());
}

void printTargets(const std::vector<Run>& runs, std::ostream& out) {
    out << "\n| # | figure | measured | target | |\n|---|---|---|---|---|\n";
    for (const Row& row : kRows) {
        const Run* run = find(runs, row.benchmark);
        if (!run) continue;  // filtered out, or failed (its error is in the output above)
        auto counter = run->counters.find(row.counter);
        if (counter == run->counters.end()) continue;
        const double v = counter->second.value;
        std::string unit = row.unit;
        out << "| " << row.item << " | " << row.figure << " | " << format(v)
            << (unit.empty() ? "" : " " + unit) << " | " << targetText(row)
            << (row.goal == Goal::None || unit.empty() ? "" : " " + unit) << " | "
            << verdict(row, v) << " |\n";
    }
}

}  // namespace bench
