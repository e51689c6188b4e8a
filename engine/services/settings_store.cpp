/*
 * Keeps typed key-value settings in memory and saves them to an SQLite file. Opening checks an
 * existing file for identity, layout version and damage, loads its entries into a map, and creates
 * the table when the database is still empty. Getters read that map alone; setters change it and
 * mark the key dirty, and flush() writes the dirty keys in one transaction. The variant's index,
 * the Kind enum and the kind names share one order, which ties memory, file and callers together.
 * Destroying a store flushes it before its connection closes.
 */
#include "engine/services/settings_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <variant>

#include "engine/formats/float_text.h"
#include "engine/services/log.h"

namespace eng {
namespace {

// Marks a file as ours in the SQLite header ("GLZB"), and the layout version.
constexpr int kApplicationId = 0x474C5A42;
constexpr int kFormatVersion = 1;

// Indexed like SettingsStore::Kind.
using Value = std::variant<std::string, bool, int, float, double>;
// The position here is the variant index, and the word is what the file stores. A new kind needs
// the same place in Value and Kind, a higher loop bound in kindFromName() and an addition to the
// CHECK list in createSchema().
constexpr const char* kKindNames[] = {"text", "bool", "int", "float", "double"};

std::unique_ptr<SettingsStore> gShared;

// One line, whatever SQLite's own message holds.
std::string failure(const std::string& path, const std::string& cause) {
  std::string line = "settings store " + path + ": " + cause;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

bool fileExists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

// Reading a WAL-mode file makes SQLite create its two side files; a file we
// refuse must be left as we found it, so those go again.
class SideFiles {
 public:
  // Has to be constructed before SQLite touches the file, because it records which side files were
  // already there. The flags are computed from wal_ and shm_, so those two must stay declared
  // ahead of them.
  explicit SideFiles(const std::string& path)
      : wal_(path + "-wal"), shm_(path + "-shm"), hadWal_(fileExists(wal_)), hadShm_(fileExists(shm_)) {}
  void removeNew() const {
    struct stat st{};
    // A WAL file with content may hold commits that are not yet in the main file, so only an empty
    // one is removed. The shm file is just an index that SQLite rebuilds from the WAL.
    if (!hadWal_ && ::stat(wal_.c_str(), &st) == 0 && st.st_size == 0) ::unlink(wal_.c_str());
    if (!hadShm_) ::unlink(shm_.c_str());
  }

 private:
  std::string wal_, shm_;
  bool hadWal_, hadShm_;
};

bool kindFromName(const unsigned char* name, SettingsStore::Kind* kind) {
  if (!name) return false;
  for (int i = 0; i < 5; ++i) {
    if (std::strcmp(reinterpret_cast<const char*>(name), kKindNames[i]) == 0) {
      *kind = static_cast<SettingsStore::Kind>(i);
      return true;
    }
  }
  return false;
}

std::string readable(const Value& v) {
  switch (v.index()) {
    case 0: return std::get<std::string>(v);
    case 1: return std::get<bool>(v) ? "true" : "false";
    case 2: return std::to_string(std::get<int>(v));
    case 3: return floatToText(std::get<float>(v));
    default: return floatToText(std::get<double>(v));
  }
}

// A statement that finalises itself.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  // A failed prepare leaves stmt null, and finalising null does nothing.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

// Why an existing file cannot be used, from an SQLite result code.
std::string causeOf(sqlite3* db, int rc) {
  // The low byte is the primary result code. open() turns extended codes on, so a corruption can
  // arrive as 267, and 267 & 0xFF is 11, SQLITE_CORRUPT.
  switch (rc & 0xFF) {
    case SQLITE_NOTADB: return "not an SQLite database file";
    case SQLITE_CORRUPT: return std::string("damaged (") + sqlite3_errmsg(db) + ")";
    default: return sqlite3_errmsg(db);
  }
}

// Runs a query that yields one integer; returns the SQLite result code.
int queryInt(sqlite3* db, const char* sql, long long* out) {
  Statement s(db, sql);
  if (!s.stmt) return sqlite3_errcode(db);
  int rc = sqlite3_step(s.stmt);
  // These queries must give a row, so finishing without one counts as corruption instead of
  // leaving *out unset behind an OK.
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  *out = sqlite3_column_int64(s.stmt, 0);
  return SQLITE_OK;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

struct SettingsStore::Impl {
  std::string path;
  sqlite3* db = nullptr;
  std::map<std::string, Value, std::less<>> values;
  // Keys changed since the last successful flush. Each is also in values, since set() writes both
  // and nothing removes an entry.
  std::set<std::string> dirty;

  // Pending changes are not written here; ~SettingsStore() flushes while this object is still
  // alive.
  ~Impl() { sqlite3_close(db); }

  // Classifies an existing file without writing to it. Empty (a new or
  // zero-length database) sets *empty; anything unusable returns a cause.
  std::optional<std::string> check(bool* empty) {
    long long appId = 0, tables = 0, version = 0;
    int rc = queryInt(db, "PRAGMA application_id", &appId);
    if (rc == SQLITE_OK) rc = queryInt(db, "SELECT count(*) FROM sqlite_schema", &tables);
    if (rc == SQLITE_OK) rc = queryInt(db, "PRAGMA user_version", &version);
    if (rc != SQLITE_OK) return causeOf(db, rc);
    *empty = appId == 0 && tables == 0;
    // Has to come before the identity test, which would refuse a fresh file for its application id
    // of 0. A database with id 0 that does have tables is not empty and is refused below as
    // another program's.
    if (*empty) return std::nullopt;
    if (appId != kApplicationId) return "an SQLite database of another program, not a settings store";
    if (version > kFormatVersion) {
      return "written by a newer version of the game (format " + std::to_string(version) + ")";
    }
    // The argument stops the check at the first problem, which is enough to refuse the file and
    // gives the text for the message.
    Statement s(db, "PRAGMA quick_check(1)");
    rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW) return causeOf(db, rc);
    auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0) {
      return std::string("damaged (") + (verdict ? verdict : "no integrity verdict") + ")";
    }
    return std::nullopt;
  }

  // Fills values directly and not through set(), so loaded entries are not dirty and a flush
  // without later changes writes nothing. It stops at the first bad entry, and open() then
  // discards the whole store.
  std::optional<std::string> load() {
    Statement s(db, "SELECT key, kind, value FROM entries");
    if (!s.stmt) return "damaged (" + std::string(sqlite3_errmsg(db)) + ")";
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)),
                      sqlite3_column_bytes(s.stmt, 0));
      Kind kind;
      if (!kindFromName(sqlite3_column_text(s.stmt, 1), &kind)) {
        return "damaged (entry \"" + key + "\" has an unknown kind)";
      }
      bool null = sqlite3_column_type(s.stmt, 2) == SQLITE_NULL;
      // NULL is how writeDirty() stores a NaN, so it is valid for the two floating kinds and reads
      // back as NaN; for the others it means a lost value.
      if (null && kind != Kind::Float && kind != Kind::Double) {
        return "damaged (entry \"" + key + "\" has no value)";
      }
      double real = null ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(s.stmt, 2);
      switch (kind) {
        case Kind::Text: {
          auto text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 2));
          values[key] = std::string(text, sqlite3_column_bytes(s.stmt, 2));
          break;
        }
        case Kind::Bool: values[key] = sqlite3_column_int64(s.stmt, 2) != 0; break;
        case Kind::Int: values[key] = static_cast<int>(sqlite3_column_int64(s.stmt, 2)); break;
        // Widening a float to the stored double is exact, so narrowing it here gives back the same
        // float.
        case Kind::Float: values[key] = static_cast<float>(real); break;
        case Kind::Double: values[key] = real; break;
      }
    }
    if (rc != SQLITE_DONE) return causeOf(db, rc);
    return std::nullopt;
  }

  // The table and both header numbers are set in one transaction. Were the table committed alone,
  // the next open would find a table with application id 0 and refuse the file as foreign. The
  // value column has no declared type, so SQLite keeps each value in the form it was bound.
  bool createSchema() {
    std::string sql =
        "BEGIN;"
        "CREATE TABLE entries("
        "  key TEXT PRIMARY KEY NOT NULL,"
        "  kind TEXT NOT NULL CHECK (kind IN ('text', 'bool', 'int', 'float', 'double')),"
        "  value) WITHOUT ROWID;"
        "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
        "PRAGMA user_version = " + std::to_string(kFormatVersion) + ";"
        "COMMIT;";
    return exec(db, sql.c_str());
  }

  void set(const std::string& key, Value v) {
    values[key] = std::move(v);
    dirty.insert(key);
  }

  template <typename T>
  T get(const std::string& key, T def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    // The kind must match exactly and nothing is converted: a key set as float 0.5 gives
    // getDoubleForKey() its default, not 0.5.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
  }

  // Must run inside the transaction flush() opens. On failure it returns at once and leaves the
  // rollback to flush(), with dirty untouched.
  bool writeDirty() {
    Statement s(db, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES (?, ?, ?)");
    if (!s.stmt) return false;
    for (const std::string& key : dirty) {
      const Value& v = values.at(key);
      // SQLITE_STATIC makes SQLite use the bytes in place. That holds because dirty and values do
      // not change before the step below.
      sqlite3_bind_text(s.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(s.stmt, 2, kKindNames[v.index()], -1, SQLITE_STATIC);
      switch (v.index()) {
        case 0: {
          const auto& text = std::get<std::string>(v);
          sqlite3_bind_text(s.stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
          break;
        }
        case 1: sqlite3_bind_int(s.stmt, 3, std::get<bool>(v)); break;
        case 2: sqlite3_bind_int(s.stmt, 3, std::get<int>(v)); break;
        default: {
          // SQLite keeps no NaN in a REAL column; a NULL stands for it.
          double real = v.index() == 3 ? std::get<float>(v) : std::get<double>(v);
          if (std::isnan(real)) {
            sqlite3_bind_null(s.stmt, 3);
          } else {
            sqlite3_bind_double(s.stmt, 3, real);
          }
        }
      }
      int rc = sqlite3_step(s.stmt);
      // The reset lets the statement be bound and run again for the next key. Old bindings survive
      // it, so each pass binds all three parameters anew.
      sqlite3_reset(s.stmt);
      if (rc != SQLITE_DONE) return false;
    }
    return true;
  }
};

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& path, std::string* error) {
  struct stat st{};
  bool exists = ::stat(path.c_str(), &st) == 0;
  SideFiles sideFiles(path);
  auto impl = std::make_unique<Impl>();
  // The connection is closed before the side files go, as SQLite may still be using them. The
  // cause arrives as an own string because sqlite3_errmsg() text belongs to the connection. For a
  // path that did not exist, the Impl destructor does the closing.
  auto fail = [&](const std::string& cause) -> std::unique_ptr<SettingsStore> {
    if (error) *error = failure(path, cause);
    if (exists) {
      sqlite3_close(impl->db);
      impl->db = nullptr;
      sideFiles.removeNew();
    }
    return nullptr;
  };
  if (exists && !S_ISREG(st.st_mode)) return fail("not a regular file");

  impl->path = path;
  // Without the CREATE flag, a file that vanishes after the stat gives an error instead of a
  // silent new store.
  int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
  if (sqlite3_open_v2(path.c_str(), &impl->db, flags, nullptr) != SQLITE_OK) {
    return fail(std::string("cannot open (") + sqlite3_errmsg(impl->db) + ")");
  }
  // SQLite falls back to reading when it may not write; every flush would fail.
  if (sqlite3_db_readonly(impl->db, "main") == 1) return fail("cannot be written (no permission); left as it is");
  sqlite3_extended_result_codes(impl->db, 1);
  // Waits up to 2000 ms for another connection's lock before an operation fails as busy.
  sqlite3_busy_timeout(impl->db, 2000);
  // Until the file is known to be ours, closing must not write to it.
  sqlite3_db_config(impl->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  bool empty = !exists;
  if (exists) {
    if (auto cause = impl->check(&empty)) return fail(*cause + "; left as it is");
  }
  if (!empty) {
    if (auto cause = impl->load()) return fail(*cause + "; left as it is");
  }
  // Reached only once the file is accepted or new, so closing may again move the WAL's content
  // into the main file.
  sqlite3_db_config(impl->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // WAL with full sync: a commit is on disk when it returns.
  if (!exec(impl->db, "PRAGMA journal_mode = WAL") || !exec(impl->db, "PRAGMA synchronous = FULL")) {
    return fail(std::string("cannot set up the journal (") + sqlite3_errmsg(impl->db) + ")");
  }
  if (empty && !impl->createSchema()) {
    return fail(std::string("cannot create (") + sqlite3_errmsg(impl->db) + ")");
  }
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

bool SettingsStore::openShared(const std::string& path, std::string* error) {
  // The old store is flushed and closed before the new one opens, so reopening the same path loads
  // what was just written. Pointers taken from shared() earlier are invalid from here on.
  gShared.reset();
  gShared = open(path, error);
  return gShared != nullptr;
}

SettingsStore* SettingsStore::shared() { return gShared.get(); }

void SettingsStore::closeShared() { gShared.reset(); }

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Closing is an ordinary point for the engine to flush on its own.
SettingsStore::~SettingsStore() { flush(); }

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& def) const {
  return impl_->get<std::string>(key, def);
}
// The type of def selects the variant alternative that get() looks for.
bool SettingsStore::getBoolForKey(const std::string& key, bool def) const { return impl_->get(key, def); }
int SettingsStore::getIntegerForKey(const std::string& key, int def) const { return impl_->get(key, def); }
float SettingsStore::getFloatForKey(const std::string& key, float def) const { return impl_->get(key, def); }
double SettingsStore::getDoubleForKey(const std::string& key, double def) const { return impl_->get(key, def); }

// The parameter's type picks the variant alternative, and with it the kind written to the file.
// Setting a key under another type replaces its kind too.
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { impl_->set(key, value); }
void SettingsStore::setBoolForKey(const std::string& key, bool value) { impl_->set(key, value); }
void SettingsStore::setIntegerForKey(const std::string& key, int value) { impl_->set(key, value); }
void SettingsStore::setFloatForKey(const std::string& key, float value) { impl_->set(key, value); }
void SettingsStore::setDoubleForKey(const std::string& key, double value) { impl_->set(key, value); }

bool SettingsStore::flush() {
  if (impl_->dirty.empty()) return true;
  sqlite3* db = impl_->db;
  // IMMEDIATE takes the write lock at the start, so a busy database fails here and not halfway
  // through the rows. The dirty set is cleared only after COMMIT succeeds, so a failed flush is
  // retried in full by the next one.
  if (exec(db, "BEGIN IMMEDIATE") && impl_->writeDirty() && exec(db, "COMMIT")) {
    impl_->dirty.clear();
    return true;
  }
  // Logged before the rollback, which would replace the connection's error message.
  log(LogLevel::Error, "store", "%s", failure(impl_->path, std::string("flush failed (") + sqlite3_errmsg(db) + ")").c_str());
  exec(db, "ROLLBACK");
  return false;
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
  std::vector<Entry> out;
  out.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) {
    out.push_back({key, static_cast<Kind>(value.index()), readable(value)});
  }
  return out;
}

const std::string& SettingsStore::path() const { return impl_->path; }

}  // namespace eng
