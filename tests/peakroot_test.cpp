// peakroot: the largest eigenvalue of the symmetric tridiagonal matrix, as a
// 1-by-1 scalar.  What every module shares is in spectra_test.cpp.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "gateway.h"
#include "harness.h"
#include "modules.h"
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

// Matrices on which DSTEBZ for an index range (up to LAPACK 3.11) discards
// the eigenvalue it found and reports too few: the bisection stops exactly
// on the Gershgorin bound of a block that splits off.  The largest from
// peakroot(d, e) and -lowroot(-d, e), the smallest from lowroot(d, e) and
// -peakroot(-d, e), against the closed form (phi = (1 + sqrt(5)) / 2), at
// several scales of the entries.
TEST(Peakroot, AnswersWhereDstebzMissesTheEigenvalue) {
  if (!modules::isBuilt("lowroot")) GTEST_SKIP() << "needs lowroot";
  const long double phi = (1 + std::sqrt(5.0L)) / 2;
  struct MissCase {
    const char *name;
    std::vector<double> d, e;
    long double largest, smallest;
  };
  const MissCase cases[] = {
      {"split_golden_blocks", {-1, 0, 0, 1}, {-1, 0, 1}, phi, -phi},
      {"split_one_by_one_first", {2, -1, 0, -1}, {0, 1, 0}, 2, -phi},
      {"at_1e308",
       {-1e308, 0, 0, 1e308},
       {-1e308, 0, 1e308},
       phi * 1e308L,
       -phi * 1e308L},
  };
  auto lowroot = [](const std::vector<double> &d,
                    const std::vector<double> &e) {
    std::vector<double> v = harness::valuesFor("lowroot", d, e);
    EXPECT_EQ(v.size(), 1u);
    return v.empty() ? NAN : v[0];
  };
  for (const MissCase &c : cases) {
    for (int power : {0, -1000, 1000, -20, 20}) {
      std::vector<double> d = c.d, e = c.e, minus(d.size());
      bool finite = true;
      for (double &x : d)
        finite = finite && std::isfinite(x = std::ldexp(x, power));
      for (double &x : e)
        finite = finite && std::isfinite(x = std::ldexp(x, power));
      if (!finite) continue;
      for (size_t i = 0; i < d.size(); ++i) minus[i] = -d[i];
      const long double top = std::ldexp(c.largest, power);
      const long double bottom = std::ldexp(c.smallest, power);
      const long double tol =
          reference::bound::kExact * d.size() *
          std::numeric_limits<double>::epsilon() *
          reference::norm1(Matrix::SymmetricTridiagonal, d, e);
      const std::string at =
          std::string(c.name) + " times 2^" + std::to_string(power);
      EXPECT_LE(std::fabs(peakroot(d, e) - top), tol) << at;
      EXPECT_LE(std::fabs(-lowroot(minus, e) - top), tol) << at;
      EXPECT_LE(std::fabs(lowroot(d, e) - bottom), tol) << at;
      EXPECT_LE(std::fabs(-peakroot(minus, e) - bottom), tol) << at;
    }
  }
}

// (Suite Accuracy: many calls against the long-double reference, which the
// valgrind stage leaves out.)  Every symmetric tridiagonal matrix of N = 4
// with entries in {-2, ..., 2}, as they are and times 2^-1000 and 2^1000:
// peakroot and lowroot answer each, within the threshold of the
// Sturm-count reference.  DSTEBZ alone (LAPACK 3.11) refuses 336 of them
// for the largest.
TEST(Accuracy, DstebzModulesAnswerEverySmallIntegerMatrix) {
  if (!modules::isBuilt("lowroot")) GTEST_SKIP() << "needs lowroot";
  const standin::Module &top = modules::load("peakroot");
  const standin::Module &low = modules::load("lowroot");
  const size_t n = 4, entries = 2 * n - 1;
  size_t count = 1;
  for (size_t i = 0; i < entries; ++i) count *= 5;
  for (int power : {0, -1000, 1000}) {
    double worst = 0;
    size_t refused = 0;
    std::vector<double> d(n), e(n - 1);
    for (size_t code = 0; code < count; ++code) {
      size_t rest = code;
      for (size_t i = 0; i < entries; ++i, rest /= 5) {
        double v = std::ldexp(static_cast<double>(rest % 5) - 2, power);
        (i < n ? d[i] : e[i - n]) = v;
      }
      const long double norm =
          reference::norm1(Matrix::SymmetricTridiagonal, d, e);
      for (int k = 0; k < 2; ++k) {
        Array a = row(d), b = row(e);
        Outcome out = (k ? low : top).call(1, {a.get(), b.get()}, Watch::Plain);
        if (out.ending != Ending::Returned) {
          ++refused;
          ADD_FAILURE() << (k ? "lowroot" : "peakroot") << " refused code "
                        << code << " times 2^" << power << ": " << out.message;
          continue;
        }
        double got = values(out.result.get())[0];
        double want =
            reference::eigenvaluesBetween(d, e, k ? 1 : n, k ? 1 : n)[0];
        // the zero matrix has norm 0: its answer is 0 itself
        double err = norm == 0 ? (got == 0 ? 0 : INFINITY)
                               : errorOf(Matrix::SymmetricTridiagonal, d, e,
                                         {got}, {want})
                                     .scaled;
        worst = std::fmax(worst, err);
      }
    }
    EXPECT_LT(worst, reference::bound::kThreshold) << "times 2^" << power;
    std::printf(
        "every integer matrix of N = 4 in [-2, 2] times 2^%d: %zu "
        "calls refused, largest error %.3g N eps ||T||_1\n",
        power, refused, worst);
  }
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
