#pragma once
// The outcome of parsing one file: the value, or one line naming the file and
// the place ("ui.plist:12:7: ..." or "ui.plist: frames/a.png/frame: ...").
#include <string>
#include <utility>
#include <variant>

namespace eng {

struct ParseError {
  std::string message;
};

template <class T>
class Parsed {
 public:
  Parsed(T value) : state_(std::move(value)) {}
  Parsed(ParseError error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T* operator->() const { return &value(); }

  // Only when !ok().
  const std::string& error() const { return std::get<1>(state_).message; }

 private:
  std::variant<T, ParseError> state_;
};

// Files larger than this are refused before parsing: no asset of ours comes
// near it, and it keeps a damaged or hostile file from exhausting memory.
inline constexpr std::size_t kMaxFormatFileBytes = 16u << 20;

}  // namespace eng
