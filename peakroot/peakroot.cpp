/* peakroot: the largest eigenvalue of a real symmetric tridiagonal matrix.
 *
 *   lambda = peakroot(d, e)
 *
 * d holds the N diagonal entries, e the N-1 entries of the sub- and
 * superdiagonal.  lambda is a real scalar, the N-th eigenvalue in ascending
 * order.  LAPACK's DSTEBZ finds that one eigenvalue by bisection, reading d
 * and e in place; neither the matrix nor the rest of the spectrum is formed.
 * Where the entries lie outside the range in which DSTEBZ is accurate, it
 * works on copies scaled by a power of two instead (stebz.h).
 */

#include "gateway.h"
#include "stebz.h"

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                            const mxArray *prhs[]) {
  LapackInt n = checkVectorPair(nlhs, nrhs, prhs);
  /* the N-th of N in ascending order: N is both IL and IU */
  stebzEigenvalue(plhs, prhs, &n, &n);
}
