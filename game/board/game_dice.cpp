#include "game/board/game_dice.h"

#include "game/data/kl_base_tools.h"

namespace {

// Holds nothing: the state is the engine's random source.
class GameDice final : public klrules::Dice {
 public:
  int rand(int low, int high) override { return KLBaseTools::getRand(low, high); }
};

}  // namespace

klrules::Dice& gameDice() {
  static GameDice dice;
  return dice;
}
