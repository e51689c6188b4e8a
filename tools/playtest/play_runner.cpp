/*
 * Drives one play frame by frame: settle whether it has ended, run a due reshuffle, let the player
 * drag, then step the board. Loading must come first, since it creates the turn runner that each
 * step uses. The outcome starts as stuck and is changed only by a win or a loss, so every other
 * way of ending leaves it stuck. The board and the player draw from separate dice.
 */
#include "tools/playtest/play_runner.h"

#include <algorithm>

#include "game/board/stage_tables.h"
#include "game/data/kl_base_data_center.h"
#include "game/play/stage_time_table.h"

namespace playtest {

namespace {

constexpr int kFramesPerSecond = 60;
// The game controller's no-moves animation plays this long before the board reshuffles.
constexpr int kNoMovesAnimationFrames = 60;
// A play that has not ended after this much game time is stuck.
constexpr int kFrameLimit = 20 * 60 * kFramesPerSecond;
// The player looks this long for a move the board says exists before giving up.
constexpr int kNoMoveSeenLimit = 5 * kFramesPerSecond;
constexpr int kRefusedLimit = 3;

// The stage sits from bit 40 up, the player kind from bit 32 and the seed in the low 32 bits. The
// board's seed leaves the kind out, so different players on the same stage and seed start with the
// same board dice.
uint64_t playerSeed(const PlaySettings& s) {
  return (uint64_t(s.stage) << 40) ^ (uint64_t(s.player) << 32) ^ s.seed ^ 0x5eed0000'00000000ull;
}

// Clamping stops an overfilled target from hiding an open one: needs of 3 and -2 count as 3, not
// 1.
int openTargets(const klrules::Board& board) {
  int n = 0;
  for (int i = 0; i < kTargetCount; ++i) n += std::max(board.getNeedToRemoveSprite(i), 0);
  return n;
}

}  // namespace

uint64_t boardSeed(int stage, uint32_t seed) { return (uint64_t(stage) << 40) ^ seed ^ 0xb0a4d000'00000000ull; }

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won: return "won";
    case Outcome::Lost: return "lost";
    case Outcome::Stuck: return "stuck";
  }
  return "?";
}

// The dice are seeded from settings_, not from the parameter, which has been moved from by then.
// This relies on settings_ being declared before both dice.
PlayRunner::PlayRunner(PlaySettings settings)
    : settings_(std::move(settings)),
      dice_(playerSeed(settings_)),
      boardDice_(boardSeed(settings_.stage, settings_.seed)) {
  player_ = settings_.player == PlayerKind::Scripted ? std::make_unique<ScriptedPlayer>(settings_.script)
                                                      : makePlayer(settings_.player, settings_.playerSettings);
}

void PlayRunner::load() {
  result_ = PlayResult{};
  moves_.clear();
  moveFrames_.clear();
  result_.stage = settings_.stage;
  result_.seed = settings_.seed;
  timeLimit_ = stageTimeLimit(settings_.stage);
  const StageArrays arrays = stageArrays(settings_.stage);
  // A stage without a table row is decided at once: the first advance returns false and the result
  // stays stuck with 0 frames.
  if (!arrays.row) {
    decided_ = true;
    return;
  }
  board_ = klrules::Board{};
  board_.setStageNum(settings_.stage);
  board_.setDropRandNum();
  board_.initStage(klrules::stageSetup(arrays.row, arrays.cellKinds, arrays.hBars, arrays.vBars, arrays.pieces),
                   boardDice_);
  board_.clearEvents();
  turns_.emplace(board_, boardDice_);
  turns_->onNoMoves = [this] {
    ++result_.reshuffles;
    // Only schedules the reshuffle: when moves run out at frame 100, advance performs it at frame
    // 160.
    reshuffleAt_ = frame_ + kNoMovesAnimationFrames;
  };
  result_.stageScore = board_.getStageScore();
  turns_->start(settings_.useItems);
}

bool PlayRunner::playerMayMove() const {
  if (board_.getShowTime() || board_.getGameOver()) return false;
  // At a pace of 3.0 the gap is 180 frames. The far negative start of lastMoveFrame_ lets the
  // first move go without a wait, and a refused drag restarts the gap too.
  if (timeLimit_ > 0 && frame_ - lastMoveFrame_ < settings_.movePace * kFramesPerSecond) return false;
  return turns_->settled();
}

// The controller's view of the end: true once the play is decided.
bool PlayRunner::decide() {
  // The negative start value makes this a one-time record, taken when show time is first seen.
  if (board_.getShowTime() && result_.movesLeft < 0 && timeLimit_ == 0) result_.movesLeft = board_.getMoveCount();
  if (timeLimit_ > 0) {
    // Whole seconds, so a limit of 60 ends the stage at frame 3660, when elapsed first reads 61.
    // Meeting the targets early only records the seconds left; a timed stage still runs until its
    // clock is out.
    const int elapsed = frame_ / kFramesPerSecond;
    if (result_.secondsLeft < 0 && openTargets(board_) == 0) result_.secondsLeft = std::max(timeLimit_ - elapsed, 0);
    // The clock shows the limit, counts down once a second and ends the stage on the tick
    // that would take it below zero.
    if (elapsed <= timeLimit_) return false;
    board_.setGameOver(true);
    result_.outcome = openTargets(board_) == 0 ? Outcome::Won : Outcome::Lost;
    return true;
  }
  // Checked before game over, so a board that reports both counts as won.
  if (board_.getStageOver()) {
    result_.outcome = Outcome::Won;
    return true;
  }
  if (board_.getGameOver()) {
    result_.outcome = Outcome::Lost;
    return true;
  }
  return false;
}

bool PlayRunner::advance() {
  if (decided_) return false;
  if (decide() || frame_ >= kFrameLimit) {
    decided_ = true;
  } else {
    if (reshuffleAt_ >= 0 && frame_ >= reshuffleAt_) {
      reshuffleAt_ = -1;
      turns_->reshuffle();
    }
    if (playerMayMove()) {
      const std::optional<Swap> swap = player_->choose(GridModel(board_), dice_);
      if (!swap) {
        // A script that runs out ends the play at once. Other players get 300 such frames, and the
        // next one ends it; choosing a swap resets the count.
        if (settings_.player == PlayerKind::Scripted || ++unseenFrames_ > kNoMoveSeenLimit) decided_ = true;
      } else {
        unseenFrames_ = 0;
        lastMoveFrame_ = frame_;
        if (turns_->drag(swap->from, swap->to)) {
          ++result_.movesMade;
          moves_.push_back(*swap);
          moveFrames_.push_back(frame_);
          refusedInARow_ = 0;
        } else if (++refusedInARow_ >= kRefusedLimit) {
          decided_ = true;
        }
      }
    }
  }
  if (decided_) {
    if (result_.outcome == Outcome::Won)
      result_.stars = KLBaseDataCenter::getStartNum(board_.getTotolScore(), board_.getStageScore());
    result_.score = board_.getTotolScore();
    result_.targetsLeft = openTargets(board_);
    result_.frames = frame_;
    return false;
  }
  // A decided play returns before this step, so frame_ equals the number of board frames run.
  turns_->frame();
  ++frame_;
  return true;
}

PlayResult PlayRunner::run() {
  load();
  while (advance()) {
  }
  return result_;
}

PlayResult playStage(const PlaySettings& settings) {
  PlayRunner runner(settings);
  return runner.run();
}

}  // namespace playtest
