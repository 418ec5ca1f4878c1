/* lowroot: the smallest eigenvalue of a real symmetric tridiagonal matrix.
 *
 *   lambda = lowroot(d, e)
 *
 * d holds the N diagonal entries, e the N-1 entries of the sub- and
 * superdiagonal.  lambda is a real scalar, the first eigenvalue in
 * ascending order, which LAPACK's DSTEBZ finds alone by bisection, as for
 * the largest (stebz.h): the same block, scaling and answers at the edges.
 */

#include "gateway.h"
#include "stebz.h"

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                            const mxArray *prhs[]) {
  LapackInt n = checkVectorPair(nlhs, nrhs, prhs);
  /* the first in ascending order: IL = IU = 1 */
  const LapackInt first = 1;
  stebzEigenvalue(plhs, prhs, &n, &first);
}
