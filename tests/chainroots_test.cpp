// chainroots: all eigenvalues of the symmetric tridiagonal matrix, ascending,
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

const double kEps = std::numeric_limits<double>::epsilon();
const double kSqrt2 = std::sqrt(2.0);

using reference::scaledError;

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
    EXPECT_LT(scaledError(got, c.want, c.d, c.e), 10) << c.name;
  }
}

// T = tridiag(b, a, b) has eigenvalues a + 2b cos(k pi / (N + 1)).
TEST(Chainroots, ConstantDiagonalClosedForm) {
  for (size_t n : {2, 7, 100, 1000}) {
    for (double b : {1.0, -0.5, 1e-3}) {
      const double a = 3;
      std::vector<double> d(n, a), e(n - 1, b), want(n);
      for (size_t k = 1; k <= n; ++k)
        want[k - 1] = a + 2 * b * std::cos(k * M_PI / (n + 1));
      std::sort(want.begin(), want.end());
      std::vector<double> got = chainroots(d, e);
      ASSERT_EQ(got.size(), n);
      EXPECT_LT(scaledError(got, want, d, e), 10)
          << "N = " << n << ", b = " << b;
    }
  }
}

TEST(Chainroots, RandomMatricesAgainstDenseReference) {
  std::mt19937_64 rng(20261222);
  std::uniform_real_distribution<double> u(-1, 1);
  for (size_t n : {1, 2, 3, 5, 10, 31, 64}) {
    for (int trial = 0; trial < 5; ++trial) {
      std::vector<double> d(n), e(n - 1);
      for (auto &x : d) x = u(rng) * 10;
      for (auto &x : e) x = u(rng) * 10;
      auto want = reference::eigenvalues(reference::tridiagonal(d, e), n);
      std::vector<double> got = chainroots(d, e);
      ASSERT_EQ(got.size(), n);
      EXPECT_TRUE(std::is_sorted(got.begin(), got.end())) << "N = " << n;
      EXPECT_LT(scaledError(got, want, d, e), 30) << "N = " << n;
    }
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

TEST(Chainroots, NoOutputRequestedStillStoresTheResult) {
  Array d = row({2, 2, 2}), e = row({1, 1});
  Outcome out = call("chainroots", 0, {d.get(), e.get()});
  std::vector<double> v = resultOf(out);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[1], 2, 8 * kEps);
}

// The one block a call holds is the copy of e: N-1 doubles.
TEST(Chainroots, HoldsOnlyTheOffDiagonalCopy) {
  for (size_t n : {2, 10, 1000}) {
    Array d = row(std::vector<double>(n, 1)),
          e = row(std::vector<double>(n - 1, 1));
    Outcome out = call("chainroots", {d.get(), e.get()});
    ASSERT_EQ(out.ending, Ending::Returned);
    EXPECT_EQ(out.peakBytes, (n - 1) * sizeof(double));
  }
}

}  // namespace
