// rankroots: the eigenvalues of an index range, ascending, in d's
// orientation.  What every module shares is in spectra_test.cpp and
// contract_test.cpp (the declared trailing inputs); the DSTEBZ path it
// shares with peakroot and lowroot in peakroot_test.cpp and
// binding_test.cpp; the accuracy families in accuracy_test.cpp.
#include <cfloat>
#include <cmath>
#include <random>

#include "harness.h"
#include "modules.h"
#include "reference.h"

namespace {

using namespace standin;

Array scalar(double x) { return makeDouble({1, 1}, {x}); }

Outcome rankroots(const std::vector<double> &d, const std::vector<double> &e,
                  double il, double iu) {
  Array a = row(d), b = row(e), c = scalar(il), u = scalar(iu);
  return harness::call("rankroots", {a.get(), b.get(), c.get(), u.get()});
}

std::vector<double> valuesOf(const std::string &module,
                             const std::vector<double> &d,
                             const std::vector<double> &e) {
  return harness::valuesFor(module, d, e);
}

// The ends of the spectrum are peakroot's and lowroot's, bit for bit: the
// same DSTEBZ path, asked for the same index.  On random matrices, graded
// ones, one near realmax, and the matrices on which DSTEBZ for one index
// misses the eigenvalue.
TEST(Rankroots, EndsAreThoseOfPeakrootAndLowroot) {
  if (!modules::isBuilt("peakroot") || !modules::isBuilt("lowroot"))
    GTEST_SKIP() << "needs peakroot and lowroot";
  std::mt19937_64 rng(30);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<std::pair<std::vector<double>, std::vector<double>>> cases = {
      {{-1, 0, 0, 1}, {-1, 0, 1}},
      {{2, -1, 0, -1}, {0, 1, 0}},
      {{-1e308, 0, 0, 1e308}, {-1e308, 0, 1e308}},
      {{0, 0}, {DBL_MAX}},
      {{1e-300, 1e300, 1}, {1e-150, 1e150}},
      {{7}, {}},
  };
  for (size_t n : {2, 5, 40, 300}) {
    std::vector<double> d(n), e(n - 1);
    for (double &x : d) x = u(rng);
    for (double &x : e) x = u(rng);
    cases.push_back({d, e});
  }
  for (const auto &[d, e] : cases) {
    const double n = static_cast<double>(d.size());
    Outcome top = rankroots(d, e, n, n), low = rankroots(d, e, 1, 1);
    ASSERT_EQ(top.ending, Ending::Returned) << top.message;
    ASSERT_EQ(low.ending, Ending::Returned) << low.message;
    EXPECT_EQ(values(top.result.get()), valuesOf("peakroot", d, e));
    EXPECT_EQ(values(low.result.get()), valuesOf("lowroot", d, e));
  }
}

// Every index range of every matrix with entries in {-2, ..., 2} at N = 4
// (the family on which DSTEBZ for one index misses eigenvalues), against the
// Sturm-count reference (in suite Accuracy, which the valgrind stage leaves
// out: memcheck carries the reference's long double at double precision).
TEST(Accuracy, RankrootsOnEveryRangeOfTheSmallIntegerFamily) {
  const int kN = 4, kValues = 5;
  long calls = 0, worst = 0;
  double largest = 0;
  int total = 1;
  for (int i = 0; i < 2 * kN - 1; ++i) total *= kValues;
  for (int code = 0; code < total; ++code) {
    std::vector<double> d(kN), e(kN - 1);
    int c = code;
    for (double &x : d) x = c % kValues - 2, c /= kValues;
    for (double &x : e) x = c % kValues - 2, c /= kValues;
    // all ranges on a sample, the single indices on every matrix
    const bool all = code % 7 == 0;
    for (int il = 1; il <= kN; ++il) {
      for (int iu = il; iu <= (all ? kN : il); ++iu) {
        Outcome out = rankroots(d, e, il, iu);
        ++calls;
        ASSERT_EQ(out.ending, Ending::Returned)
            << out.message << " at code " << code << ", " << il << ":" << iu;
        std::vector<double> got = values(out.result.get());
        std::vector<double> want = reference::eigenvaluesBetween(d, e, il, iu);
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < got.size(); ++k) {
          double err = std::fabs(got[k] - want[k]);
          if (err > largest) largest = err, worst = code;
          EXPECT_LE(err, reference::bound::kExact * kN * DBL_EPSILON * 10)
              << "code " << code << ", " << il << ":" << iu;
        }
      }
    }
  }
  std::printf(
      "rankroots: %ld calls on the N = 4 integer family, largest "
      "error %.3g (code %ld)\n",
      calls, largest, worst);
}

// The result: iu - il + 1 values in d's orientation, whatever e's.
TEST(Rankroots, ShapeFollowsD) {
  const std::vector<double> d = {4, 1, 3, 2}, e = {0.5, -0.5, 0.25};
  for (bool dRow : {true, false}) {
    for (bool eRow : {true, false}) {
      Array a = dRow ? row(d) : column(d), b = eRow ? row(e) : column(e);
      Array il = scalar(2), iu = scalar(4);
      Outcome out =
          harness::call("rankroots", {a.get(), b.get(), il.get(), iu.get()});
      ASSERT_EQ(out.ending, Ending::Returned) << out.message;
      const Dims dims = dRow ? Dims{1, 3} : Dims{3, 1};
      EXPECT_EQ(dimsOf(out.result.get()), dims);
      std::vector<double> got = values(out.result.get());
      std::vector<double> want = reference::eigenvaluesBetween(d, e, 2, 4);
      ASSERT_EQ(got.size(), 3u);
      for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], want[k], 4 * 4 * DBL_EPSILON * 8);
    }
  }
}

// An infinite entry is refused at once whatever the range, all N included
// (where DSTEBZ alone would answer it); a NaN too.
TEST(Rankroots, InfiniteEntriesRefusedForEveryRange) {
  const double inf = INFINITY;
  const std::vector<std::pair<std::vector<double>, std::vector<double>>> cases =
      {{{1, inf, 3}, {1, 1}},
       {{1, 2, 3}, {-inf, 1}},
       {{-inf, 2, 3}, {0, 0}},
       {{1, 2, NAN}, {1, 1}}};
  for (const auto &[d, e] : cases) {
    for (auto [il, iu] : {std::pair{1, 3}, {1, 1}, {3, 3}, {2, 3}}) {
      Outcome out = rankroots(d, e, il, iu);
      EXPECT_EQ(out.ending, Ending::ModuleError);
      EXPECT_EQ(out.message, "Error in DSTEBZ.");
      EXPECT_FALSE(harness::called(out.record, "mxMalloc"))
          << harness::show(out.record);
    }
  }
}

}  // namespace
