// What the player sees of payments and rewards on the map: icons flying to
// the header or the menu button, the floating amounts, the menu bounce, and
// the stage start's stamina flying out. The amounts are stored before any of
// this starts; the header holds them back until their icon lands.
#include <algorithm>
#include <string>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/save_store.h"
#include "game/map/kl_map_scene.h"
#include "game/panels/kl_open_guan_ka_panel.h"

using eng::Vec2;

namespace {

constexpr int kFlyInZ = 20;
constexpr int kMenuBounceTag = 10101;
constexpr Vec2 kMenuButton{37, 37};

// Where each currency's icon lands on the screen and its amount rises in
// the header, in the order of KLMapScene's currencies.
struct Lane {
  const char* id;
  Vec2 landing;
  Vec2 amount;
};
constexpr Lane kLanes[] = {
    {kStaminaId, {90, 808}, {-150, 11}},
    {kDiamondId, {240, 808}, {0, 11}},
    {kGoldId, {390, 808}, {150, 11}},
};

int laneOf(const std::string& id) {
  for (int i = 0; i < static_cast<int>(std::size(kLanes)); ++i)
    if (id == kLanes[i].id) return i;
  return -1;
}

// An icon of "GameCsd/Node_Iteam.csb" showing the item's picture, named
// after the item, and its count.
eng::Node* makeIcon(const IteamData& item, float pictureScale) {
  eng::Node* icon = eng::ui::LayoutLoader::createNode("GameCsd/Node_Iteam.csb");
  auto* picture = icon->getChildByName<eng::ui::ImageView*>("DaoJuImage");
  picture->loadTexture(item.name + ".png", eng::ui::TextureResType::PLIST);
  picture->setName(item.name);
  picture->setScale(pictureScale);
  // It flies over the buttons: taps go through to them.
  picture->setTouchEnabled(false);
  icon->getChildByName<eng::ui::TextBMFont*>("BitmapFontLabel_2")->setString(std::to_string(item.count));
  return icon;
}

eng::Size screen() { return eng::Director::getInstance()->getVisibleSize(); }

}  // namespace

void KLMapScene::SetGameOverGetIteam(int count, const std::vector<IteamData>& items) {
  const std::size_t entries = count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), items.size());
  playCurrencyFlyIn(std::vector<IteamData>(items.begin(), items.begin() + entries), false);
}

void KLMapScene::playCurrencyFlyIn(const std::vector<IteamData>& items, bool stageStart) {
  const eng::Size size = screen();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const IteamData& item = items[i];
    const int lane = laneOf(item.name);
    if (lane < 0 || item.count == 0) continue;
    flyingIn[lane] += item.count;
    eng::Node* icon = makeIcon(item, 0.9f);
    icon->setPosition(stageStart ? Vec2(size.width / 2, size.height / 2 - 220)
                                 : Vec2(size.width / 2 - 50 + 50 * i, size.height / 2));
    addChild(icon, kFlyInZ);
    auto* hop = eng::JumpBy::create(0.5f, {-10, 0}, 100, 1);
    icon->runAction(eng::Sequence::create(hop, hop->reverse()));
    // After the hop, one after the other.
    icon->runAction(eng::Sequence::create(
        eng::DelayTime::create(1.0f + 0.1f * i),
        eng::CallFuncN::create([this, lane, count = item.count, stageStart](eng::Node* n) {
          CallBackGetIteamAni(n, lane, count, stageStart);
        })));
  }
  SetHuoBi();
}

void KLMapScene::CallBackGetIteamAni(eng::Node* icon, int lane, int count, bool stageStart) {
  const Vec2 from = icon->getPosition();
  icon->runAction(eng::Sequence::create(
      eng::BezierTo::create(0.5f, {from, from, kLanes[lane].landing}), eng::ScaleTo::create(0.3f, 0.1f),
      eng::CallFunc::create([this, lane, count, stageStart] { AddHuoAni(lane, count, stageStart); }),
      eng::DelayTime::create(0.3f), eng::RemoveSelf::create()));
}

void KLMapScene::AddHuoAni(int lane, int count, bool stageStart) {
  flyingIn[lane] -= count;
  SetHuoBi();
  if (!header) return;
  auto* amount = eng::ui::TextBMFont::create((count >= 1 ? "+" : "") + std::to_string(count), "ttf/shuzi_0.fnt");
  amount->setScale(0.7f);
  amount->setPosition(kLanes[lane].amount);
  header->addChild(amount);
  amount->runAction(eng::Sequence::create(
      eng::Spawn::create(eng::MoveBy::create(0.7f, {0, 120}), eng::ScaleTo::create(0.7f, 0.4f)),
      stageStart ? eng::CallFunc::create([this] { CallBackStartGame(); }) : nullptr, eng::RemoveSelf::create()));
}

void KLMapScene::SetGetDaoJuIteam(const IteamData& item) {
  const eng::Size size = screen();
  const Vec2 p(size.width / 2 + 70, size.height / 2);
  eng::Node* icon = makeIcon(item, 0.5f);
  icon->setPosition(p);
  icon->setScale(0);
  addChild(icon, kFlyInZ);
  icon->runAction(eng::Sequence::create(
      eng::ScaleTo::create(0.3f, 1.0f), eng::BezierTo::create(0.4f, {p, p + Vec2(5, 230), p + Vec2(10, 0)}),
      eng::BezierTo::create(0.3f, {p + Vec2(10, 0), p + Vec2(15, 115), p + Vec2(40, 0)}), eng::DelayTime::create(0.2f),
      eng::BezierTo::create(0.4f, {p + Vec2(15, 0), Vec2((p.x + 52) / 2, (p.y + 37) / 2 + 170), kMenuButton}),
      eng::CallFunc::create([this] { CallBackGetIteamMenuAni(); }), eng::ScaleTo::create(0.3f, 0.1f),
      eng::RemoveSelf::create()));
}

void KLMapScene::CallBackGetIteamMenuAni() {
  eng::Node* menu = menuNode->getChildByName("Btn_Menu");
  if (menu->getActionByTag(kMenuBounceTag)) return;
  menu->stopAllActions();
  using eng::ScaleTo;
  auto* bounce = eng::Sequence::create(ScaleTo::create(0.1f, 0.71f, 0.73f), ScaleTo::create(0.1f, 0.62f),
                                       ScaleTo::create(0.1f, 0.72f, 0.75f), ScaleTo::create(0.1f, 0.62f, 0.63f),
                                       ScaleTo::create(0.1f, 0.75f, 0.69f), ScaleTo::create(0.1f, 0.7f));
  bounce->setTag(kMenuBounceTag);
  menu->runAction(bounce);
}

bool KLMapScene::isFlyingIn(const std::string& id) const {
  const int lane = laneOf(id);
  return lane >= 0 && flyingIn[lane] != 0;
}

void KLMapScene::startGame(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED || !CanClickBtn || leaving) return;
  // Decided: paid now, and no other button acts while the stamina flies out.
  leaving = true;
  CanClickBtn = false;
  KLOpenGuanKaPanel* levelStart = KLOpenGuanKaPanel::getInstance();
  if (levelStart) levelStart->SetAllBtnNotClick(false);
  {
    kldata::OneFlush together;
    kldata::spendStamina(kStageStaminaCost);
    if (levelStart) levelStart->payChoices();
  }
  playCurrencyFlyIn({{kStaminaId, -kStageStaminaCost}}, true);
}
