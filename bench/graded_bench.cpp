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
//                    [-150, 150]; N = 3 to 10, 50, 200): the largest
//                    relative error of the values at or above 2^-511 of
//                    the largest, and how many below it lose relative
//                    accuracy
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
#include <string>
#include <vector>

#include "families.h"
#include "lapack.h"
#include "modules.h"
#include "standin.h"

namespace {

using reference::Vec;

// A module's answer through the stand-in host; empty when it failed.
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
          Vec want = reference::eigenvalues(m.d, m.e);
          worst = std::max(worst, families::errorInLargestEntry(m, got, want));
          worstNorm = std::max(
              worstNorm,
              reference::errorOf(reference::Matrix::SymmetricTridiagonal, m.d,
                                 m.e, got, want)
                  .scaled);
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
    families::NearRealmaxRun run = families::nearRealmaxRun(
        3 * trials,
        [](const families::Entries &m) { return module("chainroots", m); });
    families::NearRealmaxRun bare =
        families::nearRealmaxRun(3 * trials, bareDsteqr);
    std::printf(
        "near_realmax chainroots N=2..8 %zu matrices, %zu with every "
        "eigenvalue finite: +-Inf from chainroots on %zu, from bare DSTEQR "
        "on %zu; largest error %.3g N eps max|entry|\n",
        run.tried, run.finite, run.infinite, bare.infinite, run.worst);
    std::fflush(stdout);
  }
  if (modules::isBuilt("ladsing")) {
    const double limit = reference::bound::kThreshold;
    // N = 3 to 10 in turn (size 0), then 50 and 200 with fewer trials
    const size_t sizes[][2] = {{0, 4}, {50, 4}, {200, 40}};
    for (const auto &size : sizes) {
      uint64_t count =
          size[0] ? std::max<uint64_t>(1, trials / size[1]) : size[1] * trials;
      families::RelativeRun run = families::gradedSingularValues(
          count, std::ldexp(1.0, -511), limit,
          [](const families::Entries &m) { return module("ladsing", m); },
          size[0]);
      std::printf(
          "ladsing_graded [-150,150] N=%s %llu matrices, %zu values at or "
          "above 2^-511 of the largest: largest relative error %.3g N eps; "
          "%zu below, %zu of them off by more than %g N eps of themselves "
          "(the highest %.3Lg of the largest)\n",
          size[0] ? std::to_string(size[0]).c_str() : "3..10",
          (unsigned long long)count, run.inside, run.worst, run.beyond,
          run.lost, limit, run.highestLost);
      std::fflush(stdout);
    }
  }
  return 0;
}
