/* peakroot: the largest eigenvalue of a real symmetric tridiagonal matrix.
 *
 *   lambda = peakroot(d, e)
 *
 * d holds the N diagonal entries, e the N-1 entries of the sub- and
 * superdiagonal.  lambda is a real scalar, the N-th eigenvalue in ascending
 * order.  LAPACK's DSTEBZ finds that one eigenvalue by bisection, reading d
 * and e in place; neither the matrix nor the rest of the spectrum is formed.
 */

#include "gateway.h"

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                            const mxArray *prhs[]) {
  /* check the inputs */
  LapackInt n = checkVectorPair(nlhs, nrhs, prhs);

  /* one block for the five work arrays, each starting where the one before
   * ends: W (N doubles), IBLOCK and ISPLIT (N integers each), WORK (4N
   * doubles), IWORK (3N integers).  Where the host's size type cannot count
   * its bytes (32-bit Windows), a wrapped count would give a block too small
   * for the layout, so such an N is refused before anything is allocated. */
  const size_t s = sizeof(LapackInt);
  size_t bytes = blockBytes((size_t)n, 5 * sizeof(double) + 5 * s);
  if (bytes == 0) {
    mexErrMsgTxt("The input vectors are too long for this platform.");
  }

  /* DSTEBZ only reads D and E: the inputs' own data, no copies */
  const double *d = mxGetPr(prhs[0]);
  const double *e = mxGetPr(prhs[1]);

  /* prepare: the block, not zero-filled; DSTEBZ writes before it reads */
  char *block = (char *)mxMalloc(bytes);
  double *w = (double *)block;
  LapackInt *iblock = (LapackInt *)(block + 8 * (size_t)n);
  LapackInt *isplit = (LapackInt *)(block + (8 + s) * (size_t)n);
  double *work = (double *)(block + (8 + 2 * s) * (size_t)n);
  LapackInt *iwork = (LapackInt *)(block + (40 + 2 * s) * (size_t)n);

  /* the N-th of N eigenvalues in ascending order, to DSTEBZ's default
   * tolerance; VL and VU are not referenced for an index range */
  const char range[] = "I", order[] = "B";
  const double abstol = 0.0;
  LapackInt m, nsplit, info;
  dstebz(range, order, &n, NULL, NULL, &n, &n, &abstol, d, e, &m, &nsplit, w,
         iblock, isplit, work, iwork, &info);

  /* the result is made from W(1) whatever INFO says; on failure the error
   * below discards it with the call */
  plhs[0] = mxCreateDoubleScalar(w[0]);

  /* release */
  mxFree(block);

  /* report */
  if (info != 0) {
    mexErrMsgTxt("Error in DSTEBZ.");
  }
}
