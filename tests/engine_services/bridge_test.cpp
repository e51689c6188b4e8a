#include "engine/services/bridge.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace bridge = eng::bridge;
using gbtest::LogCapture;

namespace {

const std::string kActivity = "com.mossbell.Frostloop.MyActivity";
const std::string kSound = "com.mossbell.Frostloop.SoundManage";

std::vector<std::string> described() {
  std::vector<std::string> out;
  for (const bridge::Call& c : bridge::calls()) out.push_back(bridge::describe(c));
  return out;
}

// A fake activity like the desktop program will install.
class FakeActivity : public ::testing::Test {
 protected:
  // The reset comes first because the bridge is global and another test may have left handlers or
  // objects in it.
  void SetUp() override {
    bridge::reset();
    // The handlers capture this, so they must not outlive the fixture. The reset in TearDown drops
    // them in time.
    bridge::registerStatic(kActivity, "RaVozAvYinXiao", "()Z", [this](bridge::Object, const bridge::Args&) {
      ++asked_;
      return bridge::Value(false);
    });
    bridge::registerStatic(kActivity, "rtnActivity", "()Ljava/lang/Object;", [this](bridge::Object, const bridge::Args&) {
      // The object is made on the first call and reused after that, so repeated calls return the
      // same activity.
      if (!activity_) activity_ = bridge::newObject(kActivity);
      return bridge::Value(activity_);
    });
    bridge::registerMethod(kActivity, "RaVozAvGameExit", "()V", [this](bridge::Object self, const bridge::Args&) {
      exitedOn_ = self;
      return bridge::Value();
    });
    bridge::registerStatic(kSound, "playSound", "(I)V", [this](bridge::Object, const bridge::Args& args) {
      // std::get would throw on another type. The (I)V signature guarantees an int here, because
      // arguments are checked against it before the handler runs.
      sounds_.push_back(std::get<int>(args[0]));
      return bridge::Value();
    });
    // Empties the record but keeps the handlers, so a test sees only its own calls.
    bridge::clearCalls();
  }
  void TearDown() override { bridge::reset(); }

  int asked_ = 0;
  bridge::Object activity_, exitedOn_;
  std::vector<int> sounds_;
};

TEST_F(FakeActivity, TheGamesCallsReachTheHandlersAndAreRecordedExactly) {
  // Lookups are recorded too, as "find" lines, so each one in this test adds an entry to the
  // expected list.
  ASSERT_TRUE(bridge::getStaticMethodInfo(kActivity, "RaVozAvYinXiao", "()Z"));
  EXPECT_FALSE(bridge::callStaticBooleanMethod(kActivity, "RaVozAvYinXiao", "()Z"));

  bridge::Object activity = bridge::callStaticObjectMethod(kActivity, "rtnActivity", "()Ljava/lang/Object;");
  ASSERT_TRUE(activity);
  ASSERT_TRUE(bridge::getMethodInfo(kActivity, "RaVozAvGameExit", "()V"));
  bridge::callVoidMethod(activity, kActivity, "RaVozAvGameExit", "()V");

  ASSERT_TRUE(bridge::getStaticMethodInfo(kSound, "playSound", "(I)V"));
  bridge::callStaticVoidMethod(kSound, "playSound", "(I)V", {1});
  // A lookup that finds nothing is still recorded, and its line looks the same as that of a
  // successful one.
  EXPECT_FALSE(bridge::getMethodInfo(kActivity, "RaVozAvMoreGame", "()V"));

  EXPECT_EQ(asked_, 1);
  // The handler received the very object the game was given, not a new one of the same class.
  EXPECT_EQ(exitedOn_, activity);
  EXPECT_EQ(sounds_, std::vector<int>{1});
  // Object ids are assigned at run time, so the expected text is built from the actual id.
  std::string object = "object#" + std::to_string(activity.id);
  EXPECT_EQ(described(), (std::vector<std::string>{
                             "find static " + kActivity + ".RaVozAvYinXiao ()Z",
                             "call static " + kActivity + ".RaVozAvYinXiao ()Z ()",
                             "call static " + kActivity + ".rtnActivity ()Ljava/lang/Object; ()",
                             "find method " + kActivity + ".RaVozAvGameExit ()V",
                             "call " + object + " " + kActivity + ".RaVozAvGameExit ()V ()",
                             "find static " + kSound + ".playSound (I)V",
                             "call static " + kSound + ".playSound (I)V (1)",
                             "find method " + kActivity + ".RaVozAvMoreGame ()V",
                         }));
}

TEST_F(FakeActivity, CallsThatCannotBeMadeLogOneLineAndRunNoHandler) {
  // Registration accepts this handler, since the type of its result can only be checked once it
  // has returned.
  bridge::registerStatic(kActivity, "misbehaves", "()Z", [](bridge::Object, const bridge::Args&) {
    return bridge::Value(1);  // an int where the signature promises a boolean
  });
  bridge::Object activity = bridge::callStaticObjectMethod(kActivity, "rtnActivity", "()Ljava/lang/Object;");
  bridge::Object stranger = bridge::newObject("com.example.Other");
  // Void calls have no result, so their lambdas return false whatever happens. For them the proof
  // lies in the log line and in the fixture's counters after the loop. Name, signature and static
  // or instance kind must all match: playSound with (J)V, or asked on an object, counts as no such
  // method.
  struct Case {
    const char* name;
    std::function<bool()> call;  // true when the call yielded something
    const char* why;
  } cases[] = {
      {"unknown method", [] { return bridge::callStaticBooleanMethod(kActivity, "RaVozAvMoreGame", "()Z"); },
       "no such method"},
      {"another signature", [] { bridge::callStaticVoidMethod(kSound, "playSound", "(J)V", {1LL}); return false; },
       "no such method"},
      {"a static asked on an object",
       [&] { bridge::callVoidMethod(activity, kSound, "playSound", "(I)V", {1}); return false; }, "no such method"},
      {"wrong result type", [] { return bridge::callStaticIntMethod(kActivity, "RaVozAvYinXiao", "()Z") != 0; },
       "returns boolean, asked for int"},
      {"missing argument", [] { bridge::callStaticVoidMethod(kSound, "playSound", "(I)V"); return false; },
       "arguments"},
      {"argument of another type",
       [] { bridge::callStaticVoidMethod(kSound, "playSound", "(I)V", {true}); return false; }, "arguments"},
      {"one argument too many",
       [] { bridge::callStaticVoidMethod(kSound, "playSound", "(I)V", {1, 2}); return false; }, "arguments"},
      {"no object", [] { bridge::callVoidMethod({}, kActivity, "RaVozAvGameExit", "()V"); return false; },
       "no such object"},
      {"an object of another class",
       [&] { bridge::callVoidMethod(stranger, kActivity, "RaVozAvGameExit", "()V"); return false; },
       "the object is a com.example.Other"},
      {"a handler breaking its signature",
       [] { return bridge::callStaticBooleanMethod(kActivity, "misbehaves", "()Z"); }, "the handler gave int"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew in each round, so the count of one line covers this case alone.
    LogCapture log;
    EXPECT_FALSE(c.call());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
  }
  // The fixture's own handlers were never entered, so those calls were refused before any handler
  // code ran.
  EXPECT_EQ(asked_, 0);
  EXPECT_FALSE(exitedOn_);
  EXPECT_TRUE(sounds_.empty());
}

TEST(Bridge, SignaturesAreCheckedWhenRegistered) {
  bridge::reset();
  // Each string breaks one rule: nothing at all, no parentheses, no result type, void as a
  // parameter, a class name without its semicolon, two results, an unknown letter, an unclosed
  // list, and an empty class name.
  for (const char* bad : {"", "Z", "()", "(V)V", "(Ljava/lang/String)V", "()ZZ", "(Q)V", "(I", "(L;)V"}) {
    SCOPED_TRACE(bad);
    LogCapture log;
    bridge::registerStatic("c", "m", bad, [](bridge::Object, const bridge::Args&) { return bridge::Value(); });
    EXPECT_FALSE(bridge::getStaticMethodInfo("c", "m", bad));
    // Registration and the lookup after it give one line between them, so the failed lookup adds
    // none of its own.
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // Seven parameters: a string array, int, long, float, double, boolean and an object. The call
  // below passes one value of each in that order, and the handler's count of 7 shows that all of
  // them arrived.
  const char* rich = "([Ljava/lang/String;IJFDZLjava/lang/Object;)Ljava/lang/String;";
  bridge::registerStatic("c", "m", rich, [](bridge::Object, const bridge::Args& args) {
    return bridge::Value("got " + std::to_string(args.size()));
  });
  bridge::Object array = bridge::newObject("[Ljava/lang/String;"), other = bridge::newObject("java/lang/Object");
  bridge::Value result = bridge::callStaticMethod("c", "m", rich, {array, 7, 8LL, 0.5f, 0.25, true, other});
  EXPECT_EQ(result, bridge::Value(std::string("got 7")));
  // The text tells the number types apart: a long prints as 8L and a float as 0.5f, while an int
  // and a double have no suffix. The result is not part of it.
  EXPECT_EQ(bridge::describe(bridge::calls().back()),
            std::string("call static c.m ") + rich + " (object#" + std::to_string(array.id) +
                ", 7, 8L, 0.5f, 0.25, true, object#" + std::to_string(other.id) + ")");
  bridge::reset();
}

TEST(Bridge, ResetDropsHandlersObjectsAndTheRecord) {
  bridge::reset();
  // Created before the second reset and kept on purpose, to be used as a stale object at the end.
  bridge::Object before = bridge::newObject(kActivity);
  bridge::registerMethod(kActivity, "RaVozAvMoreGame", "()V", [](bridge::Object, const bridge::Args&) {
    return bridge::Value();
  });
  ASSERT_TRUE(bridge::getMethodInfo(kActivity, "RaVozAvMoreGame", "()V"));
  bridge::reset();
  EXPECT_TRUE(bridge::calls().empty());
  EXPECT_FALSE(bridge::getMethodInfo(kActivity, "RaVozAvMoreGame", "()V"));
  // Registered again so that the method can be found. The call can then fail only because the
  // object is from before the reset.
  bridge::registerMethod(kActivity, "RaVozAvMoreGame", "()V", [](bridge::Object, const bridge::Args&) {
    ADD_FAILURE() << "called on an object from before the reset";
    return bridge::Value();
  });
  // Capture starts after the registration, so the single line must come from the refused call.
  LogCapture log;
  bridge::callVoidMethod(before, kActivity, "RaVozAvMoreGame", "()V");
  EXPECT_EQ(log.lines().size(), 1u);
  // This test has no fixture to tidy up after it, so it drops its handler from the global bridge
  // itself.
  bridge::reset();
}

}  // namespace
