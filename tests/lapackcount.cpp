// lapackcount.cpp: see lapackcount.h.  Every argument of these routines is
// an address (the Fortran convention), none a character string, so a counter
// hands its arguments on as they came, whatever the library's INTEGER width;
// DLAEBZ's two integers it reads are LapackInt, the width of the build's
// LAPACK.
#include "lapackcount.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "lapack.h"

namespace lapackcount {

namespace {

Counts gCounts;

// The routine of that name in the LAPACK the modules reach.
void *routine(const char *symbol) {
  void *lib = dlopen(LAPACK_ROUTINES_SONAME, RTLD_LAZY | RTLD_NOLOAD);
  void *f = lib ? dlsym(lib, symbol) : nullptr;
  if (!f) {
    std::fprintf(stderr, "lapackcount: no %s in a loaded %s\n", symbol,
                 LAPACK_ROUTINES_SONAME);
    std::abort();
  }
  return f;
}

using P = void *;

}  // namespace

const Counts &counts() { return gCounts; }
void reset() { gCounts = Counts(); }

}  // namespace lapackcount

using lapackcount::P;
using lapackcount::routine;

extern "C" {

double dlapy2_(P x, P y) {
  ++lapackcount::gCounts.sweeps;
  static auto f = reinterpret_cast<double (*)(P, P)>(routine("dlapy2_"));
  return f(x, y);
}

void dlartg_(P f, P g, P c, P s, P r) {
  ++lapackcount::gCounts.rotations;
  static auto fn =
      reinterpret_cast<void (*)(P, P, P, P, P)>(routine("dlartg_"));
  fn(f, g, c, s, r);
}

void dlasq5_(P i0, P n0, P z, P pp, P tau, P sigma, P dmin, P dmin1, P dmin2,
             P dn, P dnm1, P dnm2, P ieee, P eps) {
  ++lapackcount::gCounts.dqds;
  static auto f =
      reinterpret_cast<void (*)(P, P, P, P, P, P, P, P, P, P, P, P, P, P)>(
          routine("dlasq5_"));
  f(i0, n0, z, pp, tau, sigma, dmin, dmin1, dmin2, dn, dnm1, dnm2, ieee, eps);
}

void dlasq6_(P i0, P n0, P z, P pp, P dmin, P dmin1, P dmin2, P dn, P dnm1,
             P dnm2) {
  ++lapackcount::gCounts.dqds;
  static auto f = reinterpret_cast<void (*)(P, P, P, P, P, P, P, P, P, P)>(
      routine("dlasq6_"));
  f(i0, n0, z, pp, dmin, dmin1, dmin2, dn, dnm1, dnm2);
}

void dlaebz_(P ijob, P nitmax, P n, P mmax, P minp, P nbmin, P abstol, P reltol,
             P pivmin, P d, P e, P e2, P nval, P ab, P c, P mout, P nab, P work,
             P iwork, P info) {
  LapackInt steps = *static_cast<const LapackInt *>(nitmax);
  if (steps > 0)
    lapackcount::gCounts.bisection +=
        static_cast<long>(steps) *
        static_cast<long>(*static_cast<const LapackInt *>(n));
  static auto f =
      reinterpret_cast<void (*)(P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P,
                                P, P, P, P)>(routine("dlaebz_"));
  f(ijob, nitmax, n, mmax, minp, nbmin, abstol, reltol, pivmin, d, e, e2, nval,
    ab, c, mout, nab, work, iwork, info);
}

}  // extern "C"
