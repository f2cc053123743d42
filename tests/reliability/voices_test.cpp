// One voice at a time: in every playthrough's trace, no voice (a praise, an instruction) starts
// while another is still speaking, unless the one speaking was stopped first. The voices are
// the sounds the sound manifests list as spoken; a voice speaks for as long as its file plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/sound_length.h"
#include "shell/runner.h"
#include "tests/reliability/playthroughs.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// The spoken sounds: the files of the manifests' voice kinds.
std::set<std::string> voices() {
    std::set<std::string> out;
    for (const auto& entry :
         fs::directory_iterator(fs::path(ASSET_DIR) / ".." / "tools" / "sounds")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream cols(line);
            std::string file, kind;
            if (!std::getline(cols, file, '|') || !std::getline(cols, kind, '|')) continue;
            auto trim = [](std::string s) {
                s.erase(0, s.find_first_not_of(" \t"));
                s.erase(s.find_last_not_of(" \t") + 1);
                return s;
            };
            if (trim(kind).rfind("voice", 0) == 0) out.insert(trim(file));
        }
    }
    return out;
}

double seconds(const std::string& file) {
    std::ifstream in(fs::path(ASSET_DIR) / file, std::ios::binary);
    return engine::mp3Seconds(
        {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

class OneVoiceAtATime : public ::testing::TestWithParam<std::string> {};

TEST_P(OneVoiceAtATime, NoVoiceStartsWhileAnotherSpeaks) {
    static const std::set<std::string> spoken = voices();
    ASSERT_GT(spoken.size(), 10u);
    const Playthrough p = playthrough(GetParam());
    std::istringstream script(p.text);
    shell::RunnerOptions options;
    options.assets = ASSET_DIR;
    options.seeded = true;
    options.seed = 1;
    options.scriptFolder = p.folder;
    std::ostringstream trace, errors;
    shell::runHeadless(options, script, trace, errors);

    std::istringstream lines(trace.str());
    std::string line, speaking;
    double endsAt = -1;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        double at = 0;
        std::string what;
        words >> at >> what;
        std::string file;
        std::getline(words >> std::ws, file);
        if (what == "effects-stop" || (what == "effect-stop" && file == speaking)) endsAt = -1;
        if (what != "effect" || !spoken.count(file)) continue;
        EXPECT_GE(at, endsAt - 1e-6) << file << " starts at " << at << " while " << speaking
                                     << " speaks until " << endsAt << " in " << p.name;
        speaking = file;
        endsAt = at + seconds(file);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlaythrough, OneVoiceAtATime, ::testing::ValuesIn(playthroughNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return testName(info.param);
                         });

}  // namespace
}  // namespace reliability
