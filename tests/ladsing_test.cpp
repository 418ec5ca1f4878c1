// ladsing: the singular values of the upper bidiagonal matrix, decreasing,
// in an array of the dimensions of d.  What every module shares is in
// spectra_test.cpp.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "families.h"
#include "harness.h"
#include "reference.h"

namespace {

using namespace standin;
using harness::call;
using reference::errorOf;
using reference::Matrix;

const double kEps = std::numeric_limits<double>::epsilon();
const double kSqrt2 = std::sqrt(2.0), kSqrt5 = std::sqrt(5.0);

std::vector<double> ladsing(const std::vector<double> &d,
                            const std::vector<double> &e) {
  return harness::valuesFor("ladsing", d, e);
}

TEST(Ladsing, SmallMatrices) {
  struct SmallCase {
    const char *name;
    std::vector<double> d, e, want;
  };
  const SmallCase cases[] = {
      {"signs_do_not_show", {-3, 0, 2}, {0, 0}, {3, 2, 0}},
      {"negative_diagonal", {-1, -2}, {0}, {2, 1}},
      {"sorted_decreasing", {1, 2, 3}, {0, 0}, {3, 2, 1}},
      {"coupled_ones", {1, 1}, {1}, {(1 + kSqrt5) / 2, (kSqrt5 - 1) / 2}},
      {"singular_coupled", {1, 0}, {1}, {kSqrt2, 0}},
      {"one_by_one_is_the_magnitude", {-5}, {}, {5}},
      {"minus_zero_is_plus_zero", {-0.0}, {}, {0}},
      {"zero_blocks_are_plus_zero", {-0.0, 2, -0.0}, {0, -0.0}, {2, 0, 0}},
      {"split_blocks_merged",
       {1, 1, 3, 0.5},
       {1, 0, 0},
       {3, (1 + kSqrt5) / 2, (kSqrt5 - 1) / 2, 0.5}},
  };
  for (const auto &c : cases) {
    std::vector<double> got = ladsing(c.d, c.e);
    ASSERT_EQ(got.size(), c.want.size()) << c.name;
    EXPECT_LT(errorOf(Matrix::UpperBidiagonal, c.d, c.e, got, c.want).scaled,
              reference::bound::kExact)
        << c.name;
    for (double s : got) EXPECT_FALSE(std::signbit(s)) << c.name;
  }
}

// Flipping the sign of any entries leaves the singular values alone: B
// changes only by diagonal sign matrices on either side.
TEST(Ladsing, SignFlipsLeaveTheValuesUnchanged) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  const size_t n = 20;
  std::vector<double> d(n), e(n - 1);
  for (auto &x : d) x = u(rng);
  for (auto &x : e) x = u(rng);
  std::vector<double> base = ladsing(d, e);
  for (int trial = 0; trial < 5; ++trial) {
    std::vector<double> fd = d, fe = e;
    for (auto &x : fd)
      if (u(rng) < 0) x = -x;
    for (auto &x : fe)
      if (u(rng) < 0) x = -x;
    EXPECT_LT(
        errorOf(Matrix::UpperBidiagonal, d, e, ladsing(fd, fe), base).scaled,
        reference::bound::kExact)
        << trial;
  }
}

// Entries spanning 10^0 ... 10^-60: the smallest singular values sit far
// below eps * ||B|| and are still found to full relative accuracy.  Their
// product must also match |det B| = prod |d(i)|, which needs no reference.
TEST(Ladsing, GradedMatricesKeepSmallValuesRelativelyAccurate) {
  for (double ratio : {1e-3, 1e-6, 1e-10}) {
    const size_t n = 7;
    std::vector<double> d(n), e(n - 1);
    for (size_t i = 0; i < n; ++i) d[i] = std::pow(ratio, i);
    for (size_t i = 0; i + 1 < n; ++i) e[i] = 0.7 * d[i] * std::sqrt(ratio);
    std::vector<double> want = reference::singularValues(d, e);
    std::vector<double> got = ladsing(d, e);
    ASSERT_EQ(got.size(), n);
    EXPECT_LT(errorOf(Matrix::UpperBidiagonal, d, e, got, want).relative,
              reference::bound::kThreshold)
        << "ratio " << ratio;

    double logDet = 0, logProduct = 0;
    for (size_t i = 0; i < n; ++i) {
      logDet += std::log(std::fabs(d[i]));
      logProduct += std::log(got[i]);
    }
    EXPECT_LT(std::fabs(logProduct - logDet), 50 * n * kEps)
        << "ratio " << ratio;
  }
}

// (Suite Accuracy: tests against the long-double reference, which the
// valgrind stage leaves out.)  DBDSQR without vectors works on the squares
// of the entries (dqds), and
// keeps high relative accuracy for the singular values whose squares lie
// within 2^-1022 of the largest one's: s(k) >= 2^-511 s(1), about 1.5e-154
// of the largest.  On random graded bidiagonals whose entries span 300
// decades, every such value is within the one threshold of N eps of itself;
// smaller ones may lose it (their count is printed).
TEST(Accuracy, LadsingRelativeDownTo2ToTheMinus511OfTheLargest) {
  const double limit = reference::bound::kThreshold;
  families::RelativeRun run = families::gradedSingularValues(
      4000, std::ldexp(1.0, -511), limit,
      [](const families::Entries &m) { return ladsing(m.d, m.e); });
  EXPECT_GT(run.inside, 0u);
  EXPECT_LT(run.worst, limit) << "trial " << run.worstTrial;
  std::printf(
      "graded bidiagonals: %zu values at or above 2^-511 of the largest, "
      "largest relative error %.3g N eps; %zu below, %zu of them not "
      "relatively accurate (the highest %.3Lg of the largest)\n",
      run.inside, run.worst, run.beyond, run.lost, run.highestLost);
}

// Both sides of the bound: a coupled matrix whose smallest value lies just
// above it, every value relatively accurate; and one with values far below
// it (about 1e-250 of the largest), which lose all relative accuracy, one
// of them returned as 0, while the absolute accuracy holds.
TEST(Accuracy, LadsingOnBothSidesOfTheRelativeAccuracyBound) {
  const double bound = std::ldexp(1.0, -511);
  {
    std::vector<double> d = {1, 1, 1e-152}, e = {1, 1};
    std::vector<double> got = ladsing(d, e);
    std::vector<double> want = reference::singularValues(d, e);
    EXPECT_GT(want.back(), bound * want[0]);
    EXPECT_LT(errorOf(Matrix::UpperBidiagonal, d, e, got, want).relative,
              reference::bound::kThreshold);
  }
  {
    std::vector<double> d = {1, 1, 1e200, 1e-50}, e = {1, 1, 1e250};
    std::vector<double> got = ladsing(d, e);
    std::vector<double> want = reference::singularValues(d, e);
    EXPECT_LT(want[1], bound * want[0]);
    EXPECT_LT(errorOf(Matrix::UpperBidiagonal, d, e, got, want).scaled,
              reference::bound::kThreshold);
    EXPECT_LT(std::fabs(got[0] - want[0]), 4 * kEps * want[0]);
    EXPECT_GT(std::fabs(got[1] - want[1]), 0.01 * want[1]);  // 1.673, not 1.732
    EXPECT_EQ(got[3], 0.0);  // the truth is 5.77e-101
  }
}

// A zero in e splits B into blocks whose values depend on their own
// entries alone: each block keeps its own relative accuracy however far
// below the largest value of the whole matrix its values lie (DBDSQR on the
// whole matrix sets its thresholds by that largest value: [1 s s], [0 s]
// lost its relative accuracy below s = 1e-300, and [1e300 1e-8 1e-8],
// [0 1e-8] came back as [1e300 0 0]).  Closed forms, then random matrices
// of four blocks of three, each block's entries within a factor of 2 of
// 10^U, U uniform in [-290, 290].
TEST(Accuracy, LadsingBlocksBetweenZerosKeepTheirOwnRelativeAccuracy) {
  const double phi = (1 + kSqrt5) / 2;
  struct BlockCase {
    const char *name;
    std::vector<double> d, e, want;
  };
  std::vector<BlockCase> cases = {
      {"huge_and_small",
       {1e300, 1e-8, 1e-8},
       {0, 1e-8},
       {1e300, 1e-8 * phi, 1e-8 / phi}},
      {"realmax_and_one", {1e308, 1, 1}, {0, 1}, {1e308, phi, 1 / phi}},
      {"small_block_first",
       {1e-200, 1e-200, 1e200},
       {1e-200, 0},
       {1e200, 1e-200 * phi, 1e-200 / phi}},
  };
  for (double small : {1e-290, 1e-300, 1e-305, 1e-307})
    cases.push_back({"one_and_s_s",
                     {1, small, small},
                     {0, small},
                     {1, small * phi, small / phi}});
  for (const BlockCase &c : cases) {
    std::vector<double> got = ladsing(c.d, c.e);
    ASSERT_EQ(got.size(), c.want.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_LE(std::fabs(got[i] - c.want[i]),
                reference::bound::kExact * c.d.size() * kEps * c.want[i])
          << c.name << " " << c.d[1] << ", value " << i << ": " << got[i];
  }

  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> u(-290, 290), f(0.5, 1);
  double worst = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const size_t n = 12;
    std::vector<double> d(n), e(n - 1);
    double scale = 1;
    for (size_t i = 0; i < n; ++i) {
      if (i % 3 == 0) scale = std::pow(10.0, u(rng));
      d[i] = (rng() & 1 ? -1 : 1) * f(rng) * scale;
      if (i + 1 < n) e[i] = i % 3 == 2 ? 0.0 : f(rng) * scale;
    }
    std::vector<double> got = ladsing(d, e);
    std::vector<double> want = reference::singularValues(d, e);
    double err = errorOf(Matrix::UpperBidiagonal, d, e, got, want).relative;
    EXPECT_LT(err, reference::bound::kThreshold) << "trial " << trial;
    worst = std::fmax(worst, err);
  }
  std::printf(
      "blocks of three at 10^-290 to 10^290: largest relative error "
      "%.3g N eps\n",
      worst);
}

}  // namespace
