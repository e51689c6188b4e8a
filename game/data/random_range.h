#pragma once
// Maps one draw of the 31-bit generator onto low..high inclusive.

namespace kldata {

// low + floor(r / 2^31 * (high - low + 1)) in single precision. Float
// rounding can reach high + 1 for draws near 2^31; those fold back to high.
// When high < low the answer is low.
int randInRange(long r, int low, int high);

}  // namespace kldata
