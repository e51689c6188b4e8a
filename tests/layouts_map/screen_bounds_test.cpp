// Everything a screen or panel draws from a picture stays on the 480 x 853 screen where the game
// places it (panels at the centre, the header at (240, 800)); the scrolling map's content and
// the rows the code places itself are left out. Picture sizes come from the generated atlases.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/formats/atlas.h"
#include "tests/layouts_map/layout_tree.h"

namespace gbtest {
namespace {

// The design screen in layout units; the panel centre used below, (240, 426.5), is half of each.
constexpr float kWidth = 480, kHeight = 853;
constexpr float kShadow = 6;  // pictures keep a few pixels of soft shadow round their shape

// Collects the size of each frame by name from the three generated interface atlases. If a name
// appeared in two of them, the later atlas would win.
std::map<std::string, eng::Size2F> frameSizes() {
  std::map<std::string, eng::Size2F> sizes;
  for (const char* atlas : {"ui", "texiao", "beijing"}) {
    const std::string path = std::string(GB_ASSET_DIR) + "/plist/MainImage/" + atlas + ".plist";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto parsed = eng::parseAtlas(bytes.str(), path);
    EXPECT_TRUE(parsed) << (parsed ? "" : parsed.error());
    // A bad atlas is reported and skipped. Its pictures then have no known size, so nodes that
    // rely on it are passed over by the bounds check.
    if (!parsed) continue;
    for (const auto& [name, frame] : parsed->frames) sizes[name] = frame.sourceSize;
  }
  return sizes;
}

// x' = a x + c, y' = b y + d: position and scale only (the screens use no rotation that matters).
struct Place {
  float a = 1, b = 1, c = 0, d = 0;
};

// Walks a node tree, carrying the placement of each parent down to its children, and compares the
// box of each pictured node with the screen.
class Bounds {
 public:
  Bounds(LayoutTree& tree, std::map<std::string, eng::Size2F> sizes) : tree_(tree), sizes_(std::move(sizes)) {}

  // Builds the map from the node's own lower left corner to the screen. Under a parent at c = 240
  // with scale 1, a node at x = 0, scale 0.5, anchor 0.5 and width 200 gets a = 0.5 and c = 240 -
  // 0.5 x 0.5 x 200 = 190, so it spans 190 to 290. Visibility is not considered, so hidden nodes
  // are held to the screen as well.
  void check(const std::string& file, const eng::NodeDesc& node, Place parent) {
    const eng::Size2F size = sizeOf(node);
    Place p;
    p.a = parent.a * node.scale.x;
    p.b = parent.b * node.scale.y;
    p.c = parent.a * node.position.x + parent.c - p.a * node.anchor.x * size.width;
    p.d = parent.b * node.position.y + parent.d - p.b * node.anchor.y * size.height;
    // Zero width means the size is unknown, so there is no box to test; the children are still
    // checked.
    if (size.width > 0 && pictured(node)) {
      // A negative scale puts the far edge on the left: a = -1, c = 300 and width 100 run from 300
      // to 200. Taking min and max puts the edges in order.
      const float x0 = std::min(p.c, p.c + p.a * size.width), x1 = std::max(p.c, p.c + p.a * size.width);
      const float y0 = std::min(p.d, p.d + p.b * size.height), y1 = std::max(p.d, p.d + p.b * size.height);
      EXPECT_TRUE(x0 >= -kShadow && x1 <= kWidth + kShadow && y0 >= -kShadow && y1 <= kHeight + kShadow)
          << file << ":" << node.sourcePosition.line << ": \"" << node.name << "\" spans (" << x0 << ", " << y0
          << ") to (" << x1 << ", " << y1 << ")";
    }
    if (node.kind == eng::NodeKind::ScrollView) return;  // its content scrolls
    // Children of a nested node are written in the nested file, and the failure text should name
    // that one. They are placed directly under the nesting node; the nested file's root adds no
    // offset or scale.
    const std::string& inFile =
        node.kind == eng::NodeKind::Nested ? std::get<eng::NestedDesc>(node.detail).file : file;
    for (const eng::NodeDesc& child : tree_.childrenOf(node)) check(inFile, child, p);
  }

 private:
  static bool pictured(const eng::NodeDesc& n) {
    return n.kind == eng::NodeKind::Image || n.kind == eng::NodeKind::Sprite || n.kind == eng::NodeKind::Button ||
           n.kind == eng::NodeKind::LoadingBar;
  }
  // A size written in the layout wins over the picture's. Otherwise the atlas size is used, with
  // the normal picture standing for a button, and a picture outside the three atlases gives zero.
  eng::Size2F sizeOf(const eng::NodeDesc& n) {
    if (n.size) return *n.size;
    const eng::PictureRef* pic = nullptr;
    if (auto* i = std::get_if<eng::ImageDesc>(&n.detail)) pic = &i->picture;
    if (auto* s = std::get_if<eng::SpriteDesc>(&n.detail)) pic = &s->picture;
    if (auto* b = std::get_if<eng::ButtonDesc>(&n.detail)) pic = &b->normal;
    if (auto* l = std::get_if<eng::LoadingBarDesc>(&n.detail)) pic = &l->picture;
    if (!pic) return {};
    auto found = sizes_.find(pic->name);
    return found == sizes_.end() ? eng::Size2F{} : found->second;
  }
  LayoutTree& tree_;
  std::map<std::string, eng::Size2F> sizes_;
};

// Places each layout's root where the game would and checks everything below it except what
// scrolls.
TEST(MapLayoutScreens, WhatTheyDrawStaysOnTheScreen) {
  struct Screen {
    const char* file;
    float x, y;  // where the game puts the root
  };
  const Screen screens[] = {
      {"GameCsd/MainScene.csb", 0, 0},
      {"GameCsd/MainUI_MainHuoBi.csb", 240, 800},
      {"GameCsd/MainUI_Guanka.csb", 240, 426.5f},
      {"GameCsd/MainUI_Nengliangbuchong.csb", 240, 426.5f},
      {"GameCsd/MainUI_Xiaonengliangyaojiguomian.csb", 240, 426.5f},
      {"GameCsd/MainUI_Shangdian.csb", 240, 426.5f},
      {"GameCsd/MainUI_LiBao.csb", 240, 426.5f},
      {"GameCsd/MainUI_BuyDaoJuNoMoney.csb", 240, 426.5f},
      {"GameCsd/MainUI_BuyDaoJuSucc.csb", 240, 426.5f},
      {"GameCsd/MainUI_MyBackPack.csb", 240, 426.5f},
      {"GameCsd/MainUI_Daojushuoming.csb", 240, 426.5f},
      {"GameCsd/MainUI_SignIn.csb", 240, 426.5f},
      {"GameCsd/MainUI_SignInGetIteamPanel.csb", 240, 426.5f},
      {"GameCsd/MainUI_Renwu.csb", 240, 426.5f},
      {"GameCsd/MainUI_StarExchange.csb", 240, 426.5f},
      {"GameCsd/MainUI_MagicDoor.csb", 240, 426.5f},
      {"GameCsd/MainUI_Set.csb", 240, 426.5f},
      {"GameCsd/MainUI_Bangzhu.csb", 240, 426.5f},
      {"GameCsd/MainUI_AboutUs.csb", 240, 426.5f},
      {"GameCsd/MainUI_Feedback.csb", 240, 426.5f},
  };
  LayoutTree tree;
  Bounds bounds(tree, frameSizes());
  for (const Screen& s : screens) {
    const eng::LayoutDoc* doc = tree.doc(s.file);
    if (!doc) continue;
    // The scale stays at its default of 1, so only the offset is set. The root's own position is
    // added on top of it.
    Place at;
    at.c = s.x;
    at.d = s.y;
    bounds.check(s.file, doc->root, at);
  }
}

}  // namespace
}  // namespace gbtest
