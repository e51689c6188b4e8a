// The page's side of the settings store (see browser_save.h). SQLite works on
// its file in the page's memory as on the desktop; a VFS of ours over the
// default one copies a kept file to the page's storage when SQLite syncs it,
// which it does as the last step of every commit. A copy the page refuses
// fails the sync, so the commit fails and SQLite rolls it back: flush()
// returns false with the writes still pending, as on a full disk.
#include <emscripten.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "engine/services/browser_save.h"
#include "engine/services/settings_store.h"
#include "engine/services/store_copy.h"

// The page's storage, Module.browserSave of app/web/page.js; the page starts
// no game without it.
EM_JS(const char*, gb_page_read_copy, (const char* path, int indexed), {
  const text = Module.browserSave.read(UTF8ToString(path), !!indexed);
  return text == null ? 0 : allocateUTF8(text);
});
// 0 when the page refused the copy (the page says why).
EM_JS(int, gb_page_write_copies, (const char* path, const char* text, double sequence), {
  try {
    Module.browserSave.write(UTF8ToString(path), UTF8ToString(text), sequence);
    return 1;
  } catch (e) {
    return 0;
  }
});

namespace eng::browser {
namespace {

struct Kept {
  std::uint64_t sequence = 0;  // of the newest copy written or read
  bool frozen = false;         // an import replaced the copies: no commit may overwrite them
};
std::map<std::string, Kept, std::less<>> gKept;

std::optional<std::string> take(const char* text) {
  if (!text) return std::nullopt;
  std::string out(text);
  std::free(const_cast<char*>(text));
  return out;
}

bool writeCopies(const std::string& path, Kept& kept, const std::string& file) {
  const StoreCopy copy{kept.sequence + 1, file};
  if (!gb_page_write_copies(path.c_str(), encodeStoreCopy(copy).c_str(), static_cast<double>(copy.sequence)))
    return false;
  kept.sequence = copy.sequence;
  return true;
}

// --- the VFS: the default one, whose kept main files sync to the page too.

sqlite3_vfs* gDefault = nullptr;
sqlite3_vfs gVfs;
const sqlite3_io_methods* gDefaultMethods = nullptr;
sqlite3_io_methods gKeptMethods;

// Our part of an open file, after the default VFS's.
struct Tail {
  const std::string* path;
  Kept* kept;
};
int tailOffset() { return (gDefault->szOsFile + int(alignof(Tail)) - 1) / int(alignof(Tail)) * int(alignof(Tail)); }
Tail& tailOf(sqlite3_file* file) { return *reinterpret_cast<Tail*>(reinterpret_cast<char*>(file) + tailOffset()); }

int syncKept(sqlite3_file* file, int flags) {
  if (int rc = gDefaultMethods->xSync(file, flags); rc != SQLITE_OK) return rc;
  Tail& tail = tailOf(file);
  if (tail.kept->frozen) return SQLITE_IOERR_FSYNC;
  sqlite3_int64 size = 0;
  if (gDefaultMethods->xFileSize(file, &size) != SQLITE_OK) return SQLITE_IOERR_FSYNC;
  std::string bytes(static_cast<size_t>(size), '\0');
  if (gDefaultMethods->xRead(file, bytes.data(), static_cast<int>(size), 0) != SQLITE_OK) return SQLITE_IOERR_FSYNC;
  return writeCopies(*tail.path, *tail.kept, bytes) ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  const int rc = gDefault->xOpen(gDefault, name, file, flags, outFlags);
  if (rc != SQLITE_OK || !file->pMethods || !(flags & SQLITE_OPEN_MAIN_DB) || !name) return rc;
  auto it = gKept.find(std::string_view(name));
  if (it == gKept.end()) return rc;
  if (!gDefaultMethods) {
    gDefaultMethods = file->pMethods;
    gKeptMethods = *file->pMethods;
    gKeptMethods.xSync = syncKept;
  }
  tailOf(file) = {&it->first, &it->second};
  file->pMethods = &gKeptMethods;
  return rc;
}

void registerVfs() {
  if (gDefault) return;
  gDefault = sqlite3_vfs_find(nullptr);
  gVfs = *gDefault;
  gVfs.zName = "glazeberry-page";
  gVfs.szOsFile = tailOffset() + static_cast<int>(sizeof(Tail));
  gVfs.xOpen = openFile;
  sqlite3_vfs_register(&gVfs, 1);
}

bool writeFile(const std::string& path, const std::string& bytes) {
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) ::mkdir(path.substr(0, slash).c_str(), 0755);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return bool(out.flush());
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// "settings store PATH: CAUSE; left as it is" => "CAUSE": the page names the
// file chosen, not our trial copy of it.
std::string causeIn(const std::string& line) {
  const size_t from = line.find(": ") + 2, to = line.rfind("; left as it is");
  return line.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

}  // namespace

bool keepStoreInPage(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& cause) {
    if (error) *error = "settings store " + path + ": " + cause;
    return false;
  };
  const auto newer = newerStoreCopy(take(gb_page_read_copy(path.c_str(), 0)), take(gb_page_read_copy(path.c_str(), 1)));
  if (!newer) return fail(newer.error() + "; left as it is");
  Kept kept;
  if (newer.value()) {
    if (!writeFile(path, newer.value()->file)) return fail("cannot be placed in the page's memory");
    kept.sequence = newer.value()->sequence;
  }
  registerVfs();
  gKept[path] = kept;
  return true;
}

}  // namespace eng::browser

using eng::browser::gKept;

// The page's export: the newest file committed at path (after a flush of the
// game's store), as *size bytes the caller frees; null when none is kept.
extern "C" EMSCRIPTEN_KEEPALIVE char* gb_save_export(const char* path, int* size) {
  if (!gKept.count(path)) return nullptr;
  if (eng::SettingsStore* store = eng::SettingsStore::shared()) store->flush();
  const std::string file = eng::browser::readFile(path);
  char* out = static_cast<char*>(std::malloc(file.size() + 1));
  std::copy(file.begin(), file.end(), out);
  *size = static_cast<int>(file.size());
  return out;
}

// The page's import: another save file in place of the kept one at path,
// written as the newer copy; the page reloads to start from it. Whatever the
// game commits after it is not copied. Returns the reason a file is refused
// (not a settings store, or damaged), or null once both copies are written.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gb_save_import(const char* path, const char* bytes, int size) {
  static std::string why;
  auto it = gKept.find(std::string_view(path));
  if (it == gKept.end()) return (why = "no save is kept here").c_str();
  const std::string file(bytes, static_cast<size_t>(size));
  if (file.empty()) return (why = "an empty file").c_str();
  const std::string trial = std::string(path) + ".import";
  if (!eng::browser::writeFile(trial, file)) return (why = "cannot be read into the page's memory").c_str();
  std::string error;
  const bool usable = eng::SettingsStore::open(trial, &error) != nullptr;
  ::unlink(trial.c_str());
  if (!usable) return (why = eng::browser::causeIn(error)).c_str();
  if (!eng::browser::writeCopies(path, it->second, file)) return (why = "the browser's storage refused it").c_str();
  it->second.frozen = true;
  return nullptr;
}
