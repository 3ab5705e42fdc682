#pragma once
// x^y with the same bits on every machine, natively and in WebAssembly: the
// C library's pow differs in its last bits between libraries, and the 2017
// rule set's digits must not.

namespace korvane::gb2017 {

// x^y for x ≥ 0 and the exponents of Table 3.5.1 (1.3, 1.39, 1.5, 1.66);
// 0^y = 0 for y > 0.
double PortablePow(double x, double y);

}  // namespace korvane::gb2017
