/* chainroots: all eigenvalues of a real symmetric tridiagonal matrix.
 *
 *   lambda = chainroots(d, e)
 *
 * d holds the N diagonal entries, e the N-1 entries of the sub- and
 * superdiagonal.  lambda holds the N eigenvalues in ascending order, in an
 * array of the dimensions of d.  LAPACK's DSTEQR computes them in place in a
 * duplicate of d, with no eigenvectors and no workspace; the matrix itself is
 * never formed.
 */

#include <string.h>

#include "gateway.h"

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                            const mxArray *prhs[]) {
  /* check the inputs */
  LapackInt n = checkVectorPair(nlhs, nrhs, prhs);

  /* the result is a duplicate of d, overwritten with the eigenvalues */
  plhs[0] = mxDuplicateArray(prhs[0]);
  double *d = mxGetPr(plhs[0]);

  /* DSTEQR destroys E, so it gets a copy of e */
  double *e = (double *)mxCalloc((size_t)n - 1, sizeof(double));
  const double *e_in = mxGetPr(prhs[1]);
  if (n > 1) {
    memcpy(e, e_in, ((size_t)n - 1) * sizeof(double));
  }

  /* eigenvalues only: Z and WORK are not referenced, LDZ is N */
  const char compz[] = "N";
  LapackInt info;
  dsteqr(compz, &n, d, e, NULL, &n, NULL, &info);

  /* release */
  mxFree(e);

  /* report */
  if (info != 0) {
    mexErrMsgTxt("No convergence in DSTEQR.");
  }
}
