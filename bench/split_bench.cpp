// split_bench: what ladsing's look for exact zeros in e costs beside DBDSQR,
// and what handing each block between zeros to DBDSQR on its own costs
// beside one DBDSQR call on the whole matrix, one line each:
//
//   no_zero  N=<n>: scan <t> ms, bare DBDSQR <t> ms, scan / DBDSQR <r>;
//                   ladsing <t> ms, ladsing / DBDSQR <r>
//   zeros    N=<n>: the same with every 100th entry of e zero (blocks of
//                   100; the scan stops at the first zero): ladsing, block
//                   by block, against DBDSQR on the whole matrix
//
// The scan is the pass ladsing makes over e where e has no zero: one
// comparison with 0 per entry.  Entries uniform in [-1, 1].  Times are the
// best of five (of one where a call takes over a second).
//
//   split_bench [MAX_N]   N = 10 to MAX_N by factors of 10 (default 10^5)
//
// Nothing is asserted: the figures are for reading (bench/run.sh writes them
// to split_cost.txt).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "lapack.h"
#include "modules.h"
#include "standin.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double bestMs(F f) {
  double best = 0;
  for (int rep = 0; rep < 5 && (rep == 0 || best < 1000); ++rep) {
    auto start = Clock::now();
    f();
    double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (rep == 0 || ms < best) best = ms;
  }
  return best;
}

// DBDSQR alone on copies of d and e, singular values only.
void bareDbdsqr(const std::vector<double> &d0, const std::vector<double> &e0) {
  std::vector<double> d = d0, e = e0, work(4 * d0.size());
  e.push_back(0);
  LapackInt n = static_cast<LapackInt>(d.size()), zero = 0, one = 1, info;
  const char uplo[] = "U";
  dbdsqr(uplo, &n, &zero, &zero, &zero, d.data(), e.data(), nullptr, &one,
         nullptr, &one, nullptr, &one, work.data(), &info);
}

volatile size_t gSink;

void line(const char *name, const std::vector<double> &d,
          const std::vector<double> &e) {
  const standin::Module &m = modules::load("ladsing");
  standin::Array a = standin::row(d), b = standin::row(e);
  double scan = bestMs([&] {
    size_t i = 0;
    while (i < e.size() && e[i] != 0) ++i;
    gSink = i;
  });
  double bare = bestMs([&] { bareDbdsqr(d, e); });
  double module = bestMs([&] {
    standin::Outcome out = m.call(1, {a.get(), b.get()}, standin::Watch::Plain);
    if (out.ending != standin::Ending::Returned) std::abort();
  });
  std::printf(
      "%-8s N=%-7zu scan %.3g ms, bare DBDSQR %.3g ms, scan / DBDSQR %.2g; "
      "ladsing %.3g ms, ladsing / DBDSQR %.3g\n",
      name, d.size(), scan, bare, scan / bare, module, module / bare);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  size_t maxN = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
  if (!modules::isBuilt("ladsing")) {
    std::fprintf(stderr, "split_bench: needs ladsing\n");
    return 1;
  }
  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> u(-1, 1);
  for (size_t n = 10; n <= maxN; n *= 10) {
    std::vector<double> d(n), e(n - 1);
    for (double &x : d) x = u(rng);
    for (double &x : e) x = u(rng);
    line("no_zero", d, e);
    for (size_t i = 99; i < e.size(); i += 100) e[i] = 0;
    if (n > 100) line("zeros", d, e);
  }
  return 0;
}
