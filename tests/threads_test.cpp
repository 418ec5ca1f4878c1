// No shared state: every built module called from many threads at once
// through the stand-in host, each call checked against the answer the same
// call gave when made alone.  LAPACK is deterministic, so a module that
// kept anything between calls, or a host that mixed up two calls, shows as
// a result that is not bit-identical, a wrong message, or a block charged to
// the wrong call.  Some inputs are shared by all threads (read only), some
// are each thread's own; some calls fail, in the contract or in LAPACK.
#include <atomic>
#include <cmath>
#include <random>
#include <thread>

#include "harness.h"

namespace {

using namespace standin;

struct Job {
  std::string module;
  const Module *loaded = nullptr;  // looked up before any thread starts
  Array d, e;
  int nlhs = 1;
  // The answer of the call made alone.
  Ending ending = Ending::Returned;
  std::string message;
  std::vector<unsigned char> result;
  std::vector<HostCall> record;
};

std::vector<Job> makeJobs(unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-4, 4);
  std::vector<Job> jobs;
  for (const auto &module : harness::builtModules()) {
    for (size_t n : {1, 2, 3, 8, 31, 64, 100}) {
      Job j;
      j.module = module;
      std::vector<double> d(n), e(n - 1);
      for (auto &x : d) x = u(rng);
      for (auto &x : e) x = u(rng);
      j.d = row(d);
      j.e = column(e);
      jobs.push_back(std::move(j));
    }
    Job bad;  // refused by the contract
    bad.module = module;
    bad.d = row({1, 2, 3});
    bad.e = row({1, 2, 3});
    jobs.push_back(std::move(bad));
    Job nan;  // past the contract, with a NaN for LAPACK
    nan.module = module;
    nan.d = row({NAN, 2, 3, 4});
    nan.e = row({1, 1, 1});
    jobs.push_back(std::move(nan));
    Job none;  // no output requested
    none.module = module;
    none.nlhs = 0;
    none.d = row({2, 2, 2});
    none.e = row({1, 1});
    jobs.push_back(std::move(none));
  }
  for (Job &j : jobs) j.loaded = &modules::load(j.module);
  return jobs;
}

Outcome callJob(const Job &j) {
  return j.loaded->call(
      j.nlhs, modules::Inputs(modules::row(j.module), j.d.get(), j.e.get()));
}

// The record as it must repeat.  A call that raised after it made its scalar
// (peakroot's DSTEBZ failing) made it from a W(1) that DSTEBZ may never have
// written; the host gives unwritten memory varying contents, so that value
// is left out.
std::vector<HostCall> repeatable(const Outcome &out) {
  std::vector<HostCall> record = out.record;
  if (out.ending != Ending::Returned)
    for (HostCall &c : record)
      if (c.fn == "mxCreateDoubleScalar") c.arg.clear();
  return record;
}

std::vector<unsigned char> resultBytes(const Outcome &out) {
  return out.result ? bytesOf(out.result.get()) : std::vector<unsigned char>{};
}

TEST(Threads, ModulesCalledFromManyThreadsAtOnce) {
  // Shared by every thread; loaded, and answered alone, before any starts.
  std::vector<Job> shared = makeJobs(1);
  for (Job &j : shared) {
    Outcome out = callJob(j);
    ASSERT_TRUE(out.held.empty() && out.faults.empty() && !out.inputsChanged)
        << j.module;
    j.ending = out.ending;
    j.message = out.message;
    j.result = resultBytes(out);
    j.record = repeatable(out);
  }

  const unsigned kThreads = 8, kRounds = 40;
  std::atomic<unsigned> wrong{0};
  std::vector<std::string> firstError(kThreads);
  // Each thread's own inputs: the same values as the shared ones.
  std::vector<std::vector<Job>> owned;
  for (unsigned t = 0; t < kThreads; ++t) owned.push_back(makeJobs(1));
  auto worker = [&](unsigned t) {
    const std::vector<Job> &own = owned[t];
    std::mt19937 pick(t);
    for (unsigned round = 0; round < kRounds; ++round) {
      for (size_t k = 0; k < shared.size(); ++k) {
        size_t i = pick() % shared.size();
        const Job &want = shared[i];
        const Job &job = (round + k) % 2 ? own[i] : want;
        Outcome out = callJob(job);
        bool ok = out.ending == want.ending && out.message == want.message &&
                  resultBytes(out) == want.result &&
                  repeatable(out) == want.record && out.held.empty() &&
                  out.faults.empty() && !out.inputsChanged;
        if (!ok && wrong++ == 0)
          firstError[t] = want.module + " job " + std::to_string(i) +
                          ": got \"" + out.message + "\"";
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < kThreads; ++t) threads.emplace_back(worker, t);
  for (auto &th : threads) th.join();

  std::string first;
  for (const auto &s : firstError)
    if (!s.empty()) first = s;
  EXPECT_EQ(wrong.load(), 0u) << "first: " << first;
}

}  // namespace
