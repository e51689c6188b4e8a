#pragma once
// What every fuzz target checks beyond "no crash, no leak, no hang": a
// refused input yields one short line that names the file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace eng::fuzz {

inline constexpr std::string_view kSource = "fuzz.input";

inline void check(bool condition, const char* what, const std::string& detail = {}) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
  std::abort();
}

template <class P>
void checkOutcome(const P& parsed) {
  if (parsed) return;
  const std::string& error = parsed.error();
  check(error.starts_with(std::string(kSource) + ":"), "error names the file", error);
  check(error.find('\n') == std::string::npos, "error is one line", error);
  check(error.size() < 512, "error is short", error);
}

inline std::string_view asText(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace eng::fuzz
