/*
 * Keeps one process-wide optional key: setting replaces all four words at once, reading returns a
 * copy, and resetting empties it.
 */
#include "engine/services/texture_key.h"

namespace eng {
namespace {
std::optional<TextureKey> gKey;
}  // namespace

void setTextureKey(std::uint32_t k1, std::uint32_t k2, std::uint32_t k3, std::uint32_t k4) {
  gKey = TextureKey{k1, k2, k3, k4};
}

std::optional<TextureKey> textureKey() { return gKey; }

void resetTextureKey() { gKey.reset(); }

}  // namespace eng
