#include "engine/gb2017/portable_pow.h"

#include <cmath>

namespace korvane::gb2017 {

// Stands in until the portable series is written: the platform's pow.
double PortablePow(double x, double y) { return std::pow(x, y); }

}  // namespace korvane::gb2017
