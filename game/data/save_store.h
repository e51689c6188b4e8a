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

// Encoded entries.
std::string encodedKey(const std::string& name);
int loadInt(const std::string& name);
void saveInt(const std::string& name, int value);
// Read-modify-write of an encoded counter; returns the value stored.
int addToInt(const std::string& name, long long delta);

}  // namespace kldata
