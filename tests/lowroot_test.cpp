// lowroot: the smallest eigenvalue of the symmetric tridiagonal matrix, as a
// 1-by-1 scalar.  What it shares with peakroot (the block, the scaling, the
// NaN answer, the binding) is tested with peakroot and in binding_test.cpp;
// what every module shares is in spectra_test.cpp.
#include <cmath>
#include <limits>
#include <random>

#include "harness.h"
#include "modules.h"
#include "reference.h"

namespace {

using namespace standin;
using reference::errorOf;
using reference::Matrix;

const long double kPi = 3.141592653589793238462643383279502884L;

Outcome lowroot(const std::vector<double> &d, const std::vector<double> &e) {
  Array a = row(d), b = row(e);
  return harness::call("lowroot", {a.get(), b.get()});
}

// Closed forms: the second-difference matrix (2 on the diagonal, -1 beside
// it) has 2 - 2 cos(pi / (N+1)) as its smallest eigenvalue, a value far
// below the largest entry that bisection still finds to N eps ||T||_1.
TEST(Lowroot, ClosedForms) {
  struct ClosedCase {
    const char *name;
    std::vector<double> d, e;
    long double want;
  };
  std::vector<ClosedCase> cases = {
      {"coupled_ones", {1, 1}, {1}, 0},
      {"zero_diagonal", {0, 0, 0}, {1, 1}, -std::sqrt(2.0L)},
      {"split_smallest_last", {3, 1}, {0}, 1},
      {"repeated_bottom_eigenvalue_once", {2, 2}, {0}, 2},
      {"one_by_one_is_the_diagonal_entry", {-7.25}, {}, -7.25L},
      {"all_negative", {-3, -3}, {1}, -4},
      // Blocks [5 1; 1 5] and [1 1; 1 1]: the smallest, 0, is in the second.
      {"smallest_in_the_second_block", {5, 5, 1, 1}, {1, 0, 1}, 0},
  };
  for (size_t n : {2, 10, 1000, 100000}) {
    long double want = 2 - 2 * std::cos(kPi / (n + 1));
    cases.push_back({"second_difference", std::vector<double>(n, 2),
                     std::vector<double>(n - 1, -1), want});
  }
  for (const auto &c : cases) {
    Outcome out = lowroot(c.d, c.e);
    ASSERT_EQ(out.ending, Ending::Returned) << c.name << ": " << out.message;
    std::vector<double> got = values(out.result.get());
    ASSERT_EQ(got.size(), 1u);
    const long double unit =
        c.d.size() * std::numeric_limits<double>::epsilon();
    long double norm = reference::norm1(Matrix::SymmetricTridiagonal, c.d, c.e);
    EXPECT_LE(std::fabs(got[0] - c.want),
              reference::bound::kExact * unit * norm)
        << c.name << ", N = " << c.d.size() << ": " << got[0];
  }
}

// At the bottom of the double range: an eigenvalue at -realmax, or within
// rounding of it, comes back finite, to N eps ||T||_1; one beyond it is
// -Inf.  A NaN gives
// "Error in DSTEBZ.", never a finite value (with IL = 1 DSTEBZ itself may
// pass over a NaN at the end of d).
TEST(Lowroot, EdgesOfTheRange) {
  const double big = std::numeric_limits<double>::max();
  const double belowBig = std::nextafter(big, 0.0);
  struct EdgeCase {
    const char *name;
    std::vector<double> d, e;
    bool fails;
    double want;  // where it returns
  };
  const EdgeCase cases[] = {
      {"off_diagonal_realmax", {0, 0}, {big}, false, -big},
      {"off_diagonal_below_realmax", {0, 0}, {belowBig}, false, -belowBig},
      {"diagonal_minus_realmax", {-big, 0}, {1}, false, -big},
      {"beyond_minus_realmax", {-big, -big}, {big}, false, -INFINITY},
      {"nan_last", {1, 2, NAN}, {1, 1}, true, 0},
      {"nan_first", {NAN, 2, 1}, {1, 1}, true, 0},
      {"nan_in_e", {1, 2, 3}, {1, NAN}, true, 0},
  };
  for (const auto &c : cases) {
    Outcome out = lowroot(c.d, c.e);
    if (c.fails) {
      EXPECT_EQ(out.ending, Ending::ModuleError) << c.name;
      EXPECT_EQ(out.message, "Error in DSTEBZ.") << c.name;
      continue;
    }
    ASSERT_EQ(out.ending, Ending::Returned) << c.name << ": " << out.message;
    std::vector<double> got = values(out.result.get());
    ASSERT_EQ(got.size(), 1u);
    if (std::isinf(c.want)) {
      EXPECT_EQ(got[0], c.want) << c.name;
      continue;
    }
    EXPECT_TRUE(std::isfinite(got[0])) << c.name << ": " << got[0];
    long double norm = reference::norm1(Matrix::SymmetricTridiagonal, c.d, c.e);
    EXPECT_LE(std::fabs((long double)got[0] - c.want),
              reference::bound::kExact * c.d.size() *
                  std::numeric_limits<double>::epsilon() * norm)
        << c.name << ": " << got[0];
  }
}

// The smallest eigenvalue of T is minus the largest of the matrix with d
// negated: lowroot(d, e) against -peakroot(-d, e) on random matrices.
TEST(Lowroot, AgreesWithPeakrootOfTheNegatedMatrix) {
  if (!modules::isBuilt("peakroot")) GTEST_SKIP() << "needs peakroot";
  std::mt19937_64 rng(25);
  std::uniform_real_distribution<double> u(-1, 1);
  for (size_t n : {2, 7, 100, 3000}) {
    std::vector<double> d(n), e(n - 1), minus(n);
    for (size_t i = 0; i < n; ++i) minus[i] = -(d[i] = u(rng));
    for (double &x : e) x = u(rng);
    std::vector<double> low = harness::valuesFor("lowroot", d, e);
    std::vector<double> top = harness::valuesFor("peakroot", minus, e);
    ASSERT_EQ(low.size(), 1u);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_LT(
        errorOf(Matrix::SymmetricTridiagonal, d, e, low, {-top[0]}).scaled,
        reference::bound::kExact)
        << "N = " << n;
  }
}

}  // namespace
