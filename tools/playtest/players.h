#pragma once
// The simulated players. Each picks its next swap from what the board shows (a GridModel)
// and its own dice; none of them sees the board's dice or what will drop in.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/playtest/grid_model.h"
#include "tools/playtest/player_random.h"

namespace playtest {

enum class PlayerKind { Random, Greedy, Mcts, Scripted };

// "random", "greedy", "mcts"; nullopt for any other name.
std::optional<PlayerKind> playerKindFromName(const std::string& name);
const char* playerName(PlayerKind kind);

struct PlayerSettings {
  // Look-ahead player: playouts per move, spread over its best candidates, and how many
  // moves each playout looks ahead (the candidate itself included).
  int playouts = 96;
  int candidates = 10;
  int depth = 2;
};

class Player {
 public:
  virtual ~Player() = default;
  // The next swap, or nullopt when the player sees none.
  virtual std::optional<Swap> choose(const GridModel& board, PlayerRandom& dice) = 0;
};

// Any legal swap, all equally likely.
class RandomPlayer : public Player {
 public:
  std::optional<Swap> choose(const GridModel& board, PlayerRandom& dice) override;
};

// The swap that removes the most target pieces now, then makes the most special pieces,
// then removes the most pieces; ties go to the dice.
class GreedyPlayer : public Player {
 public:
  std::optional<Swap> choose(const GridModel& board, PlayerRandom& dice) override;
  // The swaps in order of preference, best first (ties in dice order).
  static std::vector<Swap> ranked(const GridModel& board, PlayerRandom& dice);
};

// Monte Carlo look-ahead: each of the greedy player's best candidates is played forward on
// copies of the board with imagined refills, then greedily for a few moves; the candidate
// with the best mean progress on the targets wins. Playouts go to candidates by UCB1.
class MctsPlayer : public Player {
 public:
  explicit MctsPlayer(PlayerSettings settings) : settings_(settings) {}
  std::optional<Swap> choose(const GridModel& board, PlayerRandom& dice) override;

 private:
  double playout(const GridModel& board, const Swap& first, PlayerRandom& dice) const;
  PlayerSettings settings_;
};

// Plays a fixed list of swaps, then stops.
class ScriptedPlayer : public Player {
 public:
  explicit ScriptedPlayer(std::vector<Swap> moves) : moves_(std::move(moves)) {}
  std::optional<Swap> choose(const GridModel& board, PlayerRandom& dice) override;

 private:
  std::vector<Swap> moves_;
  std::size_t next_ = 0;
};

std::unique_ptr<Player> makePlayer(PlayerKind kind, const PlayerSettings& settings);

}  // namespace playtest
