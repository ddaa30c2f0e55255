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

}  // namespace lumenfold
