/* ladsing: singular values of a real upper bidiagonal matrix.
 *
 *   s = ladsing(d, e)
 *
 * d holds the N diagonal entries, e the N-1 entries of the superdiagonal.
 * s holds the N singular values in decreasing order, each >= 0, in an array
 * of the dimensions of d.  LAPACK's DBDSQR computes them in place in a
 * duplicate of d, with no singular vectors; the matrix itself is never
 * formed.  A NaN entry gives N NaNs without a call of DBDSQR.  Where e
 * holds exact zeros, each block between them goes to DBDSQR on its own.
 */

#include <algorithm>
#include <functional>

#include "gateway.h"

/* splitsAtZero: whether e (count values) holds an exact zero and every
 * value of d (n) and e is finite.  The zero scan stops at the first zero,
 * so where e has none this is the one pass over e. */
static inline bool splitsAtZero(const double *d, size_t n, const double *e,
                                size_t count) {
  size_t i = 0;
  while (i < count && e[i] != 0) ++i;
  if (i == count) return false;
  for (size_t k = 0; k < count; ++k) {
    if (!isfinite(e[k])) return false;
  }
  for (size_t k = 0; k < n; ++k) {
    if (!isfinite(d[k])) return false;
  }
  return true;
}

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                            const mxArray *prhs[]) {
  /* check the inputs */
  LapackInt n = checkVectorPair(nlhs, nrhs, prhs);
  StoredVector d_in = storedVector(prhs[0], (size_t)n);
  StoredVector e_in = storedVector(prhs[1], (size_t)n - 1);

  /* the result is d in full storage, of d's dimensions, overwritten with
   * the singular values */
  plhs[0] = fullDuplicate(prhs[0], &d_in, (size_t)n);
  double *d = mxGetPr(plhs[0]);

  /* A matrix with a NaN entry has no singular values to give: N NaNs, and
   * no call of DBDSQR, whose scaling step refuses a NaN through LAPACK's
   * XERBLA (which stops a host that keeps LAPACK's own) or returns finite
   * values that do not belong to the matrix. */
  if (holdsNaN(&d_in) || holdsNaN(&e_in)) {
    for (LapackInt i = 0; i < n; ++i) {
      d[i] = NAN;
    }
    return;
  }

  /* DBDSQR destroys E and reads N elements of it: a zero-filled copy of
   * e, one element longer, whose last element stays 0 */
  double *e = (double *)mxCalloc((size_t)n, sizeof(double));
  readVector(&e_in, e, (size_t)n - 1);
  double *work = (double *)mxCalloc(4 * (size_t)n, sizeof(double));

  /* singular values only: no VT, U or C, each with leading dimension 1.
   *
   * DBDSQR's thresholds follow the largest value of the matrix it gets: a
   * value far below it loses its relative accuracy (below 2^-511 of it)
   * even where a zero of e splits it off in a block of its own, which
   * alone determines it to high relative accuracy.  So where e holds exact
   * zeros (and every entry is finite: infinite entries get DBDSQR's own
   * answer for the whole matrix), the matrix is the direct sum of the
   * blocks between them, and each block goes to DBDSQR on its own, its
   * values then merged in decreasing order.  Where e has no zero, the one
   * call on the whole matrix, as DBDSQR alone gives it. */
  const char uplo[] = "U";
  const LapackInt zero = 0, one = 1;
  LapackInt info = 0;
  const size_t un = (size_t)n;
  if (!splitsAtZero(d, un, e, un - 1)) {
    dbdsqr(uplo, &n, &zero, &zero, &zero, d, e, NULL, &one, NULL, &one, NULL,
           &one, work, &info);
  } else {
    /* block b..k ends where e(k) is 0 (e's last element, the padding, is
     * 0); DBDSQR reads the block's E up to that zero and destroys only
     * the block's own elements */
    for (size_t b = 0; b < un && info == 0;) {
      size_t k = b;
      while (k + 1 < un && e[k] != 0) ++k;
      LapackInt nb = (LapackInt)(k - b + 1);
      dbdsqr(uplo, &nb, &zero, &zero, &zero, d + b, e + b, NULL, &one, NULL,
             &one, NULL, &one, work, &info);
      b = k + 1;
    }
    /* each block's values are finite, non-negative and decreasing: all of
     * them in decreasing order */
    if (info == 0) {
      std::sort(d, d + un, std::greater<double>());
    }
  }

  /* a singular value is non-negative: a zero comes back as +0 (DBDSQR
   * leaves the sign of a zero, such as d = -0 for N = 1) */
  for (size_t i = 0; i < un; ++i) {
    if (d[i] == 0) d[i] = 0;
  }

  /* release */
  mxFree(work);
  mxFree(e);

  /* report */
  if (info != 0) {
    mexErrMsgTxt("No convergence in DBDSQR.");
  }
}
