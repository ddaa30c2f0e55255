#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

namespace lumenfold {

// Truncates toward zero as a cast does, but holds the result inside int's
// range: numbers from a project file can be anything, and a cast of a value
// outside the range is undefined. NaN gives 0.
inline int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

// A pixel position or size, truncated and held far inside int (within
// 2^28), so that the sums and halves that rectangles and centres take of a
// few of them cannot overflow either.
inline int TruncToPixels(double value) {
  constexpr int kFarthest = 1 << 28;
  return std::clamp(TruncToInt(value), -kFarthest, kFarthest);
}

}  // namespace lumenfold
