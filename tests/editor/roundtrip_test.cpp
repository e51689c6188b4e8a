// The way a stage gets into the game: built in the editor, exported by Play, read back from
// the save by glazeberry-save --stages, and compiled as stage-table text the way the stage
// tables compile theirs. The build ran the first three steps (sample_export_main.cpp).
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/random.h"
#include "game/play/kl_game_scene.h"
#include "tests/editor/editor_fixture.h"

namespace pasted {
#include "sample_stage.inc"
}  // namespace pasted

namespace edtest {
namespace {

// The sample grid has 8 x 6 = 48 cells, the length each compiled matrix must have.
constexpr int kCells = SampleStage::kWidth * SampleStage::kHeight;
// A wrong length stops the build here, before the tests read these arrays through bare pointers
// that carry no size.
static_assert(std::size(pasted::STAGE33) == kStageRowSize);
static_assert(std::size(pasted::STAGE33MATRIX) == kCells);
static_assert(std::size(pasted::STAGE33SPRITEMATRIX) == kCells);

// Copies a bare array into a vector so that gtest compares and prints it whole. `first` must point
// to at least `count` values; nothing here checks that.
std::vector<int> values(const int* first, int count) { return {first, first + count}; }

class RoundTrip : public EditorTest {};

TEST_F(RoundTrip, TheCompiledExportHoldsTheStageOfTheEditorsTestPlay) {
  openEditor();
  buildSampleStage();
  press("Play");
  ASSERT_NE(board(), nullptr);
  const KLGameScene::TestSceneData& d = KLGameScene::testSceneData();
  const int* row = pasted::STAGE33;
  // The compiled row and the scene data are matched field by field, in the order in which the row
  // stores them.
  EXPECT_EQ(values(row, 6), (std::vector<int>{d.moves, d.score, d.colours, d.width, d.height, d.lockInterval}));
  // Pins the numbers as well, since the comparison above would also hold if both sides had gone
  // wrong in the same way.
  EXPECT_EQ(values(row, 6), (std::vector<int>{25, 3500, 5, 8, 6, 3}));
  EXPECT_EQ(values(row + FirstTargetField, kTargetCount), values(d.targets.data(), kTargetCount));
  // 48 consecutive values are compared, so the scene data has to pack its cells by the stage's own
  // width, with no gaps left for wider boards.
  EXPECT_EQ(values(pasted::STAGE33MATRIX, kCells), values(d.cellKinds, kCells));
  EXPECT_EQ(values(pasted::STAGE33WALLMATRIXH, kCells), values(d.hBars, kCells));
  EXPECT_EQ(values(pasted::STAGE33WALLMATRIXV, kCells), values(d.vBars, kCells));
  EXPECT_EQ(values(pasted::STAGE33SPRITEMATRIX, kCells), values(d.initialPieces, kCells));
}

// Both boards as they load, before any frame plays them, from the same random numbers.
TEST_F(RoundTrip, ABoardLoadedFromTheCompiledExportIsTheTestPlaysBoard) {
  openEditor();
  buildSampleStage();
  press("Play");
  ASSERT_NE(board(), nullptr);
  // The generator is reseeded before each of the two boards is created, so both draw their random
  // pieces from the same sequence and can be compared cell by cell.
  eng::rng::reseed();
  eng::RefPtr<KLGameScene> testPlay(KLGameScene::create());
  KLGameLayer* played = nullptr;
  // This scene is held by the test and not run by the director, so its board is searched for among
  // the children instead of being asked for with board().
  for (eng::Node* child : testPlay->getChildren())
    if (auto* b = dynamic_cast<KLGameLayer*>(child)) played = b;
  ASSERT_NE(played, nullptr);

  const int* row = pasted::STAGE33;
  eng::rng::reseed();
  eng::RefPtr<KLGameLayer> loaded(KLGameLayer::create());
  // The stage number is not among initStage()'s arguments, so it is set separately, before the
  // board loads.
  loaded->setStageNum(SampleStage::kStage);
  ASSERT_TRUE(loaded->initStage(row[WidthField], row[HeightField], row[ThreeStarScoreField], row[MoveLimitField],
                                row[ColourCountField], row[LockIntervalField], row + FirstTargetField,
                                pasted::STAGE33MATRIX, pasted::STAGE33WALLMATRIXH, pasted::STAGE33WALLMATRIXV,
                                pasted::STAGE33SPRITEMATRIX));
  EXPECT_EQ(loaded->getMoveCount(), played->getMoveCount());
  EXPECT_EQ(loaded->getBossHP(), played->getBossHP());
  EXPECT_EQ(loaded->getBlackHoleList().size(), played->getBlackHoleList().size());
  EXPECT_EQ(loaded->getMachineList().size(), played->getMachineList().size());
  EXPECT_EQ(loaded->getStageNum(), played->getStageNum());
  int presets = 0;
  for (int r = 0; r < SampleStage::kHeight; ++r) {
    for (int c = 0; c < SampleStage::kWidth; ++c) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      EXPECT_EQ(loaded->cellKindAt(r, c), played->cellKindAt(r, c));
      EXPECT_EQ(loaded->hBarAt(r, c) != nullptr, played->hBarAt(r, c) != nullptr);
      EXPECT_EQ(loaded->vBarAt(r, c) != nullptr, played->vBarAt(r, c) != nullptr);
      KLCrushSprite* a = loaded->pieceAt(r, c);
      KLCrushSprite* b = played->pieceAt(r, c);
      ASSERT_EQ(a != nullptr, b != nullptr);
      // The assertion above leaves both pieces null or both set, so testing `a` covers `b` too.
      if (!a) continue;
      EXPECT_EQ(a->getDisplayMode(), b->getDisplayMode());
      EXPECT_EQ(a->isVisible(), b->isVisible());
      EXPECT_EQ(a->getImgIndex(), b->getImgIndex());
      // Counts preset cells that hold a piece; -1 in the matrix means a random one. The total of 4
      // checked below shows that the comparison really met presets.
      presets += pasted::STAGE33SPRITEMATRIX[r * SampleStage::kWidth + c] >= 0;
    }
  }
  EXPECT_EQ(presets, 4);
  EXPECT_EQ(loaded->cellKindAt(3, 5), CellKind::Meteor) << "the meteor painted on a cell";
  EXPECT_EQ(loaded->cellKindAt(5, 1), CellKind::EmptyStart);
}

}  // namespace
}  // namespace edtest
