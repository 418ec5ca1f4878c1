/* emptymodule: a module that does nothing, the benchmarks' measure of what a
 * call costs in MATLAB or Octave (or the stand-in host) before a module does
 * any work.  A benchmark fixture, never installed or packaged. */

#include "mex.h"

extern "C" void mexFunction(int, mxArray *[], int, const mxArray *[]) {}
