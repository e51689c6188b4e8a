/*
 * Reads the sound table line by line into entries that keep the table's order and their line
 * number, counted from 1. The first bad line throws, so a caller gets either the whole table or
 * nothing. Reading from a path opens the file and passes the path on as the source named in
 * messages.
 */
#include "tools/soundgen/sound_table.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace soundgen {

std::vector<SoundEntry> parseSoundTable(std::istream& in, const std::string& source) {
  std::vector<SoundEntry> entries;
  std::set<std::string> seen;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    const auto fail = [&](const std::string& problem) {
      throw std::runtime_error(source + ":" + std::to_string(line) + ": " + problem);
    };
    std::istringstream fields(text);
    std::string name, kind, extra;
    // Blank lines are skipped but still counted, so reported numbers match the file.
    if (!(fields >> name)) continue;
    if (!(fields >> kind) || (fields >> extra))
      fail("expected \"<file name> <effect|music>\", got \"" + text + "\"");
    // At least one character must precede the extension, so ".mp3" alone is refused.
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".mp3") != 0)
      fail("\"" + name + "\" is not an .mp3 file name");
    if (kind != "effect" && kind != "music")
      fail("kind \"" + kind + "\" is neither effect nor music");
    if (!seen.insert(name).second) fail("\"" + name + "\" is listed twice");
    entries.push_back({name, kind == "music" ? SoundKind::Music : SoundKind::Effect, line});
  }
  return entries;
}

std::vector<SoundEntry> readSoundTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot open the sound table");
  return parseSoundTable(in, path);
}

}  // namespace soundgen
