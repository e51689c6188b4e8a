/*
 * Resolves a font name in three steps: the map file, then the assets, then the fallback font. The
 * parsed map is kept in a function-local static together with the asset root it came from, and is
 * read again when that root changes. The set of reported names lives in the same object, so a new
 * root also starts the logging afresh.
 */
#include "engine/ui/font_map.h"

#include <map>
#include <set>
#include <sys/stat.h>

#include "engine/services/file_utils.h"
#include "engine/services/log.h"

namespace eng::ui {

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

struct FontMap {
  std::string root;  // the asset root it was read from
  std::map<std::string, std::string> paths;
  std::set<std::string> reported;  // missing names already logged
};

FontMap& currentMap() {
  static FontMap map;
  const std::string root = files::assetRoot();
  if (map.root == root && !map.root.empty()) return map;
  map = FontMap{root, {}, {}};
  const std::string mapFile = root + "/" + kFontMapFile;
  if (!exists(mapFile)) return map;
  const std::string text = files::getStringFromFile(mapFile);
  std::size_t from = 0;
  int line = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string entry = text.substr(from, end - from);
    from = end + 1;
    ++line;
    if (!entry.empty() && entry.back() == '\r') entry.pop_back();
    if (entry.find_first_not_of(" \t") == std::string::npos) continue;
    const std::size_t eq = entry.find('=');
    // An empty name is refused, so looking up an empty font name never matches an entry.
    if (eq == std::string::npos || eq == 0) {
      log(LogLevel::Warn, "font", "%s:%d: expected name=path", kFontMapFile, line);
      continue;
    }
    // Nothing is trimmed, so blanks around "=" belong to the name or the path. "a=b=c" maps "a" to
    // "b=c", and a repeated name keeps its last path.
    map.paths[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return map;
}

}  // namespace

std::string resolveFontPath(const std::string& fontName) {
  FontMap& map = currentMap();
  // A mapped path that is no regular file counts as unmapped, and the search goes on.
  if (auto it = map.paths.find(fontName); it != map.paths.end() && exists(it->second)) return it->second;
  if (!fontName.empty() && files::isFileExist(fontName)) return files::fullPathForFilename(fontName);
  const bool fallback = exists(kFallbackFont);
  // insert() reports true only for a name not yet in the set, which limits the log to one line a
  // name.
  if (!fontName.empty() && map.reported.insert(fontName).second)
    log(LogLevel::Warn, "font", "font \"%s\" not found%s", fontName.c_str(),
        fallback ? ", using WenQuanYi Micro Hei" : ", its texts stay empty");
  return fallback ? kFallbackFont : "";
}

}  // namespace eng::ui
