/* emptymodule: a module that does nothing, the benchmarks' measure of what a
 * call costs in the host before a module does any work.  A benchmark
 * fixture only; it is not one of the delivered modules. */

#include "mex.h"

extern "C" void mexFunction(int, mxArray *[], int, const mxArray *[]) {}
