#pragma once
// The pictures and places of a stage's removal targets, shared by the HUD counters, the
// target intro and the second fail panel.
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "game/board/stage_tables.h"

// Picture base names by piece image 0..8 (the eight colours, then the meteor block).
extern const char* const targetImageTable[kTargetCount];

// A colour target's three frames: the whole picture, the full plate and the half-eaten one.
enum class TargetPicture { Whole, Full, Half };
std::string targetFrame(int image, TargetPicture picture);
bool isMeteorTarget(int image);

// Targets with a count above 0.
int countTargets(const int* targets);

// Where the k-th of n target counters sits: on the HUD (relative to its root), on the intro
// panel and on the second fail panel. Empty for more targets than the row has places.
std::optional<eng::Vec2> hudSlot(int n, int k);
std::optional<eng::Vec2> introSlot(int n, int k);
std::optional<eng::Vec2> failRowSlot(int n, int k);
