#pragma once
// The one random source of the game: the 48-bit linear congruential generator
// of srand48 / lrand48 / drand48, held by us so that a seeded run replays
// exactly on every platform.
namespace eng::rng {

void srand48(long seed);
long lrand48();    // uniform in 0 .. 2^31 - 1
double drand48();  // uniform in [0, 1)

}  // namespace eng::rng
