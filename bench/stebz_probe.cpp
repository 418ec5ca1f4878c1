// stebz_probe: the DSTEBZ modules on every small matrix with entries in
// {-2, ..., 2} and on random dyadic matrices with zeros in e, against the
// long-double Sturm-count reference: how many calls were refused, how many
// of those the bare DSTEBZ call for the same index range refuses, and the
// largest error, one line each:
//
//   <family> <module> N=<n> scale 2^<p>: <matrices> matrices, refused <r>,
//   bare DSTEBZ refused <b>, largest error <x> N eps ||T||_1
//
// The modules are peakroot, lowroot and -peakroot(-d, e) ("mirrored").
//
//   stebz_probe [--n5] [--random COUNT] [--dump FILE]
//
//   --n5        N = 5 as well as N = 4 (1,953,125 matrices, a few minutes)
//   --random    COUNT random dyadic matrices, N = 2..10 (default 300000)
//   --dump      every answer, in the order tried, as raw doubles (NaN for a
//               refusal), for a byte-for-byte comparison of two builds
//
// Nothing is asserted: the figures are for reading.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "modules.h"
#include "reference.h"
#include "standin.h"

namespace {

using reference::Vec;

FILE *gDump = nullptr;

// The module's one value, or NaN where it raised its error.
double answer(const standin::Module &m, const Vec &d, const Vec &e) {
  standin::Array a = standin::row(d), b = standin::row(e);
  standin::Outcome out = m.call(1, {a.get(), b.get()}, standin::Watch::Plain);
  double v = NAN;
  if (out.ending == standin::Ending::Returned) {
    Vec got = standin::values(out.result.get());
    if (got.size() == 1) v = got[0];
  }
  if (gDump) std::fwrite(&v, sizeof v, 1, gDump);
  return v;
}

// Whether DSTEBZ alone, RANGE "I" for the k-th eigenvalue, finds it.
bool bareFinds(const Vec &d, const Vec &e, LapackInt k) {
  LapackInt n = static_cast<LapackInt>(d.size()), m = 0, nsplit, info;
  size_t un = d.size();
  std::vector<char> block(stebzUnit(false) * un + 16);
  const StebzBlock at = stebzBlock(un);
  const char range[] = "I", order[] = "B";
  const double abstol = 0;
  Vec ee = e;
  ee.push_back(0);
  dstebz(range, order, &n, nullptr, nullptr, &k, &k, &abstol, d.data(),
         ee.data(), &m, &nsplit, reinterpret_cast<double *>(&block[at.w]),
         reinterpret_cast<LapackInt *>(&block[at.iblock]),
         reinterpret_cast<LapackInt *>(&block[at.isplit]),
         reinterpret_cast<double *>(&block[at.work]),
         reinterpret_cast<LapackInt *>(&block[at.iwork]), &info);
  return info == 0 && m == 1;
}

struct Tally {
  unsigned long long matrices = 0, refused = 0, bareRefused = 0;
  double worst = 0;
};

// One matrix for the three: peakroot, lowroot, mirrored.
void probe(const Vec &d, const Vec &e, Tally tally[3]) {
  const standin::Module &top = modules::load("peakroot");
  const standin::Module &low = modules::load("lowroot");
  Vec minus(d.size());
  for (size_t i = 0; i < d.size(); ++i) minus[i] = -d[i];
  const size_t n = d.size();
  double got[3] = {answer(top, d, e), answer(low, d, e),
                   -answer(top, minus, e)};
  Vec want[3] = {reference::eigenvaluesBetween(d, e, n, n),
                 reference::eigenvaluesBetween(d, e, 1, 1),
                 reference::eigenvaluesBetween(d, e, 1, 1)};
  bool bare[3] = {bareFinds(d, e, static_cast<LapackInt>(n)),
                  bareFinds(d, e, 1),
                  bareFinds(minus, e, static_cast<LapackInt>(n))};
  for (int k = 0; k < 3; ++k) {
    ++tally[k].matrices;
    tally[k].bareRefused += !bare[k];
    if (std::isnan(got[k])) {
      ++tally[k].refused;
      continue;
    }
    // (the zero matrix has norm 0: its answer must be 0 itself)
    double err =
        reference::norm1(reference::Matrix::SymmetricTridiagonal, d, e) == 0
            ? (got[k] == 0 ? 0 : INFINITY)
            : reference::errorOf(reference::Matrix::SymmetricTridiagonal, d, e,
                                 {got[k]}, want[k])
                  .scaled;
    if (!(err <= tally[k].worst)) tally[k].worst = err;
  }
}

void report(const char *family, size_t n, int power, const Tally tally[3]) {
  const char *names[] = {"peakroot", "lowroot", "mirrored"};
  for (int k = 0; k < 3; ++k) {
    std::printf(
        "%-9s %-9s N=%-2zu scale 2^%-5d: %llu matrices, refused %llu, bare "
        "DSTEBZ refused %llu, largest error %.3g N eps ||T||_1\n",
        family, names[k], n, power, tally[k].matrices, tally[k].refused,
        tally[k].bareRefused, tally[k].worst);
  }
  std::fflush(stdout);
}

// Every matrix of size n with entries in {-2, ..., 2}, times 2^power.
void exhaustive(size_t n, int power) {
  Tally tally[3];
  const size_t entries = 2 * n - 1;
  unsigned long long count = 1;
  for (size_t i = 0; i < entries; ++i) count *= 5;
  Vec d(n), e(n - 1);
  for (unsigned long long code = 0; code < count; ++code) {
    unsigned long long c = code;
    for (size_t i = 0; i < entries; ++i, c /= 5) {
      double v = std::ldexp(static_cast<double>(c % 5) - 2, power);
      if (i < n)
        d[i] = v;
      else
        e[i - n] = v;
    }
    probe(d, e, tally);
  }
  report("integers", n, power, tally);
}

// Random dyadic matrices: N = 2..10, entries multiples of 1/4 in [-2, 2],
// a third of e exactly zero.
void dyadic(unsigned long long trials) {
  std::mt19937_64 rng(29);
  Tally tally[3];
  for (unsigned long long t = 0; t < trials; ++t) {
    size_t n = 2 + t % 9;
    Vec d(n), e(n - 1);
    for (double &x : d) x = static_cast<double>(rng() % 17) / 4 - 2;
    for (double &x : e)
      x = rng() % 3 == 0 ? 0.0 : static_cast<double>(rng() % 17) / 4 - 2;
    probe(d, e, tally);
  }
  report("dyadic", 0, 0, tally);
}

}  // namespace

int main(int argc, char **argv) {
  bool n5 = false;
  unsigned long long trials = 300000;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--n5")) {
      n5 = true;
    } else if (!std::strcmp(argv[i], "--random") && i + 1 < argc) {
      trials = std::strtoull(argv[++i], nullptr, 10);
    } else if (!std::strcmp(argv[i], "--dump") && i + 1 < argc) {
      gDump = std::fopen(argv[++i], "wb");
    } else {
      std::fprintf(
          stderr, "usage: stebz_probe [--n5] [--random COUNT] [--dump FILE]\n");
      return 2;
    }
  }
  if (!modules::isBuilt("peakroot") || !modules::isBuilt("lowroot")) {
    std::fprintf(stderr, "stebz_probe: needs peakroot and lowroot\n");
    return 1;
  }
  for (int power : {0, -1000, 1000}) exhaustive(4, power);
  if (n5) exhaustive(5, 0);
  dyadic(trials);
  if (gDump) std::fclose(gDump);
  return 0;
}
