#pragma once
// The one random source of the game: the 48-bit linear congruential generator
// of srand48 / lrand48 / drand48, held by us so that a seeded run replays
// exactly on every platform.
#include <optional>

namespace eng::rng {

void srand48(long seed);
long lrand48();    // uniform in 0 .. 2^31 - 1
double drand48();  // uniform in [0, 1)

// A seed given on the command line or by a test wins over the clock: once
// set, reseed() seeds with it. Null lets reseed() use the clock again.
void setFixedSeed(std::optional<long> seed);
// Seeds with the fixed seed when there is one, else with the milliseconds of
// the wall clock (eng::clock::wallMillis).
void reseed();

// The state of a process that never seeded, without a fixed seed.
void reset();

}  // namespace eng::rng
