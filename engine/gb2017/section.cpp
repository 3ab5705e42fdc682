#include "engine/gb2017/section.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace korvane::gb2017 {
namespace {

double Square(double x) { return x * x; }
double Cube(double x) { return x * x * x; }

// Two flanges B x tf about the axis at mid-height H, and their own parts.
double FlangePairIx(double B, double tf, double H) {
  return 2 * (B * Cube(tf) / 12 + B * tf * Square((H - tf) / 2));
}

void WeldedI(const MemberInputs& in, Section& s) {
  const double h0 = in.H - 2 * in.tf;
  s.A = h0 * in.tw + 2 * in.tf * in.B;
  s.Ix = FlangePairIx(in.B, in.tf, in.H) + in.tw * Cube(h0) / 12;
  s.Iy = 2 * in.tf * Cube(in.B) / 12 + h0 * Cube(in.tw) / 12;
}

void WeldedBox(const MemberInputs& in, Section& s) {
  const double h0 = in.H - 2 * in.tf;
  s.A = 2 * h0 * in.tw + 2 * in.tf * in.B;
  // The flanges span the whole width B, the webs the height h0 between them.
  s.Ix = FlangePairIx(in.B, in.tf, in.H) + 2 * in.tw * Cube(h0) / 12;
  s.Iy = 2 * in.tf * Cube(in.B) / 12 + FlangePairIx(h0, in.tw, in.B);
}

void WeldedTube(const MemberInputs& in, Section& s) {
  const double D = in.H, t = in.tf, d = D - 2 * t;
  // D² − d² = 4·t·(D − t), without the difference of two squares.
  const double ring = 4 * t * (D - t);
  s.A = std::numbers::pi / 4 * ring;
  s.Ix = s.Iy = std::numbers::pi / 64 * ring * (Square(D) + Square(d));
}

}  // namespace

Section CalcSection(const Member& m) {
  Section s;
  switch (m.in.kind) {
    case SectionKind::WeldedI:
      WeldedI(m.in, s);
      break;
    case SectionKind::WeldedBox:
      WeldedBox(m.in, s);
      break;
    case SectionKind::WeldedTube:
      WeldedTube(m.in, s);
      break;
    default:
      throw std::out_of_range("section kind");
  }
  s.ix = std::sqrt(s.Ix / s.A);
  s.iy = std::sqrt(s.Iy / s.A);
  s.λx = m.in.Lox / s.ix;
  s.λy = m.in.Loy / s.iy;
  return s;
}

}  // namespace korvane::gb2017
