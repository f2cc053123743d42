// Soak: the longest chain of screens that the playthroughs play (the script that passes through
// the most scenes), played in this one process through the headless runner again and again, as a
// long day of play would, with every other playthrough mixed in now and then. After a few
// warm-up rounds the live nodes, the decoded pictures and the resident memory are noted; after
// the last round they must be where they were (memory within a little noise), and every script
// must end as it did the first time.
//
// SOAK_ROUNDS sets the number of rounds (200 by default, 20 under the sanitizers, whose
// quarantine makes resident memory meaningless: there only the counts are compared).
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"
#include "shell/runner.h"
#include "tests/reliability/playthroughs.h"

#if defined(__SANITIZE_ADDRESS__)
#define RELIABILITY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RELIABILITY_SANITIZED 1
#endif
#endif

namespace reliability {
namespace {

#ifdef RELIABILITY_SANITIZED
constexpr long kRounds = 20;
constexpr bool kMeasureMemory = false;
#else
constexpr long kRounds = 200;
constexpr bool kMeasureMemory = true;
#endif
constexpr long kWarmUpRounds = 3;
// Every this many rounds, the other playthroughs are played too.
constexpr long kOthersEvery = 20;
// Growth of resident memory over the rounds that is still noise (allocator arenas, caches).
constexpr long kMemoryNoiseKiB = 4096;

// Resident memory once the allocator has handed back the free memory it keeps for later (its
// arenas fragment with the order in which screens come and go): what the game still holds.
long residentKiB() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long rounds() {
    const char* text = std::getenv("SOAK_ROUNDS");
    const long n = text ? std::strtol(text, nullptr, 10) : 0;
    return n > 0 ? n : kRounds;
}

struct Result {
    int rc = 0;
    std::string firstError;
    std::set<std::string> scenes;  // the scenes the trace shows starting
};

Result play(const Playthrough& p) {
    shell::RunnerOptions options;
    options.assets = ASSET_DIR;
    options.seeded = true;
    options.seed = 1;
    options.scriptName = p.name;
    options.scriptFolder = p.folder;
    std::istringstream script(p.text);
    std::ostringstream trace, err;
    Result r;
    r.rc = shell::runHeadless(options, script, trace, err);
    const std::string errors = err.str();
    r.firstError = errors.substr(0, errors.find('\n') + 1);
    std::istringstream lines(trace.str());
    std::string line;
    while (std::getline(lines, line)) {
        const auto at = line.find(" scene ");
        if (at != std::string::npos) r.scenes.insert(line.substr(at + 7));
    }
    return r;
}

TEST(Soak, LongestChainOverAndOverLeavesNothingBehind) {
    const std::vector<Playthrough> scripts = playthroughs();
    if (scripts.empty()) GTEST_SKIP() << "no playthrough scripts yet";
    const long total = std::max(rounds(), kWarmUpRounds + 1);

    // The first round plays everything once and picks the chain.
    std::vector<int> firstResult;
    std::size_t chain = 0, chainScenes = 0;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        const Result r = play(scripts[i]);
        firstResult.push_back(r.rc);
        if (r.rc != 0)
            std::cout << "[ soak     ] " << scripts[i].name
                      << " fails on its own: " << r.firstError;
        if (r.scenes.size() > chainScenes ||
            (r.scenes.size() == chainScenes &&
             scripts[i].text.size() > scripts[chain].text.size())) {
            chain = i;
            chainScenes = r.scenes.size();
        }
    }

    std::size_t nodes = 0, pictures = 0;
    long memory = 0, peak = 0;
    for (long round = 1; round < total; ++round) {
        for (std::size_t i = 0; i < scripts.size(); ++i) {
            if (i != chain && round % kOthersEvery != 0) continue;
            const Result r = play(scripts[i]);
            ASSERT_EQ(r.rc, firstResult[i]) << scripts[i].name << " ended differently in round "
                                            << round + 1 << ": " << r.firstError;
        }
        if (round + 1 == kWarmUpRounds) {
            nodes = engine::Node::liveCount();
            pictures = engine::Texture::liveCount();
            memory = residentKiB();
        }
        peak = std::max(peak, residentKiB());
    }
    const long grown = residentKiB() - memory;
    std::cout << "[ soak     ] " << total << " rounds of " << scripts[chain].name << " ("
              << chainScenes << " scenes), the other " << scripts.size() - 1 << " playthroughs "
              << 1 + (total - 1) / kOthersEvery << " times each: nodes " << nodes << " -> "
              << engine::Node::liveCount() << ", pictures " << pictures << " -> "
              << engine::Texture::liveCount() << ", resident " << memory << " KiB -> "
              << residentKiB() << " KiB (peak " << peak << " KiB)\n";
    EXPECT_EQ(engine::Node::liveCount(), nodes);
    EXPECT_EQ(engine::Texture::liveCount(), pictures);
    if (kMeasureMemory) {
        EXPECT_LE(grown, kMemoryNoiseKiB) << "resident memory grew";
    }
}

}  // namespace
}  // namespace reliability
