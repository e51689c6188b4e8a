#include "app/board_scene.h"

#include "engine/core/director.h"
#include "engine/graphics/layer_color.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/services/log.h"
#include "game/board/kl_game_layer.h"
#include "game/editor/kl_game_ui_scene.h"

namespace app {

namespace {

// Above the largest board (its top row ends near y = 620) and below the target icons.
constexpr float kHudShadeBottom = 628;

void openStage(int stage) {
  std::string error;
  if (eng::Scene* scene = createBoardScene(stage, error))
    eng::Director::getInstance()->replaceScene(scene);
  else
    eng::log(eng::LogLevel::Error, "board", "%s", error.c_str());
}

}  // namespace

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
  auto* hud = KLGameUIScene::create();
  hud->setGameLayer(board, stage);
  hud->setStageSwitch(openStage);
  // As the controller does when no colour item was taken into the stage.
  board->useHolyLightItem(false);
  auto* scene = eng::Scene::create();
  auto* background = eng::Sprite::create("P_game_BG02.png");
  background->setPosition(240, 426.5f);
  scene->addChild(background, -1);
  scene->addChild(board);
  // The HUD's labels and icons sit above the board, on the light top of the background:
  // a shade behind them keeps them readable.
  auto* shade = eng::LayerColor::create({40, 20, 30, 120}, 480, 853 - kHudShadeBottom);
  shade->setPosition(0, kHudShadeBottom);
  scene->addChild(shade);
  scene->addChild(hud);
  return scene;
}

}  // namespace app
