/* chainroots: all eigenvalues of a real symmetric tridiagonal matrix.
 *
 *   lambda = chainroots(d, e)
 *
 * d holds the N diagonal entries, e the N-1 entries of the sub- and
 * superdiagonal.  lambda holds the N eigenvalues in ascending order, in an
 * array of the dimensions of d.  LAPACK's DSTEQR computes them in place in a
 * duplicate of d, with no eigenvectors and no workspace; the matrix itself is
 * never formed.  Where DSTEQR could only exhaust its iterations and fail (a
 * NaN entry, an off-diagonal infinite throughout, infinite entries that it
 * can neither split off nor reduce) the call fails at once.  Entries so
 * close to overflow that DSTEQR's own scaling could round an eigenvalue to
 * Inf are scaled by a power of two first.
 */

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

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                            const mxArray *prhs[]) {
  const char *const failure = "No convergence in DSTEQR.";

  /* check the inputs */
  LapackInt n = checkVectorPair(nlhs, nrhs, prhs);
  StoredVector d_in = storedVector(prhs[0], (size_t)n);
  StoredVector e_in = storedVector(prhs[1], (size_t)n - 1);
  double top = 0;
  bool finite = largestMagnitude(&d_in, &top) && largestMagnitude(&e_in, &top);

  /* On a NaN entry, with every off-diagonal infinite, or with two stuck
   * links, DSTEQR spends its whole budget of 30 N sweeps, O(N^2) work, and
   * then fails: fail at once instead, before anything is allocated.  At
   * N = 1 there is nothing to iterate and the entry is its own
   * eigenvalue. */
  if (n > 1 && (holdsNaN(&d_in) || holdsNaN(&e_in) ||
                infiniteThroughout(&e_in, (size_t)n - 1) ||
                (!finite && exhaustsOnInfinity(&d_in, &e_in, (size_t)n)))) {
    mexErrMsgTxt(failure);
  }

  /* Above SSFMAX = sqrt(1 / SAFMIN) / 3, about 2.2e153, DSTEQR scales a
   * block by SSFMAX / ANORM and back by ANORM / SSFMAX, both rounded, so
   * that an eigenvalue within rounding of realmax can come back as Inf.
   * An eigenvalue is at most three times the largest magnitude among the
   * entries, so below 2^1022 (a quarter of realmax) that cannot happen and
   * the entries go to DSTEQR as they are.  From 2^1022 on, with every entry
   * finite, they are scaled by 2^-516, exact in binary, which brings the
   * largest below 2^508, under SSFMAX, so that DSTEQR does not scale again;
   * the power is even, so that the square roots of its split test scale
   * exactly too.  Entries below 2^-558 then lose bits or become 0; they lie
   * far below the accuracy of EPS times the largest.  The eigenvalues are
   * scaled back by 2^516, and only one beyond realmax becomes Inf. */
  const int scale = finite && top >= ldexp(1.0, 1022) ? -516 : 0;

  /* the result is d in full storage, of d's dimensions, overwritten with
   * the eigenvalues */
  plhs[0] = fullDuplicate(prhs[0], &d_in, (size_t)n);
  double *d = mxGetPr(plhs[0]);

  /* DSTEQR destroys E, so it gets a copy of e */
  double *e = (double *)mxCalloc((size_t)n - 1, sizeof(double));
  readVector(&e_in, e, (size_t)n - 1);
  if (scale != 0) {
    for (LapackInt i = 0; i < n; ++i) {
      d[i] = ldexp(d[i], scale);
    }
    for (LapackInt i = 0; i + 1 < n; ++i) {
      e[i] = ldexp(e[i], scale);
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
  if (scale != 0) {
    for (LapackInt i = 0; i < n; ++i) {
      d[i] = ldexp(d[i], -scale);
    }
  }
}
