/*
 * Chooses swaps by four strategies of rising foresight, from a plain draw to simulated look-ahead,
 * plus a fixed script. The greedy ranking is the shared core: it gives the greedy player its move,
 * the look-ahead player its candidates, and each playout its follow-up moves. All randomness comes
 * from the dice passed in, so the number and order of draws are part of what makes a play
 * repeatable.
 */
#include "tools/playtest/players.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace playtest {

namespace {

// Progress a move makes on the open targets, the stage's whole point; a finished stage is
// worth more than any progress.
double progress(const MoveOutcome& out, const GridModel& after) {
  // Three target pieces and one special piece give 3.25; if the move also completes the targets,
  // 1003.25.
  return out.targetGain + (after.targetsDone() ? 1000.0 : 0.0) + 0.25 * out.specialsMade;
}

}  // namespace

std::optional<PlayerKind> playerKindFromName(const std::string& name) {
  if (name == "random") return PlayerKind::Random;
  if (name == "greedy") return PlayerKind::Greedy;
  if (name == "mcts") return PlayerKind::Mcts;
  return std::nullopt;
}

const char* playerName(PlayerKind kind) {
  switch (kind) {
    case PlayerKind::Random: return "random";
    case PlayerKind::Greedy: return "greedy";
    case PlayerKind::Mcts: return "mcts";
    case PlayerKind::Scripted: return "scripted";
  }
  return "?";
}

std::optional<Swap> RandomPlayer::choose(const GridModel& board, PlayerRandom& dice) {
  const std::vector<Swap> swaps = board.legalSwaps();
  // Must precede the draw, which divides by the number of swaps.
  if (swaps.empty()) return std::nullopt;
  return swaps[dice.below(static_cast<int>(swaps.size()))];
}

std::vector<Swap> GreedyPlayer::ranked(const GridModel& board, PlayerRandom& dice) {
  struct Scored {
    std::tuple<int, int, int, uint64_t> key;
    Swap swap;
  };
  std::vector<Scored> scored;
  for (const Swap& swap : board.legalSwaps()) {
    const MoveOutcome out = board.firstPass(swap);
    // Tuples compare left to right, so a gain of 2 with no specials beats a gain of 1 with
    // several. One number is drawn per swap, tied or not, so the draws used depend only on how
    // many swaps are legal.
    scored.push_back({{out.targetGain, out.specialsMade, out.piecesRemoved(), dice.next()}, swap});
  }
  std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.key > b.key; });
  std::vector<Swap> out;
  for (const Scored& s : scored) out.push_back(s.swap);
  return out;
}

std::optional<Swap> GreedyPlayer::choose(const GridModel& board, PlayerRandom& dice) {
  const std::vector<Swap> swaps = ranked(board, dice);
  if (swaps.empty()) return std::nullopt;
  return swaps.front();
}

// Works on a copy, so the caller's board is untouched. Later moves weigh less: progress of 4 and
// then 6 totals 4 + 6 / 2 = 7. Stopping once the targets are done means the finishing bonus is
// added only once.
double MctsPlayer::playout(const GridModel& board, const Swap& first, PlayerRandom& dice) const {
  GridModel world = board;
  MoveOutcome out = world.play(first, dice);
  double total = progress(out, world);
  for (int d = 1; d < settings_.depth && !world.targetsDone(); ++d) {
    const std::vector<Swap> next = GreedyPlayer::ranked(world, dice);
    if (next.empty()) break;
    out = world.play(next.front(), dice);
    total += progress(out, world) / (d + 1);
  }
  return total;
}

std::optional<Swap> MctsPlayer::choose(const GridModel& board, PlayerRandom& dice) {
  std::vector<Swap> swaps = GreedyPlayer::ranked(board, dice);
  if (swaps.empty()) return std::nullopt;
  if (swaps.size() > static_cast<std::size_t>(settings_.candidates)) swaps.resize(settings_.candidates);
  const int n = static_cast<int>(swaps.size());
  std::vector<double> sum(n, 0);
  std::vector<int> tries(n, 0);
  for (int t = 0; t < settings_.playouts; ++t) {
    // The first n playouts visit each candidate once, so no count is zero when the formula below
    // divides by it.
    int pick = t < n ? t : 0;
    if (t >= n) {
      double best = -1;
      for (int i = 0; i < n; ++i) {
        // Mean progress plus a bonus for rarely tried candidates. At t = 10 the bonus is about 6.1
        // after one try and 3.0 after four.
        const double ucb = sum[i] / tries[i] + 4.0 * std::sqrt(std::log(double(t)) / tries[i]);
        if (ucb > best) best = ucb, pick = i;
      }
    }
    sum[pick] += playout(board, swaps[pick], dice);
    ++tries[pick];
  }
  int best = 0;
  // Candidates without a try are skipped when there are fewer playouts than candidates. The strict
  // comparison leaves ties with the swap the greedy ranking put first.
  for (int i = 1; i < n; ++i)
    if (tries[i] && sum[i] / tries[i] > sum[best] / tries[best]) best = i;
  return swaps[best];
}

std::optional<Swap> ScriptedPlayer::choose(const GridModel&, PlayerRandom&) {
  if (next_ >= moves_.size()) return std::nullopt;
  return moves_[next_++];
}

std::unique_ptr<Player> makePlayer(PlayerKind kind, const PlayerSettings& settings) {
  switch (kind) {
    case PlayerKind::Random: return std::make_unique<RandomPlayer>();
    case PlayerKind::Greedy: return std::make_unique<GreedyPlayer>();
    case PlayerKind::Mcts: return std::make_unique<MctsPlayer>(settings);
    case PlayerKind::Scripted: break;
  }
  // A scripted player needs its list of swaps, which these settings do not carry, so the caller
  // must build it directly.
  return nullptr;
}

}  // namespace playtest
