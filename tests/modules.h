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

namespace modules {

// What a module answers for entries LAPACK cannot take as they are (N > 1).
enum class Answer {
  FailsAtOnce,   // its failure message, before it allocates or calls LAPACK
  NaNAtOnce,     // NaN values of d's dimensions, LAPACK not called
  NaNValues,     // NaN values of d's dimensions, from its LAPACK call
  RoutineFails,  // its failure message, after its LAPACK call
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
  bool scalar;  // the result is 1-by-1; otherwise it has d's dimensions
  // The answer for (d, e), in the module's order (ascending eigenvalues,
  // descending singular values, the largest eigenvalue alone).
  reference::Vec (*reference)(const reference::Vec &d, const reference::Vec &e);
  // The most bytes it holds in blocks at once, for N.
  size_t (*heldBytes)(size_t n);
  Answer onNaN;        // a NaN anywhere in d or e
  Answer onInfiniteE;  // every entry of e infinite, d finite, N >= 3
  size_t eExtra;       // elements of E beyond N-1 that the routine reads
  std::vector<Measure> measures;  // the counts that see its routine work
};

// The width of the build's LAPACK integer, from the build (LAPACK_INT64).
constexpr size_t kLapackIntBytes = LAPACK_INT64 ? 8 : 4;

// What the modules hold: chainroots the copy of e (N-1 doubles); ladsing the
// copy of e (N doubles) and the 4N-double workspace; peakroot one block for
// W and WORK (5N doubles) and IBLOCK, ISPLIT and IWORK (5N integers).
inline size_t copyOfE(size_t n) { return (n - 1) * sizeof(double); }
inline size_t copyAndWork(size_t n) { return 5 * n * sizeof(double); }
inline size_t oneBlock(size_t n) {
  return 5 * n * (sizeof(double) + kLapackIntBytes);
}

// peakroot refuses a work block whose byte count the size type cannot hold
// (Windows x86) with its second message.
inline const std::vector<Module> &table() {
  using lapackcount::Counts;
  using reference::Matrix;
  // clang-format off
  static const std::vector<Module> rows = {
    {"chainroots", "DSTEQR", "No convergence in DSTEQR.", {}, Matrix::SymmetricTridiagonal, false, reference::eigenvalues, copyOfE, Answer::FailsAtOnce, Answer::FailsAtOnce, 0, {{"sweeps", &Counts::sweeps, true}, {"rotations", &Counts::rotations, true}}},
    {"ladsing", "DBDSQR", "No convergence in DBDSQR.", {}, Matrix::UpperBidiagonal, false, reference::singularValues, copyAndWork, Answer::NaNAtOnce, Answer::NaNValues, 1, {{"dqds transforms", &Counts::dqds, true}, {"rotations", &Counts::rotations, false}}},
    {"peakroot", "DSTEBZ", "Error in DSTEBZ.", {"The input vectors are too long for this platform."}, Matrix::SymmetricTridiagonal, true, reference::largestEigenvalue, oneBlock, Answer::RoutineFails, Answer::RoutineFails, 0, {{"bisection steps", &Counts::bisection, true}}},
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

// A spectrum in the module's order: ascending eigenvalues, descending
// singular values, or the largest value alone for a scalar result.
inline reference::Vec inModuleOrder(const Module &m, reference::Vec values) {
  std::sort(values.begin(), values.end());
  if (m.scalar) return {values.back()};
  if (m.matrix == reference::Matrix::UpperBidiagonal)
    std::reverse(values.begin(), values.end());
  return values;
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
  if (v.size() != (m.scalar ? 1 : n)) return "wrong number of values";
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
