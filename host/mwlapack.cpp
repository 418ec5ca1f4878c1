// mwlapack.cpp: libmwlapack of the stand-in host: the host's own LAPACK, as
// the modules reach it on Linux, with 64-bit INTEGER.  Its routines, those
// lapack.h declares (defined in lapackforward.h), are those of Debian's
// 64-bit-INTEGER reference LAPACK (LAPACK64_SONAME), which this library
// needs and so brings into every process that loads it, and which supplies
// whatever they call in turn.  Each is reached through that library's own
// handle, so that a routine of the same name elsewhere in the process (this
// library's own, or a 32-bit LAPACK's) is never taken for it.  Its XERBLA
// is the host's (xerbla.cpp), built in here.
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

// Each routine calls the routine of that library, looked up once.
#define LAPACK_FORWARD(name, ...)                               \
  using F = decltype(&name);                                    \
  static F f = reinterpret_cast<F>(routine(SYMBOL_NAME(name))); \
  f(__VA_ARGS__)
#include "lapackforward.h"
