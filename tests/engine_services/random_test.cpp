/*
 * Runs the engine's generator beside the C library's with equal seeds and requires identical
 * draws, then checks that reseeding restarts the sequence.
 */
#include "engine/services/random.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

TEST(Random, FollowsTheCLibrarysSequenceForEverySeed) {
  // Some seeds do not fit in 32 bits, so the way a long seed is cut down must match too.
  for (long seed : {0L, 1L, 42L, -1L, 0x7FFFFFFFL, 1234567890123L, -987654321L}) {
    SCOPED_TRACE(seed);
    ::srand48(seed);
    eng::rng::srand48(seed);
    for (int i = 0; i < 2000; ++i) {
      // Both draws advance one shared state.
      if (i % 3 == 2) {
        ASSERT_EQ(eng::rng::drand48(), ::drand48()) << "draw " << i;
      } else {
        ASSERT_EQ(eng::rng::lrand48(), ::lrand48()) << "draw " << i;
      }
    }
  }
}

TEST(Random, ReseedingReplaysTheSameRun) {
  eng::rng::srand48(20261222);
  long first[8];
  for (long& v : first) v = eng::rng::lrand48();
  eng::rng::srand48(20261222);
  for (long v : first) EXPECT_EQ(eng::rng::lrand48(), v);
}

}  // namespace
