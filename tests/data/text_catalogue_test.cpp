/*
 * Checks the game's Chinese texts, which are kept as GBK and handed out as UTF-8, and the item
 * catalogue that uses them. The table tests compare each text by id with the expected list, and
 * the conversion tests cover input that is not valid GBK. The builder tests check texts put
 * together from numbers and short pieces, and the catalogue tests check item rows and value packs,
 * including indices outside their range. None of these tests needs a save file.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/gbk_texts.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/kl_base_tools.h"
#include "game/data/kl_string_manger.h"

namespace {

// The texts as the player reads them, by id.
const char* const kExpected[gbk::kTextCount] = {
    "后+1",
    "能量回满剩余时间:",
    "当前能量已满",
    "购买",
    "体力已满！",
    "使用",
    "小能量药剂",
    "使用后恢复1点体力",
    "体力剂",
    "使用后恢复5点体力",
    "体力瓶",
    "补充全部体力",
    "幸运夹",
    "夹掉甜甜圈和障碍",
    "甜蜜炸弹",
    "消除一整行和一整列的甜甜圈",
    "魔法棒",
    "消除所有选定颜色的甜甜圈",
    "加五步",
    "增加额外的五个步数",
    "加三步",
    "增加额外的三个步数",
    "同色消",
    "使用后消除同一种甜甜圈",
    "体力包",
    "道具包",
    "       ,继续愉快的玩",
    "耍吧！",
    "下一关",
    "确定",
    "你好，我是噗先生，也是你接下来任务的向导。",
    "三个颜色相同的甜甜圈在一起就可以消除了。消除甜甜圈的重任就交给你了。",
    "干的漂亮！这里也有可以被消除的甜甜圈。",
    "这是你本关卡的目标，消除更多的甜甜圈来获得胜利吧！",
    "将同一行或同一列颜色相同的4个甜甜圈连在一起，会在交换点处形成一个特殊甜甜圈。",
    "消除该特殊甜甜圈，一整列或一整行的甜甜圈都被消除了！",
    "将颜色相同的5个甜甜圈匹配成T形，会在交换点处形成一个特殊甜甜圈。",
    "消除该特殊甜甜圈，一整行和一整列的甜甜圈都可以被消除！",
    "这里是你的剩余步数，必须要在耗尽之前完成目标任务哦！",
    "将同一行颜色相同的5个甜甜圈连在一起，会在交换点处形成一个七彩漩涡。",
    "消除该特殊甜甜圈，所有相同颜色的甜甜圈都消除了！",
    "尽力的匹配更多的七彩漩涡，胜利唾手可得！",
    "在规定的时间内尽可能多的消除甜甜圈!",
    "咦！包装盒阻碍了噗先生的计划，怎么办？",
    "在它的旁边进行匹配来消除它！",
    "包装盒很难拆开呢，再试一次看看！",
    "真是很难啊！再试一次吧！",
    "耶！终于把它拆开了！继续加油哦！",
    "真可怜，这有个甜甜圈被冻住了！",
    "被冻住的甜甜圈将无法移动，我们一定要想办法消除它。",
    "方法就是匹配它进行消除。",
    "耶！甜甜圈被消除了！",
    "完成这些任务，会有丰厚的奖励哟！",
    "老虎不发威，当我是Hello Kity！哈哈哈",
    "呀！糟糕了！大怪物一声怒吼，给我们的营救计划制造了阻碍。",
    "每当大怪物怒吼时，就会有障碍从天而降，要小心哟！",
    "要是我们能先消除这个甜甜圈的话，就可以进行5个匹配，消除更多甜甜圈！",
    "这样吧！我们可以使用夹子来消除甜甜圈。",
    "点击这个甜甜圈吧！",
    "哇！让我们来消除这五个甜甜圈吧！",
    "夹子还可以去掉包装盒，一定要好好利用哦！",
    "甜蜜炸弹可以消除一整行和一整列的甜甜圈，点击能量炸弹",
    "点击这个甜甜圈来给噗先生吧！",
    "哇塞！噗先生会非常感谢你的。",
    "魔法棒可以获得相同颜色的甜甜圈,点击魔法棒！",
    "点击这个甜甜圈就可以消除！",
    "真是神奇的魔法！所有这个颜色的甜甜圈都消除了。",
    "警惕眼前这个盖子，它会抢走你的甜甜圈。",
    "在烤箱周围进行三次匹配消除，它会帮助你消除甜甜圈",
    "看到这根巧克力棒了吗？",
    "需要在它左右进行匹配消除,才能把它折断。",
    "再来一次！",
    "耶！终于折断了！",
    "点击屏幕开始",
    "小伙伴们，快来和噗先生一起分享这份甜蜜的快乐吧！",
    "恭喜获得以下物品：",
    "",
};

// GBKToUTF8 works in place and returns 0 on success, so it is given a copy. A failed conversion is
// reported here with the source text.
std::string converted(const char* gbkText) {
  std::string text = gbkText;
  EXPECT_EQ(KLBaseTools::GBKToUTF8(text), 0) << gbkText;
  return text;
}

TEST(TextTable, EveryTextConvertsToItsUtf8Form) {
  // Text 0 is in the table but getString(0) returns an empty string, so it can only be checked by
  // converting the table entry directly.
  EXPECT_EQ(converted(gbk::kTexts[0]), kExpected[0]);
  for (int id = 1; id < gbk::kTextCount; ++id) EXPECT_EQ(KLStringManger::getString(id), kExpected[id]) << id;
}

// Valid ids run from 1 to 76. Id 76 is a real entry whose text happens to be empty, so its result
// looks the same as that of an id out of range.
TEST(TextTable, IdsOutsideOneToSeventySixAreEmpty) {
  EXPECT_EQ(KLStringManger::getString(73), "点击屏幕开始");
  EXPECT_EQ(KLStringManger::getString(76), "");
  for (int id : {0, 77, -1, 1000}) EXPECT_EQ(KLStringManger::getString(id), "") << id;
}

// These pieces have no id and are joined to numbers by the builders, so they are converted
// directly.
TEST(TextTable, BuilderPiecesConvert) {
  struct Case {
    const char* gbkText;
    const char* utf8;
  } cases[] = {
      {gbk::kNian, "年"},       {gbk::kYue, "月"},      {gbk::kRi, "日"},
      {gbk::kGuanJieSuo, "关解锁"}, {gbk::kDi, "第"},       {gbk::kTian, "天"},
      {gbk::kSanXing, "三星"},   {gbk::kTongGuoDi, "通过第"}, {gbk::kGuan, "关"},
  };
  for (const Case& c : cases) EXPECT_EQ(converted(c.gbkText), c.utf8);
}

// A failed conversion returns -1 and must leave the string as it was. The samples are a byte pair
// that GBK does not allow, a lead byte with nothing after it, and a single byte that is no lead
// byte. In the second one, the good "ok" at the start must not lead to a half-converted result.
TEST(TextConversion, TextThatIsNotGbkStaysAsItWas) {
  for (std::string bad : {std::string("\xFF\xFF"), std::string("ok\xC4"), std::string("\x80")}) {
    std::string text = bad;
    EXPECT_EQ(KLBaseTools::GBKToUTF8(text), -1);
    EXPECT_EQ(text, bad);
  }
  // Empty and plain ASCII texts count as success and keep their bytes, because ASCII is the same
  // in both encodings.
  std::string empty;
  EXPECT_EQ(KLBaseTools::GBKToUTF8(empty), 0);
  EXPECT_EQ(empty, "");
  std::string ascii = "x12";
  EXPECT_EQ(KLBaseTools::GBKToUTF8(ascii), 0);
  EXPECT_EQ(ascii, "x12");
}

// The countdown shows only the last two of its four fields, each padded to two digits, so {0, 1,
// 12, 30} becomes 12:30 and the 1 is not shown. Dates are not padded: 2026, 1, 2 gives 2026年1月2日.
// The three-star prefix appears for 3 but not for 1 or 2.
TEST(TextBuilders, BuildTheirTextsInUtf8) {
  struct Case {
    // Held as a string by value, so each built text lives as long as the table.
    std::string built;
    const char* expected;
  } cases[] = {
      {KLStringManger::AddTiLiCountDownTime({0, 0, 8, 5}), "08:05后+1"},
      {KLStringManger::AddTiLiCountDownTime({0, 1, 12, 30}), "12:30后+1"},
      {KLStringManger::AddTiLiCountDownTime({0, 0, 0, 0}), "00:00后+1"},
      {KLStringManger::AddTiLiCountDownTime({0, 0, 10, 9}), "10:09后+1"},
      {KLStringManger::GetNianYueRiString({2026, 1, 2}), "2026年1月2日"},
      {KLStringManger::GuanKaJieSuo(14), "14关解锁"},
      {KLStringManger::GetDiJiTianString(3), "第3天"},
      {KLStringManger::TongGuoDiJiGuan(1, 12), "通过第12关"},
      {KLStringManger::TongGuoDiJiGuan(3, 20), "三星通过第20关"},
      {KLStringManger::TongGuoDiJiGuan(2, 120), "通过第120关"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

// An index outside 0 to 10 gives a row with empty texts, -1 for the diamond price and unlock
// stage, and 0 for the gold price. Callers can tell such a row by its -1, since real rows also use
// 0 for these two fields.
TEST(Catalogue, RowsCarryTheirTextsPricesAndBadges) {
  struct Case {
    int index;
    const char* name;
    const char* title;
    const char* description;
    int diamonds, unlock, gold;
    const char* badge;
  } cases[] = {
      {0, "Min_EnergyPotion", "小能量药剂", "使用后恢复1点体力", 4, 0, 0, ""},
      {2, "EnergyCrucible", "体力瓶", "补充全部体力", 88, 100, 0, "I_normal_dayaojibiaoqian.png"},
      {3, "DaoJu_Hammer", "幸运夹", "夹掉甜甜圈和障碍", 28, 14, 3000, "I_normal_xingyuntiechui.png"},
      {5, "Lollipop", "魔法棒", "消除所有选定颜色的甜甜圈", 58, 17, 0, "I_normal_paotai.png"},
      {8, "UI_DaoJu_tongsexiao", "同色消", "使用后消除同一种甜甜圈", 0, 9, 10000, ""},
      {9, "I_shop_daojubao", "体力包", "", 320, 0, 0, "I_normal_nengliangbao.png"},
      {10, "I_shop_nengliangbao", "道具包", "", 330, 0, 0, "I_normal_baojubao.png"},
      {11, "", "", "", -1, -1, 0, ""},
      {-1, "", "", "", -1, -1, 0, ""},
  };
  for (const Case& c : cases) {
    DaoJuBaseData row = KLBaseDataCenter::GetDaoJuBaseData(c.index);
    EXPECT_EQ(row.name, c.name) << c.index;
    EXPECT_EQ(row.title, c.title) << c.index;
    EXPECT_EQ(row.description, c.description) << c.index;
    EXPECT_EQ(row.diamondPrice, c.diamonds) << c.index;
    EXPECT_EQ(row.unlockStage, c.unlock) << c.index;
    EXPECT_EQ(row.goldPrice, c.gold) << c.index;
    EXPECT_EQ(row.badge, c.badge) << c.index;
  }
  // Looks up each row's name again and expects the same index. This keeps the two lookups in step
  // and would also show two rows sharing a name, as one of them would come back with the other's
  // index.
  for (int index = 0; index < 11; ++index)
    EXPECT_EQ(KLBaseDataCenter::GetDaoJuNumberID(KLBaseDataCenter::GetDaoJuBaseData(index).name), index);
}

// A pack always has three slots, and unused ones hold an empty name and a count of 0. Pack 1 fills
// only two. Pack numbers start at 1, so 0 and 3 both give three empty slots.
TEST(Catalogue, ValuePacks) {
  struct Case {
    int pack;
    IteamData items[3];
  } cases[] = {
      {1, {{"Mid_EnergyPotion", 12}, {"EnergyCrucible", 5}, {"", 0}}},
      {2, {{"DaoJu_Hammer", 5}, {"AddFiveStep", 5}, {"Lollipop", 5}}},
      {0, {{"", 0}, {"", 0}, {"", 0}}},
      {3, {{"", 0}, {"", 0}, {"", 0}}},
  };
  for (const Case& c : cases) {
    CZLBDaoJuIteam pack = KLBaseDataCenter::GetCZLBDaoJuIteam(c.pack);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(pack.items[i].name, c.items[i].name) << c.pack << "/" << i;
      EXPECT_EQ(pack.items[i].count, c.items[i].count) << c.pack << "/" << i;
    }
  }
}

}  // namespace
