#pragma once
// The settings store behind KLBaseDataCenter. Without an open store, reads
// answer their defaults and writes are dropped.
#include <string>

namespace kldata {

std::string readText(const std::string& key);
void writeText(const std::string& key, const std::string& value);
bool readBool(const std::string& key);
void writeBool(const std::string& key, bool value);
float readFloat(const std::string& key);
void writeFloat(const std::string& key, float value);
double readDouble(const std::string& key);
void writeDouble(const std::string& key, double value);
void flush();

// While one is alive, flush() only notes that writes wait; the outermost one
// flushes them together when it ends, in one transaction: a decision that
// writes several entries (a win with its rewards, a purchase) reaches the
// file whole or not at all.
class OneFlush {
 public:
  OneFlush();
  ~OneFlush();
  OneFlush(const OneFlush&) = delete;
  OneFlush& operator=(const OneFlush&) = delete;
};

// Encoded entries.
std::string encodedKey(const std::string& name);
int loadInt(const std::string& name);
void saveInt(const std::string& name, int value);
// Read-modify-write of an encoded counter; returns the value stored.
int addToInt(const std::string& name, long long delta);

}  // namespace kldata
