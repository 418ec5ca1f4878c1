/* ladsing: singular values of a real upper bidiagonal matrix.
 *
 *   s = ladsing(d, e)
 *
 * d holds the N diagonal entries, e the N-1 entries of the superdiagonal.
 * s holds the N singular values in decreasing order, each >= 0, in an array
 * of the dimensions of d.  LAPACK's DBDSQR computes them in place in a
 * duplicate of d, with no singular vectors; the matrix itself is never
 * formed.
 */

#include <string.h>

#include "gateway.h"

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                            const mxArray *prhs[]) {
  /* check the inputs */
  LapackInt n = checkVectorPair(nlhs, nrhs, prhs);

  /* the result is a duplicate of d, overwritten with the singular values */
  plhs[0] = mxDuplicateArray(prhs[0]);
  double *d = mxGetPr(plhs[0]);

  /* DBDSQR destroys E and reads N elements of it: a zero-filled copy of
   * e, one element longer, whose last element stays 0 */
  double *e = (double *)mxCalloc((size_t)n, sizeof(double));
  const double *e_in = mxGetPr(prhs[1]);
  if (n > 1) {
    memcpy(e, e_in, ((size_t)n - 1) * sizeof(double));
  }
  double *work = (double *)mxCalloc(4 * (size_t)n, sizeof(double));

  /* singular values only: no VT, U or C, each with leading dimension 1 */
  const char uplo[] = "U";
  const LapackInt zero = 0, one = 1;
  LapackInt info;
  dbdsqr(uplo, &n, &zero, &zero, &zero, d, e, NULL, &one, NULL, &one, NULL,
         &one, work, &info);

  /* release */
  mxFree(work);
  mxFree(e);

  /* report */
  if (info != 0) {
    mexErrMsgTxt("No convergence in DBDSQR.");
  }
}
