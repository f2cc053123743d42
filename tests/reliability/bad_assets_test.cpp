// A damaged install must still give a playable game: every screen is started on an asset folder
// that is missing, whose pictures are cut in half, whose particle files are garbage, whose
// sounds are empty, or that lacks one of the two fonts. Each screen must build and take ten
// seconds of game time under a storm (drawn by the software renderer now and then, with the
// sound through the mixer on its dummy driver), and leave nothing behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/node.h"
#include "shell/offscreen.h"
#include "shell/sdl_audio.h"
#include "tests/reliability/damaged_assets.h"
#include "tests/reliability/device.h"
#include "tests/reliability/storm.h"

namespace reliability {
namespace {

constexpr uint64_t kFixedSeed = 7151;
constexpr long kTenSeconds = 600;  // frames
constexpr int kDrawEvery = 30;     // frames

const Damage kDamages[] = {Damage::MissingFolder,  Damage::HalfPictures,   Damage::GarbageParticles,
                           Damage::EmptySounds,    Damage::NoArialFont,    Damage::NoMarkerFeltFont,
                           Damage::SoundsNotFiles, Damage::OversizedFiles, Damage::HugePictures};

class BadAssets : public ::testing::TestWithParam<std::tuple<Damage, std::string>> {
  protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_P(BadAssets, ScreenBuildsAndPlaysOn) {
    const auto& [kind, screen] = GetParam();
    const uint64_t seed = screenSeed(baseSeed(kFixedSeed), screen) + uint64_t(kind);
    SCOPED_TRACE(std::string(damageName(kind)) + " on " + screen + ", seed " +
                 std::to_string(baseSeed(kFixedSeed)));
    const std::size_t nodesBefore = engine::Node::liveCount();
    open_check = 0;
    Which_view = 0;
    {
        DamagedAssets assets(kind);
        ASSERT_GT(assets.damagedFiles(), 0) << "nothing of that kind in the assets to damage";
        engine::Files files;
        files.setAssetRoot(assets.root());
        shell::SdlAudio sound(files, /*muted=*/true);
        shell::Offscreen picture(kWindowWidth, kWindowHeight);

        DeviceOptions options;
        options.assets = assets.root();
        options.audio = &sound;
        Device device(screen, options);
        ASSERT_TRUE(device.started()) << screen << " could not be made";

        Storm storm(device, seed);
        std::string failure;
        long frames = 0;
        storm.run(LONG_MAX, kTenSeconds, [&] {
            if (++frames % kDrawEvery == 0) picture.drawScene(device.director());
            return popupsAgree(device, failure);
        });
        ASSERT_FALSE(storm.stopped()) << failure;
        if (!device.ended()) {
            ASSERT_TRUE(device.clearToEmptyScene());
            EXPECT_EQ(engine::Node::liveCount(), nodesBefore + 1);
            EXPECT_EQ(open_check, 0);
        }
    }
    EXPECT_EQ(engine::Node::liveCount(), nodesBefore);
}

// The address space a run of the game's program is given below: a quarter of what a small
// tablet has, far more than the game needs (under 100 MB), far less than one 8192 x 8192 picture
// decoded four times over.
constexpr rlim_t kAddressSpace = rlim_t(1) << 30;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The program's exit status playing `script` on `assets` under the address-space limit, and
// what it wrote to standard error.
int runLimited(const std::string& assets, const std::string& script, std::string& errors) {
    const std::string errFile = script + ".err";
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit limit{kAddressSpace, kAddressSpace};
        setrlimit(RLIMIT_AS, &limit);
        const int null = open("/dev/null", O_WRONLY);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(null, 1);
        dup2(err, 2);
        execl(QUILLOPA_BIN, QUILLOPA_BIN, "--headless", "--mute", "--seed", "1", "--assets",
              assets.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    std::ifstream in(errFile);
    errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every picture a valid one of 8192 x 8192 pixels (256 MB each once decoded): each is refused
// with its line, and every screen plays ten seconds in the game's own program under a 1 GB
// address-space limit (before the pictures had a budget, the toilet alone took 11 GB).
TEST(HugePictures, EveryScreenPlaysInTheProgramUnderAOneGigabyteAddressSpace) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory needs terabytes of addresses";
    DamagedAssets assets(Damage::HugePictures);
    ASSERT_GT(assets.damagedFiles(), 0);
    for (const std::string& screen : app::ScreenRegistry::names()) {
        SCOPED_TRACE(screen);
        const std::string script = assets.root() + "/../" + screen + ".script";
        std::ofstream(script) << "start " << screen << "\nwait 10\n";
        std::string errors;
        EXPECT_EQ(runLimited(assets.root(), script, errors), 0) << errors;
        EXPECT_NE(errors.find("refused: 8192 x 8192 is past 2048 a side"), std::string::npos)
            << errors;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, BadAssets,
                         ::testing::Combine(::testing::ValuesIn(kDamages),
                                            ::testing::ValuesIn(app::ScreenRegistry::names())),
                         [](const ::testing::TestParamInfo<std::tuple<Damage, std::string>>& info) {
                             return std::string(damageName(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace reliability
