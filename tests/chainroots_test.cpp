// chainroots: all eigenvalues of the symmetric tridiagonal matrix, ascending,
// in an array of the dimensions of d.  What every module shares is in
// spectra_test.cpp.
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "families.h"
#include "harness.h"
#include "reference.h"

namespace {

using namespace standin;
using harness::call;
using reference::errorOf;
using reference::Matrix;
using reference::Vec;

const double kSqrt2 = std::sqrt(2.0);

std::vector<double> chainroots(const std::vector<double> &d,
                               const std::vector<double> &e) {
  return harness::valuesFor("chainroots", d, e);
}

struct SmallCase {
  const char *name;
  std::vector<double> d, e, want;
};

TEST(Chainroots, SmallMatrices) {
  const SmallCase cases[] = {
      {"worked_example", {2, 2, 2}, {1, 1}, {2 - kSqrt2, 2, 2 + kSqrt2}},
      {"two_by_two", {2, 2}, {1}, {1, 3}},
      {"split_matrix_sorts_the_diagonal", {3, 1, 2}, {0, 0}, {1, 2, 3}},
      {"zero_diagonal", {0, 0, 0}, {1, 1}, {-kSqrt2, 0, kSqrt2}},
      {"negative_off_diagonal", {0, 0, 0}, {-1, -1}, {-kSqrt2, 0, kSqrt2}},
      {"one_by_one", {-7.25}, {}, {-7.25}},
  };
  for (const auto &c : cases) {
    std::vector<double> got = chainroots(c.d, c.e);
    ASSERT_EQ(got.size(), c.want.size()) << c.name;
    EXPECT_LT(
        errorOf(Matrix::SymmetricTridiagonal, c.d, c.e, got, c.want).scaled,
        reference::bound::kExact)
        << c.name;
  }
}

TEST(Chainroots, OneByOneIsTheDiagonalValueItself) {
  for (double v : {5.0, -0.0, 1e-310, 1e300}) {
    Array d = row({v}), e = makeDouble({0, 1}, {});
    Outcome out = call("chainroots", {d.get(), e.get()});
    EXPECT_EQ(bytesOf(out.result.get()), bytesOf(d.get())) << v;
    // N = 1 allocates nothing and copies nothing.
    EXPECT_EQ(out.peakBytes, 0u);
  }
}

using families::errorInLargestEntry;

// The tests of suite Accuracy here hold chainroots to the long-double
// reference (the valgrind stage, which carries long double at double
// precision, leaves them out).

// Graded matrices whose entries run from 1e-300 to 1e300 (random signs
// times 10^U, U uniform in [-300, 300]), 1,000 of each size: every one
// answered, within the one threshold of N eps max|entry|.  DSTEQR alone
// fails on some of them.  At N = 200 every tenth is held to the reference
// (whose bisection costs N^2 Sturm steps a matrix); bench/graded_bench.cpp
// measures all of them, and counts DSTEQR's failures.
TEST(Accuracy, ChainrootsAnswersGradedEntriesOfEveryScale) {
  for (size_t n : {4, 10, 50, 200}) {
    double worst = 0;
    const uint64_t every = n < 200 ? 1 : 10;
    for (uint64_t t = 0; t < 1000; ++t) {
      families::Entries m = families::graded(n, -300, 300, t);
      Array d = row(m.d), e = row(m.e);
      Outcome out = call("chainroots", {d.get(), e.get()});
      ASSERT_EQ(out.ending, Ending::Returned)
          << "N = " << n << ", trial " << t << ": " << out.message;
      if (t % every != 0) continue;
      double err = errorInLargestEntry(m, values(out.result.get()));
      EXPECT_LT(err, reference::bound::kThreshold)
          << "N = " << n << ", trial " << t;
      worst = std::max(worst, err);
    }
    std::printf("graded, N = %zu: largest error %.3g N eps max|entry|\n", n,
                worst);
  }
}

// At the edges of the range, exactly: an eigenvalue at realmax alone and
// beside an infinite entry, one truly beyond realmax, and a tiny decoupled
// entry beside realmax, which the scaling flushes to 0 (within the absolute
// accuracy).
TEST(Chainroots, EdgesOfTheRange) {
  const double inf = INFINITY, big = DBL_MAX;
  struct EdgeCase {
    const char *name;
    std::vector<double> d, e, want;
  };
  const EdgeCase cases[] = {
      {"realmax_alone", {0, 0}, {big}, {-big, big}},
      {"realmax_beside_inf", {0, 0, inf}, {big, 0}, {-big, big, inf}},
      {"beyond_realmax", {big, big}, {big}, {0, inf}},
      {"tiny_beside_realmax", {big, 1e-300}, {0}, {0, big}},
  };
  for (const EdgeCase &c : cases)
    EXPECT_EQ(chainroots(c.d, c.e), c.want) << c.name;
}

// A graded matrix DSTEQR alone fails on, and an eigenvalue within rounding
// of realmax: finite, and within the one threshold of N eps max|entry|.
TEST(Accuracy, ChainrootsAtTheEdgesOfTheRange) {
  const families::Entries cases[] = {
      {{0, 0, 0, -1e100}, {1e260, 1e40, 1e-20}},
      {{-1.321069343981817e308, -1.8403452267186443e307},
       {8.769880757052386e307}},
  };
  for (const families::Entries &m : cases) {
    Vec got = chainroots(m.d, m.e);
    ASSERT_EQ(got.size(), m.d.size());
    for (double x : got) EXPECT_TRUE(std::isfinite(x)) << x;
    EXPECT_LT(errorInLargestEntry(m, got), reference::bound::kThreshold);
  }
  EXPECT_EQ(chainroots(cases[1].d, cases[1].e)[0], -DBL_MAX);
}

// Random matrices whose eigenvalue of largest magnitude lies within a few
// ulps of realmax (N = 2 to 8): where every eigenvalue is at most realmax
// in magnitude, none comes back infinite, and each is within the one
// threshold of N eps max|entry|; some come back as exactly +-realmax.
TEST(Accuracy, ChainrootsGivesNoInfWhereEveryEigenvalueIsFinite) {
  families::NearRealmaxRun run = families::nearRealmaxRun(
      3000, [](const families::Entries &m) { return chainroots(m.d, m.e); });
  EXPECT_GT(run.finite, 1000u);
  EXPECT_EQ(run.failed, 0u);
  EXPECT_EQ(run.infinite, 0u);
  EXPECT_GT(run.atRealmax, 0u);
  EXPECT_LT(run.worst, reference::bound::kThreshold)
      << "trial " << run.worstTrial;
  std::printf(
      "near realmax: %zu matrices, %zu with every eigenvalue finite, %zu "
      "eigenvalues at +-realmax, largest error %.3g N eps max|entry|\n",
      run.tried, run.finite, run.atRealmax, run.worst);
}

// Subnormal entries: N eps times the largest lies below the spacing of the
// subnormal numbers, 2^-1074, and the error is up to that spacing.
TEST(Accuracy, ChainrootsOnSubnormalEntriesUpToTheSubnormalSpacing) {
  const double tiny = std::ldexp(1.0, -1074);
  const families::Entries cases[] = {
      {{3e-320, -1e-321, 2e-322}, {1e-320, 5e-321}},
      {{0, 0, 0, 0}, {7e-322, 3e-321, 1e-323}},
      {{1e-310, 2e-315, -4e-312}, {3e-311, 0}},
  };
  for (const families::Entries &m : cases) {
    Vec got = chainroots(m.d, m.e), want = reference::eigenvalues(m.d, m.e);
    ASSERT_EQ(got.size(), want.size());
    double bound = std::max(
        tiny, static_cast<double>(
                  reference::bound::kThreshold * m.d.size() * DBL_EPSILON *
                  reference::norm1(Matrix::SymmetricTridiagonal, m.d, m.e)));
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_LE(std::fabs(got[i] - want[i]), bound)
          << i << ": " << got[i] << " vs " << want[i];
  }
}

}  // namespace
