// Every widget the map and its panels look up exists, with the kind the code reads it as.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/layouts_map/layout_tree.h"

namespace gbtest {
namespace {

using eng::NodeKind;

// One lookup the game makes: the layout, the path to the widget and the kind it must have. The
// path follows the rules of LayoutTree::findPath.
struct Widget {
  std::string file;  // the game's name for the layout
  std::string path;  // a name looked up anywhere, then direct children joined by "/"
  // With no kind given only existence is checked, which suits nodes that are not read as a
  // particular widget.
  std::optional<NodeKind> kind;  // empty: any node will do
};

// Builds the list of lookups shared by the two tests at the end of the file. Single widgets are
// written out; numbered families are generated by the loops below, so a change in how many there
// are is a change of a loop bound.
std::vector<Widget> expandedTable() {
  const std::string scene = "GameCsd/MainScene.csb", huobi = "GameCsd/MainUI_MainHuoBi.csb",
                    guanka = "GameCsd/MainUI_Guanka.csb", nlbc = "GameCsd/MainUI_Nengliangbuchong.csb",
                    shop = "GameCsd/MainUI_Shangdian.csb", row = "GameCsd/Node_Shangdianbiaoqian.csb",
                    libao = "GameCsd/MainUI_LiBao.csb", buy = "GameCsd/MainUI_Xiaonengliangyaojiguomian.csb",
                    succ = "GameCsd/MainUI_BuyDaoJuSucc.csb", nomoney = "GameCsd/MainUI_BuyDaoJuNoMoney.csb",
                    pack = "GameCsd/MainUI_MyBackPack.csb", item = "GameCsd/Node_Iteam.csb",
                    bubble = "GameCsd/Node_MyBackPackPromt.csb", desc = "GameCsd/MainUI_Daojushuoming.csb",
                    descRow = "GameCsd/Node_DaoJuShuoMing.csb", sign = "GameCsd/MainUI_SignIn.csb",
                    got = "GameCsd/MainUI_SignInGetIteamPanel.csb", task = "GameCsd/MainUI_Renwu.csb",
                    star = "GameCsd/MainUI_StarExchange.csb", door = "GameCsd/MainUI_MagicDoor.csb";
  const auto button = NodeKind::Button, text = NodeKind::Text, bm = NodeKind::BitmapText, image = NodeKind::Image;
  // Each row plays two parts. The whole path must lead to a node of the given kind, and the first
  // name alone must occur exactly once in its file. Writing "ProjectNode_3/Btn_Menu" rather than
  // "Btn_Menu" therefore also demands that the button be a direct child of that nested layout, and
  // moves the uniqueness check to ProjectNode_3.
  std::vector<Widget> t = {
      {scene, "Node_MainMap", {}},
      {scene, "Node_MainMap/ScrollView_Map", NodeKind::ScrollView},
      {scene, "ScrollView_Map/Node_AllLevel", {}},
      {scene, "Node_AllLevel/Guangquan", {}},
      {scene, "ScrollView_Map/Panel_121/PuNode", {}},
      {scene, "ProjectNode_3", NodeKind::Nested},
      {scene, "ProjectNode_3/Btn_Menu", button},
      {scene, "ProjectNode_3/MenuBackImage/Image_9", {}},
      {scene, "ProjectNode_3/MenuBackImage/Image_8", {}},
      {scene, "Btn_BackMusic", button},
      {scene, "Btn_YinXiao", button},
      {scene, "Btn_Backpack", button},
      {scene, "Btn_Set", button},
      {scene, "ProjectNode_5", NodeKind::Nested},
      {scene, "ProjectNode_5/Btn_StarExchange", button},
      {scene, "ProjectNode_5/Btn_Task", button},
      {scene, "ProjectNode_5/Btn_Shop", button},
      {scene, "ProjectNode_5/Btn_MainSignIn", button},
      {scene, "ProjectNode_5/Btn_MoreGame", button},
      {scene, "ProjectNode_5/Image_5/Text_StarExchange", text},
      {scene, "ProjectNode_5/TaskTimeKuang/Text_TaskSurplusTime", text},
      {huobi, "Text_TiLi", text},
      {huobi, "Text_TiLIPrompt", text},
      {huobi, "Text_JinKuai", text},
      {huobi, "Text_", text},
      {huobi, "Btn_AddLife", button},
      {item, "DaoJuImage", image},
      {item, "BitmapFontLabel_2", bm},
      {guanka, "Title/GuanKaNum", bm},
      {guanka, "jinbibuzu", text},
      {guanka, "TargetBackGround/Node_RemeveTarget", {}},
      {guanka, "Btn_StartGame/Text_17", text},
      {guanka, "Btn_StartGame/Text_17_Copy", text},
      {guanka, "Btn_StartGame", button},
      {guanka, "Btn_CloseGuanKa", button},
      {guanka, "daojushuoming", button},
      {nlbc, "Text_CurTiLiIsFull", text},
      {nlbc, "Text_NeedTime", bm},
      {nlbc, "Btn_IsCostMoney", button},
      {nlbc, "Btn_IsCostMoney/Text_112", text},
      {nlbc, "Btn_IsCostMoney/Text_113", text},
      {nlbc, "Btn_IsCostMoney/zuanshi", image},
      {nlbc, "Btn_IsCostMoney/NeedMoney", bm},
      {nlbc, "Btn_BuyMidEnergyPotion/Text_promet1", text},
      {nlbc, "Btn_BuyEnergyCrucible/Text_promet2", text},
      {nlbc, "EnergyPotionNum", bm},
      {nlbc, "EnergyCrucibleNum", bm},
      {nlbc, "Btn_CloseNLBC", button},
      {shop, "ScrollView_4", NodeKind::ScrollView},
      {shop, "Btn_OpenCZLB/Text_1", text},
      {shop, "Button_114", button},
      {row, "Image_1354", image},
      {row, "Text_296", text},
      {row, "Image_1/Btn_OpenBuyDaoJuPanel/CostMoney", text},
      {row, "Image_1", image},
      {libao, "Close_CZLBPanel", button},
      {libao, "NoLiBaoPromet", {}},
      {buy, "Image_294", image},
      {buy, "Image_146", image},
      {buy, "Text_94", text},
      {buy, "DaoJuNumKuang/daoJuNumText", text},
      {buy, "Btn_BuyDaoJu/Text_143", text},
      {buy, "Btn_AddBuyDaoJuNum", button},
      {buy, "Btn_ReduceBuyDaoJuNum", button},
      {buy, "Btn_CloseBuyDaoJuPanel", button},
      {succ, "Image_53", image},
      {succ, "Text_BuyDaoJuNum", bm},
      {succ, "Btn_isPaySucc/Text_4", text},
      {nomoney, "Btn_CloseBuyDaoJuIsSuccPanel/Text_3", text},
      {pack, "CurTiLiPromet", text},
      {pack, "Btn_CloseMyBackPack", button},
      {bubble, "Image_1", image},
      {bubble, "Text_IteamName", text},
      {bubble, "Text_IteamJieShao", text},
      {bubble, "Btn_UseIteam", button},
      {desc, "Image_850/DaoJuScroll", NodeKind::ScrollView},
      {desc, "Btn_CloseDaoJuShuoMing", button},
      {descRow, "DaoJuSM/DaoJuName", text},
      {descRow, "DaoJuSM/DaoJuShuoM", text},
      {descRow, "DaoJuSM/DaoJuImage", image},
      {sign, "Btn_SignIn", button},
      {sign, "Btn_CloseSignInPanel", button},
      {got, "Btn_CloseSignInGetIteam/Text_52", text},
      {got, "Image_155", image},
      {got, "Image_155_Copy", image},
      {task, "CountDownTime", bm},
      {task, "Btn_GetAward/Text_85", text},
      {task, "Btn_CloseTaskPanel", button},
      {task, "TodayTaskIntroduce", text},
      {star, "LB_GetStar/Text_4", text},
      {star, "LB_GetStar", NodeKind::LoadingBar},
      {star, "Text_NeedStarPrompt/Text_6", text},
      {star, "Btn_GetJiangLi/Text_8", text},
      {star, "Btn_CloseStarExchange", button},
      {star, "DaoJuImage", image},
      {star, "DaoJuNum", bm},
      {star, "DaoJuIntroduce", text},
      {door, "MagicLoadingBar", NodeKind::LoadingBar},
      {door, "PassMagicCountDownTime", bm},
      {door, "Btn_SureUnlock/UnlockNeedMoney", text},
      {door, "Btn_SureUnlock/Text_8", text},
      {door, "Btn_CloseMagicDoor", button},
      {"GameCsd/MainUI_Set.csb", "Btn_CloseSet", button},
      {"GameCsd/MainUI_Set.csb", "Btn_Feedback", button},
      {"GameCsd/MainUI_Set.csb", "Btn_AboutUs", button},
      {"GameCsd/MainUI_Bangzhu.csb", "Btn_CloseHelpPanel", button},
      {"GameCsd/MainUI_AboutUs.csb", "Btn_CloseAboutUs", button},
      {"GameCsd/MainUI_Feedback.csb", "Btn_Sure", button},
      {"GameCsd/MainUI_Feedback.csb", "Btn_Cancle", button},
      {"GameCsd/MainUI_GameMask.csb", "Image_1", image},
  };
  // Families: markers, doors, level-start slots, packs, grid cells, days.
  for (int n = 1; n <= 120; ++n) {
    // Each stage adds five rows, 600 in all. For stage 7 they begin with
    // "Node_AllLevel/7/Level_Num". Starting from Node_AllLevel matters: a bare "7" would be
    // searched for in the whole scene and could match some other node of that name.
    const std::string m = "Node_AllLevel/" + std::to_string(n);
    t.push_back({scene, m + "/Level_Num", text});
    t.push_back({scene, m + "/Btn_OpenGuanKa", button});
    // The stars may be of any kind; the rows only ask that all three exist under Level_Star.
    for (int s = 1; s <= 3; ++s) t.push_back({scene, m + "/Level_Star/Level_Star_" + std::to_string(s), {}});
  }
  // The doors sit beside the stage markers under the same Node_AllLevel, so their names must not
  // be plain numbers.
  for (int k = 1; k <= 2; ++k) {
    const std::string d = "Node_AllLevel/MagicDoor_" + std::to_string(k);
    t.push_back({scene, d + "/OpenMagicDoorPanel", image});
    t.push_back({scene, d + "/Image_2", {}});
  }
  // Three slots for items chosen before a stage. The slot pictures hang under DaoJu1 to DaoJu3,
  // while the buttons are separate nodes looked up by their own names.
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    t.push_back({guanka, "DaoJu" + n + "/BackImage/daoju", image});
    t.push_back({guanka, "DaoJu" + n + "/jinzhi", {}});
    t.push_back({guanka, "DaoJu" + n + "/gou", {}});
    t.push_back({guanka, "Btn_SelDaoJu" + n, button});
    // The number is repeated in the child's name: slot 2 gives "Btn_SelDaoJu2/BuyDaoMoney2", not
    // "Btn_SelDaoJu2/BuyDaoMoney".
    t.push_back({guanka, "Btn_SelDaoJu" + n + "/BuyDaoMoney" + n, text});
    t.push_back({guanka, "Btn_SelDaoJu" + n + "/JinBiImage" + n, {}});
  }
  // Two packs with four widgets each and three item slots apiece, which makes 20 rows.
  for (int p = 1; p <= 2; ++p) {
    const std::string b = "CaoZhiLiBao" + std::to_string(p);
    t.push_back({libao, b + "/LiBaoName", text});
    t.push_back({libao, b + "/Btn_BuyLiBao/LiBao_Money", text});
    t.push_back({libao, b + "/Image_396", image});
    t.push_back({libao, b + "/LiBao_RealityMoney", text});
    for (int k = 1; k <= 3; ++k) {
      // Only the pack and slot numbers vary, as in "CaoZhiLiBao1/LiBao_Iteam3/BitmapFontLabel_2".
      // The 2 at the end is part of the label's fixed name, the same one looked up in
      // Node_Iteam.csb.
      const std::string slot = b + "/LiBao_Iteam" + std::to_string(k);
      t.push_back({libao, slot + "/DaoJuImage", image});
      t.push_back({libao, slot + "/BitmapFontLabel_2", bm});
    }
  }
  for (int g = 1; g <= 11; ++g) t.push_back({pack, "gezi" + std::to_string(g), {}});  // one per catalogue item
  // Seven days, used by two panels: four rows per day in the sign-in layout and one background in
  // the task layout.
  for (int d = 1; d <= 7; ++d) {
    // Days are reached through SignInScroll, so each SignIn_ node must be its direct child and not
    // wrapped in another node.
    const std::string slot = "SignInScroll/SignIn_" + std::to_string(d);
    t.push_back({sign, slot + "/Text_1", text});
    t.push_back({sign, slot + "/DaoJuImage", image});
    t.push_back({sign, slot + "/BitmapFontLabel_1", bm});
    t.push_back({sign, slot + "/Image_Iteam", image});
    t.push_back({task, "BackImageDay_" + std::to_string(d), image});
  }
  // Reward pairs for two panels. In the sign-in reward layout the numbered names are searched for
  // by themselves, so each must be unique there; in the task layout the number is on the parent,
  // and IteamImage and IteamNum can repeat under it.
  for (int k = 1; k <= 2; ++k) {
    const std::string n = std::to_string(k);
    t.push_back({got, "GetIteamImage" + n, image});
    t.push_back({got, "IteamNum" + n, bm});
    t.push_back({task, "JiangLi_" + n + "/IteamImage", image});
    t.push_back({task, "JiangLi_" + n + "/IteamNum", bm});
  }
  return t;
}

// Makes sure each listed layout loads together with everything it nests, whether or not a lookup
// below touches it.
TEST(MapLayouts, EveryFileParsesWithTheFilesItNests) {
  LayoutTree tree;
  for (const std::string& name : mapLayoutNames()) {
    // Names the outer layout in failures raised inside doc(). A nested file that several layouts
    // share is reported only under the first that reaches it, since the failed result is kept.
    SCOPED_TRACE(name);
    // The visitor is empty because the walk itself is what matters: it has to load each nested
    // file to enter it.
    tree.forEach(name, [](const LayoutTree::Visit&) {});  // parse errors and missing files fail here
    // This comes from the tree's store, not from a second parse.
    EXPECT_NE(tree.doc(name), nullptr);
  }
}

// Runs each row through the same search the other map tests use and reports all mismatches in one
// run.
TEST(MapLayouts, EveryLookedUpWidgetExistsWithItsKind) {
  LayoutTree tree;
  for (const Widget& w : expandedTable()) {
    const eng::LayoutDoc* doc = tree.doc(w.file);
    // doc() has already failed the test for this layout, so its rows are skipped instead of
    // repeating the news for each widget.
    if (!doc) continue;
    const eng::NodeDesc* node = tree.findPath(doc->root, w.path);
    // Kept apart from the kind check so that the message tells a missing widget from one of the
    // wrong kind.
    if (!node) {
      ADD_FAILURE() << w.file << ": no widget at \"" << w.path << "\"";
      continue;
    }
    // The kinds must be equal, with no allowance for related ones: an Image does not pass for a
    // Button. A node that nests a layout counts as Nested, whatever that file's root is.
    if (w.kind && node->kind != *w.kind) {
      ADD_FAILURE() << w.file << ": \"" << w.path << "\" is a " << eng::nodeKindName(node->kind) << ", the code reads a "
                    << eng::nodeKindName(*w.kind);
    }
  }
}

// A name the code finds by searching the whole file must not be there twice: the search would
// take whichever comes first.
TEST(MapLayouts, NamesLookedUpByThemselvesAreUniqueInTheirFile) {
  // Rows that start with the same name repeat the same count, so one duplicated Node_AllLevel
  // would be reported once for each row that begins with it.
  LayoutTree tree;
  for (const Widget& w : expandedTable()) {
    // Only the first name is searched for through the whole file. Without a slash, find gives npos
    // and substr keeps the whole path. Later names are matched among direct children alone, so the
    // same name elsewhere, such as Text_1 under each day, does no harm.
    const std::string first = w.path.substr(0, w.path.find('/'));
    const eng::LayoutDoc* doc = tree.doc(w.file);
    if (doc) {
      // The count looks into nested files just as the search does, so a name in the outer layout
      // and again in a nested one makes two, and a layout nested twice counts its names twice.
      // Zero fails as well, which catches a first name that is missing altogether.
      EXPECT_EQ(tree.countNamed(doc->root, first), 1) << w.file << ": \"" << first << "\"";
    }
  }
}

}  // namespace
}  // namespace gbtest
