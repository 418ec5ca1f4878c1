/* peakroot: the largest eigenvalue of a real symmetric tridiagonal matrix.
 *
 *   lambda = peakroot(d, e)
 *
 * d holds the N diagonal entries, e the N-1 entries of the sub- and
 * superdiagonal.  lambda is a real scalar, the N-th eigenvalue in ascending
 * order.  LAPACK's DSTEBZ finds that one eigenvalue by bisection, reading d
 * and e in place; neither the matrix nor the rest of the spectrum is formed.
 * Where the entries lie outside the range in which DSTEBZ is accurate, it
 * works on copies scaled by a power of two instead.
 */

#include <float.h>
#include <math.h>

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
  const size_t unit = 5 * sizeof(double) + 5 * s;
  size_t bytes = blockBytes((size_t)n, unit);
  if (bytes == 0) {
    mexErrMsgTxt("The input vectors are too long for this platform.");
  }

  /* DSTEBZ is accurate while the largest magnitude among the entries lies
   * between RLOW and RMAX.  RMAX = min(sqrt(EPS / SAFMIN), 1 /
   * sqrt(sqrt(SAFMIN))) is the top of the range into which LAPACK's DSTEVX
   * scales a matrix before it calls DSTEBZ (SAFMIN the smallest normal
   * double, EPS the spacing of the doubles at 1); above it products of
   * neighbouring entries overflow.  DSTEVX's bottom, sqrt(SAFMIN / EPS), is
   * too low: DSTEBZ drops an off-diagonal whose square is below SAFMIN, so
   * one of EPS times the largest entry, which still moves the eigenvalues
   * by more than their tolerance, must keep its square above SAFMIN: RLOW =
   * sqrt(SAFMIN) / EPS.  Outside the range the entries are scaled by
   * 2^scale, exact in binary, which brings the largest to [0.5, 1).  A NaN
   * is scaled with the rest (else an entry near overflow beside it makes
   * DSTEBZ bisect O(N^2) times before it fails on the NaN); with an infinite
   * entry the entries are passed as they are. */
  const double safmin = DBL_MIN, eps = DBL_EPSILON;
  const double rlow = sqrt(safmin) / eps;
  const double rmax = fmin(sqrt(eps / safmin), 1 / sqrt(sqrt(safmin)));
  StoredVector d_in = storedVector(prhs[0], (size_t)n);
  StoredVector e_in = storedVector(prhs[1], (size_t)n - 1);
  double top = 0;
  bool noInf = largestMagnitude(&d_in, &top) && largestMagnitude(&e_in, &top);
  int scale = 0;
  if (noInf && top > 0 && (top < rlow || top > rmax)) {
    scale = -ilogb(top) - 1;
  }

  /* sparse storage, or scaling, needs D and E of the module's own: full
   * copies in the same block, after IWORK, at the first multiple of 8 */
  bool copies = scale != 0 || d_in.sparse || e_in.sparse;
  size_t copyAt = 0;
  if (copies) {
    copyAt = (bytes + 7) / 8 * 8;
    bytes = blockBytes((size_t)n, unit + 2 * sizeof(double));
    if (bytes == 0) {
      mexErrMsgTxt("The input vectors are too long for this platform.");
    }
  }

  /* prepare: the block, not zero-filled; DSTEBZ writes before it reads */
  char *block = (char *)mxMalloc(bytes);
  double *w = (double *)block;
  LapackInt *iblock = (LapackInt *)(block + 8 * (size_t)n);
  LapackInt *isplit = (LapackInt *)(block + (8 + s) * (size_t)n);
  double *work = (double *)(block + (8 + 2 * s) * (size_t)n);
  LapackInt *iwork = (LapackInt *)(block + (40 + 2 * s) * (size_t)n);

  /* DSTEBZ only reads D and E: the inputs' own data, or their copies */
  const double *d, *e;
  if (copies) {
    double *dc = (double *)(block + copyAt);
    double *ec = dc + n;
    readVector(&d_in, dc, (size_t)n);
    readVector(&e_in, ec, (size_t)n - 1);
    if (scale != 0) {
      for (LapackInt i = 0; i < n; ++i) dc[i] = ldexp(dc[i], scale);
      for (LapackInt i = 0; i + 1 < n; ++i) ec[i] = ldexp(ec[i], scale);
    }
    d = dc;
    e = ec;
  } else {
    d = d_in.values;
    e = e_in.values;
  }

  /* the N-th of N eigenvalues in ascending order, to DSTEBZ's default
   * tolerance; VL and VU are not referenced for an index range */
  const char range[] = "I", order[] = "B";
  const double abstol = 0.0;
  LapackInt m = 0, nsplit, info;
  dstebz(range, order, &n, NULL, NULL, &n, &n, &abstol, d, e, &m, &nsplit, w,
         iblock, isplit, work, iwork, &info);

  /* the result is made whatever INFO says, and on failure the error below
   * discards it with the call: W(1) scaled back when DSTEBZ found one
   * eigenvalue, else NaN, since W(1) was then never written */
  double lambda = m == 1 ? ldexp(w[0], -scale) : NAN;
  plhs[0] = mxCreateDoubleScalar(lambda);

  /* release */
  mxFree(block);

  /* report: W(1) holds the eigenvalue only when DSTEBZ found exactly one */
  if (info != 0 || m != 1) {
    mexErrMsgTxt("Error in DSTEBZ.");
  }
}
