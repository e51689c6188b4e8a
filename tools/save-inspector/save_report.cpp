/*
 * Turns the entries of a settings store into readable lines, working from a temporary copy of the
 * save. The path is checked, the file and its journal are copied, and the store is opened and lent
 * to a callback; the printing is one such callback. Text entries whose key has the encoded prefix
 * are decoded to an integer, while some numeric entries get a date or time added. Failures come
 * back as false with a message, which the caller must give a place to go.
 */
#include "tools/save-inspector/save_report.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "game/data/kl_base_tools.h"
#include "game/data/stored_int.h"
#include "game/data/year_clock.h"

namespace save_inspector {

namespace fs = std::filesystem;
using Kind = eng::SettingsStore::Kind;

namespace {

constexpr std::string_view kEncodedPrefix = "Vodo";

// Quoted, with anything unprintable shown as \xNN.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  // The unsigned type keeps bytes from 0x80 up out of the negative range, so they print as two hex
  // digits. The buffer of 5 holds the backslash, the x, both digits and the terminator.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Text: return "text";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::Double: return "double";
  }
  return "?";
}

// A year-second time as day-of-year and time of day.
std::string yearSecondText(const std::string& stored) {
  char* end = nullptr;
  double value = std::strtod(stored.c_str(), &end);
  constexpr long long kDay = kldata::kSecondsPerDay;
  // No number, a non-finite one or one out of range yields no reading. The check must come before
  // the cast, because converting a double that does not fit an integer is undefined.
  if (end == stored.c_str() || !std::isfinite(value) || value < -kDay || value > 366.0 * kDay) return "";
  // The added day makes days count from 1 and keeps negative input down to one day below zero
  // printable. With 86400 seconds in a day, 90061 reads as day 2 01:01:01, and -1 as day 0
  // 23:59:59.
  long long t = static_cast<long long>(value) + kDay;
  char text[64];
  std::snprintf(text, sizeof text, ", day-of-year %lld %02lld:%02lld:%02lld", t / kDay, t % kDay / 3600, t % 3600 / 60,
                t % 60);
  return text;
}

bool isYearSecondKey(const std::string& key) {
  return key == "LastTiLiCountDownTime" || key == "MagicDoorWorkTime";
}

// An absolute time (the "...Utc" entries beside the stored moments) as a UTC date and time.
std::string utcText(const std::string& stored) {
  char* end = nullptr;
  double value = std::strtod(stored.c_str(), &end);
  // Year 1 to 9999: what a date can show.
  if (end == stored.c_str() || !std::isfinite(value) || value < -62135596800.0 || value > 253402300799.0) return "";
  // The range check above has to pass first, as it bounds both this conversion and the four-digit
  // year. A value of 0 reads 1970-01-01 00:00:00.
  std::time_t t = static_cast<std::time_t>(value);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[64];
  std::strftime(text, sizeof text, ", %Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

// What a raw entry reads as, after its kind.
std::string rawReading(const eng::SettingsStore::Entry& e) {
  // Readings bring their own leading comma, so an empty one leaves just the kind in the brackets.
  if (isYearSecondKey(e.key)) return yearSecondText(e.text);
  if (e.kind == Kind::Double && e.key.ends_with("Utc")) return utcText(e.text);
  return "";
}

}  // namespace

void describeSave(const eng::SettingsStore& store, std::ostream& out) {
  for (const eng::SettingsStore::Entry& e : store.entries()) {
    out << e.key << " = ";
    if (e.kind == Kind::Text && e.key.starts_with(kEncodedPrefix)) {
      std::string decoded = KLBaseTools::vodoParseData(e.text);
      int value = kldata::leadingInt(decoded);
      out << value << "  (encoded " << quoted(e.text);
      // The decoded text is shown only when it differs from the integer's own decimal form, so
      // nothing the integer fails to reproduce is lost from the line.
      if (decoded != kldata::decimal(value)) out << ", decodes to " << quoted(decoded);
      out << ")\n";
    } else if (e.kind == Kind::Text) {
      out << quoted(e.text) << "  (text)\n";
    } else {
      out << e.text << "  (" << kindName(e.kind) << rawReading(e) << ")\n";
    }
  }
}

bool readSaveCopy(const std::string& path, const std::function<void(const eng::SettingsStore&)>& read,
                  std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    *error = path + ": no save file there";
    return false;
  }
  if (fs::file_size(path, ec) == 0) {
    *error = path + ": the file is empty (no save yet)";
    return false;
  }
  // Opening a store may tidy its journal; work on a copy to leave the save as it is.
  std::string pattern = (fs::temp_directory_path() / "glazeberry-save-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so from here on pattern holds the real directory
  // name, which the cleanup also uses.
  if (!mkdtemp(pattern.data())) {
    *error = path + ": cannot make a working copy";
    return false;
  }
  fs::path copy = fs::path(pattern) / "save";
  bool copied = fs::copy_file(path, copy, ec);
  // A write-ahead log can hold changes not yet merged into the save, so it is copied too, with the
  // same suffix beside the copy.
  if (copied && fs::exists(path + "-wal")) copied = fs::copy_file(path + "-wal", copy.string() + "-wal", ec);
  bool ok = false;
  if (!copied) {
    *error = path + ": cannot read (" + ec.message() + ")";
  } else {
    std::string cause;
    // The store is owned by this block, so it is closed before the directory is removed. The
    // callback must not keep the reference it receives.
    std::unique_ptr<eng::SettingsStore> store = eng::SettingsStore::open(copy.string(), &cause);
    if (store) {
      read(*store);
      ok = true;
    } else {
      // The cause names the copy; name the player's file instead.
      std::string::size_type at = cause.find(copy.string());
      if (at != std::string::npos) cause.replace(at, copy.string().size(), path);
      *error = cause;
    }
  }
  // Failed copies and failed opens reach this cleanup too. Its own error is ignored and does not
  // change the returned value.
  fs::remove_all(pattern, ec);
  return ok;
}

bool inspectSave(const std::string& path, std::ostream& out, std::string* error) {
  return readSaveCopy(path, [&out](const eng::SettingsStore& store) { describeSave(store, out); }, error);
}

}  // namespace save_inspector
