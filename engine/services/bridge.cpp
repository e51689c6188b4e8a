/*
 * Keeps tables of handlers under class, method and signature and runs them on request, with the
 * types checked on both sides of the handler. Registration goes through add(), which lets in only
 * signatures that parse() accepts; lookups go through find() and calls through invoke(), which
 * relies on that. Types are compared as one-letter codes, taken from the signature by parse() and
 * from actual values by codeOf(). The tables, the live objects and the call record are globals of
 * this file without a lock, shared by all these functions until reset().
 */
#include "engine/services/bridge.h"

#include <map>
#include <optional>
#include <tuple>

#include "engine/formats/float_text.h"
#include "engine/services/log.h"

namespace eng::bridge {
namespace {

using Key = std::tuple<std::string, std::string, std::string>;

// The signature is part of the key, so overloads are separate entries. A static and an object
// method may share a key, as each kind has its own table.
std::map<Key, Handler> gStatics;
std::map<Key, Handler> gMethods;
std::map<std::uint64_t, std::string> gObjects;  // live object -> its class
// Starts at 1 because id 0 means no object.
std::uint64_t gNextObject = 1;
std::vector<Call> gCalls;

// Type codes: the descriptor letters, 's' for a string, 'L' for any other
// object and 'V' for void.
struct Signature {
  // One code per argument: "(ILjava/lang/String;[F)V" gives params "IsL" and result 'V'.
  std::string params;
  char result;
};

// Reads one type at *i and moves *i past it, so that parse() can call it repeatedly. After a
// nullopt the position means nothing and parsing must stop.
std::optional<char> parseType(const std::string& sig, size_t* i, bool allowVoid) {
  if (*i >= sig.size()) return std::nullopt;
  char c = sig[(*i)++];
  switch (c) {
    case 'Z': case 'I': case 'J': case 'F': case 'D': return c;
    case 'V': return allowVoid ? std::optional<char>('V') : std::nullopt;
    // The recursion consumes the element type, so "[[I" counts as a single 'L', and so does an
    // array of strings. Void is barred as an element: "[V" is malformed.
    case '[': return parseType(sig, i, false) ? std::optional<char>('L') : std::nullopt;
    case 'L': {
      size_t end = sig.find(';', *i);
      // Refuses a name without its ';' and the empty name "L;".
      if (end == std::string::npos || end == *i) return std::nullopt;
      bool string = sig.compare(*i, end - *i, "java/lang/String") == 0;
      *i = end + 1;
      return string ? 's' : 'L';
    }
    default: return std::nullopt;
  }
}

std::optional<Signature> parse(const std::string& sig) {
  if (sig.empty() || sig[0] != '(') return std::nullopt;
  Signature out;
  size_t i = 1;
  while (i < sig.size() && sig[i] != ')') {
    auto code = parseType(sig, &i, false);
    if (!code) return std::nullopt;
    out.params += *code;
  }
  // The loop also ends when the text runs out before a ')'.
  if (i >= sig.size()) return std::nullopt;
  ++i;
  auto result = parseType(sig, &i, true);
  // Nothing may follow the result: "(I)VV" stops with i one short of the size and is refused.
  if (!result || i != sig.size()) return std::nullopt;
  out.result = *result;
  return out;
}

char codeOf(const Value& v) {
  // Indexed by the variant's alternative, so the order must follow that of Value in the header.
  static constexpr char kCodes[] = {'V', 'Z', 'I', 'J', 'F', 'D', 's', 'L'};
  return kCodes[v.index()];
}

const char* typeName(char code) {
  switch (code) {
    case 'Z': return "boolean";
    case 'I': return "int";
    case 'J': return "long";
    case 'F': return "float";
    case 'D': return "double";
    case 's': return "string";
    case 'L': return "object";
    default: return "void";
  }
}

void refuse(const Call& call, const std::string& why) {
  log(LogLevel::Warn, "bridge", "%s: %s", describe(call).c_str(), why.c_str());
}

bool add(std::map<Key, Handler>& table, const std::string& className, const std::string& method,
         const std::string& signature, Handler handler) {
  if (!parse(signature)) {
    log(LogLevel::Warn, "bridge", "not registered: %s.%s has a malformed signature \"%s\"", className.c_str(),
        method.c_str(), signature.c_str());
    return false;
  }
  table[{className, method, signature}] = std::move(handler);
  return true;
}

bool find(Call::Kind kind, const std::string& className, const std::string& method, const std::string& signature) {
  // Recorded before the table is asked, so a lookup that finds nothing shows up too.
  gCalls.push_back({kind, className, method, signature, {}, {}});
  const auto& table = kind == Call::FindStatic ? gStatics : gMethods;
  return table.count({className, method, signature}) != 0;
}

// The one path of every call; wanted is the result type the caller expects,
// or 0 for any.
Value invoke(Call::Kind kind, Object self, const std::string& className, const std::string& method,
             const std::string& signature, const Args& args, char wanted) {
  gCalls.push_back({kind, className, method, signature, args, self});
  // A copy, because the handler may itself make calls or clear the record, which would leave a
  // reference into gCalls dangling before the last refuse() below.
  const Call call = gCalls.back();
  const auto& table = kind == Call::CallStatic ? gStatics : gMethods;
  auto it = table.find({className, method, signature});
  if (it == table.end()) {
    refuse(call, "no such method");
    return {};
  }
  Signature sig = *parse(signature);  // registered signatures are well formed
  // A string has its own code 's', so a method returning one is refused when 'L' is wanted; its
  // result comes through the calls that pass 0.
  if (wanted && sig.result != wanted) {
    refuse(call, std::string("it returns ") + typeName(sig.result) + ", asked for " + typeName(wanted));
    return {};
  }
  // The codes must match exactly, with no widening: an int and a bool give "IZ", which fits
  // "(IZ)V" but not "(JZ)V". An empty Value gives 'V', which no parameter list contains, so it is
  // refused.
  std::string given;
  for (const Value& a : args) given += codeOf(a);
  if (given != sig.params) {
    refuse(call, "the arguments do not fit the signature");
    return {};
  }
  if (kind == Call::CallMethod) {
    auto object = gObjects.find(self.id);
    if (object == gObjects.end()) {
      refuse(call, "no such object");
      return {};
    }
    // The names must be equal; no inheritance between classes is known here.
    if (object->second != className) {
      refuse(call, "the object is a " + object->second);
      return {};
    }
  }
  // Replacing this same entry or calling reset() from inside the handler would otherwise destroy
  // the function while it is running.
  Handler handler = it->second;  // a handler may register others while it runs
  Value result = handler(self, args);
  // By now the handler has run, so its effects stay even when its result is refused. A handler of
  // a void method must return an empty Value.
  if (codeOf(result) != sig.result) {
    refuse(call, std::string("the handler gave ") + typeName(codeOf(result)));
    return {};
  }
  return result;
}

// The wanted type was already checked by invoke(), so the fallback is reached only for the empty
// Value of a refused call.
template <typename T>
T as(const Value& v) {
  const T* p = std::get_if<T>(&v);
  return p ? *p : T{};
}

}  // namespace

// The suffixes and quotes keep types apart in the text: an int 5 is "5", a long long 5 is "5L".
// Quotes inside a string are not escaped.
std::string describe(const Value& v) {
  switch (v.index()) {
    case 0: return "void";
    case 1: return std::get<bool>(v) ? "true" : "false";
    case 2: return std::to_string(std::get<int>(v));
    case 3: return std::to_string(std::get<long long>(v)) + "L";
    case 4: return floatToText(std::get<float>(v)) + "f";
    case 5: return floatToText(std::get<double>(v));
    case 6: return "\"" + std::get<std::string>(v) + "\"";
    default: return "object#" + std::to_string(std::get<Object>(v).id);
  }
}

std::string describe(const Call& c) {
  // Indexed by Call::Kind, so both orders must change together. A call on an object reads like
  // "call object#3 com.example.Sound.play (I)V (5)"; a lookup ends after the signature.
  static constexpr const char* kVerbs[] = {"find static", "find method", "call static", "call"};
  std::string out = kVerbs[c.kind];
  if (c.kind == Call::CallMethod) out += " " + describe(Value(c.self));
  out += " " + c.className + "." + c.method + " " + c.signature;
  if (c.kind == Call::CallStatic || c.kind == Call::CallMethod) {
    out += " (";
    for (size_t i = 0; i < c.args.size(); ++i) out += (i ? ", " : "") + describe(c.args[i]);
    out += ")";
  }
  return out;
}

void registerStatic(const std::string& className, const std::string& method, const std::string& signature,
                    Handler handler) {
  add(gStatics, className, method, signature, std::move(handler));
}

void registerMethod(const std::string& className, const std::string& method, const std::string& signature,
                    Handler handler) {
  add(gMethods, className, method, signature, std::move(handler));
}

// The class needs no registered methods, and the object stays live until reset().
Object newObject(const std::string& className) {
  Object object{gNextObject++};
  gObjects[object.id] = className;
  return object;
}

bool getStaticMethodInfo(const std::string& className, const std::string& method, const std::string& signature) {
  return find(Call::FindStatic, className, method, signature);
}

bool getMethodInfo(const std::string& className, const std::string& method, const std::string& signature) {
  return find(Call::FindMethod, className, method, signature);
}

// Passing 0 accepts any result type, which makes this the way to get a string, long, float or
// double. An empty Value may mean a void method or a refused call; only the log tells them apart.
Value callStaticMethod(const std::string& c, const std::string& m, const std::string& s, const Args& args) {
  return invoke(Call::CallStatic, {}, c, m, s, args, 0);
}
// A method that returns something is refused here before its handler runs, rather than having its
// result dropped.
void callStaticVoidMethod(const std::string& c, const std::string& m, const std::string& s, const Args& args) {
  invoke(Call::CallStatic, {}, c, m, s, args, 'V');
}
bool callStaticBooleanMethod(const std::string& c, const std::string& m, const std::string& s, const Args& args) {
  return as<bool>(invoke(Call::CallStatic, {}, c, m, s, args, 'Z'));
}
int callStaticIntMethod(const std::string& c, const std::string& m, const std::string& s, const Args& args) {
  return as<int>(invoke(Call::CallStatic, {}, c, m, s, args, 'I'));
}
Object callStaticObjectMethod(const std::string& c, const std::string& m, const std::string& s, const Args& args) {
  return as<Object>(invoke(Call::CallStatic, {}, c, m, s, args, 'L'));
}

Value callMethod(Object self, const std::string& c, const std::string& m, const std::string& s, const Args& args) {
  return invoke(Call::CallMethod, self, c, m, s, args, 0);
}
void callVoidMethod(Object self, const std::string& c, const std::string& m, const std::string& s,
                    const Args& args) {
  invoke(Call::CallMethod, self, c, m, s, args, 'V');
}
bool callBooleanMethod(Object self, const std::string& c, const std::string& m, const std::string& s,
                       const Args& args) {
  return as<bool>(invoke(Call::CallMethod, self, c, m, s, args, 'Z'));
}
int callIntMethod(Object self, const std::string& c, const std::string& m, const std::string& s, const Args& args) {
  return as<int>(invoke(Call::CallMethod, self, c, m, s, args, 'I'));
}
// An id of 0 comes back both when the handler returned no object and when the call was refused.
Object callObjectMethod(Object self, const std::string& c, const std::string& m, const std::string& s,
                        const Args& args) {
  return as<Object>(invoke(Call::CallMethod, self, c, m, s, args, 'L'));
}

// This is the live record, not a snapshot: later calls append to it and may invalidate iterators
// and references to its elements.
const std::vector<Call>& calls() { return gCalls; }
void clearCalls() { gCalls.clear(); }

// The object counter is not rewound, so a handle kept from before a reset cannot match an object
// created after it.
void reset() {
  gStatics.clear();
  gMethods.clear();
  gObjects.clear();
  gCalls.clear();
}

}  // namespace eng::bridge
