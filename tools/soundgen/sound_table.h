#pragma once
// The table of sounds to make: one "<file name> <effect|music>" a line, blank lines allowed.
#include <istream>
#include <string>
#include <vector>

namespace soundgen {

enum class SoundKind { Effect, Music };

struct SoundEntry {
  std::string name;
  SoundKind kind;
  int line;
};

// Throws std::runtime_error "<source>:<line>: <problem>" on a bad line.
std::vector<SoundEntry> parseSoundTable(std::istream& in, const std::string& source);
std::vector<SoundEntry> readSoundTable(const std::string& path);

}  // namespace soundgen
