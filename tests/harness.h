// harness.h: what the GoogleTest suites share: calling the built modules
// (loaded through modules.h) and the checks every call must pass whatever
// it returns.
#ifndef TESTS_HARNESS_H
#define TESTS_HARNESS_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "modules.h"
#include "standin.h"

namespace harness {

using standin::Array;
using standin::Ending;
using standin::Outcome;

// The names of the modules this build made, in the order of its list.
inline std::vector<std::string> builtModules() {
  std::vector<std::string> names;
  for (const auto &m : modules::built()) names.push_back(m.name);
  return names;
}

// Calls a module with the given inputs, then checks what no call may do,
// whatever its outcome: leave a block held, misuse the host, write an input.
// The outcome as the module gave it: plhs[0] in result, the others in more.
inline Outcome callAsIs(const std::string &name, int nlhs,
                        const std::vector<const mxArray *> &inputs) {
  Outcome out = modules::load(name).call(nlhs, inputs);
  EXPECT_TRUE(out.held.empty())
      << name << " left " << out.held.size() << " block(s) held, first "
      << (out.held.empty() ? "" : out.held[0].label);
  EXPECT_TRUE(out.faults.empty())
      << name << ": " << (out.faults.empty() ? "" : out.faults[0]);
  EXPECT_FALSE(out.inputsChanged) << name << " changed an input";
  return out;
}

// The values of a module's call as the shared tests read them, which
// compare a module's values with the reference.  For a module whose result
// is N-by-k eigenvectors V with the k eigenvalues as its second output
// (Shape::NByK), result becomes the eigenvalues and V moves to more[0]: a
// call for one output asks for both; one for none is followed by a second
// call with two, whose V must have the same bytes.  V is checked here to
// be N-by-k eigenvectors (residual and orthogonality within
// reference::bound::kVectors) of those eigenvalues.  (The module's own
// tests call it as it is, callAsIs.)
inline Outcome call(const std::string &name, int nlhs,
                    const std::vector<const mxArray *> &inputs) {
  const modules::Module &m = modules::row(name);
  if (m.shape == modules::Shape::NByK && nlhs == 1) nlhs = 2;
  Outcome out = callAsIs(name, nlhs, inputs);
  if (m.shape != modules::Shape::NByK || out.ending != Ending::Returned ||
      !out.result)
    return out;
  Outcome both = nlhs >= 2 ? Outcome() : callAsIs(name, 2, inputs);
  Outcome &two = nlhs >= 2 ? out : both;
  if (two.ending != Ending::Returned || two.more.empty() || !two.more[0]) {
    ADD_FAILURE() << name << ": no eigenvalues with two outputs";
    return out;
  }
  if (nlhs < 2) {
    EXPECT_EQ(standin::bytesOf(out.result.get()),
              standin::bytesOf(two.result.get()))
        << name << ": V differs with one output and with two";
  }
  std::vector<double> v = standin::values(out.result.get());
  std::vector<double> lambda = standin::values(two.more[0].get());
  const size_t k = lambda.size();
  size_t n = standin::dimsOf(inputs.at(0)).at(0);
  for (size_t i = 1; i < standin::dimsOf(inputs.at(0)).size(); ++i)
    n *= standin::dimsOf(inputs.at(0))[i];
  EXPECT_EQ(standin::dimsOf(out.result.get()), (standin::Dims{n, k}))
      << name << ": V is not N-by-k";
  EXPECT_EQ(standin::dimsOf(two.more[0].get()), (standin::Dims{k, 1}))
      << name << ": the eigenvalues are not a column";
  const bool finite = std::all_of(lambda.begin(), lambda.end(),
                                  [](double x) { return std::isfinite(x); });
  // (full inputs only: a sparse one's V is checked by the module's tests)
  std::vector<double> d, e;
  if (standin::hasValues(inputs[0]) && standin::hasValues(inputs[1])) {
    d = standin::values(inputs[0]);
    e = standin::values(inputs[1]);
  }
  if (finite && v.size() == n * k && d.size() == n && e.size() + 1 == n) {
    reference::VectorErrors err = reference::vectorErrorsOf(d, e, v, lambda);
    EXPECT_LT(err.residual, reference::bound::kVectors)
        << name << ": residual, N = " << n;
    EXPECT_LT(err.orthogonality, reference::bound::kVectors)
        << name << ": orthogonality, N = " << n;
  }
  standin::Array values = std::move(two.more[0]);
  standin::Array vectors = std::move(out.result);
  out.result = std::move(values);
  out.more.clear();
  out.more.push_back(std::move(vectors));
  return out;
}

inline Outcome call(const std::string &name,
                    const std::vector<const mxArray *> &inputs) {
  return call(name, 1, inputs);
}

// The values of a call that must have returned.
inline std::vector<double> resultOf(const Outcome &out) {
  EXPECT_EQ(out.ending, Ending::Returned) << out.message;
  if (!out.result) return {};
  return standin::values(out.result.get());
}

// The values a module returns for d and e given as rows (and its default
// trailing inputs); the call must return.
inline std::vector<double> valuesFor(const std::string &name,
                                     const std::vector<double> &d,
                                     const std::vector<double> &e) {
  Array a = standin::row(d), b = standin::row(e);
  return resultOf(
      call(name, modules::Inputs(modules::row(name), a.get(), b.get())));
}

// Whether any host function of the given name appears in a record.
inline bool called(const std::vector<standin::HostCall> &record,
                   const std::string &fn) {
  for (const auto &c : record)
    if (c.fn == fn) return true;
  return false;
}

inline std::string show(const std::vector<standin::HostCall> &record) {
  std::string s;
  for (const auto &c : record) s += "  " + c.fn + "(" + c.arg + ")\n";
  return s;
}

}  // namespace harness

#endif  // TESTS_HARNESS_H
