// modules.h: what the tests and benchmarks know of each module, one row per
// module (the Octave suite's twin is tests/octave/module_table.m), and
// loading the modules this build made.  Free of GoogleTest, so that the
// fuzzer and the benchmarks use it too.
#ifndef TESTS_MODULES_H
#define TESTS_MODULES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lapackcount.h"
#include "reference.h"
#include "standin.h"
#include "stebz.h"

namespace modules {

// What a module answers for entries LAPACK cannot take as they are (N > 1).
enum class Answer {
  FailsAtOnce,   // its failure message, before it allocates or calls LAPACK
  NaNAtOnce,     // NaN values of d's dimensions, LAPACK not called
  NaNValues,     // NaN values of d's dimensions, from its LAPACK call
  RoutineFails,  // its failure message, after its LAPACK call
};

// Which value or values of its matrix a module returns.
enum class Returns {
  AllAscending,   // every eigenvalue, ascending, in d's dimensions
  AllDescending,  // every singular value, descending, in d's dimensions
  Largest,        // the largest eigenvalue alone, 1-by-1
  Smallest,       // the smallest eigenvalue alone, 1-by-1
};

// How a module treats infinite entries (N > 1; NaN is onNaN's matter).
enum class Infinite {
  // Passed to its routine as they are: what it answers is the routine's,
  // pinned case by case (nonfinite_test.cpp, pattern_test.cpp).
  ToRoutine,
  // Refused at once, with its failure message, where its routine would run
  // to its iteration limit (pattern_test.cpp finds the patterns); every
  // other one passed to its routine, as for ToRoutine.
  RefusedWhereStuck,
  // Passed to its routine, which fails on every one: its failure message
  // after the call.
  RoutineFails,
};

// A count of lapackcount.h that measures the work of a module's routine.
struct Measure {
  const char *name;
  long lapackcount::Counts::*count;
  bool always;  // above 0 on every call with finite entries, N > 1
};

struct Module {
  std::string name;
  std::string routine;           // the one LAPACK routine it calls
  std::string failure;           // its message when INFO is not 0
  std::vector<std::string> own;  // the other messages only it raises
  reference::Matrix matrix;      // the matrix (d, e) stands for
  Returns returns;               // which of its values, in which order
  // The most bytes it holds in blocks at once, for N.
  size_t (*heldBytes)(size_t n);
  Answer onNaN;        // a NaN anywhere in d or e
  Answer onInfiniteE;  // every entry of e infinite, d finite, N >= 3
  Infinite infinite;   // any other infinite entry
  size_t eExtra;       // elements of E beyond N-1 that the routine reads
  std::vector<Measure> measures;  // the counts that see its routine work

  // The result is 1-by-1; otherwise it has d's dimensions.
  bool scalar() const {
    return returns == Returns::Largest || returns == Returns::Smallest;
  }
};

// The width of the build's LAPACK integer, from the build (LAPACK_INT64).
constexpr size_t kLapackIntBytes = LAPACK_INT64 ? 8 : 4;

// What the modules hold: chainroots the copy of e (N-1 doubles); ladsing the
// copy of e (N doubles) and the 4N-double workspace; peakroot one block for
// W and WORK (5N doubles) and IBLOCK, ISPLIT and IWORK (5N integers), as
// stebz.h lays it out, and so lowroot.
inline size_t copyOfE(size_t n) { return (n - 1) * sizeof(double); }
inline size_t copyAndWork(size_t n) { return 5 * n * sizeof(double); }
inline size_t oneBlock(size_t n) { return stebzUnit(false) * n; }

// peakroot and lowroot refuse a work block whose byte count the size type
// cannot hold (Windows x86) with their second message.
inline const std::vector<Module> &table() {
  using lapackcount::Counts;
  using reference::Matrix;
  // clang-format off
  static const std::vector<Module> rows = {
    {"chainroots", "DSTEQR", "No convergence in DSTEQR.", {}, Matrix::SymmetricTridiagonal, Returns::AllAscending, copyOfE, Answer::FailsAtOnce, Answer::FailsAtOnce, Infinite::RefusedWhereStuck, 0, {{"sweeps", &Counts::sweeps, true}, {"rotations", &Counts::rotations, true}}},
    {"ladsing", "DBDSQR", "No convergence in DBDSQR.", {}, Matrix::UpperBidiagonal, Returns::AllDescending, copyAndWork, Answer::NaNAtOnce, Answer::NaNValues, Infinite::ToRoutine, 1, {{"dqds transforms", &Counts::dqds, true}, {"rotations", &Counts::rotations, false}}},
    {"lowroot", "DSTEBZ", "Error in DSTEBZ.", {"The input vectors are too long for this platform."}, Matrix::SymmetricTridiagonal, Returns::Smallest, oneBlock, Answer::FailsAtOnce, Answer::RoutineFails, Infinite::RoutineFails, 0, {{"bisection steps", &Counts::bisection, true}}},
    {"peakroot", "DSTEBZ", "Error in DSTEBZ.", {"The input vectors are too long for this platform."}, Matrix::SymmetricTridiagonal, Returns::Largest, oneBlock, Answer::FailsAtOnce, Answer::RoutineFails, Infinite::RoutineFails, 0, {{"bisection steps", &Counts::bisection, true}}},
  };
  // clang-format on
  return rows;
}

inline const Module &row(const std::string &name) {
  for (const Module &m : table())
    if (m.name == name) return m;
  throw std::invalid_argument("modules.h has no row for " + name);
}

// The modules this build made (TESTED_MODULES, from the build's module
// list), in that order; each must have a row.
inline const std::vector<Module> &built() {
  static const std::vector<Module> list = [] {
    std::vector<Module> v;
    std::istringstream in(TESTED_MODULES);
    for (std::string name; in >> name;) v.push_back(row(name));
    return v;
  }();
  return list;
}

// A spectrum as the module returns it (its Returns column): all values
// ascending or descending, or the largest or the smallest alone.
inline reference::Vec inModuleOrder(const Module &m, reference::Vec values) {
  std::sort(values.begin(), values.end());
  switch (m.returns) {
    case Returns::AllAscending:
      return values;
    case Returns::AllDescending:
      return {values.rbegin(), values.rend()};
    case Returns::Largest:
      return {values.back()};
    case Returns::Smallest:
      return {values.front()};
  }
  throw std::logic_error(m.name + ": its Returns column has no case here");
}

// The reference's answer for (d, e) as the module returns it: the matrix's
// eigenvalues or singular values (its matrix column), only the one asked
// for where the module returns one.
inline reference::Vec referenceFor(const Module &m, const reference::Vec &d,
                                   const reference::Vec &e) {
  if (m.matrix == reference::Matrix::UpperBidiagonal)
    return inModuleOrder(m, reference::singularValues(d, e));
  switch (m.returns) {
    case Returns::Largest:
      return reference::eigenvaluesBetween(d, e, d.size(), d.size());
    case Returns::Smallest:
      return reference::eigenvaluesBetween(d, e, 1, 1);
    default:
      return inModuleOrder(m, reference::eigenvalues(d, e));
  }
}

// Whether the answer is one its LAPACK call gives (the routine was called).
inline bool fromRoutine(Answer a) {
  return a == Answer::NaNValues || a == Answer::RoutineFails;
}

// How the outcome of a recorded call on entries of N elements departs from
// the answer the module's row gives; empty when it does not.
inline std::string departure(const Module &m, Answer want,
                             const standin::Outcome &out, size_t n) {
  bool allocated = false;
  for (const standin::HostCall &c : out.record)
    allocated = allocated || c.fn == "mxDuplicateArray" || c.fn == "mxCalloc" ||
                c.fn == "mxMalloc";
  if (want == Answer::FailsAtOnce || want == Answer::RoutineFails) {
    if (out.ending != standin::Ending::ModuleError || out.message != m.failure)
      return "expected \"" + m.failure + "\"";
    if (want == Answer::FailsAtOnce && (out.storedAtRaise || allocated))
      return "failed after making its result or allocating";
    if (want == Answer::RoutineFails && !out.storedAtRaise)
      return "failed before its result stood in plhs[0]";
    return "";
  }
  if (out.ending != standin::Ending::Returned) return "expected NaN values";
  std::vector<double> v = standin::values(out.result.get());
  if (v.size() != (m.scalar() ? 1 : n)) return "wrong number of values";
  for (double x : v)
    if (!std::isnan(x)) return "a value that is not NaN";
  if (want == Answer::NaNAtOnce) {
    for (const standin::HostCall &c : out.record)
      if (c.fn == "mxCalloc" || c.fn == "mxMalloc")
        return "allocated workspace for NaN values";
  }
  return "";
}

inline bool isBuilt(const std::string &name) {
  for (const Module &m : built())
    if (m.name == name) return true;
  return false;
}

// A module file of this build, loaded once: <name> in MODULE_DIR.
inline const standin::Module &load(const std::string &name) {
  static std::map<std::string, std::unique_ptr<standin::Module>> loaded;
  auto &slot = loaded[name];
  if (!slot) {
    slot = std::make_unique<standin::Module>(std::string(MODULE_DIR) + "/" +
                                             name + MEX_SUFFIX);
  }
  return *slot;
}

}  // namespace modules

#endif  // TESTS_MODULES_H
