#pragma once
// Where files come from: the read-only asset folder with its ordered search
// paths, and the per-user writable folder.
#include <string>
#include <vector>

namespace eng::files {

// The asset folder, always absolute: set by setAssetRoot, else
// $GLAZEBERRY_ASSETS, else the "assets" folder next to the executable, else
// (an installed program) ../share/glazeberry/assets from it. An empty root
// restores the default.
std::string assetRoot();
void setAssetRoot(const std::string& root);

// Folders under the asset root, asked in order before the root itself.
void setSearchPaths(const std::vector<std::string>& paths);
const std::vector<std::string>& searchPaths();

// An absolute name as it is when the file exists; else the first existing
// root/searchPath/name, then root/name. Empty when there is none, or when a
// relative name climbs out with "..": one log line per such name.
std::string fullPathForFilename(const std::string& name);
// The same search, silent.
bool isFileExist(const std::string& name);

// The whole file, found as above; empty when missing or unreadable.
std::vector<unsigned char> getDataFromFile(const std::string& name);
std::string getStringFromFile(const std::string& name);

// The per-user folder for saves, ending in "/", created on demand: set by
// setWritablePath, else $GLAZEBERRY_SAVE_DIR, else $XDG_DATA_HOME/glazeberry/,
// else ~/.local/share/glazeberry/. An empty path restores the default.
std::string writablePath();
void setWritablePath(const std::string& path);

}  // namespace eng::files
