/*
 * Turns fixed emitter settings into property-list text for two effects. particleFile picks the
 * settings by file name, render writes them through PlistDict, and the caller receives the text
 * together with the name of the texture it refers to. The settings are filled in by position, so a
 * field added to or moved within Emitter has to be matched in both constants.
 */
#include "tools/assetgen/particles.h"

#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

// Holds a colour with components from 0 to 1, or the variance of one.
struct Colour4 {
    double r, g, b, a;
};

// Each variance is the spread to either side of the value before it. Both effects use angle 90
// with variance 180, which covers the full circle.
struct Emitter {
    int maxParticles;
    // For kBlockDown the rate is 36 / 0.5 = 72 a second, so its 0.25 seconds give about 18 chips,
    // well below maxParticles.
    double duration;  // seconds, -1 endless; the rate is maxParticles / lifespan
    double angle, angleVariance, speed, speedVariance;
    double gravityX, gravityY, radial, radialVariance, tangential, tangentialVariance;
    double lifespan, lifespanVariance;
    double startSize, startSizeVariance, finishSize, finishSizeVariance;
    double rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance;
    Colour4 start, startVariance, finish, finishVariance;
    double sourceVarianceX, sourceVarianceY;
    const char* texture;
};

std::string render(const Emitter& e) {
    PlistDict d;
    d.integer("maxParticles", e.maxParticles);
    d.real("duration", e.duration);
    // Type 0 is the gravity mode, the one in which speed, gravity and the radial and tangential
    // accelerations apply.
    d.integer("emitterType", 0);
    d.real("angle", e.angle);
    d.real("angleVariance", e.angleVariance);
    d.real("speed", e.speed);
    d.real("speedVariance", e.speedVariance);
    d.real("gravityx", e.gravityX);
    d.real("gravityy", e.gravityY);
    d.real("radialAcceleration", e.radial);
    d.real("radialAccelVariance", e.radialVariance);
    d.real("tangentialAcceleration", e.tangential);
    d.real("tangentialAccelVariance", e.tangentialVariance);
    d.real("particleLifespan", e.lifespan);
    d.real("particleLifespanVariance", e.lifespanVariance);
    d.real("startParticleSize", e.startSize);
    d.real("startParticleSizeVariance", e.startSizeVariance);
    d.real("finishParticleSize", e.finishSize);
    d.real("finishParticleSizeVariance", e.finishSizeVariance);
    d.real("rotationStart", e.rotationStart);
    d.real("rotationStartVariance", e.rotationStartVariance);
    d.real("rotationEnd", e.rotationEnd);
    d.real("rotationEndVariance", e.rotationEndVariance);
    // Builds four keys from one stem, for example startColorRed to startColorAlpha.
    auto colour = [&](const std::string& stem, const Colour4& c) {
        d.real(stem + "Red", c.r);
        d.real(stem + "Green", c.g);
        d.real(stem + "Blue", c.b);
        d.real(stem + "Alpha", c.a);
    };
    colour("startColor", e.start);
    colour("startColorVariance", e.startVariance);
    colour("finishColor", e.finish);
    colour("finishColorVariance", e.finishVariance);
    // The source stays at the origin and only the variance spreads the starting points: 14 means
    // up to 14 units either way on that axis.
    d.real("sourcePositionx", 0);
    d.real("sourcePositiony", 0);
    d.real("sourcePositionVariancex", e.sourceVarianceX);
    d.real("sourcePositionVariancey", e.sourceVarianceY);
    // Textures are premultiplied on load, so plain blending is one / one-minus-source-alpha.
    d.integer("blendFuncSource", 1);
    // 771 is the OpenGL value of one-minus-source-alpha.
    d.integer("blendFuncDestination", 771);
    d.string("textureFileName", e.texture);
    return d.document();
}

// Rock chips knocked off a meteor block or an iron bar: a short burst falling away.
const Emitter kBlockDown = {
    36, 0.25, 90, 180, 150, 50,
    0, -520, 0, 0, 0, 0,
    0.5, 0.15,
    20, 8, 8, 4,
    0, 180, 360, 180,
    {0.62, 0.50, 0.42, 1}, {0.08, 0.06, 0.05, 0}, {0.45, 0.34, 0.28, 0}, {0, 0, 0, 0},
    14, 14, "particle_chip.png"};

// Sugar stars: a burst where a piece is removed; the item bar runs the same file endless.
const Emitter kStars = {
    30, 0.3, 90, 180, 110, 40,
    0, -60, -40, 20, 0, 30,
    0.6, 0.2,
    26, 10, 6, 3,
    0, 90, 180, 90,
    {1.0, 0.93, 0.62, 1}, {0, 0.07, 0.25, 0}, {1.0, 0.72, 0.42, 0}, {0, 0.1, 0.1, 0},
    10, 10, "particle_star.png"};

}  // namespace

bool particleFile(const std::string& name, ParticleFile& out) {
    // The name must match in full, extension included. A new effect needs its own constant and a
    // branch here.
    const Emitter* e = name == "blockDown.plist" ? &kBlockDown : name == "stars.plist" ? &kStars : nullptr;
    // On an unknown name, out is left as it was.
    if (!e) return false;
    out = {render(*e), e->texture};
    return true;
}

}  // namespace assetgen
