#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/sound_table.h"

namespace soundgen {

constexpr int kEffectKbps = 96;
constexpr int kMusicKbps = 128;

// Synthesises and encodes one sound. Throws std::runtime_error naming the table line when the
// generator has no recipe of that name and kind.
std::vector<uint8_t> makeSound(const SoundEntry& entry, const std::string& table);

struct Totals {
  int count = 0;
  uintmax_t bytes = 0;
};

// Writes every sound of the table into `outDir`. Every recipe must be in the table too, so the
// table stays the full list of what the game can play.
Totals generateSounds(const std::string& table, const std::string& outDir);

}  // namespace soundgen
