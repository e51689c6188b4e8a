#include "game/play/use_android_api.h"

#include "engine/services/bridge.h"
#include "game/map/kl_map_scene.h"

namespace {
constexpr const char* kSoundClass = "com.mossbell.Frostloop.SoundManage";
constexpr const char* kPlaySound = "playSound";
constexpr const char* kPlaySoundSignature = "(I)V";
}  // namespace

bool UseAndroidApi::StopSoundEffect() { return KLMapScene::isPlaySound; }

void UseAndroidApi::playSoundByName(int sound) {
  if (!eng::bridge::getStaticMethodInfo(kSoundClass, kPlaySound, kPlaySoundSignature)) return;
  if (!StopSoundEffect()) return;
  eng::bridge::callStaticVoidMethod(kSoundClass, kPlaySound, kPlaySoundSignature, {sound});
}
