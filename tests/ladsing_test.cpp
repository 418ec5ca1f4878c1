// ladsing: the singular values of the upper bidiagonal matrix, decreasing,
// in an array of the dimensions of d.
#include <cmath>
#include <limits>
#include <random>

#include "dense_reference.h"
#include "harness.h"

namespace {

using namespace standin;
using harness::call;
using harness::resultOf;
using reference::scaledError;

const double kEps = std::numeric_limits<double>::epsilon();
const double kSqrt2 = std::sqrt(2.0), kSqrt5 = std::sqrt(5.0);

std::vector<double> ladsing(const std::vector<double> &d,
                            const std::vector<double> &e) {
  return harness::valuesFor("ladsing", d, e);
}

// The largest error relative to each expected value itself, in units of
// N * eps: small singular values must be as accurate as large ones.
double relativeError(const std::vector<double> &got,
                     const std::vector<double> &want) {
  double worst = 0;
  for (size_t i = 0; i < want.size(); ++i)
    worst = std::max(worst, std::fabs(got[i] - want[i]) /
                                (std::fabs(want[i]) * want.size() * kEps));
  return worst;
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
  };
  for (const auto &c : cases) {
    std::vector<double> got = ladsing(c.d, c.e);
    ASSERT_EQ(got.size(), c.want.size()) << c.name;
    EXPECT_LT(scaledError(got, c.want, c.d, c.e), 10) << c.name;
    for (double s : got) EXPECT_GE(s, 0) << c.name;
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
    EXPECT_LT(scaledError(ladsing(fd, fe), base, d, e), 4) << trial;
  }
}

// d and e all ones: B B' is tridiag(1, 2, 1) with a last diagonal entry of
// 1, and the singular values are 2 cos(k pi / (2N + 1)), k = 1 ... N.
TEST(Ladsing, AllOnesClosedForm) {
  for (size_t n : {1, 2, 9, 100, 1000}) {
    std::vector<double> d(n, 1), e(n - 1, 1), want(n);
    for (size_t k = 1; k <= n; ++k)
      want[k - 1] = 2 * std::cos(k * M_PI / (2 * n + 1));
    std::vector<double> got = ladsing(d, e);
    ASSERT_EQ(got.size(), n);
    EXPECT_LT(scaledError(got, want, d, e), 10) << "N = " << n;
  }
}

TEST(Ladsing, RandomMatricesAgainstDenseReference) {
  std::mt19937_64 rng(20261222);
  std::uniform_real_distribution<double> u(-1, 1);
  for (size_t n : {2, 3, 5, 10, 31, 64}) {
    for (int trial = 0; trial < 5; ++trial) {
      std::vector<double> d(n), e(n - 1);
      for (auto &x : d) x = u(rng) * 10;
      for (auto &x : e) x = u(rng) * 10;
      auto want = reference::singularValues(reference::bidiagonal(d, e), n);
      std::vector<double> got = ladsing(d, e);
      ASSERT_EQ(got.size(), n);
      EXPECT_TRUE(std::is_sorted(got.rbegin(), got.rend())) << "N = " << n;
      EXPECT_LT(scaledError(got, want, d, e), 30) << "N = " << n;
    }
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
    auto want = reference::singularValues(reference::bidiagonal(d, e), n);
    std::vector<double> got = ladsing(d, e);
    ASSERT_EQ(got.size(), n);
    EXPECT_LT(relativeError(got, want), 50) << "ratio " << ratio;

    double logDet = 0, logProduct = 0;
    for (size_t i = 0; i < n; ++i) {
      logDet += std::log(std::fabs(d[i]));
      logProduct += std::log(got[i]);
    }
    EXPECT_LT(std::fabs(logProduct - logDet), 50 * n * kEps)
        << "ratio " << ratio;
  }
}

TEST(Ladsing, NoOutputRequestedStillStoresTheResult) {
  Array d = row({1, 1}), e = row({1});
  std::vector<double> v = resultOf(call("ladsing", 0, {d.get(), e.get()}));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[0], (1 + kSqrt5) / 2, 4 * kEps);
}

// The blocks a call holds at once: the N-element copy of e and the
// 4N-element workspace, both doubles.
TEST(Ladsing, HoldsTheOffDiagonalCopyAndTheWorkspace) {
  for (size_t n : {1, 2, 1000}) {
    Array d = row(std::vector<double>(n, 1)),
          e = row(std::vector<double>(n - 1, 1));
    Outcome out = call("ladsing", {d.get(), e.get()});
    ASSERT_EQ(out.ending, Ending::Returned) << out.message;
    EXPECT_EQ(out.peakBytes, 5 * n * sizeof(double)) << "N = " << n;
  }
}

}  // namespace
