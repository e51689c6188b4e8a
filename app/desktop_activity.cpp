#include "app/desktop_activity.h"

#include "engine/platform/frame_loop.h"
#include "engine/services/bridge.h"
#include "game/panels/kl_play_music.h"

namespace app {
namespace {

constexpr const char* kActivity = "com.mossbell.Frostloop.MyActivity";
constexpr const char* kSound = "com.mossbell.Frostloop.SoundManage";

// The two sounds the win panel asks the activity for: the score count-up's
// tick and the first star's fanfare.
constexpr const char* kActivitySounds[] = {"scoretick.mp3", "starfanfare.mp3"};

}  // namespace

void installDesktopActivity() {
  const eng::bridge::Object activity = eng::bridge::newObject(kActivity);
  eng::bridge::registerStatic(kActivity, "rtnActivity", "()Ljava/lang/Object;",
                              [activity](eng::bridge::Object, const eng::bridge::Args&) { return activity; });
  // Exit confirmed: the frame loop ends as if the window closed, and the
  // program closes the save on its way out.
  eng::bridge::registerMethod(kActivity, "RaVozAvGameExit", "()V", [](eng::bridge::Object, const eng::bridge::Args&) {
    eng::platform::stopFrameLoop();
    return eng::bridge::Value{};
  });
  eng::bridge::registerStatic(kSound, "playSound", "(I)V", [](eng::bridge::Object, const eng::bridge::Args& args) {
    const int sound = std::get<int>(args.at(0));
    if (sound >= 0 && sound < static_cast<int>(std::size(kActivitySounds))) KLPlayMusic::playEffect(kActivitySounds[sound]);
    return eng::bridge::Value{};
  });
}

}  // namespace app
