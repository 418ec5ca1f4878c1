// peakroot: the largest eigenvalue of the symmetric tridiagonal matrix, as a
// 1-by-1 scalar.  What every module shares is in spectra_test.cpp.
#include <cmath>
#include <cstdint>
#include <limits>

#include "gateway.h"
#include "harness.h"
#include "reference.h"
#include "stebz.h"

namespace {

using namespace standin;
using harness::call;
using reference::errorOf;
using reference::Matrix;

const double kSqrt2 = std::sqrt(2.0);

double peakroot(const std::vector<double> &d, const std::vector<double> &e) {
  std::vector<double> v = harness::valuesFor("peakroot", d, e);
  EXPECT_EQ(v.size(), 1u);
  return v.empty() ? NAN : v[0];
}

TEST(Peakroot, SmallMatrices) {
  struct SmallCase {
    const char *name;
    std::vector<double> d, e;
    double want;
  };
  const SmallCase cases[] = {
      {"coupled_ones", {1, 1}, {1}, 2},
      {"zero_diagonal", {0, 0, 0}, {1, 1}, kSqrt2},
      {"split_largest_first", {3, 1}, {0}, 3},
      {"repeated_top_eigenvalue_once", {2, 2}, {0}, 2},
      {"one_by_one_is_the_diagonal_entry", {-7.25}, {}, -7.25},
      {"all_negative", {-3, -3}, {1}, -2},
      // Blocks [5 1; 1 5] and [1 1; 1 1]: the largest, 6, is in the first.
      {"largest_in_the_first_block", {5, 5, 1, 1}, {1, 0, 1}, 6},
  };
  for (const auto &c : cases) {
    double got = peakroot(c.d, c.e);
    EXPECT_LT(
        errorOf(Matrix::SymmetricTridiagonal, c.d, c.e, {got}, {c.want}).scaled,
        reference::bound::kExact)
        << c.name;
  }
}

// Matrices whose entries DSTEBZ cannot take unscaled: squares of the
// off-diagonals that underflow (they would drop out), products of
// neighbouring diagonal entries that overflow (a false split), entries so
// large that DSTEBZ loops and then finds nothing.  Each against its closed
// form, within a few N eps ||T||_1, under both fills of the host allocator
// (a W(1) left unwritten would show as a varying value, not as NaN).
TEST(Peakroot, RightWhereDstebzAloneIsNot) {
  struct ScaleCase {
    const char *name;
    std::vector<double> d, e;
    long double want;
  };
  const long double kPi = 3.141592653589793238462643383279502884L;
  auto oneTwoOne = [](size_t n, double scale) {
    return std::make_pair(std::vector<double>(n, 2 * scale),
                          std::vector<double>(n - 1, scale));
  };
  auto [d300, e300] = oneTwoOne(10, 1e-300);
  auto [dBig, eBig] = oneTwoOne(10, 1e300);
  const long double top121 = 2 + 2 * std::cos(kPi / 11);
  std::vector<double> dSpike(1000, 1), eSpike(999, 1);
  dSpike[500] = 1e308;
  std::vector<ScaleCase> cases = {
      {"squares_underflow",
       {0, 0, 0},
       {1e-160, 1e-160},
       std::sqrt(2.0L) * 1e-160L},
      {"one_two_one_at_1e-300", d300, e300, top121 * 1e-300L},
      {"one_two_one_at_1e300", dBig, eBig, top121 * 1e300L},
      {"products_overflow", {2e154, 2e154}, {1e154}, 3e154L},
      {"isolated_1e308_last", {0, 1e308}, {0}, 1e308L},
      {"isolated_1e308_first", {1e308, 0}, {0}, 1e308L},
      {"one_by_one_1e308", {1e308}, {}, 1e308L},
      {"one_by_one_subnormal", {5e-324}, {}, 5e-324L},
      // 1e308 + 2 / (1e308 - 1): 1e308 to double precision.
      {"one_large_entry_unsplit", dSpike, eSpike, 1e308L},
      // [-a a; a -a] for a = 1e308 has eigenvalues 0 and -2a.
      {"largest_is_zero", {-1e308, -1e308}, {1e308}, 0},
      {"all_subnormal",
       {1e-320, 1e-320, 1e-320},
       {1e-320, 1e-320},
       (1 + std::sqrt(2.0L)) * 1e-320L},
  };
  for (MallocFill fill : {MallocFill::Stale, MallocFill::Pattern}) {
    setMallocFill(fill);
    for (const auto &c : cases) {
      long double norm =
          reference::norm1(Matrix::SymmetricTridiagonal, c.d, c.e);
      const long double eps = std::numeric_limits<double>::epsilon();
      double got = peakroot(c.d, c.e);
      // Subnormal entries carry fewer digits: their own spacing counts too.
      long double tol =
          reference::bound::kExact *
          (c.d.size() * eps * norm + std::numeric_limits<double>::denorm_min());
      EXPECT_LE(std::fabs(got - c.want), tol) << c.name << ": " << got;
    }
  }
  setMallocFill(MallocFill::Stale);
}

// Copies of d and e, made only when scaling or sparse storage needs them,
// live in the one block: 16 N bytes more.
TEST(Peakroot, HoldsOneBlockWithTheScaledCopies) {
  const size_t perElement = stebzUnit(true);
  EXPECT_EQ(perElement, 5 * 8 + 5 * sizeof(LapackInt) + 16);
  for (size_t n : {1, 2, 1000}) {
    Array d = row(std::vector<double>(n, 1e300)),
          e = row(std::vector<double>(n - 1, 1e300));
    Outcome out = call("peakroot", {d.get(), e.get()});
    ASSERT_EQ(out.ending, Ending::Returned) << out.message;
    EXPECT_EQ(out.peakBytes, perElement * n) << "N = " << n;
  }
}

// The byte count of the block at the width of a 32-bit size_t (Windows
// x86): the largest N it can count, and the first it cannot, which must
// come back as "cannot be represented" and never as a wrapped small count.
TEST(Peakroot, BlockBytesAtThirtyTwoBits) {
  struct WidthCase {
    uint32_t count, unit, want;
  };
  const WidthCase cases[] = {
      {1, 60, 60},
      {71582788, 60, 4294967280u},  // (2^32 - 1) / 60
      {71582789, 60, 0},            // 60 more bytes would wrap to 44
      {53687091, 80, 4294967280u},  // (2^32 - 1) / 80
      {53687092, 80, 0},
      {UINT32_MAX, 60, 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(blockBytes<uint32_t>(c.count, c.unit), c.want) << c.count;
  EXPECT_EQ(blockBytes<uint64_t>(71582789, 60), 4294967340u);
  EXPECT_EQ(blockBytes<uint64_t>(INT32_MAX, 80), uint64_t{INT32_MAX} * 80);
}

// Where the host's size type is 32-bit, an N that fits LAPACK's integer but
// whose block would not fit the size type is refused before any data is
// read or any block allocated.  Only a 32-bit build can show it.
TEST(Peakroot, RefusesABlockTheSizeTypeCannotCount) {
  if (sizeof(size_t) != 4) GTEST_SKIP() << "the size type is 64-bit here";
  const size_t n = size_t{1} << 27;
  Array d = makeUnbacked(ClassId::Double, {1, n});
  Array e = makeUnbacked(ClassId::Double, {n - 1, 1});
  Outcome out = call("peakroot", {d.get(), e.get()});
  EXPECT_EQ(out.ending, Ending::ModuleError);
  EXPECT_EQ(out.message, "The input vectors are too long for this platform.");
  EXPECT_FALSE(harness::called(out.record, "mxMalloc"));
  EXPECT_FALSE(harness::called(out.record, "mxGetPr"));
}

}  // namespace
