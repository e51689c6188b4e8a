// Every panel in each of its states: every text it shows lies within the picture it stands on
// (a button, a plate, a day's box; not the item a count is about), across; a text that would not fit is scaled down to fit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/core/director.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "game/data/kl_base_data_center.h"
#include "game/data/year_clock.h"
#include "game/panels/kl_neng_liang_bu_chong.h"
#include "game/panels/kl_panel.h"
#include "game/play/kl_buy_game_prop_panel.h"
#include "game/play/kl_game_end_panel.h"
#include "tests/panels/panel_fixture.h"

namespace gbtest {
namespace {

// Looks for labels that stick out sideways from the picture behind them, by comparing boxes in
// world coordinates. overflows() takes the layout of each shown panel, gathers its texts and
// pictures, pairs a text with one picture and describes the misfits. The cases tap their way into
// a panel state and pass those lines on through expectFits(). Boxes are taken where the nodes
// stand at that moment, so a state needs time to settle before it is measured.
eng::Rect screenBox(const eng::Node* node) {
  const eng::Size size = node->getContentSize();
  const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2::ZERO);
  const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
  // A mirrored node swaps its corners, so the smaller coordinate and the absolute difference keep
  // the box upright. Two opposite corners describe the box only as long as the node is not
  // rotated.
  return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool shownOnScreen(const eng::Node* node) {
  // Each node has a visible flag of its own, so one hidden ancestor is enough to keep the node off
  // the screen.
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

bool isText(const eng::Node* node) {
  if (auto* t = dynamic_cast<const eng::ui::Text*>(node)) return !t->getString().empty();
  if (auto* t = dynamic_cast<const eng::ui::TextBMFont*>(node)) return !t->getString().empty();
  return false;
}

std::string textOf(const eng::Node* node) {
  if (auto* t = dynamic_cast<const eng::ui::Text*>(node)) return t->getString();
  // The cast is unchecked: call this only for nodes that isText() has accepted.
  return static_cast<const eng::ui::TextBMFont*>(node)->getString();
}

// An item's or a currency's picture is what a count is about, not the box it sits in.
bool isItemPicture(const eng::Node* node) {
  auto* image = dynamic_cast<const eng::ui::ImageView*>(node);
  if (!image) return false;
  std::string name = image->getPicture().name;
  // The name loses its four-character extension, so a picture called DaoJu_Hammer.png is looked up
  // as DaoJu_Hammer. A shorter name has to leave first, or the subtraction below would wrap
  // around.
  if (name.size() < 4) return false;
  name.resize(name.size() - 4);
  return KLBaseDataCenter::GetDaoJuNumberID(name) >= 0 || name == kStaminaId || name == kDiamondId || name == kGoldId;
}

bool isPicture(const eng::Node* node) {
  // A picture inside a button is left out so that the button itself serves as the box of its
  // title. Item pictures and whatever hangs directly on them are left out too, as are pictures
  // without width.
  return (dynamic_cast<const eng::ui::ImageView*>(node) || dynamic_cast<const eng::ui::Button*>(node) ||
          dynamic_cast<const eng::Sprite*>(node)) &&
         node->getContentSize().width > 0 && !isItemPicture(node) && !isItemPicture(node->getParent()) &&
         !dynamic_cast<const eng::ui::Button*>(node->getParent());
}

void collect(eng::Node* node, std::vector<eng::Node*>& texts, std::vector<eng::Node*>& pictures) {
  // Leaving here skips the whole subtree, since nothing below a hidden node can be seen.
  if (!node->isVisible()) return;
  if (isText(node)) texts.push_back(node);
  if (isPicture(node)) pictures.push_back(node);
  for (eng::Node* child : node->getChildren()) collect(child, texts, pictures);
}

void shownPanels(eng::Node* node, std::vector<eng::Node*>& layouts) {
  if (auto* panel = dynamic_cast<KLBasePanel*>(node); panel && panel->isShown()) layouts.push_back(panel->getLayout());
  // The walk goes on below a panel that was found, so a panel lying inside another is measured as
  // well.
  for (eng::Node* child : node->getChildren()) shownPanels(child, layouts);
}

// How deep in the tree the nearest node above both lies.
int sharedDepth(const eng::Node* a, const eng::Node* b) {
  auto depth = [](const eng::Node* n) {
    int d = 0;
    for (; n; n = n->getParent()) ++d;
    return d;
  };
  // The deeper node climbs until both are level, then both climb together until they meet. The
  // root has depth 1; a title six deep on a button five deep gives 5, and two nodes with no common
  // ancestor give 0.
  int da = depth(a), db = depth(b);
  for (; da > db; --da) a = a->getParent();
  for (; db > da; --db) b = b->getParent();
  for (; a != b; a = a->getParent(), b = b->getParent()) --da;
  return da;
}

// The texts of every shown panel that reach past the picture they stand on: of the shown
// pictures under the text's middle and taller than it, the nearest kin in the tree (a button
// for its title, a day's box for its count), the smallest among equals.
std::vector<std::string> overflows() {
  std::vector<eng::Node*> layouts;
  shownPanels(eng::Director::getInstance()->getRunningScene(), layouts);
  std::vector<std::string> found;
  for (eng::Node* layout : layouts) {
    std::vector<eng::Node*> texts, pictures;
    collect(layout, texts, pictures);
    for (eng::Node* text : texts) {
      // collect() only saw flags from the layout downwards; this also rules out a layout whose own
      // ancestors are hidden.
      if (!shownOnScreen(text)) continue;
      const eng::Rect t = screenBox(text);
      const eng::Vec2 middle(t.getMidX(), t.getMidY());
      const eng::Node* box = nullptr;
      int kinship = -1;
      float area = 0;
      for (eng::Node* picture : pictures) {
        if (picture == text || !shownOnScreen(picture)) continue;
        const eng::Rect p = screenBox(picture);
        // A picture no taller than the text, such as a thin line behind it, cannot be the plate
        // the text stands on.
        if (!p.containsPoint(middle) || p.size.height <= t.size.height) continue;
        const float a = p.size.width * p.size.height;
        const int k = sharedDepth(text, picture);
        // Kinship comes before size: a button sharing depth 5 with its title wins over a smaller
        // plate sharing only depth 3. Area decides only when the depths are equal.
        if (!box || k > kinship || (k == kinship && a < area)) box = picture, kinship = k, area = a;
      }
      // A text with no picture behind its middle stands free and has no width to keep to.
      if (!box) continue;
      const eng::Rect b = screenBox(box);
      constexpr float kSlack = 1;
      // Only the left and right edges are compared, and each may be passed by up to one unit.
      if (t.getMinX() >= b.getMinX() - kSlack && t.getMaxX() <= b.getMaxX() + kSlack) continue;
      std::ostringstream line;
      line << layout->getName() << ": \"" << textOf(text) << "\" (" << text->getName() << ", " << t.size.width
           << " wide) past " << box->getName() << " (" << b.size.width << " wide)";
      found.push_back(line.str());
    }
  }
  return found;
}

class TextFit : public PanelTest {
 protected:
  void expectFits(const std::string& state) {
    // Every misfit is added as a failure of its own without ending the case, so one run lists them
    // all.
    for (const std::string& line : overflows()) ADD_FAILURE() << state << ": " << line;
  }
};

TEST_F(TextFit, EveryMapPanelInEachOfItsStates) {
  struct State {
    const char* name;
    int stage;
    Purse purse;
    std::function<void(TextFit&)> prepare;
    // Widget names separated by semicolons, tapped in order; the last tap leads into the state to
    // be measured.
    const char* steps;
  };
  const std::vector<State> states = {
      {"level start, locked", 3, {}, nullptr, "3/Btn_OpenGuanKa"},
      {"level start, chosen", 20, {25, 0, 20000}, nullptr, "20/Btn_OpenGuanKa;Btn_SelDaoJu1;Btn_SelDaoJu2;Btn_SelDaoJu3"},
      {"refill, counting", 10, {3, 500, 0}, nullptr, "Btn_AddLife"},
      {"refill, full", 10, {25, 0, 0}, nullptr, "Btn_AddLife;Btn_BuyEnergyCrucible"},
      {"shop", 10, {25, 500, 0}, nullptr, "Btn_Shop"},
      {"value packs", 10, {25, 500, 0}, nullptr, "Btn_Shop;Btn_OpenCZLB"},
      {"purchase", 10, {25, 500, 0}, nullptr, "Btn_Shop;DaoJu_Hammer/Btn_OpenBuyDaoJuPanel"},
      {"sign-in", 10, {}, nullptr, "Btn_MainSignIn"},
      {"received items", 10, {}, nullptr, "Btn_MainSignIn;MainUI_SignIn/Btn_SignIn"},
      {"star exchange", 26, {}, nullptr, "Btn_StarExchange"},
      {"settings", 10, {}, nullptr, "Btn_Menu;Btn_Set"},
      {"help", 10, {}, nullptr, "Btn_Menu;Btn_Set;Btn_Feedback"},
      {"about", 10, {}, nullptr, "Btn_Menu;Btn_Set;Btn_AboutUs"},
      {"item descriptions", 20, {}, nullptr, "20/Btn_OpenGuanKa;daojushuoming"},
      {"backpack", 10, {}, [](TextFit&) {
         for (const char* item : {"Mid_EnergyPotion", "DaoJu_Hammer", "CrossBomb", "AddFiveStep"})
           KLBaseDataCenter::SaveDaoJu(item, 12, true);
       }, "Btn_Menu;Btn_Backpack;DaoJu_Hammer/DaoJuImage"},
      {"daily task", 10, {}, [](TextFit&) { KLBaseDataCenter::iniNewTask(); }, "Btn_Task"},
      {"magic door", 40, {}, nullptr, "MagicDoor_1/OpenMagicDoorPanel"},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    // The framework calls SetUp once for the whole case, so each state calls it again to begin
    // anew.
    SetUp();
    openMapAt(s.stage, s.purse);
    // This has to follow openMapAt, which launches on a save of its own, and come before the taps
    // that open the panel showing these items.
    if (s.prepare) s.prepare(*this);
    advance(1.0f);
    std::stringstream steps(s.steps);
    for (std::string step; std::getline(steps, step, ';');) {
      // A tap that fails is reported and the walk goes on, so the remaining states still get
      // measured.
      EXPECT_TRUE(tap(step)) << step;
      advance(0.6f);
    }
    expectFits(s.name);
  }
}

// A floating notice is drawn over everything of its panel (the potion boxes, the backpack's
// bubble) with a dark outline.
TEST_F(TextFit, FloatingNoticesAreDrawnAboveTheirPanelWithAnOutline) {
  auto expectOnTop = [](eng::Node* notice, const char* what) {
    // A fatal check inside the lambda leaves only the lambda, so the case continues with the next
    // notice.
    ASSERT_NE(notice, nullptr) << what;
    EXPECT_TRUE(notice->isVisible()) << what;
    for (eng::Node* sibling : notice->getParent()->getChildren()) {
      if (sibling == notice) continue;
      // An equal order is not enough: the notice must be strictly above each sibling.
      EXPECT_GT(notice->getLocalZOrder(), sibling->getLocalZOrder()) << what << " under " << sibling->getName();
    }
    auto* text = dynamic_cast<eng::ui::Text*>(notice);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->getImageStyle().outline) << what;
    EXPECT_GE(text->getImageStyle().outline->width, 2) << what;
  };
  openMapAt(10, {25, 0, 0});
  KLBaseDataCenter::SaveDaoJu("EnergyCrucible", 1, true);
  KLBaseDataCenter::SaveDaoJu("Mid_EnergyPotion", 1, true);
  ASSERT_TRUE(tap("Btn_AddLife"));
  advance(0.5f);
  ASSERT_TRUE(tap("Btn_BuyEnergyCrucible"));
  // Two frames only, because the notice floats away and has to be examined while it is still up.
  frames(2);
  eng::Node* notice = nullptr;
  for (eng::Node* child : KLNengLiangBuChong::Instance->getLayout()->getChildren())
    if (auto* text = dynamic_cast<eng::ui::Text*>(child); text && text->getString() == "体力已满！") notice = child;
  expectOnTop(notice, "the stamina panel's notice");
  advance(1.5f);
  KLNengLiangBuChong::Instance->CloseNengLiangBuChongPanel();
  advance(0.5f);

  ASSERT_TRUE(tap("Btn_Menu"));
  advance(0.5f);
  ASSERT_TRUE(tap("Btn_Backpack"));
  advance(0.5f);
  ASSERT_TRUE(tap("Mid_EnergyPotion/DaoJuImage"));
  frames(2);
  ASSERT_TRUE(tap("Btn_UseIteam"));
  frames(2);
  expectOnTop(find("CurTiLiPromet"), "the backpack's notice");
}

TEST_F(TextFit, EveryGamePanelInEachOfItsStates) {
  openGameAt(12, {25, 100, 0});
  ASSERT_TRUE(waitForPlay());
  ASSERT_TRUE(tap("Btn_StopGame"));
  advance(0.5f);
  expectFits("pause");
  ASSERT_TRUE(tap("Btn_CloseStopGame"));
  advance(0.5f);
  ASSERT_TRUE(tap("AddFiveStep/Btn_ChooseDaoJu"));
  advance(0.5f);
  expectFits("the item purchase");
  // Each panel is closed before the next step, since overflows() measures all shown panels and
  // would blame a leftover on the wrong state.
  KLBuyGamePropPanel::Instance->CloseBuyGamePropPanel();
  advance(0.5f);
  ASSERT_TRUE(playLastMove());
  ASSERT_TRUE(waitFor("Btn_CloseFail1Panel", 1.2f));
  advance(0.5f);
  expectFits("the first fail panel");
  ASSERT_TRUE(tap("Btn_CloseFail1Panel"));
  advance(0.5f);
  expectFits("the second fail panel");
  // The game has just been lost, so a win is stored and its panel opened directly instead of being
  // played for.
  KLBaseDataCenter::SetOpenPanelAct(KLGameEndPanel::Instance->OpenGameEndPanel(storeWin(12, 100000, 3000)));
  advance(3.5f);
  expectFits("the win panel");
}

}  // namespace
}  // namespace gbtest
