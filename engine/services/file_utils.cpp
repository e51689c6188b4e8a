/*
 * Turns asset names into full paths by probing the disk, and works out which folders to read from
 * and save to. The logging lookup and the silent one share a single search, and the byte and
 * string loaders go through the logging one. The chosen folders and the set of names already
 * reported are plain globals without a lock. Changing the asset root or the search paths also
 * forgets the reported names, since the same name may then resolve differently.
 */
#include "engine/services/file_utils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/services/log.h"

namespace eng::files {
namespace fs = std::filesystem;
namespace {

std::string gAssetRoot;
std::string gWritable;
std::vector<std::string> gSearchPaths;
// Names already reported, so that a name asked every frame logs once.
std::set<std::string> gReported;

// An unset variable and one set to nothing both come back empty, so callers fall through to their
// next default either way.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Keyed by the name alone: once a name is reported, a different complaint about it stays silent
// until the set is cleared.
void reportOnce(const std::string& name, const char* what) {
  if (gReported.insert(name).second) log(LogLevel::Warn, "files", "%s: \"%s\"", what, name.c_str());
}

// stat follows symbolic links, so a link to a regular file counts; a folder of that name does not,
// and the search goes on.
bool isRegularFile(const fs::path& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Compares whole path parts: "a/../b" is refused although it would stay inside, while "a..b"
// passes.
bool climbsOut(const fs::path& name) {
  for (const auto& part : name) {
    if (part == "..") return true;
  }
  return false;
}

// The search itself; refused says why nothing was looked for.
std::string resolve(const std::string& name, bool* refused) {
  *refused = false;
  fs::path path(name);
  if (name.empty()) return "";
  if (path.is_absolute()) return isRegularFile(path) ? name : "";
  if (climbsOut(path)) {
    *refused = true;
    return "";
  }
  fs::path root(assetRoot());
  // With folders "hd" and "sd", "ui/a.png" is tried as root/hd/ui/a.png, then root/sd/ui/a.png,
  // then root/ui/a.png.
  for (const std::string& folder : gSearchPaths) {
    fs::path candidate = root / folder / path;
    if (isRegularFile(candidate)) return candidate.string();
  }
  fs::path candidate = root / path;
  return isRegularFile(candidate) ? candidate.string() : "";
}

std::string executableFolder() {
  // Linux keeps this link to the running program, so the result does not depend on the working
  // directory, which serves only when the link cannot be read.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec).string() : exe.parent_path().string();
}

std::string withSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string defaultWritable() {
  std::string dir = env("GLAZEBERRY_SAVE_DIR");
  if (!dir.empty()) return dir;
  std::string xdg = env("XDG_DATA_HOME");
  // A relative value is skipped, and the home folder is used instead.
  if (!xdg.empty() && xdg.front() == '/') return withSlash(xdg) + "glazeberry";
  std::string home = env("HOME");
  if (home.empty()) {
    const passwd* pw = getpwuid(getuid());
    if (pw && pw->pw_dir) home = pw->pw_dir;
  }
  return withSlash(home) + ".local/share/glazeberry";
}

// Full paths found here are names again for the loaders that open them: a
// relative root would be searched for under itself.
std::string absolute(const std::string& path) {
  // The error_code overload reports failure instead of throwing, and the path then comes back
  // unchanged.
  std::error_code ec;
  const fs::path full = fs::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

}  // namespace

std::string assetRoot() {
  if (!gAssetRoot.empty()) return gAssetRoot;
  std::string fromEnv = env("GLAZEBERRY_ASSETS");
  if (!fromEnv.empty()) return absolute(fromEnv);
  // Next to the program in a build tree; under share/ once installed.
  const fs::path exe = executableFolder();
  std::error_code ec;
  // For a program in /opt/game/bin this gives /opt/game/share/glazeberry/assets.
  const fs::path installed = exe.parent_path() / "share" / "glazeberry" / "assets";
  // When neither folder exists, the one beside the program is returned and lookups in it find
  // nothing.
  if (!fs::is_directory(exe / "assets", ec) && fs::is_directory(installed, ec)) return installed.string();
  return (exe / "assets").string();
}

void setAssetRoot(const std::string& root) {
  gAssetRoot = root.empty() ? root : absolute(root);
  gReported.clear();
}

void setSearchPaths(const std::vector<std::string>& paths) {
  gSearchPaths = paths;
  gReported.clear();
}

const std::vector<std::string>& searchPaths() { return gSearchPaths; }

std::string fullPathForFilename(const std::string& name) {
  bool refused;
  std::string found = resolve(name, &refused);
  if (refused) {
    reportOnce(name, "asset name refused, it leaves the asset folder");
  } else if (found.empty()) {
    reportOnce(name, "asset not found");
  }
  return found;
}

bool isFileExist(const std::string& name) {
  bool refused;
  return !resolve(name, &refused).empty();
}

std::vector<unsigned char> getDataFromFile(const std::string& name) {
  std::string path = fullPathForFilename(name);
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    log(LogLevel::Warn, "files", "cannot read \"%s\"", path.c_str());
    return {};
  }
  return bytes;
}

std::string getStringFromFile(const std::string& name) {
  std::vector<unsigned char> bytes = getDataFromFile(name);
  return std::string(bytes.begin(), bytes.end());
}

std::string writablePath() {
  std::string dir = withSlash(gWritable.empty() ? defaultWritable() : gWritable);
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The path is returned even when creation failed, so callers still have to handle a file that
  // will not open.
  if (ec) reportOnce(dir, ("cannot create the save folder (" + ec.message() + ")").c_str());
  return dir;
}

void setWritablePath(const std::string& path) { gWritable = path.empty() ? path : absolute(path); }

}  // namespace eng::files
