#pragma once
// Particle systems from particle files (see the particle format notes) or
// from a ParticleConfig built in code. While running, the system emits
// emissionRate particles a second (the file's rate, else maxParticles /
// lifespan) up to its total, for `duration` seconds (−1: for ever), and
// moves them in gravity or radius mode. draw() emits one quad per particle.
//
// Visual randomness comes from the system's own generator (setRandomSeed),
// never from the game's random source. With auto-remove on, a system that
// has stopped and whose last particle died removes itself from its parent
// in that frame's update.
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/render.h"
#include "engine/formats/particle_config.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/visual_random.h"

namespace eng {

class ParticleSystemQuad : public Node {
 public:
  // Where particles live once emitted: FREE in the world (moving the system
  // leaves them behind), RELATIVE to the system's parent, GROUPED with the
  // system itself.
  enum class PositionType { FREE, RELATIVE, GROUPED };

  struct Particle {
    Vec2 pos;       // from the emitter
    Vec2 startPos;  // FREE: the emitter's world position at birth; RELATIVE: its position then
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
  };

  // A missing or malformed file logs one line naming it and gives an
  // inactive system with no particles: harmless in the tree.
  static ParticleSystemQuad* create(const std::string& file);
  // texture: null draws solid squares.
  static ParticleSystemQuad* create(const ParticleConfig& config, Texture2D* texture = nullptr);
  bool initWithFile(const std::string& file);
  bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

  // Starts emitting from the beginning and drops the live particles.
  void resetSystem();
  // Stops emitting; live particles finish their lives.
  void stopSystem();
  bool isActive() const { return active_; }
  int getParticleCount() const { return count_; }
  // The live particles.
  const Particle* getParticles() const { return particles_.data(); }
  int getTotalParticles() const { return int(particles_.size()); }
  void setTotalParticles(int total);

  float getDuration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds; }
  float getEmissionRate() const { return emissionRate_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  const ParticleConfig& getConfig() const { return config_; }

  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  void setPositionType(PositionType type) { positionType_ = type; }
  PositionType getPositionType() const { return positionType_; }

  // Additive: glowing sums; off: the usual premultiplied blend.
  void setBlendAdditive(bool additive);
  bool isBlendAdditive() const;
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }

  void setRandomSeed(uint32_t seed) { random_.setSeed(seed); }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 private:
  void addParticle();
  void moveParticle(Particle& p, float dt) const;

  ParticleConfig config_;
  RefPtr<Texture2D> texture_;
  BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
  std::vector<Particle> particles_;  // the first count_ are alive
  int count_ = 0;
  float duration_ = -1;
  float emissionRate_ = 0;
  float elapsed_ = 0;
  float emitCounter_ = 0;
  bool active_ = false;
  bool autoRemove_ = false;
  PositionType positionType_ = PositionType::FREE;
  VisualRandom random_;
};

// The common engine name for the same thing.
using ParticleSystem = ParticleSystemQuad;

}  // namespace eng
