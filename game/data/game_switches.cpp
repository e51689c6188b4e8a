/*
 * Holds the switches' starting values and registers, during static initialization, a reset
 * callback restoring those same values.
 */
#include "game/data/game_switches.h"

#include "engine/runtime/runtime.h"

namespace kldata {

bool isPlayMusic = true;
bool isPlaySound = true;
bool CanClickBtn = false;

namespace {
const bool kSwitchesReset = eng::runtime::onReset([] {
  isPlayMusic = true;
  isPlaySound = true;
  CanClickBtn = false;
});
}  // namespace

}  // namespace kldata
