// The eleven catalogue items and the two value packs.
#include <array>

#include "game/data/kl_base_data_center.h"
#include "game/data/kl_base_tools.h"
#include "game/data/kl_string_manger.h"

namespace {

struct CatalogueRow {
  const char* name;
  int titleId;
  int descriptionId;  // 0: none
  int diamondPrice;
  int unlockStage;
  int goldPrice;
  const char* badge;
};

// A row's position is the item's id, returned by GetDaoJuNumberID and taken by GetDaoJuBaseData,
// so moving a row changes ids. The stamina items must stay first, in the order of kStaminaPoints.
constexpr std::array<CatalogueRow, 11> kCatalogue = {{
    {"Min_EnergyPotion", 6, 7, 4, 0, 0, ""},
    {"Mid_EnergyPotion", 8, 9, 18, 0, 0, "I_normal_xiaoyaojibiaoqian.png"},
    {"EnergyCrucible", 10, 11, 88, 100, 0, "I_normal_dayaojibiaoqian.png"},
    {"DaoJu_Hammer", 12, 13, 28, 14, 3000, "I_normal_xingyuntiechui.png"},
    {"CrossBomb", 14, 15, 48, 16, 0, "I_normal_zhadan.png"},
    {"Lollipop", 16, 17, 58, 17, 0, "I_normal_paotai.png"},
    {"AddFiveStep", 18, 19, 48, 30, 0, "I_normal_jiawubu.png"},
    {"DaoJu_AddThreeStep", 20, 21, 0, 7, 5000, ""},
    {"UI_DaoJu_tongsexiao", 22, 23, 0, 9, 10000, ""},
    {"I_shop_daojubao", 24, 0, 320, 0, 0, "I_normal_nengliangbao.png"},
    {"I_shop_nengliangbao", 25, 0, 330, 0, 0, "I_normal_baojubao.png"},
}};

constexpr int kStaminaItems = 3;  // rows 0..2 restore stamina
// Indexed by catalogue row: EnergyCrucible is row 2 and restores 25 points.
constexpr std::array<int, kStaminaItems> kStaminaPoints = {1, 5, 25};

}  // namespace

// The name must match exactly, case included; an unknown or empty one gives -1, which callers must
// test before using it as an index.
int KLBaseDataCenter::GetDaoJuNumberID(const std::string& item) {
  for (size_t i = 0; i < kCatalogue.size(); ++i)
    if (item == kCatalogue[i].name) return static_cast<int>(i);
  return -1;
}

bool KLBaseDataCenter::isCanAddTiLi(const std::string& item) {
  int id = GetDaoJuNumberID(item);
  return id >= 0 && id < kStaminaItems;
}

int KLBaseDataCenter::GetTiLiPoints(const std::string& item) {
  // The test comes first because the -1 of an unknown name would index outside the array.
  return isCanAddTiLi(item) ? kStaminaPoints[GetDaoJuNumberID(item)] : 0;
}

DaoJuBaseData KLBaseDataCenter::GetDaoJuBaseData(int index) {
  DaoJuBaseData data;
  // An index outside 0..10 gives the record as constructed, with nothing filled in.
  if (index < 0 || index >= static_cast<int>(kCatalogue.size())) return data;
  const CatalogueRow& row = kCatalogue[index];
  data.name = row.name;
  data.title = KLStringManger::getString(row.titleId);
  // Id 0 lies outside the valid text ids, so the two rows without a description get the empty
  // text.
  data.description = KLStringManger::getString(row.descriptionId);
  data.diamondPrice = row.diamondPrice;
  data.unlockStage = row.unlockStage;
  data.goldPrice = row.goldPrice;
  data.badge = row.badge;
  return data;
}

// Any pack but 1 and 2 gives the contents as constructed. Pack 1 has only two items; its third
// slot has an empty name, which SaveDaoJu ignores.
CZLBDaoJuIteam KLBaseDataCenter::GetCZLBDaoJuIteam(int pack) {
  CZLBDaoJuIteam contents;
  if (pack == 1) contents.items = {{{"Mid_EnergyPotion", 12}, {"EnergyCrucible", 5}, {"", 0}}};
  if (pack == 2) contents.items = {{{"DaoJu_Hammer", 5}, {"AddFiveStep", 5}, {"Lollipop", 5}}};
  return contents;
}

int KLBaseDataCenter::getRand(int low, int high) { return KLBaseTools::getRand(low, high); }
