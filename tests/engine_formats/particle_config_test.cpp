/*
 * Checks how parseParticleConfig turns a property list into a ParticleConfig. plist and real
 * assemble the XML text, and the tests then compare the parsed fields for a full gravity emitter,
 * a nearly empty file and a radius emitter. The emission rate gets special attention, since it is
 * derived when the file does not give one. The parameterised suite compares whole error messages,
 * columns included, so its expectations depend on the exact text that plist puts before the body.
 */
#include "engine/formats/particle_config.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

std::string plist(const std::string& body) { return "<plist version=\"1.0\"><dict>" + body + "</dict></plist>"; }

// The value is passed as text, so the parser sees the exact spelling, and neither argument is
// escaped.
std::string real(const char* key, const char* value) {
  return std::string("<key>") + key + "</key><real>" + value + "</real>";
}

// Nearly every key gets a value of its own that differs from its neighbours, so a field filled
// from the wrong key would show up. The unknown configName at the end must not make the parse
// fail.
TEST(ParticleConfig, ReadsEveryKnownKey) {
  std::string body =
      "<key>maxParticles</key><integer>80</integer>" + real("duration", "2.5") +
      "<key>emitterType</key><integer>0</integer>" + real("angle", "90") + real("angleVariance", "10") +
      real("speed", "120") + real("speedVariance", "20") + real("gravityx", "1") + real("gravityy", "-300") +
      real("radialAcceleration", "3") + real("radialAccelVariance", "4") + real("tangentialAcceleration", "5") +
      real("tangentialAccelVariance", "6") + real("particleLifespan", "0.8") +
      real("particleLifespanVariance", "0.2") + real("startParticleSize", "32") +
      real("startParticleSizeVariance", "4") + real("finishParticleSize", "-1") +
      real("finishParticleSizeVariance", "1") + real("rotationStart", "15") + real("rotationStartVariance", "5") +
      real("rotationEnd", "270") + real("rotationEndVariance", "30") + real("startColorRed", "1") +
      real("startColorGreen", "0.5") + real("startColorBlue", "0.25") + real("startColorAlpha", "0.75") +
      real("startColorVarianceRed", "0.1") + real("startColorVarianceGreen", "0.2") +
      real("startColorVarianceBlue", "0.3") + real("startColorVarianceAlpha", "0.4") +
      real("finishColorRed", "0.9") + real("finishColorGreen", "0.8") + real("finishColorBlue", "0.7") +
      real("finishColorAlpha", "0") + real("finishColorVarianceRed", "0.01") +
      real("finishColorVarianceGreen", "0.02") + real("finishColorVarianceBlue", "0.03") +
      real("finishColorVarianceAlpha", "0.04") + real("sourcePositionx", "160") + real("sourcePositiony", "240") +
      real("sourcePositionVariancex", "7") + real("sourcePositionVariancey", "8") +
      "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>"
      "<key>textureFileName</key><string>stars.png</string><key>rotationIsDir</key><true/>"
      "<key>configName</key><string>editor noise we skip</string>";
  // The second argument is the name that error messages begin with; the text itself comes from the
  // first.
  auto config = parseParticleConfig(plist(body), "stars.plist");
  ASSERT_TRUE(config) << config.error();
  const ParticleConfig& c = config.value();
  EXPECT_EQ(c.maxParticles, 80);
  EXPECT_FLOAT_EQ(c.duration, 2.5f);
  EXPECT_EQ(c.emitterMode, EmitterMode::Gravity);
  EXPECT_FLOAT_EQ(c.angle, 90);
  EXPECT_FLOAT_EQ(c.angleVariance, 10);
  EXPECT_FLOAT_EQ(c.speed, 120);
  EXPECT_FLOAT_EQ(c.speedVariance, 20);
  // Two separate keys, gravityx and gravityy, end up in one point; the source position and the
  // colours are gathered from their parts in the same way.
  EXPECT_EQ(c.gravity, (Point2F{1, -300}));
  EXPECT_FLOAT_EQ(c.radialAcceleration, 3);
  EXPECT_FLOAT_EQ(c.radialAccelerationVariance, 4);
  EXPECT_FLOAT_EQ(c.tangentialAcceleration, 5);
  EXPECT_FLOAT_EQ(c.tangentialAccelerationVariance, 6);
  EXPECT_FLOAT_EQ(c.particleLifespan, 0.8f);
  EXPECT_FLOAT_EQ(c.particleLifespanVariance, 0.2f);
  EXPECT_FLOAT_EQ(c.startSize, 32);
  EXPECT_FLOAT_EQ(c.startSizeVariance, 4);
  // A negative size is kept as written, not clamped to zero.
  EXPECT_FLOAT_EQ(c.finishSize, -1);
  EXPECT_FLOAT_EQ(c.finishSizeVariance, 1);
  EXPECT_FLOAT_EQ(c.rotationStart, 15);
  EXPECT_FLOAT_EQ(c.rotationStartVariance, 5);
  EXPECT_FLOAT_EQ(c.rotationEnd, 270);
  EXPECT_FLOAT_EQ(c.rotationEndVariance, 30);
  EXPECT_EQ(c.startColor, (RgbaF{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_EQ(c.startColorVariance, (RgbaF{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(c.finishColor, (RgbaF{0.9f, 0.8f, 0.7f, 0}));
  EXPECT_EQ(c.finishColorVariance, (RgbaF{0.01f, 0.02f, 0.03f, 0.04f}));
  EXPECT_EQ(c.sourcePosition, (Point2F{160, 240}));
  EXPECT_EQ(c.sourcePositionVariance, (Point2F{7, 8}));
  EXPECT_EQ(c.blendFuncSource, 770);
  EXPECT_EQ(c.blendFuncDestination, 1);
  EXPECT_EQ(c.textureFileName, "stars.png");
  EXPECT_TRUE(c.rotationIsDir);
  // The body has no emissionRate, so the rate is maxParticles / particleLifespan = 80 / 0.8 = 100.
  // The lifespan variance of 0.2 does not enter into it.
  EXPECT_FLOAT_EQ(c.emissionRate, 100);  // 80 particles living 0.8 s
}

TEST(ParticleConfig, AbsentKeysTakeTheDocumentedDefaults) {
  // maxParticles is the one key a file must have, so this is about the smallest input that parses.
  auto config = parseParticleConfig(plist("<key>maxParticles</key><integer>10</integer>"), "min.plist");
  ASSERT_TRUE(config) << config.error();
  const ParticleConfig& c = config.value();
  EXPECT_EQ(c.duration, -1);
  EXPECT_EQ(c.emissionRate, 0);  // no lifespan to derive it from
  EXPECT_EQ(c.emitterMode, EmitterMode::Gravity);
  EXPECT_EQ(c.startColor, (RgbaF{1, 1, 1, 1}));
  EXPECT_EQ(c.finishColor, (RgbaF{1, 1, 1, 1}));
  EXPECT_EQ(c.startColorVariance, (RgbaF{0, 0, 0, 0}));
  EXPECT_EQ(c.blendFuncSource, 1);
  EXPECT_EQ(c.blendFuncDestination, 771);
  EXPECT_EQ(c.speed, 0);
  EXPECT_TRUE(c.textureFileName.empty());
}

TEST(ParticleConfig, ReadsRadiusModeAndAnExplicitRate) {
  // maxParticles and emitterType are written as <real> here. They are accepted because 50 and 1
  // are whole numbers; the 10.5 among the error cases is not.
  auto config = parseParticleConfig(
      plist("<key>maxParticles</key><real>50</real><key>emitterType</key><real>1</real>" + real("maxRadius", "100") +
            real("maxRadiusVariance", "10") + real("minRadius", "5") + real("minRadiusVariance", "1") +
            real("rotatePerSecond", "180") + real("rotatePerSecondVariance", "20") +
            real("particleLifespan", "2") + real("emissionRate", "12")),
      "ring.plist");
  ASSERT_TRUE(config) << config.error();
  const ParticleConfig& c = config.value();
  EXPECT_EQ(c.maxParticles, 50);
  EXPECT_EQ(c.emitterMode, EmitterMode::Radius);
  EXPECT_FLOAT_EQ(c.maxRadius, 100);
  EXPECT_FLOAT_EQ(c.maxRadiusVariance, 10);
  EXPECT_FLOAT_EQ(c.minRadius, 5);
  EXPECT_FLOAT_EQ(c.minRadiusVariance, 1);
  EXPECT_FLOAT_EQ(c.rotatePerSecond, 180);
  EXPECT_FLOAT_EQ(c.rotatePerSecondVariance, 20);
  // Deriving the rate would give 50 / 2 = 25, so 12 shows that the key in the file wins.
  EXPECT_FLOAT_EQ(c.emissionRate, 12);  // given, not derived
}

// The body goes inside the dict that plist adds, and the error is the complete message from the
// file name onward.
struct BadParticle {
  std::string body;
  const char* error;
};

class ParticleErrors : public testing::TestWithParam<BadParticle> {};

TEST_P(ParticleErrors, NameTheFileKeyAndPlace) {
  auto config = parseParticleConfig(plist(GetParam().body), "p.plist");
  ASSERT_FALSE(config);
  EXPECT_EQ(config.error(), GetParam().error);
}

// This valid start is 44 characters long, so the key that follows it begins at column 28 + 44 =
// 72.
const std::string kMax = "<key>maxParticles</key><integer>10</integer>";

// The column is where the value element starts, not its key. After kMax, <key>angle</key> takes 16
// characters, which gives 72 + 16 = 88. An absent maxParticles has no element to point at, so the
// dict's column 22 and "(root)" stand in. A real of 1e300 is refused as out of range, with a
// different message from the 1 … 100000 check.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ParticleErrors,
    testing::Values(
        BadParticle{"", "p.plist:1:22: (root): missing \"maxParticles\""},
        BadParticle{"<key>maxParticles</key><integer>0</integer>", "p.plist:1:51: maxParticles: must be 1 … 100000, found 0"},
        BadParticle{"<key>maxParticles</key><integer>1000000000</integer>",
                    "p.plist:1:51: maxParticles: must be 1 … 100000, found 1000000000"},
        BadParticle{"<key>maxParticles</key><real>10.5</real>", "p.plist:1:51: maxParticles: expected a whole number"},
        BadParticle{"<key>maxParticles</key><real>1e300</real>", "p.plist:1:51: maxParticles: number out of range"},
        BadParticle{kMax + "<key>angle</key><string>90</string>",
                    "p.plist:1:88: angle: expected a number, found string"},
        BadParticle{kMax + "<key>emitterType</key><integer>2</integer>", "p.plist:1:94: emitterType: must be 0 or 1"},
        BadParticle{kMax + "<key>blendFuncSource</key><integer>5</integer>",
                    "p.plist:1:98: blendFuncSource: not a blend factor: 5"},
        BadParticle{kMax + "<key>textureFileName</key><integer>5</integer>",
                    "p.plist:1:98: textureFileName: expected string"}));

}  // namespace
}  // namespace eng
