#pragma once
// Tutorial kinds. Kinds 3..9 each have a done flag of their own in the store.
enum GameTeachState {
  GameTeachLevel = 1,      // per-stage tutorial of stages 1, 2, 3, 4, 5, 8, 18
  GameTeachXinShouTask = 2,  // daily-task tutorial on the map
  GameTeachMonster = 3,
  GameTeachTieChui = 4,    // hammer, stage 14
  GameTeachZhaDan = 5,     // cross bomb, stage 16
  GameTeachMoFaBang = 6,   // lollipop, stage 17
  GameTeachHeiDong = 7,    // black hole, stage 56
  GameTeachJiQi = 8,       // machine, stage 89
  GameTeachSuo = 9,        // lock, stage 71
};
