// The inputs the fuzzers once crashed on (kept by fuzz/run under tests/data/fuzz/<target>/, with
// a few hand-made hard cases) and the game's own files, through the same checks as the fuzzers.
// A broken property or a memory fault stops the test on the input named just before it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension = "") {
    std::vector<fs::path> out;
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored)) return out;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (!entry.is_regular_file()) continue;
        if (!extension.empty() && entry.path().extension() != extension) continue;
        out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

template <class Replay>
int replayAll(const std::vector<fs::path>& files, Replay replay) {
    for (const fs::path& file : files) {
        std::cerr << "replaying " << file.string() << "\n";
        const std::vector<uint8_t> bytes = bytesOf(file);
        replay(bytes.data(), bytes.size());
    }
    return int(files.size());
}

TEST(FuzzRegressions, PictureDecoderSurvivesKeptInputsAndTheGamesPictures) {
    std::vector<fs::path> files = filesIn(fs::path(FUZZ_DATA_DIR) / "png");
    const std::size_t kept = files.size();
    const std::vector<fs::path> game = filesIn(ASSET_DIR, ".png");
    files.insert(files.end(), game.begin(), game.end());
    EXPECT_GT(kept, 0u) << "the hand-made hard cases are missing";
    replayAll(files, fuzz::decodePicture);
}

// The most memory a kept picture input may take: a file of a few bytes that claims a huge chunk
// once took two gigabytes (the fuzzer's limit is 2048 MB).
constexpr long kDecodeMemoryKiB = 256 * 1024;

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(FuzzRegressions, KeptPictureInputsDecodeWithoutTakingWhatTheyClaim) {
    for (const fs::path& file : filesIn(fs::path(FUZZ_DATA_DIR) / "png")) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<uint8_t> bytes = bytesOf(file);
        const long before = residentKiB();
        // Decoded in a child of its own, whose peak memory the kernel reports.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            fuzz::decodePicture(bytes.data(), bytes.size());
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        ASSERT_EQ(wait4(child, &status, 0, &usage), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_LT(usage.ru_maxrss - before, kDecodeMemoryKiB);
    }
}

TEST(FuzzRegressions, ParticleLoaderSurvivesKeptInputsAndTheGamesFiles) {
    std::vector<fs::path> files = filesIn(fs::path(FUZZ_DATA_DIR) / "particle");
    const std::size_t kept = files.size();
    const std::vector<fs::path> game = filesIn(ASSET_DIR, ".plist");
    files.insert(files.end(), game.begin(), game.end());
    EXPECT_GT(kept, 0u) << "the hand-made hard cases are missing";
    fuzz::ParticleBench bench(ASSET_DIR);
    replayAll(files, [&bench](const uint8_t* data, std::size_t size) { bench.run(data, size); });
}

// The damaged fonts the fuzzers kept (of either build's loader) and the game's fonts, through the
// desktop's loader: refused or measured and drawn without a fault.
TEST(FuzzRegressions, FontLoaderSurvivesKeptInputsAndTheGamesFonts) {
    std::vector<fs::path> files = filesIn(fs::path(FUZZ_DATA_DIR) / "stbfont");
    const std::vector<fs::path> desktop = filesIn(fs::path(FUZZ_DATA_DIR) / "font");
    files.insert(files.end(), desktop.begin(), desktop.end());
    const std::size_t kept = files.size();
    const std::vector<fs::path> game = filesIn(fs::path(ASSET_DIR) / "fonts", ".ttf");
    files.insert(files.end(), game.begin(), game.end());
    EXPECT_GT(kept, 0u) << "the kept damaged fonts are missing";
    EXPECT_EQ(game.size(), 2u);
    replayAll(files, [](const uint8_t* data, std::size_t size) {
        fuzz::openFont(data, size, engine::openFontFace);
    });
}

}  // namespace
}  // namespace reliability
