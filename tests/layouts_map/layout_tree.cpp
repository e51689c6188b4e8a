/*
 * Loads layouts from the asset source directory on demand and answers searches over their node
 * trees as if nested files were part of the tree that names them. doc() does the reading and keeps
 * the results; childrenOf() uses it to replace a nested node's children with those of its file,
 * and the searches and the count go through childrenOf(). walk() follows nesting by itself because
 * it also visits the nested root and tracks the file a node is written in.
 */
#include "tests/layouts_map/layout_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/formats/layout_name.h"

namespace gbtest {

const std::vector<std::string>& mapLayoutNames() {
  static const std::vector<std::string> names = {
      "GameCsd/MainScene.csb",          "GameCsd/MainUI_MainUiBtn.csb",
      "GameCsd/MainUI_MainHuoBi.csb",   "GameCsd/MainUI_Guanka.csb",
      "GameCsd/MainUI_Nengliangbuchong.csb", "GameCsd/MainUI_Xiaonengliangyaojiguomian.csb",
      "GameCsd/MainUI_Shangdian.csb",   "GameCsd/MainUI_LiBao.csb",
      "GameCsd/MainUI_BuyDaoJuNoMoney.csb", "GameCsd/MainUI_BuyDaoJuSucc.csb",
      "GameCsd/MainUI_MyBackPack.csb",  "GameCsd/MainUI_Daojushuoming.csb",
      "GameCsd/Node_DaoJuShuoMing.csb", "GameCsd/Node_Iteam.csb",
      "GameCsd/Node_MyBackPackPromt.csb", "GameCsd/Node_Shangdianbiaoqian.csb",
      "GameCsd/MainUI_SignIn.csb",      "GameCsd/MainUI_SignInGetIteamPanel.csb",
      "GameCsd/MainUI_Renwu.csb",       "GameCsd/MainUI_StarExchange.csb",
      "GameCsd/MainUI_MagicDoor.csb",   "GameCsd/MainUI_Set.csb",
      "GameCsd/MainUI_Bangzhu.csb",     "GameCsd/MainUI_AboutUs.csb",
      "GameCsd/MainUI_Feedback.csb",    "GameCsd/MainUI_GameMask.csb",
      "GameCsd/Donghua_renwu_zoulu.csb", "GameCsd/Texiao_Guankatixing.csb",
  };
  return names;
}

// Results are kept under the mapped file name, so game names that map to one file share one parse.
// The pointer belongs to the tree and lasts as long as it does.
const eng::LayoutDoc* LayoutTree::doc(const std::string& gameName) {
  const std::string file = eng::layoutFileFor(gameName);
  auto found = docs_.find(file);
  if (found != docs_.end()) return found->second.get();
  std::ifstream in(std::string(GB_ASSET_SOURCE_DIR) + "/" + file, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << file << ": missing";
    // The null is kept too, so a missing file fails the test once and later requests quietly get
    // null.
    return docs_.emplace(file, nullptr).first->second.get();
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  auto parsed = eng::parseLayoutDoc(bytes.str(), file);
  if (!parsed) {
    ADD_FAILURE() << parsed.error();
    return docs_.emplace(file, nullptr).first->second.get();
  }
  return docs_.emplace(file, std::make_unique<eng::LayoutDoc>(std::move(parsed).value())).first->second.get();
}

const std::vector<eng::NodeDesc>& LayoutTree::childrenOf(const eng::NodeDesc& node) {
  if (node.kind != eng::NodeKind::Nested) return node.children;
  const eng::LayoutDoc* nested = doc(std::get<eng::NestedDesc>(node.detail).file);
  // The function returns a reference, so a nested file that failed to load needs a lasting empty
  // list to refer to.
  return nested ? nested->root.children : none_;
}

// The root itself is not compared. A match deep under the first child wins over a shallower one
// under a later child.
const eng::NodeDesc* LayoutTree::findAnywhere(const eng::NodeDesc& root, const std::string& name) {
  for (const eng::NodeDesc& child : childrenOf(root)) {
    if (child.name == name) return &child;
    if (const eng::NodeDesc* deeper = findAnywhere(child, name)) return deeper;
  }
  return nullptr;
}

// For "ScrollView_Map/Panel_121/PuNode" the slashes are at 14 and 24, so the second step is the 9
// characters from 15, "Panel_121". There is no backtracking: if a step fails under the first
// match, another node of the same first name is not tried.
const eng::NodeDesc* LayoutTree::findPath(const eng::NodeDesc& root, const std::string& path) {
  std::size_t slash = path.find('/');
  const eng::NodeDesc* node = findAnywhere(root, path.substr(0, slash));
  while (node && slash != std::string::npos) {
    std::size_t next = path.find('/', slash + 1);
    std::string step = path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
    const eng::NodeDesc* child = nullptr;
    for (const eng::NodeDesc& c : childrenOf(*node))
      if (c.name == step) {
        child = &c;
        break;
      }
    node = child;
    slash = next;
  }
  return node;
}

int LayoutTree::countNamed(const eng::NodeDesc& root, const std::string& name) {
  int count = 0;
  for (const eng::NodeDesc& child : childrenOf(root)) count += (child.name == name) + countNamed(child, name);
  return count;
}

void LayoutTree::forEach(const std::string& gameName, const std::function<void(const Visit&)>& visit) {
  if (const eng::LayoutDoc* d = doc(gameName)) walk(d->root, eng::layoutFileFor(gameName), false, visit);
}

void LayoutTree::walk(const eng::NodeDesc& node, const std::string& file, bool handler,
                      const std::function<void(const Visit&)>& visit) {
  // Passed by value, so the flag reaches descendants but not siblings.
  handler = handler || node.customClass == "KLMapManager";
  visit({node, file, handler});
  if (node.kind == eng::NodeKind::Nested) {
    const std::string& nestedName = std::get<eng::NestedDesc>(node.detail).file;
    // Visit holds references, and the file name may last only for this call, so a visitor must
    // copy what it keeps.
    if (const eng::LayoutDoc* nested = doc(nestedName)) walk(nested->root, eng::layoutFileFor(nestedName), false, visit);
    return;
  }
  for (const eng::NodeDesc& child : node.children) walk(child, file, handler, visit);
}

}  // namespace gbtest
