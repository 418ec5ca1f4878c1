/* chainroots: all eigenvalues of a real symmetric tridiagonal matrix.
 *
 *   lambda = chainroots(d, e)
 *
 * d holds the N diagonal entries, e the N-1 entries of the sub- and
 * superdiagonal.  lambda holds the N eigenvalues in ascending order, in an
 * array of the dimensions of d.  LAPACK's DSTEQR computes them in place in a
 * duplicate of d, with no eigenvectors and no workspace; the matrix itself is
 * never formed.  Where DSTEQR could only exhaust its iterations and fail (a
 * NaN entry, infinite entries that it can neither split off nor reduce) the
 * call fails at once.  Entries above 2^50, where DSTEQR's sweeps can stall,
 * are scaled by a power of two first, and the eigenvalues scaled back.
 */

#include <float.h>
#include <math.h>

#include "gateway.h"

/* DSTEQR splits T into blocks at each E(m) that is 0 or at most
 * EPS sqrt|D(m)| sqrt|D(m+1)|.  It scales a block by its largest magnitude,
 * which for a block holding an infinite entry is Inf: its finite entries
 * become zeros and its infinite ones NaN.  It then splits the block again
 * where E(m), D(m) and D(m+1) were all finite (all zeros now): a piece of
 * one or two rows is settled at once (as NaN), but on a larger piece the
 * NaN never converges and DSTEQR spends its whole budget of 30 N sweeps
 * before it fails.
 *
 * stuckLink: whether E(m) = x, between D(m) = a and D(m+1) = b, joins its
 * neighbours in the split test and carries a NaN after the scaling: x is
 * not 0, and either x is infinite while a and b are finite, or one of a and
 * b is infinite and the other 0 (the product of the square roots is then
 * Inf times 0, NaN, which no comparison passes).  An infinite x beside a
 * nonzero infinite diagonal entry passes the test (Inf <= Inf) and is split
 * off. */
static inline bool stuckLink(double a, double b, double x) {
  if (x == 0) {
    return false;
  }
  if (isinf(x) && !isinf(a) && !isinf(b)) {
    return true;
  }
  return (isinf(a) && b == 0) || (isinf(b) && a == 0);
}

/* exhaustsOnInfinity: whether two neighbouring links are stuck, which makes
 * a piece of three or more rows that DSTEQR can only iterate on until its
 * budget is spent.  One pass over d and e, nothing allocated. */
static bool exhaustsOnInfinity(const StoredVector *d_in,
                               const StoredVector *e_in, size_t n) {
  VectorReader d = vectorReader(d_in), e = vectorReader(e_in);
  double a = valueAt(&d, 0);
  bool before = false;
  for (size_t m = 0; m + 1 < n; ++m) {
    double b = valueAt(&d, m + 1);
    bool stuck = stuckLink(a, b, valueAt(&e, m));
    if (stuck && before) {
      return true;
    }
    before = stuck;
    a = b;
  }
  return false;
}

/* scaleShift: the power of two that DSTEQR gets the entries scaled by.
 *
 * DSTEQR drops a link E(m) only when E(m)^2 <= EPS^2 |D(m) D(m+1)| + SAFMIN
 * (SAFMIN = 2^-1022), so beside zero diagonal entries a link above
 * sqrt(SAFMIN) = 2^-511 stays.  A sweep with a shift s carries such a link
 * up the block as the product of two of them over s; above 2^53 that
 * product, at least 2^-1022 / s, rounds to 0, every rotation above it is
 * the identity, the sweep changes nothing, and DSTEQR repeats it until its
 * budget of 30 N sweeps is spent ("No convergence" on graded matrices whose
 * largest entry lies far above 2^52, e.g. d = [0 0 0 -1e100],
 * e = [1e260 1e40 1e-20]).  A shift is at most a few times the largest
 * magnitude, so up to 2^50 the entries go to DSTEQR as they are.  Above,
 * they are scaled by 2^shift, exact in binary, shift even (so that the
 * square roots of DSTEQR's first split test scale exactly too), which
 * brings the largest finite magnitude to [0.25, 1): below DSTEQR's own
 * scaling threshold SSFMAX (about 2.2e153), whose rounded factors could take
 * an eigenvalue near realmax to Inf, and at the magnitude where its split
 * tests and rotations stay clear of underflow.  0 where nothing is scaled. */
static int scaleShift(double top) {
  if (!(top > ldexp(1.0, 50))) {
    return 0;
  }
  int exponent;
  frexp(top, &exponent); /* top = f 2^exponent, f in [0.5, 1) */
  return -(exponent + (exponent & 1));
}

/* scaled: x times 2^shift (shift < 0), exact unless it falls below the
 * normal range.  An entry that underflows to 0 is lost, far below DSTEQR's
 * accuracy (it lies below 2^-1072 times the largest magnitude).  Beside an
 * infinite entry, though, whether an entry is 0 decides DSTEQR's outcome
 * (whether it splits the infinite entry off, which links tie), so with keep
 * set such an entry becomes the smallest subnormal of its sign instead: the
 * entries that are 0 stay those of d and e. */
static inline double scaled(double x, int shift, bool keep) {
  double y = ldexp(x, shift);
  if (keep && y == 0 && x != 0) {
    y = copysign(ldexp(1.0, DBL_MIN_EXP - DBL_MANT_DIG), x);
  }
  return y;
}

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                            const mxArray *prhs[]) {
  const char *const failure = "No convergence in DSTEQR.";

  /* check the inputs */
  LapackInt n = checkVectorPair(nlhs, nrhs, prhs);
  StoredVector d_in = storedVector(prhs[0], (size_t)n);
  StoredVector e_in = storedVector(prhs[1], (size_t)n - 1);
  EntryScan scan = {0, false, false};
  scanValues(&d_in, &scan);
  scanValues(&e_in, &scan);

  /* On a NaN entry, or with two tied links, DSTEQR spends its whole budget
   * of 30 N sweeps, O(N^2) work, and then fails: fail at once instead,
   * before anything is allocated.  At N = 1 there is nothing to iterate and
   * the entry is its own eigenvalue. */
  if (n > 1 && (scan.nan || (scan.infinite &&
                             exhaustsOnInfinity(&d_in, &e_in, (size_t)n)))) {
    mexErrMsgTxt(failure);
  }

  /* decided on the finite entries alone, so that a block beside an
   * infinite entry is scaled as it would be without it */
  const int shift = scaleShift(scan.top);

  /* the result is d in full storage, of d's dimensions, overwritten with
   * the eigenvalues */
  plhs[0] = fullDuplicate(prhs[0], &d_in, (size_t)n);
  double *d = mxGetPr(plhs[0]);

  /* DSTEQR destroys E, so it gets a copy of e */
  double *e = (double *)mxCalloc((size_t)n - 1, sizeof(double));
  readVector(&e_in, e, (size_t)n - 1);
  if (shift != 0) {
    for (LapackInt i = 0; i < n; ++i) {
      d[i] = scaled(d[i], shift, scan.infinite);
    }
    for (LapackInt i = 0; i + 1 < n; ++i) {
      e[i] = scaled(e[i], shift, scan.infinite);
    }
  }

  /* eigenvalues only: Z and WORK are not referenced, LDZ is N */
  const char compz[] = "N";
  LapackInt info;
  dsteqr(compz, &n, d, e, NULL, &n, NULL, &info);

  /* release */
  mxFree(e);

  /* report */
  if (info != 0) {
    mexErrMsgTxt(failure);
  }

  /* Back by 2^-shift.  An eigenvalue that DSTEQR's rounding takes past the
   * scaled realmax by at most 4 N EPS times the largest magnitude, a few
   * times its error (about N EPS times it near realmax), comes back as
   * +-realmax. */
  if (shift != 0) {
    const double margin =
        4.0 * (double)n * DBL_EPSILON * ldexp(scan.top, shift);
    for (LapackInt i = 0; i < n; ++i) {
      d[i] = scaledBack(d[i], shift, margin);
    }
  }
}
