// Buttons reach the game through the map's click handler: the right handler name on each routed
// widget, no handler where the panel binds its own touch listener, and a KLMapManager to ask.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/layouts_map/layout_tree.h"

namespace gbtest {
namespace {

// The full vocabulary of handler names a layout may carry, matched exactly, case included. The
// second test fails on a name outside this set, so a new handler has to be added here as well as
// to the layout. "nextScene" and "ClickGameBtn" are allowed although no row of kRoutes expects
// them.
const std::set<std::string> kHandlerNames = {"nextScene",       "ClickSomeBtn",    "ClickShanDianBtn",
                                             "ClickPaySuccBtn", "ClickAddTiLiBtn", "ClickGuanKaBtn",
                                             "ClickMenuBtn",    "ClickGameBtn",    "ClickMagicDoorBtn"};

// Tells which node kinds may carry a callback at all. Kinds not listed, such as Sprite or Nested,
// fall to the default and are refused, so a new kind stays refused until it is added here.
bool hasWidgetCallbackKind(eng::NodeKind kind) {
  switch (kind) {
    case eng::NodeKind::Panel: case eng::NodeKind::Image: case eng::NodeKind::Button: case eng::NodeKind::Text:
    case eng::NodeKind::BitmapText: case eng::NodeKind::LoadingBar: case eng::NodeKind::ScrollView:
      return true;
    default:
      return false;
  }
}

// One expectation about one widget. The path is read by LayoutTree::findPath: its first name may
// sit at any depth, nested files included, and each later name must be a direct child of the one
// before.
struct Route {
  std::string file;
  std::string path;
  std::string handler;  // empty: the panel binds its own listener, the layout must not route it
};

// "Node_AllLevel/120/Btn_OpenGuanKa" finds Node_AllLevel anywhere in the scene, then its direct
// child "120", then that child's button. Stages 1 and 120 stand for the whole row of markers here.
// Names that live in a nested file, such as Btn_Menu, can be given bare because the search looks
// through the nesting.
const std::vector<Route> kRoutes = {
    {"GameCsd/MainScene.csb", "Btn_Menu", "ClickSomeBtn"},
    {"GameCsd/MainScene.csb", "Btn_BackMusic", "ClickSomeBtn"},
    {"GameCsd/MainScene.csb", "Btn_YinXiao", "ClickSomeBtn"},
    {"GameCsd/MainScene.csb", "Btn_Backpack", "ClickSomeBtn"},
    {"GameCsd/MainScene.csb", "Btn_Set", "ClickSomeBtn"},
    {"GameCsd/MainScene.csb", "Btn_Task", "ClickSomeBtn"},
    {"GameCsd/MainScene.csb", "Btn_StarExchange", "ClickSomeBtn"},
    {"GameCsd/MainScene.csb", "Btn_Shop", "ClickSomeBtn"},
    {"GameCsd/MainScene.csb", "Btn_MainSignIn", "ClickSomeBtn"},
    {"GameCsd/MainScene.csb", "Btn_MoreGame", ""},
    {"GameCsd/MainScene.csb", "Node_AllLevel/1/Btn_OpenGuanKa", "ClickSomeBtn"},
    {"GameCsd/MainScene.csb", "Node_AllLevel/120/Btn_OpenGuanKa", "ClickSomeBtn"},
    {"GameCsd/MainScene.csb", "MagicDoor_1/OpenMagicDoorPanel", "ClickMagicDoorBtn"},
    {"GameCsd/MainScene.csb", "MagicDoor_2/OpenMagicDoorPanel", "ClickMagicDoorBtn"},
    {"GameCsd/MainUI_MainHuoBi.csb", "Btn_AddLife", "ClickSomeBtn"},
    {"GameCsd/MainUI_StarExchange.csb", "Btn_CloseStarExchange", "ClickSomeBtn"},
    {"GameCsd/MainUI_StarExchange.csb", "Btn_GetJiangLi", "ClickSomeBtn"},
    {"GameCsd/MainUI_SignIn.csb", "Btn_CloseSignInPanel", "ClickSomeBtn"},
    {"GameCsd/MainUI_SignIn.csb", "Btn_SignIn", ""},
    {"GameCsd/MainUI_SignInGetIteamPanel.csb", "Btn_CloseSignInGetIteam", ""},
    {"GameCsd/MainUI_Renwu.csb", "Btn_GetAward", ""},
    {"GameCsd/MainUI_Renwu.csb", "Btn_CloseTaskPanel", ""},
    {"GameCsd/Node_MyBackPackPromt.csb", "Btn_UseIteam", "ClickSomeBtn"},
    {"GameCsd/Node_Iteam.csb", "DaoJuImage", ""},
    {"GameCsd/MainUI_Feedback.csb", "Btn_Sure", "ClickSomeBtn"},
    {"GameCsd/MainUI_Feedback.csb", "Btn_Cancle", "ClickSomeBtn"},
    {"GameCsd/Node_Shangdianbiaoqian.csb", "Btn_OpenBuyDaoJuPanel", "ClickShanDianBtn"},
    {"GameCsd/MainUI_Xiaonengliangyaojiguomian.csb", "Btn_CloseBuyDaoJuPanel", "ClickShanDianBtn"},
    {"GameCsd/MainUI_Xiaonengliangyaojiguomian.csb", "Btn_ReduceBuyDaoJuNum", "ClickShanDianBtn"},
    {"GameCsd/MainUI_Xiaonengliangyaojiguomian.csb", "Btn_AddBuyDaoJuNum", "ClickShanDianBtn"},
    {"GameCsd/MainUI_Xiaonengliangyaojiguomian.csb", "Btn_BuyDaoJu", "ClickShanDianBtn"},
    {"GameCsd/MainUI_Shangdian.csb", "Button_114", "ClickShanDianBtn"},
    {"GameCsd/MainUI_Shangdian.csb", "Btn_OpenCZLB", "ClickShanDianBtn"},
    {"GameCsd/MainUI_LiBao.csb", "Close_CZLBPanel", "ClickShanDianBtn"},
    {"GameCsd/MainUI_LiBao.csb", "CaoZhiLiBao1/Btn_BuyLiBao", ""},
    {"GameCsd/MainUI_LiBao.csb", "CaoZhiLiBao2/Btn_BuyLiBao", ""},
    {"GameCsd/MainUI_BuyDaoJuSucc.csb", "Btn_isPaySucc", "ClickPaySuccBtn"},
    {"GameCsd/MainUI_BuyDaoJuNoMoney.csb", "Btn_CloseBuyDaoJuIsSuccPanel", "ClickPaySuccBtn"},
    {"GameCsd/MainUI_Nengliangbuchong.csb", "Btn_CloseNLBC", "ClickAddTiLiBtn"},
    {"GameCsd/MainUI_Nengliangbuchong.csb", "Btn_IsCostMoney", "ClickAddTiLiBtn"},
    {"GameCsd/MainUI_Nengliangbuchong.csb", "Btn_BuyMidEnergyPotion", "ClickAddTiLiBtn"},
    {"GameCsd/MainUI_Nengliangbuchong.csb", "Btn_BuyEnergyCrucible", "ClickAddTiLiBtn"},
    {"GameCsd/MainUI_Guanka.csb", "Btn_CloseGuanKa", "ClickGuanKaBtn"},
    {"GameCsd/MainUI_Guanka.csb", "Btn_StartGame", "ClickGuanKaBtn"},
    {"GameCsd/MainUI_Guanka.csb", "Btn_SelDaoJu1", "ClickGuanKaBtn"},
    {"GameCsd/MainUI_Guanka.csb", "Btn_SelDaoJu2", "ClickGuanKaBtn"},
    {"GameCsd/MainUI_Guanka.csb", "Btn_SelDaoJu3", "ClickGuanKaBtn"},
    {"GameCsd/MainUI_Guanka.csb", "daojushuoming", "ClickGuanKaBtn"},
    {"GameCsd/MainUI_Daojushuoming.csb", "Btn_CloseDaoJuShuoMing", "ClickGuanKaBtn"},
    {"GameCsd/MainUI_MyBackPack.csb", "Btn_CloseMyBackPack", "ClickMenuBtn"},
    {"GameCsd/MainUI_Set.csb", "Btn_CloseSet", "ClickMenuBtn"},
    {"GameCsd/MainUI_Set.csb", "Btn_Feedback", "ClickMenuBtn"},
    {"GameCsd/MainUI_Set.csb", "Btn_AboutUs", "ClickMenuBtn"},
    {"GameCsd/MainUI_AboutUs.csb", "Btn_CloseAboutUs", "ClickMenuBtn"},
    {"GameCsd/MainUI_Bangzhu.csb", "Btn_CloseHelpPanel", "ClickMenuBtn"},
    {"GameCsd/MainUI_MagicDoor.csb", "Btn_CloseMagicDoor", "ClickMagicDoorBtn"},
    {"GameCsd/MainUI_MagicDoor.csb", "Btn_SureUnlock", "ClickMagicDoorBtn"},
};

// Checks chosen widgets against the table, in both directions: the right name where one is
// expected, and nothing where none is. The tree is shared by the rows, so a layout named in many
// rows is parsed once.
TEST(MapLayoutCallbacks, EachRoutedWidgetCarriesItsHandlerAndOwnListenersCarryNone) {
  LayoutTree tree;
  for (const Route& r : kRoutes) {
    const eng::LayoutDoc* doc = tree.doc(r.file);
    const eng::NodeDesc* node = doc ? tree.findPath(doc->root, r.path) : nullptr;
    // Null means either that the layout did not load or that a step of the path names nothing. The
    // loop goes on after the failure, so one run lists each broken row.
    if (!node) {
      ADD_FAILURE() << r.file << ": no widget at \"" << r.path << "\"";
      continue;
    }
    // With an empty handler the row passes only if the widget has no callback whatever, not merely
    // a different one.
    if (r.handler.empty()) {
      EXPECT_FALSE(node->callback) << r.file << ": \"" << r.path << "\" has its own listener; a layout handler "
                                   << "would run a second time on each press";
      continue;
    }
    // ASSERT leaves the test at once, which keeps the two checks below from dereferencing an empty
    // callback. Rows after this one are then not looked at in that run.
    ASSERT_TRUE(node->callback) << r.file << ": \"" << r.path << "\" carries no handler";
    EXPECT_EQ(node->callback->kind, eng::CallbackKind::Click) << r.file << ": \"" << r.path << "\"";
    EXPECT_EQ(node->callback->name, r.handler) << r.file << ": \"" << r.path << "\"";
  }
}

// Covers the widgets the table does not name: whatever callback is found in the listed layouts, or
// in files they nest, must be a known click on an allowed kind. It cannot notice a missing or
// swapped handler; that is the table's part.
TEST(MapLayoutCallbacks, EveryHandlerIsAClickOfTheMapManagerDeclaredInTheSameFile) {
  LayoutTree tree;
  for (const std::string& name : mapLayoutNames()) {
    tree.forEach(name, [](const LayoutTree::Visit& v) {
      // A node without a callback is fine here, since only kRoutes says which widgets need one.
      if (!v.node.callback) return;
      // The file is the one the node is written in, so a failure inside a nested layout points at
      // that layout's own line. A layout nested in several places is visited each time and may
      // report the same line more than once.
      const std::string where = v.file + ":" + std::to_string(v.node.sourcePosition.line) + ": \"" + v.node.name + "\"";
      EXPECT_TRUE(hasWidgetCallbackKind(v.node.kind)) << where;
      EXPECT_EQ(v.node.callback->kind, eng::CallbackKind::Click) << where << ": the map manager answers clicks only";
      EXPECT_TRUE(kHandlerNames.count(v.node.callback->name)) << where << ": unknown handler \""
                                                               << v.node.callback->name << "\"";
      // The flag starts again at false in each nested file, so a KLMapManager in the outer layout
      // does not count for a button in the inner one. The node itself may be the manager.
      EXPECT_TRUE(v.handlerInFile) << where << ": no KLMapManager encloses it in its own file";
    });
  }
}

}  // namespace
}  // namespace gbtest
