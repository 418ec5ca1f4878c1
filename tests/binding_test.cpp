// How chainroots calls DSTEQR and what it does with INFO, seen through the
// LAPACK stand-in: the arguments it passes, where the call falls among the
// host calls, and the failure path when INFO is not 0.
#include "harness.h"
#include "lapackspy.h"

namespace {

using namespace standin;
using harness::call;
using harness::show;

class Binding : public ::testing::Test {
 protected:
  void SetUp() override { spy::reset(); }
  void TearDown() override { spy::reset(); }
};

// The host calls after the contract, in order, for d = 1-by-3 and e = 1-by-2.
const std::vector<HostCall> kChainrootsAfterContract = {
    {"mxDuplicateArray", "prhs[0]"},
    {"mxGetPr", "new#1"},
    {"mxCalloc", "2,8 -> block#1"},
    {"mxGetPr", "prhs[1]"},
    {"dsteqr", ""},
    {"mxFree", "block#1"},
};

std::vector<HostCall> afterContract(const std::vector<HostCall> &record) {
  // The contract ends with the element counts of both inputs, then the two
  // refusals of our own, sparse storage first.
  size_t i = 0;
  while (i < record.size() && record[i].fn != "mxDuplicateArray" &&
         record[i].fn != "mxMalloc" && record[i].fn != "mxGetPr")
    ++i;
  return std::vector<HostCall>(record.begin() + i, record.end());
}

TEST_F(Binding, ChainrootsCallsDsteqrAsDocumented) {
  Array d = row({2, 2, 2}), e = row({1, 1});
  Outcome out = call("chainroots", {d.get(), e.get()});
  ASSERT_EQ(out.ending, Ending::Returned) << out.message;
  EXPECT_EQ(afterContract(out.record), kChainrootsAfterContract)
      << show(out.record);

  ASSERT_EQ(spy::calls().size(), 1u);
  const spy::LapackCall &c = spy::calls()[0];
  ASSERT_EQ(c.args.size(), 8u);
  EXPECT_EQ(c.args[0].text, "N");                   // COMPZ: eigenvalues only
  EXPECT_EQ(c.args[1].integer, 3);                  // N
  EXPECT_EQ(c.labels[2], "new#1.data");             // D: the result array
  EXPECT_EQ(c.labels[3], "block#1");                // E: the copy of e
  EXPECT_EQ(c.args[4].address, nullptr);            // Z
  EXPECT_EQ(c.args[5].address, c.args[1].address);  // LDZ: the N variable
  EXPECT_EQ(c.args[6].address, nullptr);            // WORK
  EXPECT_NE(c.args[7].address, nullptr);            // INFO
  EXPECT_EQ(c.d, (std::vector<double>{2, 2, 2}));   // D holds d on entry
  EXPECT_EQ(c.e, (std::vector<double>{1, 1}));      // E holds e on entry
}

TEST_F(Binding, ChainrootsOneByOnePassesNoOffDiagonal) {
  Array d = row({4}), e = makeDouble({1, 0}, {});
  Outcome out = call("chainroots", {d.get(), e.get()});
  ASSERT_EQ(out.ending, Ending::Returned) << out.message;
  ASSERT_EQ(spy::calls().size(), 1u);
  EXPECT_EQ(spy::calls()[0].args[1].integer, 1);
  EXPECT_EQ(spy::calls()[0].args[5].integer, 1);  // LDZ >= 1
}

// Any INFO other than 0, of either sign, is the module's failure: the copy
// is freed before the message is raised, the result array already stands in
// plhs[0] and is discarded, and the inputs keep their values.
TEST_F(Binding, ChainrootsFailsOnAnyNonzeroInfo) {
  for (LapackInt info :
       {LapackInt{1}, LapackInt{2}, LapackInt{-1}, LapackInt{-8}}) {
    spy::reset();
    spy::forceInfo(info);
    Array d = row({2, 2, 2}), e = column({1, 1});
    Outcome out = call("chainroots", {d.get(), e.get()});
    EXPECT_EQ(out.ending, Ending::ModuleError) << "INFO " << info;
    EXPECT_EQ(out.message, "No convergence in DSTEQR.");
    EXPECT_TRUE(out.storedAtRaise);
    EXPECT_FALSE(out.result);
    std::vector<HostCall> tail = afterContract(out.record);
    std::vector<HostCall> want = kChainrootsAfterContract;
    want.push_back({"mexErrMsgTxt", "No convergence in DSTEQR."});
    EXPECT_EQ(tail, want) << show(out.record);
  }
}

}  // namespace
