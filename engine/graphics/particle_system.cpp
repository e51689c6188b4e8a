/*
 * Simulates short-lived sprites from a ParticleConfig and draws each as a rotated quad. Live
 * particles fill the first count_ slots of particles_, a pool that update() and draw() walk only
 * that far. update() emits through addParticle(), which rolls the start values and the rates of
 * change, then ages and moves everything through moveParticle(). Emission can stop while live
 * particles play out; resetSystem() drops them and starts over.
 */
#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/quad_util.h"
#include "engine/graphics/texture_cache.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"

namespace eng {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// Counts up from 1, so systems loaded in the same order get the same random sequences.
uint32_t nextSystemSeed() {
  static uint32_t systems = 0;
  return ++systems;
}

// The cases are OpenGL's blend constants; a value not listed, GL_ONE among them, becomes One.
BlendFactor factorOf(int gl) {
  switch (gl) {
    case 0: return BlendFactor::Zero;
    case 0x300: return BlendFactor::SrcColor;
    case 0x301: return BlendFactor::OneMinusSrcColor;
    case 0x302: return BlendFactor::SrcAlpha;
    case 0x303: return BlendFactor::OneMinusSrcAlpha;
    case 0x304: return BlendFactor::DstAlpha;
    case 0x305: return BlendFactor::OneMinusDstAlpha;
    case 0x306: return BlendFactor::DstColor;
    case 0x307: return BlendFactor::OneMinusDstColor;
    default: return BlendFactor::One;
  }
}

// Keeps the slash, so "fx/fire.plist" gives "fx/"; a bare name gives an empty folder.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Color4F varied(const RgbaF& base, const RgbaF& variance, VisualRandom& random) {
  // A base of 0.9 with variance 0.2 can reach 1.1 and is held at 1.
  auto one = [&](float b, float v) { return std::clamp(b + v * random.minusOneToOne(), 0.0f, 1.0f); };
  // Drawn in this order so that a file replays the same colours.
  const float r = one(base.r, variance.r), g = one(base.g, variance.g), b = one(base.b, variance.b);
  return {r, g, b, one(base.a, variance.a)};
}

// The clamp matters because moveParticle() adds to colours without limiting them.
uint8_t byte(float unit) { return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& file) {
  auto* system = new ParticleSystemQuad();
  system->initWithFile(file);
  system->autorelease();
  return system;
}

ParticleSystemQuad* ParticleSystemQuad::create(const ParticleConfig& config, Texture2D* texture) {
  auto* system = new ParticleSystemQuad();
  system->initWithConfig(config, texture);
  system->autorelease();
  return system;
}

bool ParticleSystemQuad::initWithFile(const std::string& file) {
  random_.setSeed(nextSystemSeed());
  const std::string path = files::fullPathForFilename(file);  // logs a missing name
  if (path.empty()) return false;
  Parsed<ParticleConfig> config = parseParticleConfig(files::getStringFromFile(path), file);
  if (!config) {
    log(LogLevel::Warn, "graphics", "%s", config.error().c_str());
    return false;
  }
  const std::string& picture = config->textureFileName;
  return initWithConfig(config.value(),
                        picture.empty() ? nullptr : TextureCache::getInstance()->addImage(folderOf(path) + picture));
}

bool ParticleSystemQuad::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
  Node::init();
  if (config.maxParticles < 1 || config.maxParticles > kMaxParticleCount) {
    log(LogLevel::Warn, "graphics", "particle config: %d particles, expected 1 … %d", config.maxParticles,
        kMaxParticleCount);
    return false;
  }
  config_ = config;
  particles_.assign(config.maxParticles, Particle{});
  count_ = 0;
  duration_ = config.duration;
  emissionRate_ = config.emissionRate;
  blend_ = {factorOf(config.blendFuncSource), factorOf(config.blendFuncDestination)};
  setTexture(texture);
  // Vertex colours are premultiplied, so a source factor of source alpha
  // would count the alpha twice.
  if (blend_.src == BlendFactor::SrcAlpha) blend_.src = BlendFactor::One;
  active_ = true;
  return true;
}

void ParticleSystemQuad::setTexture(Texture2D* texture) { texture_ = texture; }

// Shrinking the pool discards the live particles in the slots cut off, and count_ follows so that
// it never points past the end.
void ParticleSystemQuad::setTotalParticles(int total) {
  total = std::clamp(total, 0, kMaxParticleCount);
  particles_.resize(total);
  count_ = std::min(count_, total);
}

void ParticleSystemQuad::setBlendAdditive(bool additive) {
  blend_ = additive ? BlendFunc{BlendFactor::One, BlendFactor::One} : BlendFunc::ALPHA_PREMULTIPLIED;
}

// Looks only at the destination factor, so a config with another source factor also counts as
// additive.
bool ParticleSystemQuad::isBlendAdditive() const { return blend_.dst == BlendFactor::One; }

void ParticleSystemQuad::resetSystem() {
  // An empty pool has nothing to emit into, so the system stays inactive.
  active_ = !particles_.empty();
  elapsed_ = 0;
  emitCounter_ = 0;
  count_ = 0;
}

// Live particles go on until their time runs out. elapsed_ is left alone; resetSystem() is what
// clears it.
void ParticleSystemQuad::stopSystem() {
  active_ = false;
  emitCounter_ = 0;
}

void ParticleSystemQuad::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Needs a free slot, which update() ensures by its room count. The slot may hold a dead particle's
// values, so each field the current mode reads must be set here. The order of the random draws is
// part of the result: adding or moving one changes every later value for the same seed.
void ParticleSystemQuad::addParticle() {
  Particle& p = particles_[count_++];
  const ParticleConfig& c = config_;
  VisualRandom& r = random_;
  p.timeToLive = std::max(0.0f, c.particleLifespan + c.particleLifespanVariance * r.minusOneToOne());
  p.pos = Vec2(c.sourcePosition.x + c.sourcePositionVariance.x * r.minusOneToOne(),
               c.sourcePosition.y + c.sourcePositionVariance.y * r.minusOneToOne());
  const float life = p.timeToLive > 0 ? p.timeToLive : 1;  // a particle of no life dies before it changes

  p.color = varied(c.startColor, c.startColorVariance, r);
  const Color4F end = varied(c.finishColor, c.finishColorVariance, r);
  // The delta fields are rates per second: a size going from 10 to 30 over a life of 2 gets +10.
  p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                  (end.a - p.color.a) / life};

  p.size = std::max(0.0f, c.startSize + c.startSizeVariance * r.minusOneToOne());
  const float endSize =
      c.finishSize == -1 ? p.size : std::max(0.0f, c.finishSize + c.finishSizeVariance * r.minusOneToOne());
  p.deltaSize = (endSize - p.size) / life;

  p.rotation = c.rotationStart + c.rotationStartVariance * r.minusOneToOne();
  const float endRotation = c.rotationEnd + c.rotationEndVariance * r.minusOneToOne();
  p.deltaRotation = (endRotation - p.rotation) / life;

  // Remembers where the emitter was, in world space for FREE and in the parent's space for
  // RELATIVE, for draw() to undo later movement. Other modes need no record, as their particles
  // travel with the node.
  if (positionType_ == PositionType::FREE)
    p.startPos = convertToWorldSpace(Vec2::ZERO);
  else if (positionType_ == PositionType::RELATIVE)
    p.startPos = position_;

  const float angle = (c.angle + c.angleVariance * r.minusOneToOne()) * kDegrees;
  if (c.emitterMode == EmitterMode::Gravity) {
    const float speed = c.speed + c.speedVariance * r.minusOneToOne();
    p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = c.radialAcceleration + c.radialAccelerationVariance * r.minusOneToOne();
    p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelerationVariance * r.minusOneToOne();
    // Negated because draw() turns clockwise for positive angles: a particle flying straight up
    // gets -90, which points its x axis upwards.
    if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegrees;
  } else {
    p.radius = c.maxRadius + c.maxRadiusVariance * r.minusOneToOne();
    const float endRadius = c.minRadius + c.minRadiusVariance * r.minusOneToOne();
    p.deltaRadius = (endRadius - p.radius) / life;
    p.angle = angle;
    // Holds radians per second once multiplied, matching p.angle.
    p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * r.minusOneToOne()) * kDegrees;
    // Replaces the source position chosen above: in this mode particles circle the node's origin,
    // and angle 0 lies to its left.
    p.pos = Vec2(-std::cos(angle) * p.radius, -std::sin(angle) * p.radius);
  }
}

void ParticleSystemQuad::moveParticle(Particle& p, float dt) const {
  if (config_.emitterMode == EmitterMode::Gravity) {
    Vec2 radial;
    // The unit vector away from the origin; at the origin itself the length is zero and the
    // division is skipped. A particle at (3, 4) gets (0.6, 0.8), and its tangent is (-0.8, 0.6).
    if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos / p.pos.length();
    const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
    const Vec2 gravity(config_.gravity.x, config_.gravity.y);
    // Velocity changes before position, so this step already moves with the new velocity.
    p.dir += (radial * p.radialAccel + tangential + gravity) * dt;
    p.pos += p.dir * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
  }
  p.color.r += p.deltaColor.r * dt;
  p.color.g += p.deltaColor.g * dt;
  p.color.b += p.deltaColor.b * dt;
  p.color.a += p.deltaColor.a * dt;
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

void ParticleSystemQuad::update(float dt) {
  if (active_) {
    const int room = getTotalParticles() - count_;
    if (emissionRate_ > 0 && room > 0) {
      // Carries fractions over between frames: 50 a second at 0.05 s adds 2.5, so two are emitted
      // and 0.5 waits; the next frame reaches 3. While the pool is full nothing accumulates, and
      // what exceeds the room is dropped, so no burst follows.
      emitCounter_ += dt * emissionRate_;
      const int due = int(emitCounter_ + kTimeEpsilon);
      // The epsilon can round due up past the counter, which would leave it slightly negative.
      emitCounter_ = std::max(0.0f, emitCounter_ - float(due));
      for (int i = 0, n = std::min(due, room); i < n; ++i) addParticle();
    }
    elapsed_ += dt;
    // A negative duration emits without end.
    if (duration_ >= 0 && elapsed_ + kTimeEpsilon >= duration_) stopSystem();
  }

  // New particles are aged in this same pass. A dead one is overwritten by the last live one and i
  // stays put, because the slot now holds a particle not yet handled. This keeps the live ones
  // packed but not in order of birth.
  for (int i = 0; i < count_;) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      moveParticle(p, dt);
      ++i;
    } else {
      p = particles_[--count_];
    }
  }

  // Waits until emission has stopped and the last particle has died.
  if (autoRemove_ && !active_ && count_ == 0 && getParent()) {
    // Kept until the frame ends: this runs inside the system's own update.
    retain();
    autorelease();
    removeFromParent();
  }
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (count_ == 0) return;
  QuadCommand quad;
  quad.texture = texture_.get();
  quad.blend = blend_;
  setQuadUv(quad, Rect(0, 0, 1, 1));
  const bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
  for (int i = 0; i < count_; ++i) {
    const Particle& p = particles_[i];
    AffineTransform toWorld = nodeToWorld;
    Vec2 at = p.pos;
    // FREE replaces only the translation, so the node's present rotation and scale still apply.
    // RELATIVE cancels the node's own movement: born at x = 100 with the node now at 130, a
    // particle shifts by -30.
    if (positionType_ == PositionType::FREE) {
      toWorld.tx = p.startPos.x;  // left where it was born
      toWorld.ty = p.startPos.y;
    } else if (positionType_ == PositionType::RELATIVE) {
      at += p.startPos - position_;
    }
    const float half = p.size / 2;
    const float c = std::cos(p.rotation * kDegrees), s = std::sin(p.rotation * kDegrees);
    // Turns the corner clockwise about the particle's centre, then takes it to world space.
    auto corner = [&](float x, float y) { return toWorld.apply(Vec2(at.x + x * c + y * s, at.y - x * s + y * c)); };
    quad.vertices[0].position = corner(-half, -half);
    quad.vertices[1].position = corner(half, -half);
    quad.vertices[2].position = corner(-half, half);
    quad.vertices[3].position = corner(half, half);
    const Color3B rgb{byte(p.color.r), byte(p.color.g), byte(p.color.b)};
    // Node opacity scales the alpha, while the node's colour is not applied to particles.
    const uint8_t alpha = byte(p.color.a * displayedOpacity_ / 255.0f);
    setQuadColor(quad, premultiplied ? premultipliedColor(rgb, alpha) : Color4B(rgb, alpha));
    renderer.submit(quad);
  }
}

}  // namespace eng
