#pragma once
// Where a turn stands between two steps of the board's loop. The loop takes its next step
// only once the view has played the last one; a settled board waits in Detecting with no
// turn end owed.

namespace klrules {

enum class TurnPhase : unsigned char {
  Detecting,   // the next step is a detection pass
  Filling,     // pieces left, fell or dropped in: the next step is a gravity pass
  Exploding,          // a colour explosion's streaks fly; what they take waits for them
  ExplodingOverGaps,  // the same, set off while pieces were still to fall (bonus time's timer
                      // can): when the streaks land, gravity comes first
  Landed,             // they have landed: the next pass removes what they took, black holes wait
  Swallowing,         // a black hole moves; gravity follows
};

}  // namespace klrules
