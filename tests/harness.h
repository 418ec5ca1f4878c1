// harness.h: what the GoogleTest suites share: calling the built modules
// (loaded through modules.h) and the checks every call must pass whatever
// it returns.
#ifndef TESTS_HARNESS_H
#define TESTS_HARNESS_H

#include <gtest/gtest.h>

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
inline Outcome call(const std::string &name, int nlhs,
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
