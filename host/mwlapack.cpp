// mwlapack.cpp: libmwlapack of the stand-in host: the host's own LAPACK, as
// the modules reach it on Linux, with 64-bit INTEGER.  The three routines
// are those of Debian's 64-bit-INTEGER reference LAPACK (LAPACK64_SONAME),
// which this library needs and so brings into every process that loads it,
// and which supplies whatever they call in turn.  Each is reached through
// that library's own handle, so that a routine of the same name elsewhere
// in the process (this library's own, or a 32-bit LAPACK's) is never taken
// for it.  Its XERBLA is the host's (xerbla.cpp), built in here.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "lapack.h"

static_assert(sizeof(LapackInt) == 8, "the host's LAPACK has 64-bit INTEGER");

namespace {

void *routine(const char *symbol) {
  static void *lib =
      dlopen(LAPACK64_SONAME, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  void *f = lib ? dlsym(lib, symbol) : nullptr;
  if (!f) {
    std::fprintf(stderr, "libmwlapack: no %s in %s\n", symbol, LAPACK64_SONAME);
    std::abort();
  }
  return f;
}

#define SYMBOL_TEXT(name) #name
#define SYMBOL_NAME(name) SYMBOL_TEXT(name)

}  // namespace

extern "C" {

void dsteqr(const char *compz, const LapackInt *n, double *d, double *e,
            double *z, const LapackInt *ldz, double *work, LapackInt *info) {
  using F = decltype(&dsteqr);
  static F f = reinterpret_cast<F>(routine(SYMBOL_NAME(dsteqr)));
  f(compz, n, d, e, z, ldz, work, info);
}

void dbdsqr(const char *uplo, const LapackInt *n, const LapackInt *ncvt,
            const LapackInt *nru, const LapackInt *ncc, double *d, double *e,
            double *vt, const LapackInt *ldvt, double *u, const LapackInt *ldu,
            double *c, const LapackInt *ldc, double *work, LapackInt *info) {
  using F = decltype(&dbdsqr);
  static F f = reinterpret_cast<F>(routine(SYMBOL_NAME(dbdsqr)));
  f(uplo, n, ncvt, nru, ncc, d, e, vt, ldvt, u, ldu, c, ldc, work, info);
}

void dstebz(const char *range, const char *order, const LapackInt *n,
            const double *vl, const double *vu, const LapackInt *il,
            const LapackInt *iu, const double *abstol, const double *d,
            const double *e, LapackInt *m, LapackInt *nsplit, double *w,
            LapackInt *iblock, LapackInt *isplit, double *work,
            LapackInt *iwork, LapackInt *info) {
  using F = decltype(&dstebz);
  static F f = reinterpret_cast<F>(routine(SYMBOL_NAME(dstebz)));
  f(range, order, n, vl, vu, il, iu, abstol, d, e, m, nsplit, w, iblock, isplit,
    work, iwork, info);
}

}  // extern "C"
