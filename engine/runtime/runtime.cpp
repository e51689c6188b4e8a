/*
 * Returns the engine to its starting state in three stages: the director's scenes, the resets
 * registered through onReset, then the engine's own caches and services. The list of resets itself
 * is kept, so one registration serves each later reset().
 */
#include "engine/runtime/runtime.h"

#include <vector>

#include "engine/core/director.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/services/audio.h"
#include "engine/services/bridge.h"
#include "engine/services/clock.h"
#include "engine/services/file_utils.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/services/settings_store.h"
#include "engine/services/texture_key.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/text_image.h"

namespace eng::runtime {
namespace {

// A function-local list: registrations run during static initialisation, in
// any order of translation units.
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> list;
  return list;
}

}  // namespace

bool onReset(std::function<void()> reset) {
  resets().push_back(std::move(reset));
  return true;
}

void reset() {
  // Scenes first: panels and layers clear their statics as they die.
  Director::getInstance()->reset();
  // The loop variable hides the function's name, so this calls the registered function and does
  // not recurse. Such a function must not call onReset, since growing the list could invalidate
  // the iteration.
  for (const auto& reset : resets()) reset();

  ui::LayoutLoader::getInstance()->reset();
  SpriteFrameCache::getInstance()->removeSpriteFrames();
  TextureCache::getInstance()->removeAllTextures();
  ui::clearTextImageCache();
  ui::TextBMFont::clearFontCache();

  // Null installs a new SilentAudio; the old back end it returns is dropped here and so destroyed.
  setAudio(nullptr);
  bridge::reset();
  SettingsStore::closeShared();
  files::setAssetRoot("");
  files::setSearchPaths({});
  files::setWritablePath("");
  clock::useSystem();
  rng::reset();
  resetTextureKey();
  setLogSink(nullptr);
  setLogLevel(LogLevel::Info);
}

}  // namespace eng::runtime
