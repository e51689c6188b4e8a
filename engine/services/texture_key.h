#pragma once
// The key the game installs at start for its encrypted textures: four 32-bit
// words, kept for the texture loader. A secret of the assets: never logged.
#include <array>
#include <cstdint>
#include <optional>

namespace eng {

using TextureKey = std::array<std::uint32_t, 4>;

void setTextureKey(std::uint32_t k1, std::uint32_t k2, std::uint32_t k3, std::uint32_t k4);
// None until the game has set one.
std::optional<TextureKey> textureKey();
void resetTextureKey();

}  // namespace eng
