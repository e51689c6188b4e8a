// Particle systems: emission counts over time, finishing and removing
// themselves, endless systems, files with their blend and texture, where
// particles live once emitted, and randomness kept apart from the game's.
#include <cmath>

#include "engine/graphics/particle_system.h"
#include "engine/graphics/texture_cache.h"
#include "engine/services/file_utils.h"
#include "engine/services/random.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

// Steps particle systems through a known number of frames and checks how many particles live,
// where they are and what quads they give. A system comes either from a config built in code or
// from a plist written into the asset folder, and it runs once startScene() has put it in a scene.
// Expected counts follow from rate, lifespan, duration and the cap, at 60 frames a second. Where a
// system may remove itself, the tests look at its parent or scene afterwards, because the system's
// own pointer may then be dead.
class Particles : public GraphicsTest {};

// Fields not set here keep their defaults, which leave the system endless and its particles
// unmoving. With finishSize at -1 the size holds: quads that start 10 points wide are still
// exactly 10 wide after a step of five frames.
ParticleConfig config(int maxParticles, float life, float rate) {
  ParticleConfig c;
  c.maxParticles = maxParticles;
  c.particleLifespan = life;
  c.emissionRate = rate;
  c.startSize = 8;
  c.finishSize = -1;
  return c;
}

// The body must be whole key and value pairs, since it lands directly inside the top dictionary.
std::string particleFile(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n" + body + "</dict></plist>\n";
}

// The midpoint of two opposite corners, so the particle's size does not matter.
Vec2 centre(const QuadCommand& q) { return (q.vertices[0].position + q.vertices[3].position) / 2; }

TEST_F(Particles, EmitRateTimesTimeInOneSecond) {
  const struct {
    int maxParticles;
    float life;
    float rate;
    int expected;
  } cases[] = {
      {200, 2, 100, 100},
      {30, 3, 10, 10},
      {100, 5, 25, 25},
      {10, 5, 100, 10},  // never more than the total
  };
  for (const auto& c : cases) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(config(c.maxParticles, c.life, c.rate));
    startScene(system);
    // One second, shorter than every lifespan in the table, so no particle has died and the count
    // is the number emitted.
    frames(60);
    // One particle of slack covers rounding when an emission falls on a frame boundary.
    EXPECT_NEAR(system->getParticleCount(), c.expected, 1) << c.maxParticles << " / " << c.rate;
    EXPECT_TRUE(system->isActive());
  }
}

TEST_F(Particles, AFileWithoutARateEmitsItsTotalOverOneLifespan) {
  writeAsset("effect/blockDown.plist",
             particleFile("<key>maxParticles</key><integer>40</integer>"
                          "<key>particleLifespan</key><real>2</real>"
                          "<key>duration</key><real>-1</real>"));
  files::setSearchPaths({"effect"});
  ParticleSystemQuad* system = ParticleSystemQuad::create("blockDown.plist");
  // 40 particles over a lifespan of 2 s make 20 a second.
  EXPECT_FLOAT_EQ(system->getEmissionRate(), 20);
  startScene(system);
  frames(60);
  EXPECT_NEAR(system->getParticleCount(), 20, 1);
}

TEST_F(Particles, AFinishedSystemRemovesItselfInTheFrameItsLastParticleDies) {
  ParticleConfig c = config(100, 0.25f, 40);
  c.duration = 0.5f;
  ParticleSystemQuad* burst = ParticleSystemQuad::create(c);
  burst->setAutoRemoveOnFinish(true);
  // A twin without auto-removal shows that finishing alone does not take a system out of the tree.
  ParticleSystemQuad* kept = ParticleSystemQuad::create(c);
  burst->setTag(7);
  Node* root = Node::create();
  root->addChild(burst);
  root->addChild(kept);
  startScene(root);
  // Taken once the scene is running, so the later difference of one can only be the removed
  // system.
  const std::size_t liveWithBoth = Ref::getLiveCount();

  int frame = 0;
  int lastCount = 0;
  // The tag lookup guards each use of burst. The limit of 120 frames turns a system that never
  // finishes into a failure instead of a hang.
  while (root->getChildByTag(7) && frame < 120) {  // the system is freed with the frame that removes it
    // Read before stepping, so after the loop it holds the count from just before the removing
    // frame. Above zero, it shows that the last death and the removal share a frame.
    lastCount = burst->getParticleCount();
    frames(1);
    ++frame;
  }
  EXPECT_GT(lastCount, 0) << "removed only once its particles were gone";
  // Emission ends at 0.5 s; its last particles live 0.25 s more.
  EXPECT_GE(frame, 45);
  // 0.75 s is 45 frames; two more are allowed for rounding.
  EXPECT_LE(frame, 47);
  EXPECT_EQ(Ref::getLiveCount(), liveWithBoth - 1);  // and freed with the frame
  EXPECT_FALSE(kept->isActive());
  EXPECT_EQ(kept->getParticleCount(), 0);
  EXPECT_EQ(kept->getParent(), root);
}

TEST_F(Particles, AnEndlessSystemNeverStops) {
  ParticleSystemQuad* stars = ParticleSystemQuad::create(config(40, 0.8f, 50));
  stars->setAutoRemoveOnFinish(true);
  Scene* scene = startScene(stars);
  // Ten seconds, many times the lifespan. Auto-removal is on, but it must not act while the system
  // is still emitting.
  frames(600);
  EXPECT_TRUE(stars->isActive());
  EXPECT_EQ(stars->getParent(), scene);
  EXPECT_NEAR(stars->getParticleCount(), 40, 1);  // 50 a second living 0.8 s

  // Stopping ends emission only. The living particles need up to 0.8 s, or 48 frames, to die, and
  // then auto-removal applies.
  stars->stopSystem();
  frames(60);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Particles, ResettingStartsOverAfterAStop) {
  ParticleConfig c = config(50, 5, 30);
  c.duration = 0.2f;
  ParticleSystemQuad* system = ParticleSystemQuad::create(c);
  startScene(system);
  // Emission ran for 0.2 s at 30 a second, giving 6 particles, which outlive this half second.
  frames(30);
  EXPECT_FALSE(system->isActive());
  EXPECT_NEAR(system->getParticleCount(), 6, 1);
  // A reset drops the living particles at once and restarts the emission clock, so the next 12
  // frames give 6 again and end in another stop.
  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  EXPECT_EQ(system->getParticleCount(), 0);
  frames(12);
  EXPECT_NEAR(system->getParticleCount(), 6, 1);
  EXPECT_FALSE(system->isActive());
}

TEST_F(Particles, FilesGiveTheirTextureAndBlend) {
  writeSolidPng("effect/star.png", 8, 8);
  const std::string common =
      "<key>maxParticles</key><integer>10</integer><key>particleLifespan</key><real>1</real>"
      "<key>textureFileName</key><string>star.png</string>";
  writeAsset("effect/stars.plist", particleFile(common +
                                                "<key>blendFuncSource</key><integer>770</integer>"
                                                "<key>blendFuncDestination</key><integer>771</integer>"));
  writeAsset("effect/glow.plist", particleFile(common +
                                               "<key>blendFuncSource</key><integer>770</integer>"
                                               "<key>blendFuncDestination</key><integer>1</integer>"));
  files::setSearchPaths({"effect"});
  ParticleSystemQuad* stars = ParticleSystemQuad::create("stars.plist");
  ParticleSystemQuad* glow = ParticleSystemQuad::create("glow.plist");
  // The name in the file is found through the search path, yet it must lead to the same cached
  // texture as the full path.
  EXPECT_EQ(stars->getTexture(), TextureCache::getInstance()->addImage("effect/star.png"));
  // The vertex colours are premultiplied: the source factor becomes one.
  EXPECT_EQ(stars->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
  EXPECT_FALSE(stars->isBlendAdditive());
  // A destination of 1 becomes One, and this pair counts as additive.
  EXPECT_EQ(glow->getBlendFunc(), (BlendFunc{BlendFactor::One, BlendFactor::One}));
  EXPECT_TRUE(glow->isBlendAdditive());
  glow->setBlendAdditive(false);
  // Turning additive off gives the premultiplied blend, not the pair of numbers in the file.
  EXPECT_EQ(glow->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
  EXPECT_TRUE(logs.empty());
}

TEST_F(Particles, MissingOrBrokenFilesLogAndGiveAHarmlessSystem) {
  // The file is well formed, but its count is text where a number is needed.
  writeAsset("effect/bad.plist", particleFile("<key>maxParticles</key><string>many</string>"));
  files::setSearchPaths({"effect"});
  for (const char* name : {"nothere.plist", "bad.plist"}) {
    // Cleared on each pass so that the single line expected belongs to this name.
    logs.clear();
    ParticleSystemQuad* system = ParticleSystemQuad::create(name);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(logs.size(), 1u) << name;
    EXPECT_EQ(logsMentioning(name), 1) << name;
    EXPECT_FALSE(system->isActive());
    // An inactive system without particles is already finished, so one frame is enough to remove
    // it.
    system->setAutoRemoveOnFinish(true);
    Scene* scene = startScene(system);
    drawFrame(kFrame);
    EXPECT_EQ(renderer.quads().size(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << name;
  }
}

TEST_F(Particles, OneQuadPerParticleSizedAndColouredPremultiplied) {
  ParticleConfig c = config(20, 5, 60);
  c.startSize = 10;
  c.startColor = {1, 0.5f, 0, 0.5f};
  // Equal start and finish colours keep the age of a particle out of the expected vertex colour.
  c.finishColor = c.startColor;
  ParticleSystemQuad* system = ParticleSystemQuad::create(c);
  system->setPosition(100, 100);
  startScene(system);
  // One step of five frames' time at 60 a second emits five particles.
  drawFrame(kFrame * 5);
  ASSERT_EQ(system->getParticleCount(), 5);
  const std::vector<QuadCommand> quads = renderer.quads();
  ASSERT_EQ(quads.size(), 5u);
  for (const QuadCommand& q : quads) {
    EXPECT_EQ(q.vertices[0].position, Vec2(95, 95));
    EXPECT_EQ(q.vertices[3].position, Vec2(105, 105));
    // Red is 1 × 0.5 × 255, rounded to 128; green is 0.5 × 0.5 × 255, rounded to 64.
    EXPECT_EQ(q.vertices[0].color, Color4B(128, 64, 0, 128));
    EXPECT_EQ(q.texture, nullptr);
  }
}

TEST_F(Particles, EmittedParticlesStayInTheWorldMoveWithTheParentOrWithTheSystem) {
  using Type = ParticleSystemQuad::PositionType;
  const struct {
    Type type;
    Vec2 afterSystemMoves;
    Vec2 afterParentMoves;
  } cases[] = {
      {Type::FREE, Vec2(10, 10), Vec2(10, 10)},
      {Type::RELATIVE, Vec2(10, 10), Vec2(10, 60)},
      {Type::GROUPED, Vec2(110, 10), Vec2(110, 60)},
  };
  for (const auto& c : cases) {
    // A cap of one and a life of 100 s leave a single particle to follow through both moves.
    ParticleSystemQuad* system = ParticleSystemQuad::create(config(1, 100, 60));
    system->setPositionType(c.type);
    system->setPosition(10, 10);
    Node* parent = Node::create();
    parent->addChild(system);
    startScene(parent);
    // The particle must be born at (10, 10) before anything moves. The draws after this pass no
    // time, so only the moves can shift it.
    frames(1);
    system->setPosition(110, 10);
    drawFrame();
    ASSERT_EQ(renderer.quads().size(), 1u);
    // FREE and RELATIVE ignore the system's move of 100 to the right; GROUPED takes it.
    EXPECT_EQ(centre(renderer.quads()[0]), c.afterSystemMoves) << int(c.type);
    parent->setPosition(0, 50);
    drawFrame();
    // The parent's move of 50 up carries RELATIVE and GROUPED along, while FREE stays in the
    // world.
    EXPECT_EQ(centre(renderer.quads()[0]), c.afterParentMoves) << int(c.type);
  }
}

TEST_F(Particles, GravityAndRadiusModesMoveParticles) {
  ParticleConfig falling = config(1, 10, 60);
  falling.gravity = {0, -100};
  ParticleSystemQuad* drop = ParticleSystemQuad::create(falling);
  ParticleConfig spiral = config(1, 1, 60);
  // In this mode the distance from the centre shrinks from maxRadius to minRadius over the
  // particle's life.
  spiral.emitterMode = EmitterMode::Radius;
  spiral.maxRadius = 50;
  spiral.minRadius = 0;
  ParticleSystemQuad* swirl = ParticleSystemQuad::create(spiral);
  Node* root = Node::create();
  root->addChild(drop);
  root->addChild(swirl);
  startScene(root);
  frames(31);
  // Born and moved in the first frame: 31 frames of falling at 100 points/s².
  const float t = 31 * kFrame;
  // With t = 31/60 the fall is about 13.3 points. The tolerance covers the gap between stepping
  // frame by frame and the exact formula.
  EXPECT_NEAR(drop->getParticles()[0].pos.y, -50 * t * t, 0.5f);
  EXPECT_NEAR(drop->getParticles()[0].pos.x, 0, 1e-4f);
  // Half way through its life the radius has gone from 50 to 25.
  EXPECT_NEAR(swirl->getParticles()[0].pos.length(), 50 * (1 - t), 0.5f);
}

TEST_F(Particles, EachSystemHasItsOwnRandomnessAndLeavesTheGamesAlone) {
  ParticleConfig c = config(30, 1, 30);
  // Without variance every seed would give the same positions and the last check could not tell
  // them apart.
  c.angleVariance = 180;
  c.speed = 50;
  c.speedVariance = 20;
  c.startColorVariance = {0.5f, 0.5f, 0.5f, 0};
  auto positionsAfterOneSecond = [&](uint32_t seed) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(c);
    // Seeded before the first frame, so that the first emission already draws from this seed.
    system->setRandomSeed(seed);
    startScene(system);
    frames(30);
    std::vector<float> xs;
    for (int i = 0; i < system->getParticleCount(); ++i) xs.push_back(system->getParticles()[i].pos.x);
    return xs;
  };
  rng::srand48(77);
  // The value the game's source gives first after this seed. Seeding again and running a system in
  // between must leave that value next in line.
  const long expected = rng::lrand48();
  rng::srand48(77);
  const std::vector<float> first = positionsAfterOneSecond(5);
  EXPECT_EQ(rng::lrand48(), expected) << "particles drew from the game's random source";
  // Exact equality of floats is fair here, since both runs take the same steps.
  EXPECT_EQ(positionsAfterOneSecond(5), first);
  EXPECT_NE(positionsAfterOneSecond(6), first);
}

}  // namespace
}  // namespace eng::test
