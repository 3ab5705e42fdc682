#pragma once
// x^y with the same bits on every machine, natively and in WebAssembly: the
// C library's pow differs in its last bits between libraries, and the 2017
// rule set's digits must not.

namespace korvane::gb2017 {

// x^y for x ≥ 0 and y > 0, made for α0 in [0, 2] and the exponents of
// Table 3.5.1 (1.3, 1.39, 1.5, 1.66), within 1 ulp of the exact power there.
// 0^y = 0, 1^y = 1, 2^1.5 = 2·√2 (rounded once); ∞ for ∞; NaN for x < 0 or
// a NaN.
double PortablePow(double x, double y);

}  // namespace korvane::gb2017
