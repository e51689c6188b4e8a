// The layouts of the game scene hold what the play code looks up in them: widgets of the
// right kind under the right names, buttons wired to the right handler, the frame ranges it
// plays, pictures and fonts that exist, and HUD spots where the tutorial and the item flights
// expect them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/formats/layout_doc.h"
#include "tests/layouts_game/layout_probe.h"
#include "tools/assetgen/manifest.h"

using eng::NodeDesc;
using eng::NodeKind;
using layouts::LayoutShelf;

namespace {

constexpr const char* kHud = "GameCsd/MainUI_Youxijiemian.csb";
constexpr const char* kTextFont = "ttf/DFPHaiBaoW12-GB.ttf";
constexpr const char* kDigitFont = "ttf/shuzi_0.fnt";
constexpr const char* kGameHandler = "ClickGameBtn";
constexpr const char* kDispatcherClass = "KLMapManager";

// Every game-side layout, by the name the code asks for.
const char* const kGameLayouts[] = {
    "Texiao_xuanzhetishi.csb",
    "Texiao_wuxiao.csb",
    "Donghua_daoju_tiechui.csb",
    "Donghua_daoju_zhadan.csb",
    "Donghua_daoju_mofabang.csb",
    "Donghua_daoju_dangaojiaxunzhuan.csb",
    "Donghua_daoju_zadanxunzhuan.csb",
    "Donghua_daoju_mofabangxunzhuan.csb",
    "Donghua_daoju_jiawubuxunzhuan.csb",
    "Donghua_renwu_daiji.csb",
    "Donghua_renwu_deyi.csb",
    "Donghua_renwu_zhuantou.csb",
    kHud,
    "GameCsd/Node_GameRemoveTarget.csb",
    "GameCsd/Node_Guankamubiao.csb",
    "GameCsd/MainUI_StopGame.csb",
    "GameCsd/MainUI_Shengli.csb",
    "GameCsd/MainUI_Shibai1.csb",
    "GameCsd/MainUI_Shibai2.csb",
    "GameCsd/Node_shengli.csb",
    "GameCsd/Node_StarAnimation.csb",
    "GameCsd/Node_TargetIsRemove.csb",
    "GameCsd/Node_Fengkuangshike.csb",
    "GameCsd/MainUI_Goumai2.csb",
    "GameCsd/Node_jiaoxue.csb",
};

// The four item buttons of the HUD and the selection animation each carries.
struct ItemButton {
  const char* name;
  const char* selection;
};
const ItemButton kItems[] = {
    {"DaoJu_Hammer", "Donghua_daoju_dangaojiaxunzhuan.csb"},
    {"CrossBomb", "Donghua_daoju_zadanxunzhuan.csb"},
    {"Lollipop", "Donghua_daoju_mofabangxunzhuan.csb"},
    {"AddFiveStep", "Donghua_daoju_jiawubuxunzhuan.csb"},
};

class GameLayouts : public ::testing::Test {
 protected:
  static LayoutShelf& shelf() {
    static LayoutShelf s(GB_SOURCE_ASSETS);
    return s;
  }
  static const eng::LayoutDoc* doc(const std::string& name) {
    std::string error;
    const eng::LayoutDoc* d = shelf().get(name, &error);
    EXPECT_NE(d, nullptr) << error;
    return d;
  }
};

TEST_F(GameLayouts, EveryFileIsFoundAndParses) {
  for (const char* name : kGameLayouts) {
    std::string error;
    EXPECT_NE(shelf().get(name, &error), nullptr) << error;
  }
}

// ---------------------------------------------------------------------------------------
// Widgets. `path` "A/B": B inside A; `direct`: B is a child of A (or of the root) because
// the code uses its position in that space or reads its parent's name. `handler`: the click
// handler name the button must carry, "" for none (the panel binds it itself, or it is no
// dispatcher button at all).

struct Widget {
  const char* file;
  std::string path;
  NodeKind kind;
  const char* handler;
  bool direct;
};

std::vector<Widget> widgetTable() {
  std::vector<Widget> w = {
      {kHud, "Image_420/Font_CurStage", NodeKind::BitmapText, "", false},
      {kHud, "GameStep1", NodeKind::BitmapText, "", true},
      {kHud, "GameStep2", NodeKind::BitmapText, "", true},
      {kHud, "daojishi", NodeKind::BitmapText, "", true},
      {kHud, "Image_595_Copy", NodeKind::Image, "", true},
      {kHud, "LoadingBar_3", NodeKind::LoadingBar, "", true},
      {kHud, "StarImage1", NodeKind::Image, "", true},
      {kHud, "StarImage2", NodeKind::Image, "", true},
      {kHud, "StarImage3", NodeKind::Image, "", true},
      {kHud, "Image_397", NodeKind::Image, "", true},
      {kHud, "Image_397/Btn_StopGame", NodeKind::Button, kGameHandler, true},
      {kHud, "Image_605", NodeKind::Image, "", true},
      {kHud, "Btn_GameDaoJuShuoM", NodeKind::Button, kGameHandler, false},

      {"GameCsd/Node_GameRemoveTarget.csb", "TargetImage", NodeKind::Image, "", false},
      {"GameCsd/Node_GameRemoveTarget.csb", "RemoveNum", NodeKind::BitmapText, "", false},
      {"GameCsd/Node_Guankamubiao.csb", "Image_1", NodeKind::Image, "", true},

      {"GameCsd/MainUI_StopGame.csb", "Btn_CloseStopGame", NodeKind::Button, kGameHandler, false},
      {"GameCsd/MainUI_StopGame.csb", "Btn_RestartGame", NodeKind::Button, kGameHandler, false},
      {"GameCsd/MainUI_StopGame.csb", "Btn_ExitGame", NodeKind::Button, kGameHandler, false},

      {"GameCsd/MainUI_Shengli.csb", "DeFenBackImage/Text_DeFen", NodeKind::Text, "", false},
      {"GameCsd/MainUI_Shengli.csb", "StarImage1", NodeKind::Image, "", true},
      {"GameCsd/MainUI_Shengli.csb", "StarImage2", NodeKind::Image, "", true},
      {"GameCsd/MainUI_Shengli.csb", "StarImage3", NodeKind::Image, "", true},
      {"GameCsd/MainUI_Shengli.csb", "GetIteam1/IteamImage", NodeKind::Image, "", false},
      {"GameCsd/MainUI_Shengli.csb", "GetIteam1/IteamNum", NodeKind::BitmapText, "", false},
      {"GameCsd/MainUI_Shengli.csb", "GetIteam2/IteamImage", NodeKind::Image, "", false},
      {"GameCsd/MainUI_Shengli.csb", "GetIteam2/IteamNum", NodeKind::BitmapText, "", false},
      {"GameCsd/MainUI_Shengli.csb", "GetIteam3/IteamImage", NodeKind::Image, "", false},
      {"GameCsd/MainUI_Shengli.csb", "GetIteam3/IteamNum", NodeKind::BitmapText, "", false},
      // Bound by the win panel itself: a dispatcher handler as well would act twice.
      {"GameCsd/MainUI_Shengli.csb", "Btn_CloseGameSuccPanel", NodeKind::Button, "", false},
      {"GameCsd/MainUI_Shengli.csb", "Btn_GoToNextLevel", NodeKind::Button, "", true},
      {"GameCsd/MainUI_Shengli.csb", "Btn_GoToNextLevel/Text_57", NodeKind::Text, "", false},
      {"GameCsd/MainUI_Shengli.csb", "Btn_RepeatLevel", NodeKind::Button, "", true},
      {"GameCsd/MainUI_Shengli.csb", "Btn_Share", NodeKind::Button, "", false},

      {"GameCsd/MainUI_Shibai1.csb", "Btn_CloseFail1Panel", NodeKind::Button, kGameHandler, false},
      {"GameCsd/MainUI_Shibai1.csb", "Btn_PlayOnFiveSteps", NodeKind::Button, kGameHandler, false},
      {"GameCsd/MainUI_Shibai1.csb", "Text_PlayOnCost", NodeKind::Text, "", false},
      {"GameCsd/MainUI_Shibai1.csb", "Node_Targets", NodeKind::Node, "", false},
      {"GameCsd/MainUI_Shibai2.csb", "Btn_CloseFail2Panel", NodeKind::Button, kGameHandler, false},
      {"GameCsd/MainUI_Shibai2.csb", "Btn_RestartGame", NodeKind::Button, kGameHandler, false},
      {"GameCsd/MainUI_Shibai2.csb", "Btn_RestartGame/Text_310", NodeKind::Text, "", false},
      {"GameCsd/Node_TargetIsRemove.csb", "MonsterImage", NodeKind::Image, "", false},
      {"GameCsd/Node_TargetIsRemove.csb", "isSuccImage", NodeKind::Image, "", false},
      {"GameCsd/Node_TargetIsRemove.csb", "RemeveTargetNum", NodeKind::Text, "", false},

      {"GameCsd/MainUI_Goumai2.csb", "PropName", NodeKind::Text, "", false},
      {"GameCsd/MainUI_Goumai2.csb", "iteamIntroduce", NodeKind::Text, "", false},
      {"GameCsd/MainUI_Goumai2.csb", "KuangImage1/ZuanShiNum", NodeKind::Text, "", false},
      {"GameCsd/MainUI_Goumai2.csb", "KuangImage2/IteamNum", NodeKind::Text, "", false},
      {"GameCsd/MainUI_Goumai2.csb", "Btn_BuyIteam", NodeKind::Button, kGameHandler, false},
      {"GameCsd/MainUI_Goumai2.csb", "Btn_BuyIteam/buyPropNeedMoney", NodeKind::Text, "", false},
      {"GameCsd/MainUI_Goumai2.csb", "IteamImag", NodeKind::Image, "", false},
      {"GameCsd/MainUI_Goumai2.csb", "Btn_AddItamNum", NodeKind::Button, kGameHandler, false},
      {"GameCsd/MainUI_Goumai2.csb", "Btn_ReduceItamNum", NodeKind::Button, kGameHandler, false},

      // The tutorial binds its own two buttons.
      {"GameCsd/Node_jiaoxue.csb", "Text_TeachShuoMing", NodeKind::Text, "", false},
      {"GameCsd/Node_jiaoxue.csb", "jiaoxuexiayibu", NodeKind::Button, "", false},
      {"GameCsd/Node_jiaoxue.csb", "jiaoxueguanbi", NodeKind::Button, "", false},
  };
  // The item buttons hold their parts directly: the dispatcher reads the parent's name.
  for (const ItemButton& item : kItems) {
    const std::string in = std::string(item.name) + "/";
    w.push_back({kHud, item.name, NodeKind::Button, "", true});
    w.push_back({kHud, in + "Btn_ChooseDaoJu", NodeKind::Button, kGameHandler, true});
    w.push_back({kHud, in + "ItemButtonAdd", NodeKind::Button, kGameHandler, true});
    w.push_back({kHud, in + "EnbleImage", NodeKind::Image, "", true});
    w.push_back({kHud, in + "Image_34", NodeKind::Image, "", true});
    w.push_back({kHud, in + "Image_34/DaoJuNum", NodeKind::BitmapText, "", false});
  }
  return w;
}

TEST_F(GameLayouts, WidgetsTheCodeLooksUpExistWithTheirKindAndHandler) {
  for (const Widget& w : widgetTable()) {
    SCOPED_TRACE(std::string(w.file) + " " + w.path);
    const eng::LayoutDoc* d = doc(w.file);
    if (!d) continue;
    const NodeDesc* node = layouts::findPath(d->root, w.path, w.direct);
    ASSERT_NE(node, nullptr) << (w.direct ? "missing, or not a direct child" : "missing");
    EXPECT_STREQ(eng::nodeKindName(node->kind), eng::nodeKindName(w.kind));
    if (*w.handler) {
      ASSERT_TRUE(node->callback) << "no handler";
      EXPECT_EQ(node->callback->kind, eng::CallbackKind::Click);
      EXPECT_EQ(node->callback->name, w.handler);
      // The handler is asked of the nearest custom node: here the file's root.
      EXPECT_EQ(d->root.customClass, kDispatcherClass);
    } else {
      EXPECT_FALSE(node->callback) << "carries handler " << node->callback->name;
    }
    if (node->kind == NodeKind::Text && w.kind == NodeKind::Text) {
      EXPECT_EQ(std::get<eng::TextDesc>(node->detail).style.font, kTextFont);
    }
    if (node->kind == NodeKind::BitmapText && w.kind == NodeKind::BitmapText) {
      EXPECT_EQ(std::get<eng::BitmapTextDesc>(node->detail).fontFile, kDigitFont);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Timelines: the ranges the code plays lie within each file's timeline. `to` -1: the code
// plays from `from` to the end; `mustReach`: a frame the play has to reach while the code
// waits on it.

struct Play {
  const char* file;
  int from, to;
  int mustReach;
};

// The board applies an item 0.8 s after its animation starts at speed 0.6.
const int kItemLands = static_cast<int>(std::ceil(0.8 * 60 * 0.6));

const Play kPlays[] = {
    {"Texiao_xuanzhetishi.csb", 0, -1, 0},
    {"Texiao_wuxiao.csb", 0, -1, 0},
    {"Donghua_daoju_tiechui.csb", 0, -1, kItemLands},
    {"Donghua_daoju_zhadan.csb", 0, -1, kItemLands},
    {"Donghua_daoju_mofabang.csb", 0, -1, kItemLands},
    {"Donghua_daoju_dangaojiaxunzhuan.csb", 0, -1, 0},
    {"Donghua_daoju_zadanxunzhuan.csb", 0, -1, 0},
    {"Donghua_daoju_mofabangxunzhuan.csb", 0, -1, 0},
    {"Donghua_daoju_jiawubuxunzhuan.csb", 0, -1, 0},
    {"Donghua_renwu_daiji.csb", 0, 120, 0},
    {"Donghua_renwu_deyi.csb", 0, 60, 0},
    {"Donghua_renwu_zhuantou.csb", 0, 110, 0},
    {"GameCsd/Node_StarAnimation.csb", 0, 20, 0},  // a star on the HUD
    {"GameCsd/Node_StarAnimation.csb", 0, 25, 0},  // a star on the win panel
    {"GameCsd/Node_shengli.csb", 0, 135, 0},
    {"GameCsd/Node_Fengkuangshike.csb", 0, 120, 0},
};

TEST_F(GameLayouts, PlayedRangesLieWithinTheTimeline) {
  for (const Play& play : kPlays) {
    SCOPED_TRACE(play.file);
    const eng::LayoutDoc* d = doc(play.file);
    if (!d) continue;
    ASSERT_TRUE(d->timeline) << "no timeline";
    const int duration = d->timeline->duration;
    const int to = play.to < 0 ? duration : play.to;
    EXPECT_LT(play.from, to);
    EXPECT_LE(to, duration);
    EXPECT_LE(play.mustReach, to);
    EXPECT_FALSE(d->timeline->tracks.empty()) << "a timeline that moves nothing";
  }
}

// What shows when a play stops: effects played once on the board stay in the tree and must
// leave nothing behind; a lit star stays lit; the guide stays in view.
struct EndState {
  const char* file;
  int frame;  // -1: the last frame
  std::vector<std::string> shown;
};

TEST_F(GameLayouts, PlaysEndShowingWhatTheCodeLeavesOnScreen) {
  const EndState cases[] = {
      {"Texiao_wuxiao.csb", -1, {}},
      {"Donghua_daoju_tiechui.csb", -1, {}},
      {"Donghua_daoju_zhadan.csb", -1, {}},
      {"Donghua_daoju_mofabang.csb", -1, {}},
      {"GameCsd/Node_StarAnimation.csb", 20, {"Star"}},
      {"GameCsd/Node_StarAnimation.csb", 25, {"Star"}},
      {"Donghua_renwu_deyi.csb", -1, {"Shadow", "Pu"}},
      {"Donghua_renwu_zhuantou.csb", -1, {"Shadow", "Pu"}},
  };
  for (const EndState& c : cases) {
    SCOPED_TRACE(c.file + std::string(" at ") + std::to_string(c.frame));
    const eng::LayoutDoc* d = doc(c.file);
    if (!d || !d->timeline) continue;
    const int frame = c.frame < 0 ? d->timeline->duration : c.frame;
    EXPECT_EQ(layouts::shownAt(d->root, &*d->timeline, frame), c.shown);
  }
}

// The guide switches to its idle loop as soon as a cheer or a look-around ends: both end in
// the pose the idle loop starts from, so the figure does not jump.
TEST_F(GameLayouts, GuidePlaysEndInTheIdlePose) {
  const eng::LayoutDoc* idle = doc("Donghua_renwu_daiji.csb");
  if (!idle || !idle->timeline) return;
  for (const char* file : {"Donghua_renwu_deyi.csb", "Donghua_renwu_zhuantou.csb"}) {
    SCOPED_TRACE(file);
    const eng::LayoutDoc* d = doc(file);
    if (!d || !d->timeline) continue;
    for (eng::TrackProperty property :
         {eng::TrackProperty::Position, eng::TrackProperty::Scale, eng::TrackProperty::Rotation}) {
      SCOPED_TRACE(eng::trackPropertyName(property));
      for (const char* part : {"Pu", "Shadow"}) {
        const NodeDesc* end = layouts::trackTarget(d->root, part);
        const NodeDesc* start = layouts::trackTarget(idle->root, part);
        ASSERT_TRUE(end && start) << part;
        const eng::Point2F a = layouts::pointAt(*end, part, &*d->timeline, property, d->timeline->duration);
        const eng::Point2F b = layouts::pointAt(*start, part, &*idle->timeline, property, 0);
        EXPECT_NEAR(a.x, b.x, 0.01) << part;
        EXPECT_NEAR(a.y, b.y, 0.01) << part;
      }
    }
  }
}

// The selection animations are built stopped on the item button and, when the item is
// deselected, stopped again on frame 0: that frame shows nothing. The code runs them on the
// item button, where every path starts at the attached animation (named after the item); the
// files also hold their nodes once more under the item's name, so that the same paths reach
// drawn nodes when a timeline runs on the animation's own root.
bool reachesDrawnNode(const NodeDesc& from, const std::string& path) {
  const NodeDesc* target = layouts::trackTarget(from, path);
  bool draws = false;
  if (target)
    layouts::forEachNode(*target, [&](const NodeDesc& n, const std::string&) { draws = draws || n.kind == NodeKind::Sprite; });
  return draws;
}

TEST_F(GameLayouts, SelectionAnimationsRunOnTheirItemButton) {
  const eng::LayoutDoc* hud = doc(kHud);
  if (!hud) return;
  for (const ItemButton& item : kItems) {
    SCOPED_TRACE(item.selection);
    const eng::LayoutDoc* anim = doc(item.selection);
    const NodeDesc* hudButton = layouts::findPath(hud->root, item.name, true);
    if (!anim || !hudButton) continue;
    ASSERT_TRUE(anim->timeline);
    NodeDesc button = *hudButton;
    NodeDesc attached = anim->root;
    attached.name = item.name;  // the code names it after the item
    button.children.push_back(attached);

    std::vector<std::string> shown;
    for (const std::string& path : layouts::shownAt(button, &*anim->timeline, 0))
      if (path.rfind(std::string(item.name) + "/", 0) == 0) shown.push_back(path);
    EXPECT_EQ(shown, std::vector<std::string>{}) << "frame 0 shows part of the selection";

    for (const eng::TrackDesc& track : anim->timeline->tracks) {
      EXPECT_EQ(track.target.rfind(std::string(item.name) + "/", 0), 0u) << track.target << " animates the HUD button";
      EXPECT_TRUE(reachesDrawnNode(button, track.target)) << track.target << " reaches no drawn node from the button";
      EXPECT_TRUE(reachesDrawnNode(anim->root, track.target)) << track.target << " reaches no drawn node from its root";
    }
  }
}

// ---------------------------------------------------------------------------------------
// Assets: every picture, font and particle file a game-side layout names is one the asset
// tree provides.

struct Catalogue {
  std::set<std::string> frames, files, fonts, textFonts, particles;
};

Catalogue readCatalogue() {
  Catalogue c;
  const assetgen::Manifest m = assetgen::readManifest(GB_MANIFEST);
  EXPECT_EQ(m.error, "");
  for (const assetgen::ManifestGroup& g : m.groups)
    for (const assetgen::ManifestName& n : g.names) {
      switch (g.kind) {
        case assetgen::GroupKind::Atlas: c.frames.insert(n.name); break;
        case assetgen::GroupKind::Files: c.files.insert(n.name); break;
        case assetgen::GroupKind::Font: c.fonts.insert(g.place + "/" + n.name); break;
        case assetgen::GroupKind::FontMap: c.textFonts.insert(n.name); break;
        case assetgen::GroupKind::Particles: c.particles.insert(n.name); break;
        case assetgen::GroupKind::Sounds: break;
      }
    }
  return c;
}

void checkPicture(const Catalogue& c, const eng::PictureRef& p, const std::string& where) {
  if (p.name.empty()) return;
  const auto& names = p.source == eng::PictureRef::Source::Frame ? c.frames : c.files;
  EXPECT_TRUE(names.count(p.name)) << where << ": no " << (p.source == eng::PictureRef::Source::Frame ? "frame " : "file ")
                                   << p.name;
}

void checkFont(const Catalogue& c, const eng::TextStyle& style, const std::string& where) {
  if (!style.font.empty()) {
    EXPECT_TRUE(c.textFonts.count(style.font)) << where << ": no font " << style.font;
  }
}

TEST_F(GameLayouts, NamePicturesFontsAndFilesTheAssetTreeHas) {
  const Catalogue c = readCatalogue();
  for (const char* name : kGameLayouts) {
    const eng::LayoutDoc* d = doc(name);
    if (!d) continue;
    layouts::forEachNode(d->root, [&](const NodeDesc& n, const std::string& path) {
      const std::string where = std::string(name) + " " + (path.empty() ? "(root)" : path);
      if (auto* s = std::get_if<eng::SpriteDesc>(&n.detail)) checkPicture(c, s->picture, where);
      if (auto* i = std::get_if<eng::ImageDesc>(&n.detail)) checkPicture(c, i->picture, where);
      if (auto* l = std::get_if<eng::LoadingBarDesc>(&n.detail)) checkPicture(c, l->picture, where);
      if (auto* b = std::get_if<eng::ButtonDesc>(&n.detail)) {
        checkPicture(c, b->normal, where);
        checkPicture(c, b->pressed, where);
        checkPicture(c, b->disabled, where);
        checkFont(c, b->titleStyle, where);
      }
      if (auto* t = std::get_if<eng::TextDesc>(&n.detail)) checkFont(c, t->style, where);
      if (auto* f = std::get_if<eng::BitmapTextDesc>(&n.detail)) {
        EXPECT_TRUE(c.fonts.count(f->fontFile)) << where << ": no digit font " << f->fontFile;
      }
      if (auto* p = std::get_if<eng::ParticleDesc>(&n.detail)) {
        EXPECT_TRUE(c.particles.count(p->file)) << where << ": no particle file " << p->file;
      }
      if (auto* l = std::get_if<eng::NestedDesc>(&n.detail)) {
        EXPECT_FALSE(shelf().locate(l->file).empty()) << where << ": no layout " << l->file;
      }
    });
    if (d->timeline)
      for (const eng::TrackDesc& track : d->timeline->tracks)
        for (const eng::KeyframeDesc& key : track.keys)
          if (auto* p = std::get_if<eng::PictureRef>(&key.value)) checkPicture(c, *p, std::string(name) + " key");
  }
}

// ---------------------------------------------------------------------------------------
// HUD geometry. The HUD's root sits at (240, 427); the code holds screen points of its own
// that must land on HUD widgets: the tutorial's highlight holes and the item flights.

struct Spot {
  const char* what;
  float x, y;          // screen point fixed in the code
  float halfW, halfH;  // how far from it the widget's centre may lie
  const char* widget;  // a direct child of the HUD root
};

TEST_F(GameLayouts, HudWidgetsSitWhereTheCodePointsAtThem) {
  const Spot spots[] = {
      {"moves highlight", 34, 696.5, 45, 45, "GameStep1"},
      {"moves highlight", 34, 696.5, 45, 45, "GameStep2"},
      {"bonus streak start", 34, 697.5, 45, 45, "Image_595_Copy"},
      {"clock highlight", 205, 750.5, 50, 50, "daojishi"},
      {"hammer highlight", 75, 71, 42, 42, "DaoJu_Hammer"},
      {"cross bomb highlight", 152, 71, 42, 42, "CrossBomb"},
      {"lollipop highlight", 229, 71, 42, 42, "Lollipop"},
      {"hammer start item lands", 45, 37, 36, 36, "DaoJu_Hammer"},
      {"+5 label starts", 240 + 69, 427 - 390, 36, 36, "AddFiveStep"},
  };
  const eng::LayoutDoc* hud = doc(kHud);
  if (!hud) return;
  for (const Spot& s : spots) {
    SCOPED_TRACE(std::string(s.what) + ": " + s.widget);
    const NodeDesc* w = layouts::findPath(hud->root, s.widget, true);
    ASSERT_NE(w, nullptr);
    EXPECT_LE(std::fabs(240 + hud->root.position.x + w->position.x - s.x), s.halfW);
    EXPECT_LE(std::fabs(427 + hud->root.position.y + w->position.y - s.y), s.halfH);
  }
}

}  // namespace
