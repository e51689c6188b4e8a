/*
 * Calls the phone's Java side through the bridge, looking a method up before calling it so that a
 * missing one turns the call into a no-op. Sounds go to a static method of their own class; the
 * exit and the other games' page go through callActivity, which fetches the running activity
 * first.
 */
#include "game/play/use_android_api.h"

#include "engine/services/bridge.h"
#include "game/data/game_switches.h"

namespace {
constexpr const char* kSoundClass = "com.mossbell.Frostloop.SoundManage";
constexpr const char* kPlaySound = "playSound";
constexpr const char* kPlaySoundSignature = "(I)V";

constexpr const char* kActivityGetter = "rtnActivity";
constexpr const char* kActivityGetterSignature = "()Ljava/lang/Object;";
constexpr const char* kVoidSignature = "()V";

// The running activity, then the method on it.
void callActivity(const char* method) {
  using Api = UseAndroidApi;
  if (!Api::hasActivityMethod(method)) return;
  const eng::bridge::Object activity =
      eng::bridge::callStaticObjectMethod(Api::kActivityClass, kActivityGetter, kActivityGetterSignature);
  // The getter may exist and still return no activity; then nothing is called.
  if (activity) eng::bridge::callVoidMethod(activity, Api::kActivityClass, method, kVoidSignature);
}

}  // namespace

// Stops nothing: true means sounds may play, so playSoundByName gives up on false.
bool UseAndroidApi::StopSoundEffect() { return kldata::isPlaySound; }

void UseAndroidApi::playSoundByName(int sound) {
  if (!eng::bridge::getStaticMethodInfo(kSoundClass, kPlaySound, kPlaySoundSignature)) return;
  if (!StopSoundEffect()) return;
  eng::bridge::callStaticVoidMethod(kSoundClass, kPlaySound, kPlaySoundSignature, {sound});
}

bool UseAndroidApi::hasActivityMethod(const char* method) {
  // Only looks both methods up; the getter is not run here.
  return eng::bridge::getStaticMethodInfo(kActivityClass, kActivityGetter, kActivityGetterSignature) &&
         eng::bridge::getMethodInfo(kActivityClass, method, kVoidSignature);
}

void UseAndroidApi::RaVozAvGameExit() { callActivity("RaVozAvGameExit"); }

void UseAndroidApi::RaVozAvMoreGame() { callActivity("RaVozAvMoreGame"); }
