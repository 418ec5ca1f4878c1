/* stebz.h: one eigenvalue of a real symmetric tridiagonal matrix through
 * LAPACK's DSTEBZ, the whole call of a module that returns one eigenvalue
 * as a real scalar.  The module says which (its index in ascending order);
 * everything else is here: the one work block and its layout, the pass over
 * d and e that answers a NaN and decides the scaling, the DSTEBZ call, the
 * checks of INFO and M, and the scaling back.  Like gateway.h, everything
 * has internal linkage.
 */
#ifndef GATEWAY_STEBZ_H
#define GATEWAY_STEBZ_H

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gateway.h"

/* StebzBlock: where the five work arrays of DSTEBZ lie in the one block,
 * as byte offsets from its start, each array starting where the one before
 * ends: W (N doubles), IBLOCK and ISPLIT (N integers each), WORK (4N
 * doubles), IWORK (3N integers).  Every array starts at a multiple of its
 * own element size.  Copies of D and E (N and N-1 doubles), when the module
 * needs its own, follow IWORK at the first multiple of 8. */
typedef struct {
  size_t w, iblock, isplit, work, iwork;
  size_t copies; /* D's copy; E's copy follows it, 8 N bytes on */
} StebzBlock;

static inline StebzBlock stebzBlock(size_t n) {
  const size_t s = sizeof(LapackInt);
  StebzBlock b;
  b.w = 0;
  b.iblock = 8 * n;
  b.isplit = (8 + s) * n;
  b.work = (8 + 2 * s) * n;
  b.iwork = (40 + 2 * s) * n;
  b.copies = ((40 + 5 * s) * n + 7) / 8 * 8;
  return b;
}

/* stebzUnit: the bytes of the block per element of N, the five work arrays
 * alone or with the copies of D and E. */
static inline size_t stebzUnit(bool copies) {
  return 5 * sizeof(double) + 5 * sizeof(LapackInt) +
         (copies ? 2 * sizeof(double) : 0);
}

/* sumOfMagnitudes: the sum of |x| over count values: NaN exactly when one
 * of them is NaN, infinite when one is infinite or the sum overflows. */
static inline double sumOfMagnitudes(const double *x, size_t count) {
  double sum = 0;
  size_t i = 0;
#if defined(__SSE2__)
  /* four running sums of two values each: one load, one mask and one add
   * per two values; the mask, every bit but the sign, is all ones shifted
   * right by one (no 64-bit constant needed) */
  const __m128d magnitude =
      _mm_castsi128_pd(_mm_srli_epi64(_mm_set1_epi32(-1), 1));
  __m128d s0 = _mm_setzero_pd(), s1 = s0, s2 = s0, s3 = s0;
  for (; i + 8 <= count; i += 8) {
    s0 = _mm_add_pd(s0, _mm_and_pd(_mm_loadu_pd(x + i), magnitude));
    s1 = _mm_add_pd(s1, _mm_and_pd(_mm_loadu_pd(x + i + 2), magnitude));
    s2 = _mm_add_pd(s2, _mm_and_pd(_mm_loadu_pd(x + i + 4), magnitude));
    s3 = _mm_add_pd(s3, _mm_and_pd(_mm_loadu_pd(x + i + 6), magnitude));
  }
  double lanes[2];
  _mm_storeu_pd(lanes, _mm_add_pd(_mm_add_pd(s0, s1), _mm_add_pd(s2, s3)));
  sum = lanes[0] + lanes[1];
#endif
  for (; i < count; ++i) {
    sum += fabs(x[i]);
  }
  return sum;
}

/* scanEntries: the largest finite magnitude among the stored values of d
 * and e, and whether one is NaN, such that the scaling decision
 * below (no scaling while that magnitude lies in [rlow, rmax]) comes out as
 * from the exact values.  The pass costs beside DSTEBZ's bisection, so it
 * first only sums the magnitudes: the largest lies between the sum divided
 * by the count and the sum itself, so a sum within [2 rlow count, rmax / 2]
 * (the factor 2 room for the rounding of the sum) shows at once that there
 * is no NaN, no infinity and nothing to scale.  Otherwise a second, exact
 * pass finds what the decision needs. */
static inline EntryScan scanEntries(const StoredVector *d,
                                    const StoredVector *e, double rlow,
                                    double rmax) {
  EntryScan scan = {0, false, false};
  const double count = (double)(d->count + e->count);
  const double sum = sumOfMagnitudes(d->values, d->count) +
                     sumOfMagnitudes(e->values, e->count);
  if (sum <= rmax / 2 && sum >= 2 * rlow * count) {
    /* top is then only known to lie in [rlow, rmax]: rlow stands for it,
     * which gives the same decision, no scaling */
    scan.top = rlow;
    return scan;
  }
  scanValues(d, &scan);
  scanValues(e, &scan);
  return scan;
}

/* stebzEigenvalue: the call of a module that returns the index-th
 * eigenvalue in ascending order of the matrix (prhs[0], prhs[1]), N = *n
 * after checkVectorPair, as a real scalar in plhs[0].  index is the
 * module's own variable (N itself for the largest); DSTEBZ gets it as both
 * IL and IU.  Raises "Error in DSTEBZ." when an entry is NaN, before
 * anything is allocated, and when DSTEBZ does not find exactly the one
 * eigenvalue, after the scalar is made and the block freed. */
static inline void stebzEigenvalue(mxArray *plhs[], const mxArray *prhs[],
                                   const LapackInt *n, const LapackInt *index) {
  /* one block for the five work arrays.  Where the host's size type cannot
   * count its bytes (32-bit Windows), a wrapped count would give a block
   * too small for the layout, so such an N is refused before anything is
   * read or allocated. */
  const size_t un = (size_t)*n;
  size_t bytes = blockBytes(un, stebzUnit(false));
  if (bytes == 0) {
    mexErrMsgTxt("The input vectors are too long for this platform.");
  }

  /* One pass over d and e: a NaN is answered at once, since DSTEBZ, which
   * fails on it in the end (or, asked for the first eigenvalue, may pass
   * over it and return a finite value), may first bisect across the range
   * of the other entries for as long as O(N^2) steps.  For N = 1 DSTEBZ
   * returns the entry itself, NaN included.  The pass also finds the
   * largest finite magnitude for the scaling.
   *
   * DSTEBZ is accurate while that magnitude lies between RLOW and RMAX.
   * RMAX = min(sqrt(EPS / SAFMIN), 1 / sqrt(sqrt(SAFMIN))) is the top of the
   * range into which LAPACK's DSTEVX scales a matrix before it calls DSTEBZ
   * (SAFMIN the smallest normal double, EPS the spacing of the doubles at
   * 1); above it products of neighbouring entries overflow.  DSTEVX's
   * bottom, sqrt(SAFMIN / EPS), is too low: DSTEBZ drops an off-diagonal
   * whose square is below SAFMIN, so one of EPS times the largest entry,
   * which still moves the eigenvalues by more than their tolerance, must
   * keep its square above SAFMIN: RLOW = sqrt(SAFMIN) / EPS.  Outside the
   * range the entries are scaled by 2^scale, exact in binary, which brings
   * the largest finite one to [0.5, 1); an infinite entry stays infinite and
   * does not keep the others from being scaled. */
  const double safmin = DBL_MIN, eps = DBL_EPSILON;
  const double rlow = sqrt(safmin) / eps;
  const double rmax = fmin(sqrt(eps / safmin), 1 / sqrt(sqrt(safmin)));
  StoredVector d_in = storedVector(prhs[0], un);
  StoredVector e_in = storedVector(prhs[1], un - 1);
  EntryScan scan = scanEntries(&d_in, &e_in, rlow, rmax);
  if (scan.nan && un > 1) {
    mexErrMsgTxt("Error in DSTEBZ.");
  }
  int scale = 0;
  if (scan.top > 0 && (scan.top < rlow || scan.top > rmax)) {
    scale = -ilogb(scan.top) - 1;
  }

  /* sparse storage, or scaling, needs D and E of the module's own: full
   * copies in the same block, after IWORK */
  bool copies = scale != 0 || d_in.sparse || e_in.sparse;
  if (copies) {
    bytes = blockBytes(un, stebzUnit(true));
    if (bytes == 0) {
      mexErrMsgTxt("The input vectors are too long for this platform.");
    }
  }

  /* prepare: the block, not zero-filled; DSTEBZ writes before it reads */
  const StebzBlock at = stebzBlock(un);
  char *block = (char *)mxMalloc(bytes);
  double *w = (double *)(block + at.w);
  LapackInt *iblock = (LapackInt *)(block + at.iblock);
  LapackInt *isplit = (LapackInt *)(block + at.isplit);
  double *work = (double *)(block + at.work);
  LapackInt *iwork = (LapackInt *)(block + at.iwork);

  /* DSTEBZ only reads D and E: the inputs' own data, or their copies */
  const double *d, *e;
  if (copies) {
    double *dc = (double *)(block + at.copies);
    double *ec = dc + un;
    readVector(&d_in, dc, un);
    readVector(&e_in, ec, un - 1);
    if (scale != 0) {
      for (size_t i = 0; i < un; ++i) dc[i] = ldexp(dc[i], scale);
      for (size_t i = 0; i + 1 < un; ++i) ec[i] = ldexp(ec[i], scale);
    }
    d = dc;
    e = ec;
  } else {
    d = d_in.values;
    e = e_in.values;
  }

  /* the eigenvalue of that index, to DSTEBZ's default tolerance; VL and VU
   * are not referenced for an index range */
  const char range[] = "I", order[] = "B";
  const double abstol = 0.0;
  LapackInt m = 0, nsplit, info;
  dstebz(range, order, n, NULL, NULL, index, index, &abstol, d, e, &m, &nsplit,
         w, iblock, isplit, work, iwork, &info);

  /* the result is made whatever INFO says, and on failure the error below
   * discards it with the call: W(1) scaled back when DSTEBZ found one
   * eigenvalue, else NaN, since W(1) was then never written.  Scaled back,
   * an eigenvalue within DSTEBZ's accuracy of realmax may round beyond it;
   * where W(1) exceeds realmax in the scaled units (realmax 2^scale, exact)
   * by no more than that accuracy, a few N EPS times the largest scaled
   * magnitude, the answer is realmax with W(1)'s sign.  Beyond that the
   * eigenvalue itself lies beyond realmax and stays infinite. */
  double lambda = NAN;
  if (m == 1) {
    lambda =
        scaledBack(w[0], scale, 4 * (double)un * eps * ldexp(scan.top, scale));
  }
  plhs[0] = mxCreateDoubleScalar(lambda);

  /* release */
  mxFree(block);

  /* report: W(1) holds the eigenvalue only when DSTEBZ found exactly one */
  if (info != 0 || m != 1) {
    mexErrMsgTxt("Error in DSTEBZ.");
  }
}

#endif /* GATEWAY_STEBZ_H */
