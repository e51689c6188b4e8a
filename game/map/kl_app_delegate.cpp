/*
 * Configures the engine's director, file search and layout loader, then runs the first scene; the
 * background callbacks pause and resume that same director. Setup has to come first, because the
 * scene loads its pictures as it is created.
 */
#include "game/map/kl_app_delegate.h"

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/services/file_utils.h"
#include "engine/ui/layout_loader.h"
#include "game/map/kl_logo_scene.h"
#include "game/map/kl_map_manager.h"

void KLAppDelegate::setUpEngine() {
  auto* director = eng::Director::getInstance();
  // ExactFit scales each axis on its own: the 480 by 853 area fills the window, stretched where
  // the proportions differ.
  director->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ExactFit);
  eng::files::setSearchPaths(std::vector<std::string>(kSearchPaths.begin(), kSearchPaths.end()));
  director->setAnimationInterval(kFrameInterval);
  // Before any layout naming the map's button handler loads.
  eng::ui::LayoutLoader::getInstance()->registerReader("KLMapManagerReader", KLMapManagerReader::getInstance);
}

bool KLAppDelegate::applicationDidFinishLaunching() {
  setUpEngine();
  eng::Director::getInstance()->runWithScene(KLLogoScene::createScene());
  return true;
}

void KLAppDelegate::applicationDidEnterBackground() { eng::Director::getInstance()->pause(); }

void KLAppDelegate::applicationWillEnterForeground() { eng::Director::getInstance()->resume(); }
