#pragma once
// Whole stages as a player plays them, headless: the program launched at the logo, a stage
// handed over as the level start panel hands it over, the HUD and panels tapped by their
// widget names, the board played by drags a finger makes.
#include <string>

#include "engine/core/math.h"
#include "game/board/kl_game_layer.h"
#include "game/play/kl_game_scene_panel_manger.h"
#include "game/play/kl_game_teach_steps.h"
#include "tests/support/game_test.h"
#include "tools/playtest/player_random.h"

class PlayTest : public gbtest::GameTest {
 protected:
  // Launched, with stage `stage` as the next one to play (every stage below it passed) and
  // every tutorial below it done, unless told otherwise.
  void prepareSave(int stage, bool tutorialsBefore = true);
  // The level start panel's hand-over: the stage number, a new game scene, the items.
  void enterStage(int stage, bool addThreeStep = false, bool hammer = false, bool sameColour = false);
  // The program as main() starts it with --stage: the launch, then the stage, no frame between.
  static void launchIntoStage(int stage);
  // Until the intro has flown its targets and the board plays (a tutorial may hold it).
  ::testing::AssertionResult waitForPlay();

  static KLGameScenePanelManger* game() { return KLGameScenePanelManger::Instance; }
  static KLGameLayer* board() { return KLGameScenePanelManger::m_GameLayer; }

  // A finger on the piece at `from`, moved onto the neighbour at `to`, lifted.
  void drag(TeachCell from, TeachCell to);
  // Frames until the board has nothing left to do, at most `seconds`.
  ::testing::AssertionResult settle(float seconds = 20);
  // The greedy player's best swap, dragged; false when it sees none.
  bool playBestMove();
  // One move left, played: the stage is lost.
  ::testing::AssertionResult playLastMove();
  // Moves until the stage is decided, at most `moves`.
  ::testing::AssertionResult playUntilDecided(int moves = 60);

  // Does what a tutorial step asks, as its hand shows it, and lets the board settle.
  void doTeachStep(const TeachStep& step);
  // Every step of the running tutorial done in turn, until it ends.
  ::testing::AssertionResult walkTutorial();

  // The moves label as the player reads it.
  int movesShown();
  // The number on the counter of a target.
  int counterShown(int image);

  playtest::PlayerRandom dice{3};
};
