/*
 * Builds one screen of animated samples, placed at fixed design points in bands from the title at
 * the top to the button at the bottom. The atlases are loaded first, because the helpers look up
 * their pictures by frame name in the shared sprite frame cache. Each group then adds its nodes to
 * a single layer, where siblings added later draw over earlier ones. The motion comes from
 * repeating actions attached while building, so no update code is needed here.
 */
#include "app/sandbox/sandbox_scene.h"

#include <string>

#include "engine/core/actions.h"
#include "engine/graphics/clipping_node.h"
#include "engine/graphics/layer_color.h"
#include "engine/graphics/motion_streak.h"
#include "engine/graphics/node_grid.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/shuffle_tiles.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/services/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"

namespace app {
namespace {

using eng::Vec2;

constexpr const char* kFont = "ttf/DFPHaiBaoW12-GB.ttf";
// The colour piece's stencil is scaled to this width, which keeps its glow inside one cell.
constexpr float kCell = 52;
// Board pictures are drawn at twice the cell size.
constexpr float kPieceScale = 0.5f;

// The index is the colour number that special() takes and that monsterX() places, so a new order
// changes the pictures throughout the screen.
constexpr const char* kMonsters[8] = {
    "C_Monster_zise_Crush.png", "C_Monster_hongse_Crush.png",    "C_Monster_huangse_Crush.png",
    "C_Monster_lanse_Crush.png", "C_Monster_lvse_Crush.png",     "C_Monster_taohongse_Crush.png",
    "C_Monster_heibai_Crush.png", "C_Monster_zongse_Crush.png"};

// The named frame must already be in the sprite frame cache. The caller adds the sprite to a
// parent, and the position counts from that parent's origin.
eng::Sprite* frame(const char* name, Vec2 at, float scale = kPieceScale) {
  eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(name);
  s->setPosition(at);
  s->setScale(scale);
  return s;
}

eng::ui::Text* caption(const std::string& text, Vec2 at, float size = 16) {
  auto* t = eng::ui::Text::create(text, kFont, size);
  t->setTextColor({255, 244, 220, 255});
  t->enableOutline({90, 40, 20, 255}, 1);
  t->setPosition(at);
  return t;
}

// A stripe arrow that pulses outwards along its direction for ever.
eng::Sprite* arrow(Vec2 centre, Vec2 direction, float degrees) {
  // The arrow swings between 21 and 31 points from the centre. With the centre at x = 72 and
  // direction {-1, 0}, it rests at 51 and reaches 41. Both ends are absolute positions, so
  // repeating the moves adds no drift.
  const Vec2 rest(centre.x + direction.x * 21, centre.y + direction.y * 21);
  const Vec2 out(centre.x + direction.x * 31, centre.y + direction.y * 31);
  eng::Sprite* a = frame("P_game_jiantou20.png", rest, 1);
  // The caller must keep angle and direction in step: the picture points right at 0, so {0, 1}
  // goes with -90 and {0, -1} with 90.
  a->setRotation(degrees);
  a->runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::MoveTo::create(0.25f, out), eng::MoveTo::create(0.2f, rest))));
  return a;
}

// A special piece: its glowing tile, blinking against its second tile, the
// monster and its arrows.
eng::Node* special(const char* tile, const char* blinkTile, int colour, Vec2 at, bool across, bool along,
                   float tileRotation = 0) {
  // This node stays at the origin, so its children can use the layer's coordinates directly.
  // Moving the node would shift the whole piece.
  auto* piece = eng::Node::create();
  auto* back = frame(tile, at);
  back->setRotation(tileRotation);
  piece->addChild(back);
  auto* blink = frame(blinkTile, at);
  blink->setRotation(tileRotation);
  // The second tile lies over the first, so each fade out uncovers the first and each fade in
  // hides it again, once every 0.8 s.
  blink->runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::FadeOut::create(0.4f), eng::FadeIn::create(0.4f))));
  piece->addChild(blink);
  piece->addChild(frame(kMonsters[colour], at));
  // The two flags are independent: one gives a pair of arrows, both give the four arrows of the
  // cross.
  if (across) {
    piece->addChild(arrow(at, {-1, 0}, 180));
    piece->addChild(arrow(at, {1, 0}, 0));
  }
  if (along) {
    piece->addChild(arrow(at, {0, 1}, -90));
    piece->addChild(arrow(at, {0, -1}, 90));
  }
  return piece;
}

// The colour piece: a rainbow tile with a turning glow clipped to the cell.
eng::Node* holyLight(Vec2 at) {
  auto* piece = eng::Node::create();
  piece->addChild(frame("P_game_BGtongse01.png", at));
  auto* stencil = eng::Sprite::create("crush_Block_s.png");
  // One factor serves both axes, so the picture keeps its proportions: a width of 104 would give
  // 0.5.
  stencil->setScale(kCell / stencil->getContentSize().width);
  auto* clip = eng::ClippingNode::create(stencil);
  // The cut follows the picture's alpha, so its transparent corners hide the glow instead of
  // letting a full rectangle through.
  clip->setAlphaThreshold(0.05f);
  clip->setPosition(at);
  // The position is relative to the clipping node, which already stands at the piece's centre.
  auto* glow = frame("P_game_BGtongse03.png", {0, 0});
  // 720 degrees are two whole turns, so each repeat starts at the angle where the last one ended.
  glow->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 720)));
  clip->addChild(glow);
  piece->addChild(clip);
  // Added to the piece and not to the clipping node, so it draws over the glow and is not cut by
  // the stencil.
  piece->addChild(frame("P_game_BGtongse02.png", at, 0.4f));
  return piece;
}

void addPieces(eng::Node* layer) {
  layer->addChild(caption("八只甜甜圈怪兽", {240, kMonsterRowY + 42}));
  // The waits before and after the bob add up to 0.64 s for each monster, so all cycles last 1.34
  // s and the offsets never drift. Monster 2 waits 0.16 s, bobs for 0.7 s and waits another 0.48
  // s. The x positions run from 40.5 to 439.5, centred on 240.
  for (int i = 0; i < 8; ++i) {
    auto* m = frame(kMonsters[i], {monsterX(i), kMonsterRowY});
    // A little bob, out of step, so the row breathes.
    m->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(0.08f * i), eng::ScaleTo::create(0.35f, 0.54f, 0.46f),
        eng::ScaleTo::create(0.35f, kPieceScale), eng::DelayTime::create(0.64f - 0.08f * i))));
    layer->addChild(m);
  }

  const float y = 630;
  layer->addChild(caption("横消   竖消   十字   同色   锁", {240, y + 44}));
  layer->addChild(special("P_game_BGdanpai01.png", "P_game_BGdanpai02.png", 0, {72, y}, true, false));
  // The same tiles as the piece before it, given a quarter turn. Only the tiles turn; the monster
  // stays upright.
  layer->addChild(special("P_game_BGdanpai01.png", "P_game_BGdanpai02.png", 1, {156, y}, false, true, 90));
  layer->addChild(special("P_game_BGshizi01.png", "P_game_BGshizi02.png", 3, {240, y}, true, true));
  layer->addChild(holyLight({324, y}));
  // Now and then the lock flies apart and back: the tile-shuffle grid effect
  // (first after 1.2 s, so the usual one-second screenshot shows it whole).
  auto* grid = eng::NodeGrid::create();
  // Monster and lock share the grid node, so the effect breaks them up as one picture.
  grid->addChild(frame(kMonsters[4], {408, y}));
  grid->addChild(frame("I_normal_suo.png", {408, y}));
  grid->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::DelayTime::create(1.2f), eng::ShuffleTiles::create(0.8f, eng::Size(24, 40), 5))));
  layer->addChild(grid);

  const float row = 530;
  layer->addChild(caption("陨石 · 黑洞 · 机器 · 铁栏", {240, row + 40}));
  const char* obstacles[] = {"P_game_yunshi01.png",         "P_game_yunshi02.png",         "P_game_yunshi03.png",
                             "P_game_heidong.png",          "I_normal_paotai_Crush01.png", "I_normal_paotai_Crush02.png",
                             "I_normal_paotai_Crush03.png", "P_game_tiegun.png",           "P_game_tiegun01.png"};
  // Offsets from -4 to 4 centre the row on 240, from x = 36 to 444. The bound must match the
  // number of names in the array.
  for (int i = 0; i < 9; ++i) layer->addChild(frame(obstacles[i], {240 + (i - 4) * 51.f, row}));
}

// Left: monsters marching behind a rounded window (stencil with an alpha
// threshold). Right: a dimmed panel with a rounded hole (inverted stencil).
void addClips(eng::Node* layer) {
  const float y = 400;
  layer->addChild(caption("遮罩", {120, y + 78}));
  auto* window = eng::Sprite::create("crush_Block_s.png");
  window->setScale(130 / window->getContentSize().width);
  auto* clip = eng::ClippingNode::create(window);
  clip->setAlphaThreshold(0.05f);
  clip->setPosition(120, y);
  clip->addChild(eng::LayerGradient::create({255, 214, 150, 255}, {236, 120, 160, 255}));
  // back() is the gradient just added, so no other child may come between these lines. A layer is
  // placed by its lower left corner: -80 with a size of 160 centres it on the clipping node and
  // covers the 130-point window.
  clip->getChildren().back()->setPosition(-80, -80);
  clip->getChildren().back()->setContentSize({160, 160});
  // The monsters start at -110, -50, 10 and 70 in the clipping node's coordinates, with colours 0,
  // 3, 6 and 1. Each slides 120 to the right, then a move of zero length takes it back by the same
  // amount. The first starts with its centre outside the window's edge at -65.
  for (int i = 0; i < 4; ++i) {
    auto* m = frame(kMonsters[(i * 3) % 8], {-110.f + i * 60, 0});
    m->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(2.0f, {120, 0}), eng::MoveBy::create(0.0f, {-120, 0}))));
    clip->addChild(m);
  }
  layer->addChild(clip);

  layer->addChild(caption("反向遮罩", {360, y + 78}));
  // These are added before the dimmed panel so that it draws over them. The hole is 70 wide around
  // x = 360, which leaves the middle monster bright.
  for (int i = 0; i < 3; ++i) layer->addChild(frame(kMonsters[5 + i], {310.f + i * 50, y}));
  auto* hole = eng::Sprite::create("crush_Block_s.png");
  hole->setScale(70 / hole->getContentSize().width);
  auto* dim = eng::ClippingNode::create(hole);
  dim->setInverted(true);
  dim->setAlphaThreshold(0.05f);
  dim->setPosition(360, y);
  auto* shade = eng::LayerColor::create({20, 10, 30, 170}, 170, 130);
  // Half the shade's size, negated, centres it on the clipping node and so around the hole.
  shade->setPosition(-85, -65);
  dim->addChild(shade);
  layer->addChild(dim);
}

eng::Node* endlessParticles(const char* file, Vec2 at) {
  auto* p = eng::ParticleSystemQuad::create(file);
  p->setDuration(-1);  // the files are bursts; here they keep going
  // A fixed seed keeps the random draws the same from run to run.
  p->setRandomSeed(7);
  p->setPosition(at);
  return p;
}

// A ribbon behind a spark that circles for ever.
eng::Node* streak(Vec2 centre) {
  auto* ribbon = eng::MotionStreak::create(0.5f, 2, 14, {255, 210, 120}, "P_game_streakContent1.png");
  ribbon->setPosition(centre.x - 40, centre.y);
  // As a child at the ribbon's own origin, the spark travels with the head of the trail.
  ribbon->addChild(frame("Texiao_sparkle.png", {0, 0}, 0.6f));
  eng::BezierConfig up{{0, 50}, {80, 50}, {80, 0}};
  // Each coordinate is the negative of the one in up, so the two relative curves cancel out and
  // every round begins at the same point.
  eng::BezierConfig down{{0, -50}, {-80, -50}, {-80, 0}};
  ribbon->runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::BezierBy::create(0.6f, up), eng::BezierBy::create(0.6f, down))));
  return ribbon;
}

void addEffects(eng::Node* layer) {
  const float y = 250;
  layer->addChild(caption("粒子 · 拖尾", {240, y + 60}));
  layer->addChild(streak({240, y}));
  layer->addChild(endlessParticles("stars.plist", {140, y}));
  layer->addChild(endlessParticles("blockDown.plist", {340, y}));

  auto* title = eng::ui::Text::create("甜甜圈消消乐", kFont, 30);
  title->setTextColor({255, 250, 235, 255});
  title->enableGlow({255, 150, 40, 255});
  title->enableOutline({125, 40, 0, 255}, 2);
  title->enableShadow({0, 0, 0, 255}, {2, -2});
  title->setPosition(240, 810);
  layer->addChild(title);

  const char* numbers[] = {"x25", "+120", "3:45", "7/9"};
  // The labels stand 110 apart from x = 75 to 405, which centres the four on 240.
  for (int i = 0; i < 4; ++i) {
    auto* digits = eng::ui::TextBMFont::create(numbers[i], "ttf/shuzi_0.fnt");
    digits->setScale(0.7f);
    digits->setPosition(75 + i * 110.f, 160);
    layer->addChild(digits);
  }
}

void addButton(eng::Node* layer) {
  // PLIST makes the button look for its picture among the loaded atlas frames, not as a file of
  // its own.
  auto* button = eng::ui::Button::create("UI_Btn_green.png", "", "", eng::ui::TextureResType::PLIST);
  button->setTitleText("开始");
  button->setTitleFontName(kFont);
  button->setTitleFontSize(28);
  button->setPressedActionEnabled(true);
  button->setPosition(kButtonX, kButtonY);
  button->addClickEventListener([](eng::Ref* sender) {
    eng::audio().playEffect("clickbutten.mp3");
    // The cast holds because this listener is attached only to the button, which is a node.
    auto* node = static_cast<eng::Node*>(sender);
    // The scales are absolute, so the pulse ends at full size whatever scale the press left
    // behind.
    node->runAction(eng::Sequence::create(eng::ScaleTo::create(0.08f, 1.15f), eng::ScaleTo::create(0.12f, 1.0f)));
  });
  layer->addChild(button);
}

}  // namespace

eng::Scene* createSandboxScene() {
  // This must come before the add calls below, which create sprites from these frames at once.
  auto* frames = eng::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("Rerid.plist");
  frames->addSpriteFramesWithFile("MainImage/ui.plist");
  frames->addSpriteFramesWithFile("MainImage/texiao.plist");

  auto* scene = eng::Scene::create();
  // Dusk over the bakery: plum above, caramel below.
  auto* background = eng::LayerGradient::create({74, 44, 92, 255}, {196, 120, 88, 255});
  // The order -1 keeps the background behind the layer, which is added at the default order.
  scene->addChild(background, -1);
  auto* layer = eng::Layer::create();
  scene->addChild(layer);
  addPieces(layer);
  addClips(layer);
  addEffects(layer);
  addButton(layer);
  // The music starts while the scene is being built, before the caller hands it to the director.
  eng::audio().playBackgroundMusic("mapmusic.mp3", true);
  return scene;
}

}  // namespace app
