/*
 * Carries out the taps and readings the daily panel tests share: opening the map, tapping by path,
 * and reading saved values, texts, pictures and button states. Readings that take a root find
 * their widget through below(), and a path that leads nowhere gives false or a message naming it,
 * so the test fails readably.
 */
#include "tests/daily/daily_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"

namespace gbtest {

namespace {
// Follows the path one name at a time, each sought under the node found before. For
// "SignIn_2/Image_Iteam" the slash is at 8, so the second name starts at 9. A name not found ends
// the walk with null.
eng::Node* below(eng::Node* root, const std::string& path) {
  eng::Node* node = root;
  std::size_t from = 0;
  while (node && from <= path.size()) {
    const std::size_t to = path.find('/', from);
    node = eng::ui::seekNodeByName(node, path.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) break;
    from = to + 1;
  }
  return node;
}
}  // namespace

void DailyTest::mapReady() {
  openMap();
  advance(1.0f);
}

void DailyTest::press(const std::string& path) {
  EXPECT_TRUE(tap(path));
  advance(0.25f);
}

void DailyTest::put(const std::string& name, int value) {
  KLBaseDataCenter::saveDataByKeyValue(name, std::to_string(value));
}

int DailyTest::owned(const std::string& id) {
  if (id == kStaminaId) return KLBaseDataCenter::getLifeCurValue();
  if (id == kDiamondId) return KLBaseDataCenter::getZuanShiNum();
  if (id == kGoldId) return KLBaseDataCenter::getJinBiNum();
  // An id that is none of the three currencies is taken for an item.
  return KLBaseDataCenter::getDaoJuNum(id);
}

int DailyTest::stored(const std::string& name) { return KLBaseDataCenter::loadDataByKey(name); }

std::string DailyTest::bmText(const std::string& path) {
  auto* label = find<eng::ui::TextBMFont>(path);
  return label ? label->getString() : "(" + path + " not shown)";
}

std::string DailyTest::pictureOf(eng::Node* root, const std::string& path) {
  auto* image = dynamic_cast<eng::ui::ImageView*>(below(root, path));
  return image ? image->getPicture().name : "(" + path + " not found)";
}

bool DailyTest::active(eng::Node* root, const std::string& path) {
  // Null both for a missing node and for one that is not a widget; either counts as not active.
  auto* button = dynamic_cast<eng::ui::Widget*>(below(root, path));
  return button && button->isTouchEnabled() && button->isBright();
}

bool DailyTest::shownBelow(eng::Node* root, const std::string& path) {
  eng::Node* node = below(root, path);
  return node && eng::isShown(node);
}

}  // namespace gbtest
