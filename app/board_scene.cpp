#include "app/board_scene.h"

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "game/board/kl_game_layer.h"

namespace app {

eng::Scene* createBoardScene(int stage, std::string& error) {
  // The board's effects come from the UI atlases the logo scene loads.
  for (const char* atlas : {"MainImage/ui.plist", "MainImage/texiao.plist", "MainImage/beijing.plist"})
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
  auto* board = KLGameLayer::create();
  // Empty hooks: the board reshuffles and starts bonus time on its own.
  board->setHooks({});
  if (!board->initWithStageNum(stage)) {
    error = "stage " + std::to_string(stage) + " cannot be loaded";
    return nullptr;
  }
  // As the controller does when no colour item was taken into the stage.
  board->useHolyLightItem(false);
  auto* scene = eng::Scene::create();
  auto* background = eng::Sprite::create("P_game_BG02.png");
  background->setPosition(240, 426.5f);
  scene->addChild(background, -1);
  scene->addChild(board);
  return scene;
}

}  // namespace app
