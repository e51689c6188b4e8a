// The board with every special piece that docs/play shows: the drags of its script, played
// as the program plays them (a fresh save, the stage from the command line, seed 7), leave a
// row stripe, a column stripe, a cross and a colour piece side by side on the settled board.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/platform/script.h"
#include "tests/play/play_fixture.h"

namespace {

constexpr int kStage = 120;

using SpecialsTest = PlayTest;

TEST_F(SpecialsTest, TheDocumentedDragsLeaveEveryKindOfSpecialPieceOnTheBoard) {
  std::ifstream file(GB_DOCS_DIR "/play/specials.script");
  ASSERT_TRUE(file) << "no docs/play/specials.script";
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  auto steps = eng::platform::parseScript(text.str(), "specials.script", error);
  ASSERT_TRUE(steps) << error;

  launchIntoStage(kStage);
  eng::platform::ScriptPlayer finger(std::move(*steps), director()->getAnimationInterval());
  while (!finger.done()) {
    finger.beforeFrame(*director());
    frames(1);
  }
  ASSERT_FALSE(finger.failed()) << finger.error();
  ASSERT_TRUE(settle());
  ASSERT_FALSE(game()->isStageDecided());

  std::set<DisplayMode> shown;
  for (int row = 0; row < board()->getBoardHeight(); ++row)
    for (int col = 0; col < board()->getBoardWidth(); ++col)
      if (const KLCrushSprite* piece = board()->pieceAt(row, col)) shown.insert(piece->getDisplayMode());
  for (DisplayMode special : {DisplayMode::Horizontal, DisplayMode::Vertical, DisplayMode::Cross, DisplayMode::HolyLight})
    EXPECT_TRUE(shown.count(special)) << "no piece of mode " << static_cast<int>(special);
}

}  // namespace
