#pragma once
// What the board asks of whoever hosts it (the game controller, the tutorial). Every hook
// may stay empty; the board then does the sound thing on its own, noted at each hook.
#include <functional>

#include "engine/core/math.h"

struct KLBoardHooks {
  // Read once at load: the stage runs with its tutorial. Empty: no tutorial.
  std::function<bool()> isCurLevelGameTeach;
  // The tutorial's one touchable cell: x is the row, y the column. Asked only in a
  // tutorial stage; empty: every cell is allowed.
  std::function<eng::Vec2()> getCanMovePos;
  // A run in a tutorial stage moves the tutorial on. Empty: nothing.
  std::function<void()> gotoNextGameTeachBtn;
  // No move is left: the host shows its animation and then calls matrixRebuliding().
  // Empty: the board reshuffles itself after a short pause.
  std::function<void()> playShuaXinAni;
  // An item has acted and is used up. Empty: nothing.
  std::function<void()> doItemUseAction;
  // The targets are done (ShowTime set): the host plays its bonus animation and then calls
  // makeShowTime(). Empty: the board starts bonus time itself after a short pause.
  std::function<void()> showTimeBegins;
  // Bonus time: after `delay` seconds a streak flies to `position` and then calls
  // showTimeCallback(cellIndex). Empty: the board calls back after the delay, without streak.
  std::function<void(int cellIndex, float delay, eng::Vec2 position)> createShowTimeAni;
};
