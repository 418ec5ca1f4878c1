/* gateway.h: the frame shared by the tridiagonal and bidiagonal modules.
 *
 * The LAPACK binding (lapack.h: LapackInt, the symbol rule, the routines),
 * then checkVectorPair, the checks every mexFunction runs on (d, e) before it
 * does anything else, the readers of the trailing scalar inputs (an index
 * range, an interval), and the reading of an input's values, in full or
 * sparse storage, with the scans the modules make of them and the scaling
 * back of what LAPACK computed on scaled entries.  Everything here
 * has internal linkage, so each module that includes this header carries its
 * own copy and shares nothing.
 */
#ifndef GATEWAY_H
#define GATEWAY_H

#include <float.h>
#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "lapack.h"
#include "mex.h"

/* checkVectorPair: accepts exactly `inputs` inputs, of which the first two
 * are real double vectors, d of N >= 1 elements and e of N-1, each a row or
 * a column, and at most `outputs` outputs.  Raises the first failing
 * check's message (mexErrMsgTxt does not return), otherwise yields N.  Reads
 * no element value, writes and allocates nothing, and looks at no input
 * after the first two: the trailing ones are the module's to read (the
 * readers below).
 *
 * A module of two inputs has the seven messages as they always were; for
 * more inputs the count names the module's count and the class and
 * complexity checks say which two inputs they mean.
 *
 * After the checks of count, class, complexity, shape and length comes one
 * more refusal: an N that has no LapackInt value, which would reach LAPACK
 * truncated.  Sparse vectors pass; the modules read them through their
 * sparse structure (StoredVector below). */
static inline LapackInt checkVectorPair(int nlhs, int nrhs,
                                        const mxArray *prhs[], int inputs = 2,
                                        int outputs = 1) {
  /* inputs is the module's own constant, 2 to 6 */
  if (nrhs != inputs) {
    const char *count[] = {"Must have exactly two input arguments.",
                           "Must have exactly three input arguments.",
                           "Must have exactly four input arguments.",
                           "Must have exactly five input arguments.",
                           "Must have exactly six input arguments."};
    mexErrMsgTxt(count[inputs - 2]);
  }
  if (nlhs > outputs) {
    mexErrMsgTxt("Too many output arguments.");
  }
  if (!mxIsDouble(prhs[0]) || !mxIsDouble(prhs[1])) {
    mexErrMsgTxt(inputs == 2 ? "Both inputs must be double arrays."
                             : "The first two inputs must be double arrays.");
  }
  if (mxIsComplex(prhs[0]) || mxIsComplex(prhs[1])) {
    mexErrMsgTxt(inputs == 2 ? "Both inputs must be real."
                             : "The first two inputs must be real.");
  }
  if (mxGetM(prhs[0]) != 1 && mxGetN(prhs[0]) != 1) {
    mexErrMsgTxt("First input must be a vector.");
  }
  if (mxGetM(prhs[1]) != 1 && mxGetN(prhs[1]) != 1) {
    mexErrMsgTxt("Second input must be a vector.");
  }
  size_t n = mxGetNumberOfElements(prhs[0]);
  size_t ne = mxGetNumberOfElements(prhs[1]);
  if (n == 0 || ne != n - 1) {
    mexErrMsgTxt("The input vectors must have length N and N-1.");
  }
  if ((uint64_t)n > (uint64_t)LAPACK_INT_MAX) {
    mexErrMsgTxt("The input vectors are too long for LAPACK.");
  }
  return (LapackInt)n;
}

/* checkScalar: input i (0-based, 2 <= i <= 5) must be a real double
 * scalar: class double, not complex, one element.  Otherwise raises
 * "<Ordinal> input must be a real double scalar.".  Reads no value. */
static inline void checkScalar(const mxArray *prhs[], int i) {
  const mxArray *pa = prhs[i];
  if (!mxIsDouble(pa) || mxIsComplex(pa) || mxGetNumberOfElements(pa) != 1) {
    const char *scalar[] = {"Third input must be a real double scalar.",
                            "Fourth input must be a real double scalar.",
                            "Fifth input must be a real double scalar.",
                            "Sixth input must be a real double scalar."};
    mexErrMsgTxt(scalar[i - 2]);
  }
}

/* scalarValue: the value of a real double scalar, full or sparse (a sparse
 * 1-by-1 that stores nothing is 0). */
static inline double scalarValue(const mxArray *pa) {
  if (mxIsSparse(pa)) {
    return mxGetJc(pa)[1] > 0 ? mxGetPr(pa)[0] : 0.0;
  }
  return mxGetPr(pa)[0];
}

/* scalarPair: the third and fourth inputs as real double scalars, both
 * checked (checkScalar, the third first) before either value is read. */
static inline void scalarPair(const mxArray *prhs[], double *a, double *b) {
  checkScalar(prhs, 2);
  checkScalar(prhs, 3);
  *a = scalarValue(prhs[2]);
  *b = scalarValue(prhs[3]);
}

/* indexRange: the third and fourth inputs as the index range il..iu of the
 * eigenvalues of a matrix of order n, ascending and 1-based: real double
 * scalars (scalarPair), whole numbers (the
 * first, then the second), with 1 <= il <= iu <= n.  Each failing check
 * raises its own message; nothing is allocated. */
static inline void indexRange(const mxArray *prhs[], LapackInt n, LapackInt *il,
                              LapackInt *iu) {
  double lo, hi;
  scalarPair(prhs, &lo, &hi);
  /* not finite, or with a fraction: NaN and Inf fail the comparison */
  if (!(lo == floor(lo) && fabs(lo) < HUGE_VAL)) {
    mexErrMsgTxt("Third input must be a whole number.");
  }
  if (!(hi == floor(hi) && fabs(hi) < HUGE_VAL)) {
    mexErrMsgTxt("Fourth input must be a whole number.");
  }
  /* compared as doubles, so that no value is converted before it is known
   * to lie in [1, n]; n as a double may be rounded up (a 64-bit n above
   * 2^53), so hi must also lie below 2^63 (2^31), exact in double, where
   * the conversion is defined, and is compared with n once converted */
  const double limit = ldexp(1.0, 8 * (int)sizeof(LapackInt) - 1);
  if (!(1 <= lo && lo <= hi && hi <= (double)n && hi < limit &&
        (LapackInt)hi <= n)) {
    mexErrMsgTxt("The indices must satisfy 1 <= IL <= IU <= N.");
  }
  *il = (LapackInt)lo;
  *iu = (LapackInt)hi;
}

/* interval: the third and fourth inputs as the ends vl < vu of the half-open
 * interval (vl, vu]: real double scalars (scalarPair), neither NaN (the first,
 * then the second), either of them infinite. */
static inline void interval(const mxArray *prhs[], double *vl, double *vu) {
  double lo, hi;
  scalarPair(prhs, &lo, &hi);
  if (isnan(lo)) {
    mexErrMsgTxt("Third input must not be NaN.");
  }
  if (isnan(hi)) {
    mexErrMsgTxt("Fourth input must not be NaN.");
  }
  if (!(lo < hi)) {
    mexErrMsgTxt("The interval must satisfy VL < VU.");
  }
  *vl = lo;
  *vu = hi;
}

/* StoredVector: the values of an input vector of n elements as the host
 * stores them.  Full storage holds all n in order.  Sparse storage holds
 * only its stored entries, every other element being zero: stored value k
 * lies in row ir[k] of the column j for which jc[j] <= k < jc[j+1]. */
typedef struct {
  const double *values; /* the stored values */
  size_t count;         /* how many: n for full storage */
  bool sparse;
  const mwIndex *ir, *jc; /* sparse storage only */
  size_t rows, cols;      /* sparse storage only */
} StoredVector;

static inline StoredVector storedVector(const mxArray *pa, size_t n) {
  StoredVector v = {mxGetPr(pa), n, mxIsSparse(pa), NULL, NULL, 0, 0};
  if (v.sparse) {
    v.ir = mxGetIr(pa);
    v.jc = mxGetJc(pa);
    v.rows = mxGetM(pa);
    v.cols = mxGetN(pa);
    v.count = (size_t)v.jc[v.cols];
  }
  return v;
}

/* storedPosition: the position in the vector of stored value k of a sparse
 * vector, which lies in column j. */
static inline size_t storedPosition(const StoredVector *v, size_t j, size_t k) {
  return j * v->rows + (size_t)v->ir[k];
}

/* readVector: the n values of the vector, in full storage, into out. */
static inline void readVector(const StoredVector *v, double *out, size_t n) {
  if (n == 0) {
    return;
  }
  if (!v->sparse) {
    memcpy(out, v->values, n * sizeof(double));
    return;
  }
  memset(out, 0, n * sizeof(double));
  for (size_t j = 0; j < v->cols; ++j) {
    for (size_t k = (size_t)v->jc[j]; k < (size_t)v->jc[j + 1]; ++k) {
      out[storedPosition(v, j, k)] = v->values[k];
    }
  }
}

/* VectorReader: the values of a vector one position at a time, in rising
 * order of position, the zeros that sparse storage leaves out included, with
 * nothing allocated. */
typedef struct {
  const StoredVector *v;
  size_t k; /* sparse storage: the first stored value not yet passed */
  size_t j; /* sparse storage: the column of stored value k */
} VectorReader;

static inline VectorReader vectorReader(const StoredVector *v) {
  VectorReader r = {v, 0, 0};
  return r;
}

/* valueAt: the value at position i; i must not fall from one call to the
 * next on the same reader. */
static inline double valueAt(VectorReader *r, size_t i) {
  const StoredVector *v = r->v;
  if (!v->sparse) {
    return v->values[i];
  }
  for (; r->k < v->count; ++r->k) {
    while ((size_t)v->jc[r->j + 1] <= r->k) {
      ++r->j;
    }
    size_t at = storedPosition(v, r->j, r->k);
    if (at >= i) {
      return at == i ? v->values[r->k] : 0.0;
    }
  }
  return 0.0;
}

/* fullDuplicate: a new array of the dimensions of the vector pa, holding its
 * n values in full storage: its duplicate, or for sparse storage a full
 * matrix of its size with the stored entries in place. */
static inline mxArray *fullDuplicate(const mxArray *pa, const StoredVector *v,
                                     size_t n) {
  if (!v->sparse) {
    return mxDuplicateArray(pa);
  }
  mxArray *full = mxCreateDoubleMatrix(v->rows, v->cols, mxREAL);
  readVector(v, mxGetPr(full), n);
  return full;
}

/* holdsNaN: whether any value of the vector is NaN. */
static inline bool holdsNaN(const StoredVector *v) {
  for (size_t i = 0; i < v->count; ++i) {
    if (isnan(v->values[i])) {
      return true;
    }
  }
  return false;
}

/* EntryScan: what a pass over the stored values of vectors finds: the
 * largest finite magnitude, and whether any value is NaN or infinite. */
typedef struct {
  double top;
  bool nan;
  bool infinite;
} EntryScan;

/* scanValues: adds the stored values of the vector to *s. */
static inline void scanValues(const StoredVector *v, EntryScan *s) {
  for (size_t i = 0; i < v->count; ++i) {
    double a = fabs(v->values[i]);
    if (a > s->top) {
      if (isinf(a)) {
        s->infinite = true;
      } else {
        s->top = a;
      }
    } else if (isnan(a)) {
      s->nan = true;
    }
  }
}

/* scaledBack: y, computed from entries scaled by 2^shift, in the units of
 * the entries again.  Rounding can take a value within its accuracy of
 * realmax past the scaled bound realmax 2^shift (exact); one past it by at
 * most margin comes back as +-realmax, one further out, whose true value
 * lies beyond realmax, as +-Inf. */
static inline double scaledBack(double y, int shift, double margin) {
  const double bound = ldexp(DBL_MAX, shift);
  const double a = fabs(y);
  if (a > bound && a - bound <= margin) {
    y = copysign(bound, y);
  }
  return ldexp(y, -shift);
}

/* blockBytes: count * unit in the host's size type, or 0 where the product
 * cannot be represented there (the 32-bit size_t of Windows x86), so that a
 * wrapped byte count never reaches the allocator.  unit must not be 0. */
template <typename Size>
static inline Size blockBytes(Size count, Size unit) {
  return count <= (Size)-1 / unit ? count * unit : 0;
}

#endif /* GATEWAY_H */
