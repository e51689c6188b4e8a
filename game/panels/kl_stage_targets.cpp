/*
 * Turns a target's piece image into the name of its sprite frame, and its place among n targets
 * into a position. The three slot functions share one lookup and differ in their table and their
 * height, so the longest row of each table sets how many targets that view can place. Callers
 * count the targets first, since the count picks the row.
 */
#include "game/panels/kl_stage_targets.h"

#include <array>

const char* const targetImageTable[kTargetCount] = {
    "UI_C_Monster_zise",      "UI_C_Monster_hongse", "UI_C_Monster_huangse", "UI_C_Monster_lanse", "UI_C_Monster_lvse",
    "UI_C_Monster_taohongse", "UI_C_Monster_heibai", "UI_C_Monster_zongse",  "UI_P_game_yunshi01",
};

namespace {

constexpr int kMaxRow = 5;
// x of each place, by the number of targets (row n - 1 holds n places).
using Row = std::array<float, kMaxRow>;

constexpr Row kHudX[] = {{0}, {-55, 55}, {-100, 0, 100}, {-125, -35, 55, 145}};
constexpr float kHudY = 253;
constexpr Row kIntroX[] = {{0}, {-60, 60}, {-100, 0, 100}, {-150, -50, 50, 150}};
constexpr Row kFailX[] = {{0}, {-50, 50}, {-70, 0, 70}, {-105, -35, 35, 105}, {-116, -58, 0, 58, 116}};
constexpr float kFailY = 29;

// N is taken from the table itself: a fifth target is refused by the four rows of kHudX and
// kIntroX but placed by kFailX. For n = 3 and k = 2 the HUD reads row 2, place 2, and gets (100,
// 253). The bounds test also keeps the zeros that pad the shorter rows from passing as places.
template <std::size_t N>
std::optional<eng::Vec2> slot(const Row (&rows)[N], float y, int n, int k) {
  if (n < 1 || n > static_cast<int>(N) || k < 0 || k >= n) return std::nullopt;
  return eng::Vec2(rows[n - 1][k], y);
}

}  // namespace

std::string targetFrame(int image, TargetPicture picture) {
  const std::string base = targetImageTable[image];
  switch (picture) {
    case TargetPicture::Full: return base + "_1.png";
    case TargetPicture::Half: return base + "_2.png";
    default: return base + ".png";
  }
}

bool isMeteorTarget(int image) { return image == kMeteorImage; }

int countTargets(const int* targets) {
  int n = 0;
  for (int i = 0; i < kTargetCount; ++i) n += targets[i] > 0;
  return n;
}

std::optional<eng::Vec2> hudSlot(int n, int k) { return slot(kHudX, kHudY, n, k); }
std::optional<eng::Vec2> introSlot(int n, int k) { return slot(kIntroX, 0, n, k); }
std::optional<eng::Vec2> failRowSlot(int n, int k) { return slot(kFailX, kFailY, n, k); }
