/*
 * Checks how a board piece's colour, display mode and hit counter turn into the frames, child
 * layers, running actions and sounds it shows. The tests make pieces through make(), change their
 * mode or counter, then compare sprites with named frames from the frame cache. SetUp therefore
 * loads the frames before a piece exists, and runs a scene for the pieces to join, as their
 * blinking, spinning and shaking are actions. Recorded sounds add up within a test until cleared,
 * so a closing count covers the pieces before it too.
 */
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "game/board/board_visuals.h"
#include "tests/board/board_fixture.h"

namespace {

class PieceTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    loadBoardFrames();
    scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    step();
  }
  // False for a null node or a name the cache lacks, so a missing layer reads as "not shown" and
  // the arrow checks can ask for tags that have no child. The node must be a Sprite, as the cast
  // does not check.
  static bool shows(eng::Node* node, const char* frame) {
    eng::SpriteFrame* wanted = eng::SpriteFrameCache::getInstance()->findSpriteFrame(frame);
    return node && wanted && static_cast<eng::Sprite*>(node)->isFrameDisplayed(wanted);
  }
  static bool showsChild(KLCrushSprite* p, int tag, const char* frame) { return shows(p->getChildByTag(tag), frame); }
  // A piece in the running scene, so that its actions run.
  eng::RefPtr<KLCrushSprite> make(int image) {
    // Row 2, column 3, as the first test reads back. The last argument is the colour, and -1
    // leaves it to chance.
    KLCrushSprite* p = KLCrushSprite::create(2, 3, 6, 7, image);
    scene->addChild(p);
    return eng::RefPtr<KLCrushSprite>(p);
  }
  eng::Scene* scene = nullptr;
};

TEST_F(PieceTest, RandomPiecesTakeAColourOfTheStage) {
  bool seen[6] = {};
  // If the six colours are equally likely, 300 draws miss one of them with a chance of about 6 ×
  // (5/6)^300, near 1e-23, so the test does not fail by bad luck.
  for (int i = 0; i < 300; ++i) {
    auto p = make(-1);
    // These must be ASSERTs: the index is used to write into seen, and a value outside 0 to 5 has
    // to end the test first.
    ASSERT_GE(p->getImgIndex(), 0);
    ASSERT_LT(p->getImgIndex(), 6);
    seen[p->getImgIndex()] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  auto p = make(4);
  EXPECT_EQ(p->getRow(), 2);
  EXPECT_EQ(p->getCol(), 3);
  EXPECT_EQ(p->getContentSize(), eng::Size(52, 52));
  EXPECT_EQ(KLCrushSprite::getContentWidth(1, 9), 52);
  EXPECT_TRUE(shows(p->getDisplaySprite(), "C_Monster_lvse_Crush.png"));
  EXPECT_EQ(p->getDisplaySprite()->getScale(), 0.5f);
  EXPECT_EQ(p->getChildrenCount(), 1u) << "a plain piece draws its face alone";
}

TEST_F(PieceTest, SpecialModesKeepTheColourAndDrawTheirDecoration) {
  struct Case {
    DisplayMode mode;
    std::vector<int> arrows;
    const char* background;
    bool glow;
  };
  const Case cases[] = {
      {DisplayMode::Horizontal, {300, 400}, "P_game_BGdanpai01.png", false},
      {DisplayMode::Vertical, {100, 200}, "P_game_BGdanpai01.png", false},
      {DisplayMode::Cross, {100, 200, 300, 400}, "P_game_BGshizi01.png", false},
      {DisplayMode::HolyLight, {}, "P_game_BGtongse01.png", true},
  };
  for (const Case& c : cases) {
    // Starts the sound count afresh for this mode, so the single effect still counted at the end
    // of the round shows that going back to Normal added none.
    clearSounds();
    auto p = make(0);
    p->setDisplayMode(c.mode);
    EXPECT_EQ(p->getImgIndex(), 0);
    EXPECT_EQ(p->getDisplayMode(), c.mode);
    EXPECT_TRUE(shows(p->getDisplaySprite(), "C_Monster_zise_Crush.png"));
    EXPECT_TRUE(showsChild(p.get(), 1000, c.background)) << static_cast<int>(c.mode);
    EXPECT_EQ(p->getChildByTag(2000)->getNumberOfRunningActions(), 1u) << "the second background blinks";
    for (int tag : {100, 200, 300, 400}) {
      const bool arrow = std::find(c.arrows.begin(), c.arrows.end(), tag) != c.arrows.end();
      EXPECT_EQ(showsChild(p.get(), tag, "P_game_jiantou20.png"), arrow) << tag;
    }
    // Null for modes without a glow. The pointer is used again after the return to Normal, which
    // hides this layer but keeps it as a child.
    eng::Node* glow = p->getChildByTag(3000);
    EXPECT_EQ(glow && glow->isVisible(), c.glow);
    if (c.glow) {
      EXPECT_EQ(glow->getChildren().front()->getNumberOfRunningActions(), 1u) << "a shown glow spins";
    }
    EXPECT_EQ(effects(), std::vector<std::string>{"effectCrush.mp3"});

    p->setDisplayMode(DisplayMode::Normal);
    // Each layer the mode made is left empty, hidden and still; the others were never made.
    for (int tag : {100, 200, 300, 400, 1000, 2000, 3000}) {
      eng::Node* layer = p->getChildByTag(tag);
      if (!layer) continue;
      EXPECT_FALSE(layer->isVisible()) << tag;
      EXPECT_EQ(layer->getNumberOfRunningActions(), 0u) << tag;
      // The glow is left out of the frame check; its moving part is its first child, whose
      // stillness is checked after the loop.
      if (tag != 3000) {
        EXPECT_TRUE(showsChild(p.get(), tag, "crush_n.png")) << tag;
      }
    }
    if (glow) {
      EXPECT_EQ(glow->getChildren().front()->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(effects().size(), 1u) << "plain pieces play no sound";
  }
}

TEST_F(PieceTest, ObstacleModesSetTheirImageAndCounter) {
  struct Case {
    DisplayMode mode;
    // The counter is checked as a range because a black hole may start anywhere from 3 to 5; equal
    // bounds pin the other modes to one number.
    int image, lowCount, highCount, z;
    const char* frame;
  };
  const Case cases[] = {
      {DisplayMode::Block, 8, 3, 3, 100, "P_game_yunshi01.png"},
      {DisplayMode::BlackHole, 9, 3, 5, 10000, "P_game_heidong.png"},
      {DisplayMode::Machine, 10, 3, 3, 0, "I_normal_paotai_Crush01.png"},
      {DisplayMode::CrushWall, 11, 2, 2, 0, "P_game_tiegun.png"},
  };
  for (const Case& c : cases) {
    auto p = make(2);
    p->setDisplayMode(c.mode);
    EXPECT_EQ(p->getImgIndex(), c.image);
    EXPECT_GE(p->getBlockCount(), c.lowCount);
    EXPECT_LE(p->getBlockCount(), c.highCount);
    EXPECT_EQ(p->getLocalZOrder(), c.z);
    EXPECT_TRUE(shows(p->getDisplaySprite(), c.frame)) << c.frame;
  }
  // A lock lies over the face as a child, so the piece keeps colour 2 where the obstacles above
  // replace it with 8 to 11. Its tag 100 is also that of an arrow in the special modes.
  auto locked = make(2);
  locked->setDisplayMode(DisplayMode::Lock);
  EXPECT_EQ(locked->getImgIndex(), 2);
  EXPECT_TRUE(showsChild(locked.get(), 100, "I_normal_suo.png"));
  EXPECT_EQ(locked->getChildByTag(100)->getLocalZOrder(), 10);
  EXPECT_TRUE(effects().empty());
}

TEST_F(PieceTest, HitsChangeTheFramesOfMeteorsMachinesAndBars) {
  auto meteor = make(0);
  meteor->setDisplayMode(DisplayMode::Block);
  meteor->setBlockModeCount(2);
  EXPECT_TRUE(shows(meteor->getDisplaySprite(), "P_game_yunshi02.png"));
  meteor->setBlockModeCount(1);
  EXPECT_TRUE(shows(meteor->getDisplaySprite(), "P_game_yunshi03.png"));
  EXPECT_EQ(meteor->getBlockCount(), 1);
  EXPECT_EQ(meteor->getDisplaySprite()->getNumberOfRunningActions(), 1u) << "one shake at a time";
  // Enough steps for the shake to run out; the middle of a 52 by 52 piece is (26, 26).
  for (int i = 0; i < 61; ++i) step();
  EXPECT_EQ(meteor->getDisplaySprite()->getPosition(), eng::Vec2(26, 26)) << "the face is back in the middle";

  auto machine = make(0);
  machine->setDisplayMode(DisplayMode::Machine);
  // The counter starts at 3, so the hits leave 2, 1 and 0, and the last two share a frame.
  const char* frames[] = {"I_normal_paotai_Crush02.png", "I_normal_paotai_Crush03.png", "I_normal_paotai_Crush03.png"};
  for (int hit = 0; hit < 3; ++hit) {
    machine->makeMachineAction();
    EXPECT_EQ(machine->getBlockCount(), 2 - hit);
    EXPECT_TRUE(shows(machine->getDisplaySprite(), frames[hit])) << hit;
  }
  // One above the starting 3, so the next hit lands on 3 and must bring back the first frame: the
  // picture follows the counter, not the number of hits taken.
  machine->setBlockCount(4);
  machine->makeMachineAction();
  EXPECT_EQ(machine->getBlockCount(), 3);
  EXPECT_TRUE(shows(machine->getDisplaySprite(), "I_normal_paotai_Crush01.png")) << "recharged";

  auto bar = make(0);
  bar->setDisplayMode(DisplayMode::CrushWall);
  bar->makeCrushWallAction();
  EXPECT_EQ(bar->getBlockCount(), 1);
  EXPECT_TRUE(shows(bar->getDisplaySprite(), "P_game_tiegun01.png"));
  EXPECT_EQ(count("blockhit.mp3"), 3) << "two meteor hits and a bar hit";
}

}  // namespace
