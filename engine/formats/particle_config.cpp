/*
 * Builds a ParticleConfig from the bytes of a property list. parseParticleConfig has parsePlist
 * make the value tree and hands it to a ParticleReader, which fills a single config and stops at
 * the first bad value. Plain float keys run through a table of key and field accessor; keys with
 * rules of their own follow one by one. The default emission rate comes last because it needs the
 * particle count and the lifespan.
 */
#include "engine/formats/particle_config.h"

#include <cmath>

#include "engine/formats/number_text.h"
#include "engine/formats/plist.h"

namespace eng {
namespace {

using Type = PlistValue::Type;
using FloatField = float& (*)(ParticleConfig&);

// Ties a file key to a function returning a reference to its field. A plain member pointer could
// not reach nested fields such as startColor.r, while a lambda without captures converts to this
// function pointer and keeps the table constexpr.
struct FloatKey {
  const char* key;
  FloatField field;
};

#define GB_FIELD(expr) [](ParticleConfig& c) -> float& { return c.expr; }

// Keys are spelled as in the file and do not always match the field: "startParticleSize" fills
// startSize and "radialAccelVariance" fills radialAccelerationVariance.
constexpr FloatKey kFloatKeys[] = {
    {"duration", GB_FIELD(duration)},
    {"emissionRate", GB_FIELD(emissionRate)},
    {"angle", GB_FIELD(angle)},
    {"angleVariance", GB_FIELD(angleVariance)},
    {"particleLifespan", GB_FIELD(particleLifespan)},
    {"particleLifespanVariance", GB_FIELD(particleLifespanVariance)},
    {"startParticleSize", GB_FIELD(startSize)},
    {"startParticleSizeVariance", GB_FIELD(startSizeVariance)},
    {"finishParticleSize", GB_FIELD(finishSize)},
    {"finishParticleSizeVariance", GB_FIELD(finishSizeVariance)},
    {"rotationStart", GB_FIELD(rotationStart)},
    {"rotationStartVariance", GB_FIELD(rotationStartVariance)},
    {"rotationEnd", GB_FIELD(rotationEnd)},
    {"rotationEndVariance", GB_FIELD(rotationEndVariance)},
    {"startColorRed", GB_FIELD(startColor.r)},
    {"startColorGreen", GB_FIELD(startColor.g)},
    {"startColorBlue", GB_FIELD(startColor.b)},
    {"startColorAlpha", GB_FIELD(startColor.a)},
    {"startColorVarianceRed", GB_FIELD(startColorVariance.r)},
    {"startColorVarianceGreen", GB_FIELD(startColorVariance.g)},
    {"startColorVarianceBlue", GB_FIELD(startColorVariance.b)},
    {"startColorVarianceAlpha", GB_FIELD(startColorVariance.a)},
    {"finishColorRed", GB_FIELD(finishColor.r)},
    {"finishColorGreen", GB_FIELD(finishColor.g)},
    {"finishColorBlue", GB_FIELD(finishColor.b)},
    {"finishColorAlpha", GB_FIELD(finishColor.a)},
    {"finishColorVarianceRed", GB_FIELD(finishColorVariance.r)},
    {"finishColorVarianceGreen", GB_FIELD(finishColorVariance.g)},
    {"finishColorVarianceBlue", GB_FIELD(finishColorVariance.b)},
    {"finishColorVarianceAlpha", GB_FIELD(finishColorVariance.a)},
    {"sourcePositionx", GB_FIELD(sourcePosition.x)},
    {"sourcePositiony", GB_FIELD(sourcePosition.y)},
    {"sourcePositionVariancex", GB_FIELD(sourcePositionVariance.x)},
    {"sourcePositionVariancey", GB_FIELD(sourcePositionVariance.y)},
    {"gravityx", GB_FIELD(gravity.x)},
    {"gravityy", GB_FIELD(gravity.y)},
    {"speed", GB_FIELD(speed)},
    {"speedVariance", GB_FIELD(speedVariance)},
    {"radialAcceleration", GB_FIELD(radialAcceleration)},
    {"radialAccelVariance", GB_FIELD(radialAccelerationVariance)},
    {"tangentialAcceleration", GB_FIELD(tangentialAcceleration)},
    {"tangentialAccelVariance", GB_FIELD(tangentialAccelerationVariance)},
    {"maxRadius", GB_FIELD(maxRadius)},
    {"maxRadiusVariance", GB_FIELD(maxRadiusVariance)},
    {"minRadius", GB_FIELD(minRadius)},
    {"minRadiusVariance", GB_FIELD(minRadiusVariance)},
    {"rotatePerSecond", GB_FIELD(rotatePerSecond)},
    {"rotatePerSecondVariance", GB_FIELD(rotatePerSecondVariance)},
};

#undef GB_FIELD

// The GL blend factors a particle file may name.
bool isBlendFactor(std::int64_t v) { return v == 0 || v == 1 || (v >= 0x300 && v <= 0x308); }

// Serves one read: read() moves config_ out, so a second call would start from a moved-from
// config. source_ is a view, so the name must outlive the reader.
class ParticleReader {
 public:
  explicit ParticleReader(std::string_view source) : source_(source) {}

  Parsed<ParticleConfig> read(const PlistValue& root) {
    if (!readAll(root)) return ParseError{error_};
    return std::move(config_);
  }

 private:
  // Returns false in every case, so that callers can record the error and leave with one return
  // statement.
  bool fail(const PlistValue& at, std::string_view key, std::string_view what) {
    error_ = plistError(source_, at, key, what);
    return false;
  }

  // Writes out only on success. The float range is checked here so that callers may narrow the
  // number: 1e39 is a good real in a property list but is refused as out of range.
  bool readNumber(const PlistValue& value, std::string_view key, double& out) {
    if (!value.isNumber())
      return fail(value, key, std::string("expected a number, found ") + plistTypeName(value.type));
    if (!fitsFloat(value.number())) return fail(value, key, "number out of range");
    out = value.number();
    return true;
  }

  // An absent key counts as success with present false and out untouched, so the caller's starting
  // value serves as the default.
  bool readInteger(const PlistValue& root, std::string_view key, std::int64_t& out, bool& present) {
    const PlistValue* value = root.find(key);
    present = value != nullptr;
    if (!value) return true;
    double number = 0;
    if (!readNumber(*value, key, number)) return false;
    // The bound is tested before the cast, since converting a double outside the integer's range
    // is undefined; it also lets callers narrow the result to int. A real 2.0 passes, 2.5 does
    // not.
    if (std::fabs(number) > 1e9 || number != std::floor(number))
      return fail(*value, key, "expected a whole number");
    out = std::int64_t(number);
    return true;
  }

  bool readAll(const PlistValue& root) {
    // Lookups in an array or string find nothing, so without this check such a root would be
    // reported as missing "maxParticles".
    if (root.type != Type::Dict) return fail(root, "(root)", "expected dict");
    for (const FloatKey& k : kFloatKeys) {
      if (const PlistValue* value = root.find(k.key)) {
        double number = 0;
        if (!readNumber(*value, k.key, number)) return false;
        k.field(config_) = float(number);
      }
    }
    bool present = false;
    std::int64_t count = 0;
    if (!readInteger(root, "maxParticles", count, present)) return false;
    if (!present) return fail(root, "(root)", "missing \"maxParticles\"");
    // The key is known to be present by now, so the lookup for the error position cannot give
    // null.
    if (count < 1 || count > kMaxParticleCount)
      return fail(*root.find("maxParticles"), "maxParticles",
                  "must be 1 … " + std::to_string(kMaxParticleCount) + ", found " + std::to_string(count));
    config_.maxParticles = int(count);

    std::int64_t mode = 0;
    if (!readInteger(root, "emitterType", mode, present)) return false;
    // An absent key leaves mode at 0, which passes; the lookup is therefore dereferenced only when
    // the key exists.
    if (mode != 0 && mode != 1) return fail(*root.find("emitterType"), "emitterType", "must be 0 or 1");
    config_.emitterMode = EmitterMode(mode);

    for (auto [key, field] : {std::pair{"blendFuncSource", &ParticleConfig::blendFuncSource},
                              std::pair{"blendFuncDestination", &ParticleConfig::blendFuncDestination}}) {
      std::int64_t factor = 0;
      if (!readInteger(root, key, factor, present)) return false;
      // Skipping keeps the default from ParticleConfig; falling through would overwrite it with 0,
      // which isBlendFactor accepts.
      if (!present) continue;
      // The upper range is 768 to 776 in decimal, so 770 and 771 pass while 2 is refused.
      if (!isBlendFactor(factor)) return fail(*root.find(key), key, "not a blend factor: " + std::to_string(factor));
      config_.*field = int(factor);
    }

    if (const PlistValue* flag = root.find("rotationIsDir")) {
      if (flag->type == Type::Bool) config_.rotationIsDir = flag->boolean;
      else if (flag->type == Type::Integer) config_.rotationIsDir = flag->integer != 0;
      else return fail(*flag, "rotationIsDir", "expected bool");
    }
    if (const PlistValue* texture = root.find("textureFileName")) {
      if (texture->type != Type::String) return fail(*texture, "textureFileName", "expected string");
      config_.textureFileName = texture->text;
    }
    // Tests for the key and not for a zero rate, so a rate of 0 written in the file stays 0. With
    // 200 particles and a lifespan of 4 the rate becomes 50. A lifespan of 0 would divide by zero,
    // so the rate then keeps its default.
    if (!root.find("emissionRate") && config_.particleLifespan > 0)
      config_.emissionRate = float(config_.maxParticles) / config_.particleLifespan;
    return true;
  }

  std::string_view source_;
  std::string error_;
  ParticleConfig config_;
};

}  // namespace

Parsed<ParticleConfig> parseParticleConfig(std::string_view bytes, std::string_view sourceName) {
  Parsed<PlistValue> plist = parsePlist(bytes, sourceName);
  // The parser's message already names the source and the place, so it is passed on unchanged.
  if (!plist) return ParseError{plist.error()};
  return ParticleReader(sourceName).read(plist.value());
}

}  // namespace eng
