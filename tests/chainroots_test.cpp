// chainroots: all eigenvalues of the symmetric tridiagonal matrix, ascending,
// in an array of the dimensions of d.  What every module shares is in
// spectra_test.cpp.
#include <cmath>

#include "harness.h"
#include "reference.h"

namespace {

using namespace standin;
using harness::call;
using reference::errorOf;
using reference::Matrix;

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

}  // namespace
