#pragma once
// One play of one stage: a real board stepped headless at 1/60 s, a simulated player touching
// it as a finger would, and the game controller's part (the clock of timed stages, the
// reshuffle after the no-moves animation) played by the runner. A play is fully determined
// by its stage, player and seed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/playtest/players.h"

class KLGameLayer;

namespace playtest {

enum class Outcome : int32_t {
  Won = 0,
  Lost = 1,
  // The board never settled, or the player saw no move the board would take: a fault of the
  // board or of the player's model, never a verdict on the stage.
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

// Plain data, so that worker processes can send it down a pipe as it is.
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

class PlayRunner {
 public:
  // Sets up the headless engine once per process: assets, search paths, silent audio.
  static void prepareEngine(const std::string& assetRoot);

  explicit PlayRunner(PlaySettings settings);
  ~PlayRunner();

  // Plays the stage to its end (or the frame limit).
  PlayResult run();

  // Step by step, for the equivalence test: load the stage, then advance.
  void load();
  // One frame of the controller and the player, then one engine frame; false once decided.
  bool advance();
  KLGameLayer* board() const { return board_; }
  const PlayResult& result() const { return result_; }
  // The swaps the board took, in order.
  const std::vector<Swap>& moves() const { return moves_; }

 private:
  bool decide();
  bool playerMayMove() const;
  void drag(const Swap& swap);

  PlaySettings settings_;
  std::unique_ptr<Player> player_;
  PlayerRandom dice_;
  KLGameLayer* board_ = nullptr;
  PlayResult result_;
  std::vector<Swap> moves_;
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
