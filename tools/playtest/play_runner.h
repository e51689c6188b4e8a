#pragma once
// One play of one stage: the stage's rules board played as its view plays it (TurnRunner, at
// 1/60 s frames), a simulated player dragging pieces as a finger would, and the game
// controller's part (the clock of timed stages, the reshuffle after the no-moves animation)
// played by the runner. A play is fully determined by its stage, player and seed, and holds
// no process state, so plays may run side by side.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/board.h"
#include "game/rules/turn_runner.h"
#include "tools/playtest/players.h"

namespace playtest {

enum class Outcome : int32_t {
  Won = 0,
  Lost = 1,
  // The board never settled, or the player saw no move the board would take: a fault of the
  // board or of the player, never a verdict on the stage.
  Stuck = 2,
};
const char* outcomeName(Outcome outcome);

struct PlaySettings {
  int stage = 1;
  PlayerKind player = PlayerKind::Greedy;
  uint32_t seed = 1;
  // On timed stages a move is made at most this often (seconds of game time).
  double movePace = 3.0;
  // Bring the start-of-stage colour item.
  bool useItems = false;
  PlayerSettings playerSettings;
  // Moves for the scripted player (cell indices, bottom row first).
  std::vector<Swap> script;
};

struct PlayResult {
  int32_t stage = 0;
  uint32_t seed = 0;
  Outcome outcome = Outcome::Stuck;
  int32_t movesMade = 0;       // accepted swaps
  int32_t movesLeft = -1;      // moves left when the targets were done (wins of move stages)
  int32_t secondsLeft = -1;    // clock left when the targets were done (wins of timed stages)
  int32_t score = 0;
  int32_t stageScore = 0;
  int32_t stars = 0;           // stars of a win; 0 for a loss
  int32_t reshuffles = 0;
  int32_t targetsLeft = 0;     // target pieces still open at the end
  int32_t frames = 0;
};

// The dice a play's board draws from: seeded by the stage and the seed, apart from the
// player's.
uint64_t boardSeed(int stage, uint32_t seed);

class PlayRunner {
 public:
  explicit PlayRunner(PlaySettings settings);
  // The board's turns hold on to the board and the dice kept here.
  PlayRunner(const PlayRunner&) = delete;
  PlayRunner& operator=(const PlayRunner&) = delete;

  // Plays the stage to its end (or the frame limit).
  PlayResult run();

  // Step by step: load the stage, then advance.
  void load();
  // One frame of the controller and the player, then one frame of the board; false once
  // decided.
  bool advance();
  const klrules::Board& board() const { return board_; }
  const PlayResult& result() const { return result_; }
  // The swaps the board took, in order, and the frame before which each was made.
  const std::vector<Swap>& moves() const { return moves_; }
  const std::vector<int>& moveFrames() const { return moveFrames_; }

 private:
  bool decide();
  bool playerMayMove() const;

  PlaySettings settings_;
  std::unique_ptr<Player> player_;
  PlayerRandom dice_;
  PlayerRandom boardDice_;
  klrules::Board board_;
  std::optional<klrules::TurnRunner> turns_;
  PlayResult result_;
  std::vector<Swap> moves_;
  std::vector<int> moveFrames_;
  int timeLimit_ = 0;  // seconds, timed stages only
  int frame_ = 0;
  int lastMoveFrame_ = -1000000;
  int reshuffleAt_ = -1;
  int refusedInARow_ = 0;
  int unseenFrames_ = 0;  // settled frames on which the player saw no move
  bool decided_ = false;
};

// Convenience: one whole play.
PlayResult playStage(const PlaySettings& settings);

}  // namespace playtest
