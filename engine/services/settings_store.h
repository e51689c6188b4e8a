#pragma once
// The persistent key-value settings store: typed values on an SQLite file.
//
// Writes go to memory-backed pending state and reach the file on flush();
// after flush() returns, a crash loses nothing. The file is never left
// corrupt (SQLite transactions), and a file that is unreadable or not ours
// is reported and left untouched.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class SettingsStore {
 public:
  enum class Kind { Text, Bool, Int, Float, Double };
  struct Entry {
    std::string key;
    Kind kind;
    std::string text;  // the value as stored, in readable form
  };

  // Opens (creating when absent) the store at path. On failure returns null
  // and sets error to one line naming the path and the cause.
  static std::unique_ptr<SettingsStore> open(const std::string& path, std::string* error);

  // The process-wide store the game uses. openShared() replaces it; it
  // returns false (with error) and keeps no store when the file is damaged.
  static bool openShared(const std::string& path, std::string* error);
  static SettingsStore* shared();
  static void closeShared();

  ~SettingsStore();

  // Absent keys (or a value of another kind) read as the given default.
  std::string getStringForKey(const std::string& key, const std::string& def = "") const;
  bool getBoolForKey(const std::string& key, bool def = false) const;
  int getIntegerForKey(const std::string& key, int def = 0) const;
  float getFloatForKey(const std::string& key, float def = 0.0f) const;
  double getDoubleForKey(const std::string& key, double def = 0.0) const;

  void setStringForKey(const std::string& key, const std::string& value);
  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);

  // Writes every pending change durably. Returns false and logs on failure.
  bool flush();

  // Every stored entry (flushed or not), ordered by key: for the save inspector.
  std::vector<Entry> entries() const;
  const std::string& path() const;

 private:
  struct Impl;
  explicit SettingsStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
