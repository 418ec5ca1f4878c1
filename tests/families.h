// families.h: seeded random families of matrices at the edges of the
// double range, which the tests check and the benchmarks measure.  Free of
// GoogleTest.
#ifndef TESTS_FAMILIES_H
#define TESTS_FAMILIES_H

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "reference.h"

namespace families {

using reference::Vec;

struct Entries {
  Vec d, e;
};

// Graded entries: each a random sign times 10^U, U uniform in [lo, hi].
// Trial t of size n is the same matrix on every run and platform (the
// generator is seeded with n and t; the exponents come from its raw bits).
inline Entries graded(size_t n, double lo, double hi, uint64_t trial) {
  std::mt19937_64 rng(n * 1000003u + trial);
  auto entry = [&] {
    uint64_t bits = rng();
    double u = static_cast<double>(bits >> 11) * 0x1p-53;  // [0, 1)
    double x = std::pow(10.0, lo + (hi - lo) * u);
    return rng() & 1 ? -x : x;
  };
  Entries m{Vec(n), Vec(n - 1)};
  for (double &x : m.d) x = entry();
  for (double &x : m.e) x = entry();
  return m;
}

// The largest magnitude among the entries.
inline double largestEntry(const Entries &m) {
  double top = 0;
  for (double x : m.d) top = std::fmax(top, std::fabs(x));
  for (double x : m.e) top = std::fmax(top, std::fabs(x));
  return top;
}

// The number of eigenvalues of the symmetric tridiagonal matrix below x,
// counted in long double, whose range reaches past realmax.
inline size_t countBelow(const Entries &m, double x) {
  std::vector<long double> d(m.d.begin(), m.d.end()), e2;
  for (double v : m.e) e2.push_back(static_cast<long double>(v) * v);
  long double pivmin = LDBL_MIN;
  for (long double v : e2) pivmin = std::fmax(pivmin, LDBL_MIN * v);
  return reference::sturmCount(d, e2, pivmin, x);
}

// Whether every eigenvalue lies within [-realmax, realmax].
inline bool eigenvaluesFinite(const Entries &m) {
  return countBelow(m, -DBL_MAX) == 0 && countBelow(m, DBL_MAX) == m.d.size();
}

// A random matrix of size n (2 to 8 in the family) whose eigenvalue of
// largest magnitude lies within a few ulps of realmax, on either side of it:
// entries uniform in [-1, 1], scaled (with rounding) so that this
// eigenvalue comes to realmax times 1 + delta, delta uniform in
// [-4 eps, 2 eps].
inline Entries nearRealmax(size_t n, uint64_t trial) {
  std::mt19937_64 rng(n * 7919u + trial);
  auto uniform = [&] {
    return static_cast<double>(rng() >> 11) * 0x1p-53;  // [0, 1)
  };
  Entries m{Vec(n), Vec(n - 1)};
  for (double &x : m.d) x = 2 * uniform() - 1;
  for (double &x : m.e) x = 2 * uniform() - 1;
  Vec lambda = reference::eigenvalues(m.d, m.e);
  double top = std::fmax(std::fabs(lambda.front()), std::fabs(lambda.back()));
  double delta = (6 * uniform() - 4) * DBL_EPSILON;
  double s = DBL_MAX / top * (1 + delta);
  for (double &x : m.d) x *= s;
  for (double &x : m.e) x *= s;
  return m;
}

}  // namespace families

#endif  // TESTS_FAMILIES_H
