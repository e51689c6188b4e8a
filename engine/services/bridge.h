#pragma once
// The platform bridge: stands in for the Java side of the phone's activity.
// Handlers are registered by class name, method name and signature (Java
// type descriptors such as "()Z" or "(I)V"); the game looks methods up and
// calls them, statically or on an object handle the bridge hands out.
// Arguments and results are checked against the signature. Every lookup and
// call is recorded in order so that tests can see exactly what was asked.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace eng::bridge {

// A handle to an object on the other side; 0 is none.
struct Object {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Object&) const = default;
};

// Z bool, I int, J long long, F float, D double, Ljava/lang/String; string,
// any other object type an Object; the empty alternative is void or none.
using Value = std::variant<std::monostate, bool, int, long long, float, double, std::string, Object>;
using Args = std::vector<Value>;
using Handler = std::function<Value(Object self, const Args& args)>;

struct Call {
  enum Kind { FindStatic, FindMethod, CallStatic, CallMethod };
  Kind kind;
  std::string className, method, signature;
  Args args;
  Object self;  // the object of a CallMethod
};
std::string describe(const Value& value);
// One line, e.g. "call static com.example.Sound.play (I)V (1)".
std::string describe(const Call& call);

// Registering again replaces the handler. A malformed signature is logged
// and not registered.
void registerStatic(const std::string& className, const std::string& method, const std::string& signature,
                    Handler handler);
void registerMethod(const std::string& className, const std::string& method, const std::string& signature,
                    Handler handler);
// A new object of a class, for handlers that hand one out.
Object newObject(const std::string& className);

// Whether such a method exists.
bool getStaticMethodInfo(const std::string& className, const std::string& method, const std::string& signature);
bool getMethodInfo(const std::string& className, const std::string& method, const std::string& signature);

// A call to a method that does not exist, with arguments that do not fit
// the signature, or through a call of the wrong result type logs one line
// and yields void / false / 0 / none.
Value callStaticMethod(const std::string& className, const std::string& method, const std::string& signature,
                       const Args& args = {});
void callStaticVoidMethod(const std::string& className, const std::string& method, const std::string& signature,
                          const Args& args = {});
bool callStaticBooleanMethod(const std::string& className, const std::string& method, const std::string& signature,
                             const Args& args = {});
int callStaticIntMethod(const std::string& className, const std::string& method, const std::string& signature,
                        const Args& args = {});
Object callStaticObjectMethod(const std::string& className, const std::string& method, const std::string& signature,
                              const Args& args = {});

// Calls on an object: it must be a live object of className.
Value callMethod(Object self, const std::string& className, const std::string& method, const std::string& signature,
                 const Args& args = {});
void callVoidMethod(Object self, const std::string& className, const std::string& method,
                    const std::string& signature, const Args& args = {});
bool callBooleanMethod(Object self, const std::string& className, const std::string& method,
                       const std::string& signature, const Args& args = {});
int callIntMethod(Object self, const std::string& className, const std::string& method,
                  const std::string& signature, const Args& args = {});
Object callObjectMethod(Object self, const std::string& className, const std::string& method,
                        const std::string& signature, const Args& args = {});

// Every lookup and call since the last clear, in order.
const std::vector<Call>& calls();
void clearCalls();
// Drops every handler, object and recorded call.
void reset();

}  // namespace eng::bridge
