// graded_bench: outcome and accuracy at the edges of the double range,
// through the stand-in host, against the long-double reference
// (tests/reference.h) and against the bare LAPACK routine on the same
// entries, one line per family and size:
//
//   graded [lo,hi]   chainroots on random graded matrices (random signs
//                    times 10^U, U uniform in [lo, hi]; tests/families.h),
//                    N = 4, 10, 50, 200: how many answered, the largest
//                    error in N eps max|entry| and in N eps ||T||_1, and how
//                    many bare DSTEQR fails on
//   near_realmax     chainroots on random matrices whose largest eigenvalue
//                    lies within a few ulps of realmax, N = 2 to 8: of those
//                    with every eigenvalue finite, how many give +-Inf,
//                    from chainroots and from bare DSTEQR
//   ladsing_graded   ladsing on random graded bidiagonals (U in
//                    [-150, 150], N = 3 to 10): the largest relative error
//                    of the values at or above 2^-511 of the largest, and
//                    how many below it lose relative accuracy
//
//   graded_bench [TRIALS]   trials per family and size (default 1000)
//
// Nothing is asserted: the figures are for reading (bench/run.sh writes them
// to graded.txt).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "families.h"
#include "lapack.h"
#include "modules.h"
#include "standin.h"

namespace {

using reference::Vec;

// chainroots's answer through the stand-in host; empty when it failed.
Vec module(const char *name, const families::Entries &m) {
  standin::Array a = standin::row(m.d), b = standin::row(m.e);
  standin::Outcome out =
      modules::load(name).call(1, {a.get(), b.get()}, standin::Watch::Plain);
  if (out.ending != standin::Ending::Returned) return {};
  return standin::values(out.result.get());
}

// Bare DSTEQR on the entries; empty when INFO is not 0.
Vec bareDsteqr(families::Entries m) {
  const char compz[] = "N";
  LapackInt n = static_cast<LapackInt>(m.d.size()), info;
  dsteqr(compz, &n, m.d.data(), m.e.data(), nullptr, &n, nullptr, &info);
  return info == 0 ? m.d : Vec{};
}

double maxEntryError(const families::Entries &m, const Vec &got,
                     const Vec &want, double *oneMeasure) {
  reference::Errors err = reference::errorOf(
      reference::Matrix::SymmetricTridiagonal, m.d, m.e, got, want);
  *oneMeasure = err.scaled;
  long double norm =
      reference::norm1(reference::Matrix::SymmetricTridiagonal, m.d, m.e);
  return static_cast<double>(err.scaled * norm / families::largestEntry(m));
}

bool anyInfinite(const Vec &v) {
  for (double x : v)
    if (std::isinf(x)) return true;
  return false;
}

}  // namespace

int main(int argc, char **argv) {
  const uint64_t trials = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000;
  const double ranges[][2] = {{-300, 300}, {0, 300}, {-300, 0}};
  if (modules::isBuilt("chainroots")) {
    for (const auto &range : ranges) {
      for (size_t n : {4, 10, 50, 200}) {
        uint64_t answered = 0, bareFailed = 0;
        double worst = 0, worstNorm = 0;
        for (uint64_t t = 0; t < trials; ++t) {
          families::Entries m = families::graded(n, range[0], range[1], t);
          Vec got = module("chainroots", m);
          if (bareDsteqr(m).empty()) ++bareFailed;
          if (got.empty()) continue;
          ++answered;
          double norm;
          worst = std::max(
              worst,
              maxEntryError(m, got, reference::eigenvalues(m.d, m.e), &norm));
          worstNorm = std::max(worstNorm, norm);
        }
        std::printf(
            "graded [%g,%g] chainroots N=%-4zu answered %llu/%llu, largest "
            "error %.3g N eps max|entry| (%.3g N eps ||T||_1); bare DSTEQR "
            "failed on %llu\n",
            range[0], range[1], n, (unsigned long long)answered,
            (unsigned long long)trials, worst, worstNorm,
            (unsigned long long)bareFailed);
        std::fflush(stdout);
      }
    }
    uint64_t tried = 0, finite = 0, moduleInf = 0, bareInf = 0;
    double worst = 0;
    for (uint64_t t = 0; t < 3 * trials; ++t) {
      size_t n = 2 + t % 7;
      families::Entries m = families::nearRealmax(n, t);
      if (!std::isfinite(families::largestEntry(m))) continue;
      ++tried;
      if (!families::eigenvaluesFinite(m)) continue;
      ++finite;
      Vec got = module("chainroots", m), bare = bareDsteqr(m);
      if (anyInfinite(got)) ++moduleInf;
      if (anyInfinite(bare)) ++bareInf;
      double norm;
      if (!got.empty())
        worst = std::max(
            worst,
            maxEntryError(m, got, reference::eigenvalues(m.d, m.e), &norm));
    }
    std::printf(
        "near_realmax chainroots N=2..8 %llu matrices, %llu with every "
        "eigenvalue finite: +-Inf from chainroots on %llu, from bare DSTEQR "
        "on %llu; largest error %.3g N eps max|entry|\n",
        (unsigned long long)tried, (unsigned long long)finite,
        (unsigned long long)moduleInf, (unsigned long long)bareInf, worst);
    std::fflush(stdout);
  }
  if (modules::isBuilt("ladsing")) {
    const double bound = std::ldexp(1.0, -511);
    uint64_t inside = 0, beyond = 0, lost = 0;
    double worst = 0;
    long double highestLost = 0;
    for (uint64_t t = 0; t < 4 * trials; ++t) {
      size_t n = 3 + t % 8;
      families::Entries m = families::graded(n, -150, 150, t);
      Vec got = module("ladsing", m);
      Vec want = reference::singularValues(m.d, m.e);
      for (size_t i = 0; i < n && got.size() == n; ++i) {
        if (want[i] < DBL_MIN / DBL_EPSILON) continue;  // not normal itself
        double rel = std::fabs(got[i] - want[i]) / (n * DBL_EPSILON * want[i]);
        if (want[i] >= bound * want[0]) {
          ++inside;
          worst = std::max(worst, rel);
        } else {
          ++beyond;
          if (!(rel < reference::bound::kThreshold)) {
            ++lost;
            highestLost = std::max(highestLost, (long double)want[i] / want[0]);
          }
        }
      }
    }
    std::printf(
        "ladsing_graded [-150,150] N=3..10 %llu values at or above 2^-511 of "
        "the largest: largest relative error %.3g N eps; %llu below, %llu "
        "of them off by more than %g N eps of themselves (the highest %.3Lg "
        "of the largest)\n",
        (unsigned long long)inside, worst, (unsigned long long)beyond,
        (unsigned long long)lost, reference::bound::kThreshold, highestLost);
  }
  return 0;
}
