// reference_xerbla_check: every built module on the inputs that once reached
// LAPACK's XERBLA, hung, or gave a wrong or unwritten answer, in a process
// that keeps the reference XERBLA: LAPACK's own, which prints a line and
// stops the whole process (with exit status 0).  So an input that reaches
// XERBLA shows as a run that never prints its last line, whatever the exit
// status; CTest looks for that line.
//
//   reference_xerbla_check          every case; prints one line each, then
//                                   "reference XERBLA kept: all N cases
//                                   done" (exit 1 if any outcome is wrong)
//   reference_xerbla_check --probe  calls DSTEBZ with N = -1 itself, to
//                                   show that XERBLA here is the reference
//                                   one: the process stops in it
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lapack.h"
#include "modules.h"
#include "standin.h"

namespace {

using standin::Ending;

struct Case {
  const char *name;
  std::vector<double> d, e;
};

std::string describe(const standin::Outcome &out) {
  if (out.ending != Ending::Returned) return "error \"" + out.message + "\"";
  std::string s = "values";
  char text[32];
  for (double v : standin::values(out.result.get())) {
    std::snprintf(text, sizeof text, " %.6g", v);
    s += text;
  }
  return s;
}

bool hasNaN(const std::vector<double> &v) {
  for (double x : v)
    if (std::isnan(x)) return true;
  return false;
}

// The outcome each module must give: for a NaN, the answer its row gives
// (modules.h); otherwise the reference's values within the tests' one
// threshold.
bool right(const modules::Module &mod, const Case &c,
           const standin::Outcome &out) {
  if (hasNaN(c.d) || hasNaN(c.e))
    return modules::departure(mod, mod.onNaN, out, c.d.size()).empty();
  if (out.ending != Ending::Returned) return false;
  std::vector<double> got = modules::valuesIn(mod, out);
  return reference::errorOf(mod.matrix, c.d, c.e, got,
                            modules::referenceFor(mod, c.d, c.e))
             .scaled < reference::bound::kThreshold;
}

int probe() {
  const char range[] = "I", order[] = "B";
  LapackInt n = -1, one = 1, m, nsplit, info;
  double abstol = 0, d = 0, e = 0, w = 0, work[4];
  LapackInt iblock[1], isplit[1], iwork[3];
  std::printf("calling DSTEBZ with N = -1\n");
  std::fflush(stdout);
  dstebz(range, order, &n, nullptr, nullptr, &one, &one, &abstol, &d, &e, &m,
         &nsplit, &w, iblock, isplit, work, iwork, &info);
  std::printf("probe returned: INFO = %d\n", static_cast<int>(info));
  return 1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc > 1 && std::strcmp(argv[1], "--probe") == 0) return probe();
  const double nan = NAN;
  const std::vector<Case> cases = {
      {"nan_last_of_d", {1, 2, nan}, {1, 1}},
      {"nan_before_zeros", {1, nan, 0}, {1, 1}},
      {"zero_d_nan_last_in_e", {0, 0, 0}, {0, nan}},
      {"nan_first_in_e_split", {1, 2, 3}, {nan, 0}},
      {"nan_first_in_e_ones", {5, 1, 1, 1}, {nan, 0, 0}},
      {"nan_first_in_e", {1, 2, 3}, {nan, 1}},
      {"all_nan", {nan, nan, nan}, {nan, nan}},
      {"nan_beside_huge", {nan, 1e308, 1}, {1, 1}},
      {"squares_underflow", {0, 0, 0}, {1e-160, 1e-160}},
      {"products_overflow", {2e154, 2e154}, {1e154}},
      {"isolated_1e308", {0, 1e308}, {0}},
      {"scaled_1e300", {2e300, 2e300, 2e300}, {1e300, 1e300}},
  };
  int wrong = 0, done = 0;
  for (const modules::Module &mod : modules::built()) {
    for (const Case &c : cases) {
      standin::Array d = standin::row(c.d), e = standin::row(c.e);
      standin::Outcome out = modules::load(mod.name).call(
          modules::valueOutputs(mod), modules::Inputs(mod, d.get(), e.get()));
      bool ok = right(mod, c, out);
      wrong += !ok;
      ++done;
      std::printf("%-22s %-11s %s%s\n", c.name, mod.name.c_str(),
                  describe(out).c_str(), ok ? "" : "   <- WRONG");
      std::fflush(stdout);
    }
  }
  std::printf("reference XERBLA kept: all %d cases done, %d wrong\n", done,
              wrong);
  return wrong ? 1 : 0;
}
