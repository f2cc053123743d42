// Particle description files and particle systems.
#include "engine/particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/director.h"
#include "tests/engine/drawables_support.h"

using namespace engine;
using drawables_test::solidPng;
using drawables_test::TempAssets;

namespace {

// A file that can't be opened gives an empty string rather than an error, so a caller that needs
// the contents has to check for that itself.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/particles/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Wraps bare key and value entries in the smallest complete document, so a test states just the
// entries it is about.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

// A still effect: particles neither move nor change, so their quads show where they were born.
std::string stillEffect(const std::string& extra) {
    // The size is 4 at birth and at death, so a particle's quad measures 4 x 4 at scale 1 whatever
    // its age. The picture named here is the one the fixture's constructor writes.
    return plist(
        "<key>speed</key><real>0</real><key>startSize</key><real>4</real>"
        "<key>endSize</key><real>4</real><key>textureFileName</key><string>dot.png</string>" +
        extra);
}

// The temporary folder is declared before the director and therefore outlives it. The scene
// belongs to the director; the pointer here is just a way to reach it.
class ParticleSystemTest : public ::testing::Test {
  protected:
    // The picture and the asset root have to be in place before a test creates a system, since
    // effects and their picture are named relative to that root.
    ParticleSystemTest() {
        assets.write("dot.png", solidPng(2, 2));
        director.files().setAssetRoot(assets.root());
        auto scene = make<Scene>();
        // The pointer is taken before the move below, which leaves the local owner empty. The name
        // of the local hides the member, hence this->.
        this->scene = scene.get();
        director.runWithScene(std::move(scene));
    }
    // Writes the file on each call, even under a name used before, and then builds a system from
    // it. Without a parent the system goes straight into the scene.
    ParticleSystem* add(const std::string& name, const std::string& text, Node* parent = nullptr) {
        assets.write(name, text);
        return (parent ? parent : scene)->addChild(ParticleSystem::create(name));
    }
    void run(double seconds) {
        // Time passes in whole frames of 1/60 s, and the half added before the cut rounds to the
        // nearest count: 0.25 s gives 15.5, cut to 15 frames, and 10.0 / 60 gives 10 even if the
        // product falls just short of it.
        for (int frames = int(seconds * 60 + 0.5); frames > 0; --frames) {
            director.mainLoop(1.0 / 60);
        }
    }
    // Draws the scene as it stands without advancing the clock, so looking at the quads ages no
    // particle. The result is a copy and stays valid when later frames are drawn.
    std::vector<Quad> frameQuads() {
        director.drawScene();
        return director.lastFrame().quads();
    }
    TempAssets assets;
    Director director;
    Scene* scene = nullptr;
};

// Corners 0 and 2 lie opposite each other, so their midpoint is the centre even when the quad is
// turned.
Vec2 centre(const Quad& q) {
    return {(q.v[0].x + q.v[2].x) * 0.5f, (q.v[0].y + q.v[2].y) * 0.5f};
}

}  // namespace

TEST(ParticleFile, ReadsTheValuesItGivesAndKeepsDefaultsForTheRest) {
    const std::string text = readFixture("good.plist");
    // Stops here if the fixture could not be read, so that a missing file does not show up as a
    // parser failure.
    ASSERT_FALSE(text.empty());
    ParticleConfig c;
    ASSERT_TRUE(parseParticleFile(text, c));
    EXPECT_EQ(c.maxParticles, 60);
    EXPECT_FLOAT_EQ(c.duration, 0.25f);
    EXPECT_FLOAT_EQ(c.emissionRate, 240);
    EXPECT_FLOAT_EQ(c.lifespan, 0.8f);
    EXPECT_FLOAT_EQ(c.lifespanVariance, 0.2f);
    EXPECT_FLOAT_EQ(c.angle, 270);
    EXPECT_FLOAT_EQ(c.angleVariance, 45);
    EXPECT_FLOAT_EQ(c.speed, 150.5f);
    EXPECT_FLOAT_EQ(c.gravity.x, 0);
    EXPECT_FLOAT_EQ(c.gravity.y, -300);
    EXPECT_FLOAT_EQ(c.sourceVariance.x, 12);
    EXPECT_FLOAT_EQ(c.startSize, 24);
    EXPECT_FLOAT_EQ(c.endSize, 4);
    EXPECT_FLOAT_EQ(c.endSpin, 180);
    EXPECT_FLOAT_EQ(c.startColor[1], 0.8f);
    EXPECT_FLOAT_EQ(c.startColor[2], 0.25f);
    EXPECT_FLOAT_EQ(c.startColor[3], 1);  // default
    EXPECT_FLOAT_EQ(c.startColorVariance[3], 0.5f);
    EXPECT_FLOAT_EQ(c.endColor[3], 0);
    EXPECT_FLOAT_EQ(c.endColor[0], 1);  // default
    EXPECT_TRUE(c.additive);
    EXPECT_EQ(c.textureFile, "particles/star.png");
    // Compared with a fresh config instead of a number, so the test holds whatever the default is,
    // as long as parsing leaves it alone.
    EXPECT_FLOAT_EQ(c.speedVariance, ParticleConfig().speedVariance);
}

TEST(ParticleFile, MalformedFilesAreRefusedAndLeaveTheConfigAsItWas) {
    // Most of these are broken in a single place inside an otherwise well-formed document, so a
    // failure points at the one rule that was not enforced.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"fixture", readFixture("malformed.plist")},
        {"empty", ""},
        {"not xml", "maxParticles = 10"},
        {"no plist", "<dict><key>speed</key><real>1</real></dict>"},
        {"plist without dict", "<plist version=\"1.0\"><array/></plist>"},
        {"key without value", plist("<key>speed</key>")},
        {"value without key", plist("<real>1</real>")},
        {"two keys in a row", plist("<key>speed</key><key>angle</key><real>1</real>")},
        {"not a number", plist("<key>speed</key><real>fast</real>")},
        {"number with trailing text", plist("<key>speed</key><real>12px</real>")},
        {"empty number", plist("<key>speed</key><real></real>")},
        {"infinite number", plist("<key>speed</key><real>1e999</real>")},
        {"nan", plist("<key>speed</key><real>nan</real>")},
        {"string for a number", plist("<key>speed</key><string>12</string>")},
        {"flag for a number", plist("<key>maxParticles</key><true/>")},
        {"number for the flag", plist("<key>blendAdditive</key><integer>1</integer>")},
        {"flag for the picture", plist("<key>textureFileName</key><false/>")},
        {"unknown value kind", plist("<key>speed</key><float>1</float>")},
        {"stray text", plist("<key>speed</key><real>1</real> hello")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleConfig cfg;
        // Marker values that a refused file must not disturb. The stray text case shows why: its
        // speed of 1 is valid and comes before the error, so a parser that stored values as it met
        // them would leave 1 here instead of 7.
        cfg.speed = 7;
        cfg.textureFile = "kept.png";
        EXPECT_FALSE(parseParticleFile(c.text, cfg));
        EXPECT_EQ(cfg.speed, 7);
        EXPECT_EQ(cfg.textureFile, "kept.png");
    }
}

TEST(ParticleFile, AbsurdValuesAreClamped) {
    ParticleConfig c;
    // Out-of-range numbers are not errors: the parse succeeds and each value is brought into
    // range. Contrast the infinite number above, which refuses the whole file.
    ASSERT_TRUE(parseParticleFile(plist("<key>maxParticles</key><integer>100000000</integer>"
                                        "<key>emissionRate</key><real>-5</real>"
                                        "<key>lifespan</key><real>-1</real>"
                                        "<key>speedVariance</key><real>-3</real>"
                                        "<key>duration</key><real>-7</real>"
                                        "<key>startColorRed</key><real>9</real>"),
                                  c));
    EXPECT_EQ(c.maxParticles, 2000);
    EXPECT_EQ(c.emissionRate, 0);
    EXPECT_EQ(c.lifespan, 0);
    // A negative variance loses its sign instead of becoming 0: -3 is read as 3.
    EXPECT_EQ(c.speedVariance, 3);
    // Negative durations fold into the single value -1, which stands for emitting for ever, so -7
    // ends up as -1.
    EXPECT_EQ(c.duration, -1);
    EXPECT_EQ(c.startColor[0], 1);

    // The lower end of the same range: a negative count becomes 0, a system that can hold no
    // particles.
    ASSERT_TRUE(parseParticleFile(plist("<key>maxParticles</key><integer>-4</integer>"), c));
    EXPECT_EQ(c.maxParticles, 0);
}

TEST_F(ParticleSystemTest, MissingOrMalformedFileGivesAnEmptySystem) {
    assets.write("bad.plist", readFixture("malformed.plist"));
    // One file exists but does not parse, the other does not exist. Both have to give a usable
    // node, so callers need no null check for a bad effect.
    for (const char* name : {"bad.plist", "missing.plist"}) {
        SCOPED_TRACE(name);
        ParticleSystem* p = scene->addChild(ParticleSystem::create(name));
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->isActive());
        EXPECT_EQ(p->getContentSize(), Size(0, 0));
        // A full second passes so that a system which merely starts out empty, but emits later,
        // would be caught.
        run(1.0);
        EXPECT_EQ(p->particleCount(), 0u);
    }
    // Both systems are still in the scene at this point, so the empty frame speaks for the two
    // together.
    EXPECT_TRUE(frameQuads().empty());
}

TEST_F(ParticleSystemTest, EmitsForItsDurationThenLetsParticlesDieAndStays) {
    // At 20 a second for 0.5 s the system owes 10 particles. The checks below fall at 0.25, 0.75,
    // 1.75, 2.75 and 3.75 s after the start.
    ParticleSystem* p = add("burst.plist", stillEffect("<key>duration</key><real>0.5</real>"
                                                       "<key>emissionRate</key><real>20</real>"
                                                       "<key>lifespan</key><real>2</real>"));
    EXPECT_EQ(p->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(p->isActive());
    run(0.25);
    // 20 a second for 0.25 s makes 5. The margin of one allows for where the emission falls within
    // a frame.
    EXPECT_NEAR(double(p->particleCount()), 5, 1);
    EXPECT_TRUE(p->isActive());
    run(0.5);
    EXPECT_EQ(p->particleCount(), 10u);  // 0.5 s at 20 a second, and no more
    // Being active means still emitting: the ten particles are alive here, yet the system already
    // counts as inactive.
    EXPECT_FALSE(p->isActive());
    run(1.0);
    // At 1.75 s even the oldest particle is younger than its 2 s, so the count has not dropped
    // yet.
    EXPECT_EQ(p->particleCount(), 10u);
    run(1.0);  // all were born in the first half second and live 2 s
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_EQ(p->getParent(), scene);  // never removed automatically
    run(1.0);
    EXPECT_EQ(p->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, NeverMoreThanMaxParticlesAlive) {
    // At this rate a single frame is owed more than 16 million particles, so the limit of 7 is
    // what decides. With a lifespan of 10 s none dies during the run, which makes the count exact.
    ParticleSystem* p = add("many.plist", stillEffect("<key>maxParticles</key><integer>7</integer>"
                                                      "<key>emissionRate</key><real>1e9</real>"
                                                      "<key>lifespan</key><real>10</real>"));
    run(1.0);
    EXPECT_EQ(p->particleCount(), 7u);
    EXPECT_TRUE(p->isActive());  // duration -1: for ever
    p->stopSystem();
    EXPECT_FALSE(p->isActive());
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereEmittedWhenTheEmitterMoves) {
    Node* holder = scene->addChild(make<Node>());
    // The parent is offset so that the test also covers the step from the parent's space to the
    // scene: 50 + 100 puts the first particles at x = 150, and 50 + 300 puts the later ones at
    // 350.
    holder->setPosition(50, 0);
    ParticleSystem* p = add("trail.plist",
                            stillEffect("<key>emissionRate</key><real>60</real>"
                                        "<key>lifespan</key><real>10</real>"),
                            holder);
    p->setPosition(100, 100);
    p->setScale(2);  // the emitter's scale applies to the particle sizes
    // Ten frames at 60 particles a second are one particle a frame, so about ten are born at each
    // of the two places.
    run(10.0 / 60);
    p->setPosition(300, 100);
    run(10.0 / 60);

    int atFirst = 0, atSecond = 0;
    for (const Quad& q : frameQuads()) {
        const Vec2 c = centre(q);
        // The still effect's size of 4 times the emitter's scale of 2.
        EXPECT_NEAR(q.v[2].x - q.v[0].x, 8, 1e-3);
        if (std::abs(c.x - 150) < 1e-3 && std::abs(c.y - 100) < 1e-3) ++atFirst;
        if (std::abs(c.x - 350) < 1e-3 && std::abs(c.y - 100) < 1e-3) ++atSecond;
    }
    EXPECT_NEAR(atFirst, 10, 1);
    EXPECT_NEAR(atSecond, 10, 1);
    // No particle lies anywhere but at the two places. One dragged along by the move, or born
    // between them, would be missing from this sum.
    EXPECT_EQ(atFirst + atSecond, int(p->particleCount()));
}

TEST_F(ParticleSystemTest, DrawsEachParticleWithItsColourAndTheFilesBlend) {
    // Start and end values agree in colour and spin, so a particle looks the same at any age and
    // the test need not know when it was born. Red is left at its default. The system stays at the
    // origin, so the corners of a 4 x 4 quad lie at plus and minus 2.
    ParticleSystem* p = add("red.plist", stillEffect("<key>emissionRate</key><real>60</real>"
                                                     "<key>startColorGreen</key><real>0</real>"
                                                     "<key>startColorBlue</key><real>0</real>"
                                                     "<key>endColorGreen</key><real>0</real>"
                                                     "<key>endColorBlue</key><real>0</real>"
                                                     "<key>endColorAlpha</key><real>1</real>"
                                                     "<key>startSpin</key><real>90</real>"
                                                     "<key>endSpin</key><real>90</real>"
                                                     "<key>blendAdditive</key><true/>"));
    run(5.0 / 60);
    const auto quads = frameQuads();
    ASSERT_FALSE(quads.empty());
    for (const Quad& q : quads) {
        EXPECT_EQ(q.color, (Color4B{255, 0, 0, 255}));
        EXPECT_EQ(q.blend, BlendMode::Additive);
        EXPECT_NE(q.texture, nullptr);
        // A quarter turn clockwise: the lower-left corner goes to the upper left.
        EXPECT_NEAR(q.v[0].x, -2, 1e-3);
        EXPECT_NEAR(q.v[0].y, 2, 1e-3);
    }
    // Hiding the system takes its quads out of the frame.
    p->setVisible(false);
    EXPECT_TRUE(frameQuads().empty());
}

TEST_F(ParticleSystemTest, NoParticleIsLargerThanTwiceTheScreensWidth) {
    ParticleSystem* p = add("huge.plist", readFixture("huge.plist"));
    EXPECT_EQ(p->config().startSize, 2048.0f);
    EXPECT_EQ(p->config().endSize, 2048.0f);
    // The steps add up: the frames are looked at after 0.05, 2.05 and 6.95 s, to see particles at
    // several ages.
    for (double t : {0.05, 2.0, 4.9}) {
        run(t);
        const auto quads = frameQuads();
        ASSERT_FALSE(quads.empty());
        for (const Quad& q : quads) {
            EXPECT_LE(q.v[1].x - q.v[0].x, 2048.0f + 1e-2f);
            EXPECT_LE(q.v[3].y - q.v[0].y, 2048.0f + 1e-2f);
        }
    }
}

TEST_F(ParticleSystemTest, DoesNotDrawFromTheGamesRandomSource) {
    // The director's source and the fresh one below start from the same seed, so they give the
    // same numbers only if nothing has drawn from the director's in between.
    director.random().seed(99);
    // Angle, speed and source position all vary, so each of the roughly fifty particles born in
    // the run needs random numbers from somewhere.
    add("spray.plist", stillEffect("<key>emissionRate</key><real>100</real>"
                                   "<key>angleVariance</key><real>180</real>"
                                   "<key>speedVariance</key><real>50</real>"
                                   "<key>sourceVarianceX</key><real>30</real>"));
    run(0.5);
    Random fresh;
    fresh.seed(99);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(director.random().uniformInt(0, 1 << 30), fresh.uniformInt(0, 1 << 30));
    }
}

namespace {

// The area of a quad's parallelogram (its corners in drawing order).
float quadArea(const Quad& q) {
    // The two edges that leave corner 0. Their cross product is the area, and the absolute value
    // drops the sign, which depends on the winding: edges (4, 0) and (0, 4) give 16, and so do the
    // same edges after a turn.
    const float ex = q.v[1].x - q.v[0].x, ey = q.v[1].y - q.v[0].y;
    const float fx = q.v[3].x - q.v[0].x, fy = q.v[3].y - q.v[0].y;
    return std::fabs(ex * fy - ey * fx);
}

}  // namespace

TEST_F(ParticleSystemTest, OneSystemCoversAFewScreensAtMostWhateverItsFile) {
    // Under parents of several scales: the bound is on what shows, in the design area.
    for (float scale : {0.25f, 1.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        Node* parent = scene->addChild(make<Node>());
        parent->setScale(scale);
        ParticleSystem* p = add("extreme.plist", readFixture("extreme.plist"), parent);
        // Divided by the parent's scale so that the system lands in the middle of the design area
        // each time: at scale 0.25 it is placed at x = 2048, which the parent brings back to 512.
        p->setPosition(512 / scale, 384 / scale);
        // The particle limit stays at its maximum, so a count below 2000 further down has to come
        // from the coverage bound.
        EXPECT_EQ(p->config().maxParticles, 2000);
        for (int frame = 0; frame < 3; ++frame) {
            run(1.0 / 60);
            const auto quads = frameQuads();
            ASSERT_FALSE(quads.empty());
            float covered = 0, largest = 0;
            for (const Quad& q : quads) {
                covered += quadArea(q);
                largest = std::max(largest, quadArea(q));
            }
            // Drawn until they cover the bound: the last one may reach past it.
            EXPECT_LE(covered, p->coverLimit() + largest * 1.001f);
            // Four design areas of 1024 x 768, with a little room for float rounding. The limit is
            // asked for under each scale, as it must not grow with the parent.
            EXPECT_LE(p->coverLimit(), 4 * 1024 * 768 * 1.001f);
            // Nothing more is emitted once they cover it, either.
            EXPECT_LT(p->particleCount(), 2000u);
            // Fewer quads than living particles are allowed, since drawing stops once the bound is
            // covered.
            EXPECT_LE(quads.size(), p->particleCount());
        }
        // Shows that the bound really took effect, so the checks above did not pass merely because
        // the effect was small.
        EXPECT_GT(p->cutByCoverage(), 0u);
        // Removed before the next scale is tried, or the next frame's quads would hold two systems
        // and their areas would be added together.
        parent->removeFromParent();
    }
}

TEST(ParticleAssets, NoEffectOfTheGameReachesTheBound) {
    Director director;
    director.files().setAssetRoot(ASSET_DIR);
    auto owned = make<Scene>();
    Scene* scene = owned.get();
    director.runWithScene(std::move(owned));
    std::vector<ParticleSystem*> systems;
    // Looks at the asset folder itself, not at folders inside it.
    for (const auto& entry : std::filesystem::directory_iterator(ASSET_DIR)) {
        if (entry.path().extension() != ".plist") continue;
        ParticleSystem* p =
            scene->addChild(ParticleSystem::create(entry.path().filename().string()));
        p->setPosition(512, 384);
        systems.push_back(p);
    }
    // Guards against a wrong or empty folder, with which the loops below would have nothing to
    // check.
    ASSERT_GT(systems.size(), 10u);
    for (int frame = 0; frame < 6 * 60; ++frame) {
        director.mainLoop(1.0 / 60);
        // Each frame is drawn as well as stepped, because the bound limits both what is emitted
        // and what is drawn.
        director.drawScene();
    }
    for (ParticleSystem* p : systems) EXPECT_EQ(p->cutByCoverage(), 0u);
}

TEST_F(ParticleSystemTest, EachFileIsParsedOnceHoweverManySystemsPlayIt) {
    const std::string file = stillEffect("<key>maxParticles</key><integer>7</integer>");
    // The counter also covers files parsed by earlier tests in the same process, so the checks use
    // the difference from here.
    const std::size_t before = particleFilesParsed();
    // add() writes the same text again before each of the five systems, so a mere rewrite must not
    // count as a change.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(add("seven.plist", file)->config().maxParticles, 7);
    EXPECT_EQ(particleFilesParsed(), before + 1);

    // A file that changed is parsed anew, one written again as it was is not.
    const std::string changed = stillEffect("<key>maxParticles</key><integer>8</integer>");
    EXPECT_EQ(add("seven.plist", changed)->config().maxParticles, 8);
    EXPECT_EQ(add("seven.plist", changed)->config().maxParticles, 8);
    EXPECT_EQ(particleFilesParsed(), before + 2);

    // A malformed file is remembered as such: an empty system each time, parsed once.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(add("bad.plist", "<plist>")->config().maxParticles, 0);
    // One parse each for the first text, the changed text and the malformed file.
    EXPECT_EQ(particleFilesParsed(), before + 3);
}
