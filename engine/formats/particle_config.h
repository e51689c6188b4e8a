#pragma once
// Particle files: property lists in the common particle-emitter layout.
// Keys we do not know are skipped (editors write many); known keys must hold
// the right kind of value. Defaults for absent keys: docs/formats/particle.md.
#include <string>
#include <string_view>

#include "engine/formats/format_types.h"
#include "engine/formats/parse_result.h"

namespace eng {

enum class EmitterMode { Gravity = 0, Radius = 1 };

inline constexpr int kMaxParticleCount = 100000;

struct ParticleConfig {
  int maxParticles = 0;         // required, 1 … kMaxParticleCount
  float duration = -1;          // seconds; -1 emits for ever
  float emissionRate = 0;       // particles per second; absent: maxParticles / particleLifespan
  EmitterMode emitterMode = EmitterMode::Gravity;

  float angle = 0, angleVariance = 0;  // degrees
  float particleLifespan = 0, particleLifespanVariance = 0;
  float startSize = 0, startSizeVariance = 0;
  float finishSize = 0, finishSizeVariance = 0;  // -1: keep the start size
  float rotationStart = 0, rotationStartVariance = 0;
  float rotationEnd = 0, rotationEndVariance = 0;
  RgbaF startColor, startColorVariance{0, 0, 0, 0};
  RgbaF finishColor, finishColorVariance{0, 0, 0, 0};
  Point2F sourcePosition, sourcePositionVariance;

  // Gravity mode.
  Point2F gravity;
  float speed = 0, speedVariance = 0;
  float radialAcceleration = 0, radialAccelerationVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
  bool rotationIsDir = false;

  // Radius mode.
  float maxRadius = 0, maxRadiusVariance = 0;
  float minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;

  // GL blend factors as numbers: 1 is ONE, 770 SRC_ALPHA, 771 ONE_MINUS_SRC_ALPHA.
  int blendFuncSource = 1;
  int blendFuncDestination = 771;

  std::string textureFileName;  // as written; relative to the particle file's folder
};

Parsed<ParticleConfig> parseParticleConfig(std::string_view bytes, std::string_view sourceName);

}  // namespace eng
