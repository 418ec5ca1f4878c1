// Sparse vectors, as users store large tridiagonal matrices: every module
// gives, for d and e in sparse storage (either or both, rows or columns,
// with no stored entries, explicit zeros, or room past the stored entries),
// exactly what it gives for the same values in full storage: a full result
// of d's dimensions (a scalar for peakroot), the same message on failure,
// no block held, the inputs unchanged.
#include <cfloat>
#include <cmath>

#include "harness.h"

namespace {

using namespace standin;
using harness::call;

// How one input is stored.
enum class Storage {
  Full,
  Sparse,       // the nonzeros, stored exactly
  SparseZeros,  // every element stored, zeros included
  SparseRoom,   // the nonzeros, with room for 3 entries more (NaN there)
};

struct Vector {
  std::vector<double> values;
  bool column = false;
  Storage storage = Storage::Full;
};

Array build(const Vector &v) {
  size_t n = v.values.size();
  size_t m = v.column ? n : 1, cols = v.column ? 1 : n;
  switch (v.storage) {
    case Storage::Full:
      return v.column ? column(v.values) : row(v.values);
    case Storage::Sparse:
      return makeSparse(m, cols, v.values);
    case Storage::SparseRoom:
      return makeSparse(m, cols, v.values, 3);
    case Storage::SparseZeros: {
      std::vector<size_t> ir, jc{0};
      for (size_t j = 0; j < cols; ++j) {
        for (size_t i = 0; i < m; ++i) ir.push_back(i);
        jc.push_back(ir.size());
      }
      return makeSparseParts(m, cols, ir, jc, v.values, std::max<size_t>(1, n));
    }
  }
  return nullptr;
}

struct SparseCase {
  const char *name;
  Vector d, e;
};

std::vector<SparseCase> cases() {
  const Storage F = Storage::Full, S = Storage::Sparse,
                Z = Storage::SparseZeros, R = Storage::SparseRoom;
  const std::vector<double> d = {2, 0, -1, 3, 0.5}, e = {1, 0, 0.25, -2};
  const double nan = NAN, inf = INFINITY;
  return {
      {"both_sparse_rows", {d, false, S}, {e, false, S}},
      {"both_sparse_columns", {d, true, S}, {e, true, S}},
      {"sparse_row_d_full_column_e", {d, false, S}, {e, true, F}},
      {"full_d_sparse_column_e", {d, false, F}, {e, true, S}},
      {"sparse_column_d_sparse_row_e", {d, true, S}, {e, false, S}},
      {"explicit_zeros_stored", {d, false, Z}, {e, true, Z}},
      {"room_past_the_stored_entries", {d, true, R}, {e, false, R}},
      {"no_stored_entries", {{0, 0, 0, 0}, false, S}, {{0, 0, 0}, true, S}},
      {"no_stored_entries_with_room", {{0, 0, 0}, true, R}, {{0, 0}, false, R}},
      {"d_empty_e_full", {{0, 0, 0}, false, S}, {{1, 1}, false, F}},
      {"one_by_one", {{5}, false, S}, {{}, false, S}},
      {"one_by_one_zero", {{0}, false, S}, {{}, true, S}},
      {"one_by_one_room", {{-5}, true, R}, {{}, false, R}},
      // Values that take other paths: scaled copies (peakroot), NaN and
      // Inf stored in the sparse structure.
      {"huge_entries", {{1e300, 0, 2e300}, false, S}, {{1e300, 0}, true, S}},
      {"tiny_entries", {{0, 0, 0}, false, S}, {{1e-160, 1e-160}, true, S}},
      {"nan_stored", {{1, nan, 0}, false, S}, {{1, 0}, false, S}},
      {"nan_stored_in_e", {{1, 2, 3}, false, F}, {{0, nan}, true, S}},
      {"e_infinite_throughout", {{1, 2, 3}, false, S}, {{inf, -inf}, false, S}},
      // An off-diagonal with an element not stored is not infinite
      // throughout: it goes to LAPACK.
      {"e_infinite_but_one_zero", {{1, 2, 3}, false, S}, {{inf, 0}, false, S}},
      // Infinite entries that chainroots refuses at once, or passes on,
      // judged on the zeros sparse storage leaves out too.
      {"inf_between_zeros", {{0, inf, 0}, false, S}, {{1, 1}, true, S}},
      {"e_infinite_beside_zeros",
       {{1, 2, 0, 0, 0, 3}, true, S},
       {{1, inf, inf, 1, 1}, false, R}},
      {"inf_beside_one_zero", {{0, inf, 2}, false, Z}, {{1, 1}, false, S}},
      {"inf_beside_unstored_e",
       {{0, inf, 0, 0}, true, R},
       {{1, 0, 1}, true, S}},
      {"at_overflow", {{DBL_MAX, 0, 0}, false, S}, {{1, 0}, true, S}},
  };
}

TEST(Sparse, SameAnswerAsFullStorage) {
  for (const SparseCase &c : cases()) {
    for (const auto &module : harness::builtModules()) {
      SCOPED_TRACE(std::string(c.name) + " / " + module);
      Array d = build(c.d), e = build(c.e);
      Vector fd = c.d, fe = c.e;
      fd.storage = fe.storage = Storage::Full;
      Array d0 = build(fd), e0 = build(fe);
      Outcome out =
          call(module, modules::Inputs(modules::row(module), d.get(), e.get()));
      Outcome full = call(
          module, modules::Inputs(modules::row(module), d0.get(), e0.get()));
      ASSERT_EQ(out.ending, full.ending) << out.message;
      EXPECT_EQ(out.message, full.message);
      if (full.ending != Ending::Returned) continue;
      ASSERT_TRUE(out.result);
      // A full array (values() refuses a sparse one) of the module's
      // shape for d's dimensions.
      Dims want = modules::resultDims(modules::row(module), dimsOf(d0.get()),
                                      values(full.result.get()).size());
      EXPECT_EQ(dimsOf(out.result.get()), want);
      EXPECT_EQ(bytesOf(out.result.get()), bytesOf(full.result.get()))
          << ::testing::PrintToString(values(out.result.get())) << " vs "
          << ::testing::PrintToString(values(full.result.get()));
      // and the eigenvectors of a module that returns them, bit for bit
      ASSERT_EQ(out.more.size(), full.more.size());
      if (!full.more.empty() && full.more[0]) {
        EXPECT_EQ(bytesOf(out.more[0].get()), bytesOf(full.more[0].get()));
      }
    }
  }
}

}  // namespace
