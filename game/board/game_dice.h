#pragma once
// The game's one random source (KLBaseTools::getRand) as the dice of a rules board: the board
// on screen and a board played without a view draw the same numbers in the same order.
#include "game/rules/dice.h"

klrules::Dice& gameDice();
