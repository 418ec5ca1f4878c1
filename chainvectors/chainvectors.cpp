/* chainvectors: eigenvectors of a real symmetric tridiagonal matrix for an
 * index range of its eigenvalues, with those eigenvalues.
 *
 *   [V, lambda] = chainvectors(d, e, il, iu)
 *
 * d holds the N diagonal entries, e the N-1 entries of the sub- and
 * superdiagonal.  V is N-by-k, k = iu - il + 1, its columns orthonormal
 * eigenvectors of the eigenvalues of indices il to iu in ascending order;
 * lambda is those k eigenvalues, ascending, a column.  LAPACK's DSTEMR
 * (MRRR) computes them from copies of d and e, scaled into its safe range
 * as DSTEVR scales them and scaled back; where DSTEMR fails, DSTEBZ
 * (bisection) and DSTEIN (inverse iteration) stand in, as in DSTEVR.  Each
 * column's sign is fixed by one rule, whatever LAPACK gave: its entry of
 * largest magnitude, the first such, is positive.  Memory: V and one block
 * of O(N) workspace; the matrix itself is never formed.
 */

#include <float.h>
#include <math.h>

#include <algorithm>

#include "gateway.h"
#include "stebz.h"

namespace {

/* Block: where the arrays lie in the one workspace block, as byte offsets
 * from its start.  Doubles first, then LapackInts, so every array starts at
 * a multiple of its element size.
 *
 *   doubles  D (N), E (N: DSTEMR uses E(N) as workspace), W (N), WORK (18N),
 *            PAIR (4: both eigenvectors of a matrix of N = 2)
 *   ints     IWORK (10N), ISUPPZ (2N, at least 2 k)
 *
 * DSTEMR takes them as they are (LWORK = 18N, LIWORK = 10N, its documented
 * minima with eigenvectors).  Where it fails, the same block serves the
 * bisection and inverse iteration that stand in, each array inside the
 * above:
 *
 *   WORK   [0, 4N) DSTEBZ's WORK, [4N, 9N) DSTEIN's, [9N, 10N) the
 *          eigenvalues reordered, [10N, 11N) one column in transit
 *   IWORK  [0, 3N) DSTEBZ's IWORK, [3N, 4N) IBLOCK, [4N, 5N) ISPLIT,
 *          [5N, 6N) DSTEIN's IWORK, [6N, 7N) IFAIL, [7N, 8N) an order of
 *          the eigenvalues, [8N, 9N) IBLOCK reordered
 *
 * A DSTEBZ that stores IBLOCK(0) (older LAPACK, when it discards a surplus
 * eigenvalue with its index 0) writes the last element of its own IWORK,
 * which nothing reads after it returns. */
struct Block {
  size_t d, e, w, work, pair, iwork, isuppz;
};

const size_t kDoubles = 21; /* per N: D, E, W and WORK */
const size_t kInts = 12;    /* per N: IWORK and ISUPPZ */
const size_t kPair = 4 * sizeof(double);

Block blockOf(size_t n) {
  Block b;
  b.d = 0;
  b.e = 8 * n;
  b.w = 16 * n;
  b.work = 24 * n;
  b.pair = kDoubles * 8 * n;
  b.iwork = b.pair + kPair;
  b.isuppz = b.iwork + 10 * n * sizeof(LapackInt);
  return b;
}

/* blockSize: the bytes of the block, or 0 where the host's size type
 * cannot count them. */
size_t blockSize(size_t n) {
  size_t bytes =
      blockBytes(n, kDoubles * sizeof(double) + kInts * sizeof(LapackInt));
  return bytes != 0 && bytes <= (size_t)-1 - kPair ? bytes + kPair : 0;
}

/* readEntries: d and e, in full storage, times 2^scale, into D and E. */
void readEntries(const StoredVector *d_in, const StoredVector *e_in, size_t n,
                 int scale, double *d, double *e) {
  readVector(d_in, d, n);
  readVector(e_in, e, n - 1);
  e[n - 1] = 0;
  if (scale != 0) {
    for (size_t i = 0; i < n; ++i) d[i] = ldexp(d[i], scale);
    for (size_t i = 0; i + 1 < n; ++i) e[i] = ldexp(e[i], scale);
  }
}

/* signFixed: column v of n entries with its entry of largest magnitude,
 * the first such, made positive, and every zero +0, so that the column is
 * the same whatever sign or zeros LAPACK gave it.  The whole column is
 * read: DSTEMR's support ISUPPZ is not always right (for N = 2 it names the
 * second entry for both columns where one of them is (1, 0)). */
void signFixed(double *v, size_t n) {
  size_t top = 0;
  double big = -1;
  bool minusZero = false;
  for (size_t i = 0; i < n; ++i) {
    double a = fabs(v[i]);
    if (a > big) {
      big = a;
      top = i;
    }
    minusZero |= a == 0 && signbit(v[i]);
  }
  if (v[top] < 0) {
    for (size_t i = 0; i < n; ++i) v[i] = 0.0 - v[i];
  } else if (minusZero) {
    for (size_t i = 0; i < n; ++i) v[i] += 0.0;
  }
}

/* permuted: the k columns of z (n rows) and the values w put in the order
 * `order` gives (new column j is old column order[j]), by following its
 * cycles with one column in transit; order is left marked (negated minus
 * one) and must not be read again. */
void permuted(double *z, double *w, LapackInt *order, size_t k, size_t n,
              double *column) {
  for (size_t start = 0; start < k; ++start) {
    if (order[start] < 0 || (size_t)order[start] == start) continue;
    memcpy(column, z + start * n, n * sizeof(double));
    double wstart = w[start];
    size_t j = start;
    for (;;) {
      size_t from = (size_t)order[j];
      order[j] = -order[j] - 1;
      if (from == start) {
        memcpy(z + j * n, column, n * sizeof(double));
        w[j] = wstart;
        break;
      }
      memcpy(z + j * n, z + from * n, n * sizeof(double));
      w[j] = w[from];
      j = from;
    }
  }
}

/* countsBelow: how many eigenvalues of the matrix (d, e) of n rows lie
 * below each of x[0..3], by the signs of the pivots of T - x I (Sturm
 * counts), each pivot kept at least pivmin away from 0, as DSTEBZ counts.
 * The four recurrences run side by side in one pass, so that their
 * divisions overlap. */
void countsBelow(const double *d, const double *e, size_t n, const double x[4],
                 double pivmin, size_t count[4]) {
  double q[4] = {1, 1, 1, 1};
  size_t c[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    const double e2 = i > 0 ? e[i - 1] * e[i - 1] : 0.0;
    for (int l = 0; l < 4; ++l) {
      double p = (d[i] - x[l]) - e2 / q[l];
      if (fabs(p) < pivmin) p = -pivmin;
      c[l] += p < 0;
      q[l] = p;
    }
  }
  for (int l = 0; l < 4; ++l) count[l] = c[l];
}

/* dstemrRight: whether the k ascending eigenvalues W and eigenvectors Z
 * (N rows) that DSTEMR gave for the indices il..iu pass two checks, each
 * O(N k), a few percent of DSTEMR's own work:
 *
 * - each W(j) lies within tol of eigenvalue il + j - 1: fewer than
 *   il + j - 1 eigenvalues of (d, e) below W(j) - tol, at least that many
 *   below W(j) + tol (Sturm counts, four in each pass);
 * - neighbouring columns, and every two whose eigenvalues lie within
 *   cluster (2^-20 ||T||_1) of each other, are orthogonal to within
 *   32 N EPS.  Eigenvalues further apart than that came out orthogonal on
 *   every family tried; a cluster of c costs c^2 N, as it does DSTEIN.
 *
 * DSTEMR's index ranges can miss in tight clusters with INFO = 0: asked
 * for the largest eigenvalue of five glued copies of Wilkinson's W7+ (glue
 * 1e-10) it gave the third largest, 5e-11 below, with its eigenvector; on
 * glued Wilkinson matrices of N = 105 it gave eigenvalues 1e4 N EPS ||T||_1
 * off, and eigenvectors of neighbouring eigenvalues 2e6 N EPS from
 * orthogonal. */
bool dstemrRight(const double *d, const double *e, size_t n, const double *w,
                 const double *z, size_t il, size_t iu, double tol,
                 double cluster) {
  const size_t k = iu - il + 1;
  for (size_t j = 1; j < k; ++j) {
    if (!(w[j - 1] <= w[j])) return false;
  }
  double pivmin = 1;
  for (size_t i = 0; i + 1 < n; ++i) pivmin = fmax(pivmin, e[i] * e[i]);
  pivmin *= DBL_MIN;
  for (size_t j = 0; j < k; j += 2) {
    const size_t next = j + 1 < k ? j + 1 : j;
    const double x[4] = {w[j] - tol, w[j] + tol, w[next] - tol, w[next] + tol};
    size_t count[4];
    countsBelow(d, e, n, x, pivmin, count);
    if (!(count[0] < il + j && count[1] >= il + j && count[2] < il + next &&
          count[3] >= il + next)) {
      return false;
    }
  }
  const double limit = 32 * (double)n * DBL_EPSILON;
  for (size_t j = 0; j + 1 < k; ++j) {
    const double *x = z + j * n;
    for (size_t l = j + 1; l < k && (l == j + 1 || w[l] - w[j] <= cluster);
         ++l) {
      const double *y = z + l * n;
      double dot = 0;
      for (size_t i = 0; i < n; ++i) dot += x[i] * y[i];
      if (!(fabs(dot) <= limit)) return false;
    }
  }
  return true;
}

/* ByBlockThenValue: the order in which DSTEIN takes eigenvalues, by block
 * (when iblock is given), then by value, then by index, for std::sort on
 * indices.  A type at namespace scope, as the sources also build as C++98,
 * where a local type cannot be a template argument. */
struct ByBlockThenValue {
  const LapackInt *iblock;
  const double *w;
  bool operator()(LapackInt a, LapackInt b) const {
    if (iblock != NULL && iblock[a] != iblock[b]) return iblock[a] < iblock[b];
    if (w[a] != w[b]) return w[a] < w[b];
    return a < b;
  }
};

/* standIn: the eigenvalues il..iu and their eigenvectors by DSTEBZ
 * (bisection, RANGE "I", on the shared DSTEBZ path with its mend where
 * DSTEBZ misses eigenvalues it was asked for) and DSTEIN (inverse
 * iteration), in W and Z, in ascending order of the eigenvalues.  t is the
 * matrix as stebzRange takes it, laid out in this module's block (Block
 * above); D and E hold the scaled entries, which neither routine writes.
 * Whether both succeeded. */
bool standIn(const StebzMatrix *t, const LapackInt *n, const LapackInt *il,
             const LapackInt *iu, double *z) {
  const size_t un = (size_t)*n;
  const LapackInt k = *iu - *il + 1;
  double *w = (double *)(t->block + t->at.w);
  double *work = (double *)(t->block + t->at.work);
  LapackInt *iwork = (LapackInt *)(t->block + t->at.iwork);
  LapackInt *iblock = iwork + 3 * un, *isplit = iwork + 4 * un;
  LapackInt *ifail = iwork + 6 * un, *order = iwork + 7 * un;
  LapackInt *blockOrdered = iwork + 8 * un;
  double *wOrdered = work + 9 * un, *column = work + 10 * un;

  const char byBlock[] = "B";
  if (!stebzRange(t, n, il, iu, byBlock)) {
    return false;
  }
  /* DSTEIN reaches XERBLA on blocks out of order, and reads ISPLIT up to the
   * last block: only blocks 1 to N, each ending after the one before and
   * at most at row N, go to it (so that a LAPACK of another integer width,
   * whose IBLOCK would read as pairs packed into one integer, fails here
   * with the module's message rather than stop the process) */
  LapackInt last = 0;
  for (LapackInt j = 0; j < k; ++j) {
    if (iblock[j] < 1 || iblock[j] > *n) return false;
    last = iblock[j] > last ? iblock[j] : last;
  }
  for (LapackInt b = 0; b < last; ++b) {
    if (isplit[b] < (b > 0 ? isplit[b - 1] + 1 : 1) || isplit[b] > *n) {
      return false;
    }
  }
  LapackInt info;

  /* DSTEIN takes the eigenvalues grouped by block, ascending within each
   * (otherwise it refuses them through XERBLA): put them so, whatever order
   * DSTEBZ gave */
  for (LapackInt j = 0; j < k; ++j) order[j] = j;
  ByBlockThenValue byBlockThenValue = {iblock, w};
  std::sort(order, order + k, byBlockThenValue);
  for (LapackInt j = 0; j < k; ++j) {
    wOrdered[j] = w[order[j]];
    blockOrdered[j] = iblock[order[j]];
  }
  dstein(n, t->d, t->e, &k, wOrdered, blockOrdered, isplit, z, n, work + 4 * un,
         iwork + 5 * un, ifail, &info);
  if (info != 0) {
    return false;
  }

  /* then the columns in ascending order of their eigenvalues */
  memcpy(w, wOrdered, (size_t)k * sizeof(double));
  for (LapackInt j = 0; j < k; ++j) order[j] = j;
  ByBlockThenValue byValue = {NULL, w};
  std::sort(order, order + k, byValue);
  permuted(z, w, order, (size_t)k, un, column);
  return true;
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                            const mxArray *prhs[]) {
  /* check the inputs: d and e, then the index range */
  LapackInt n = checkVectorPair(nlhs, nrhs, prhs, 4, 2);
  LapackInt il, iu;
  indexRange(prhs, n, &il, &iu);
  const size_t un = (size_t)n, k = (size_t)(iu - il + 1);

  /* DSTEMR's workspace counts, 18 N and 10 N, are LapackInts too: an N
   * for which they overflow is refused as one whose block is too large */
  if ((uint64_t)n > (uint64_t)(LAPACK_INT_MAX / 18)) {
    mexErrMsgTxt("The input vectors are too long for this platform.");
  }

  /* A NaN or an infinite entry (N > 1) has no eigenvectors DSTEMR could
   * give; it is refused at once, before anything is allocated.  For N = 1
   * the eigenvector is 1 and the eigenvalue the entry itself, as every
   * module answers a matrix of one entry.  The same pass finds the largest
   * magnitude for the scaling. */
  StoredVector d_in = storedVector(prhs[0], un);
  StoredVector e_in = storedVector(prhs[1], un - 1);
  EntryScan scan = {0, false, false};
  scanValues(&d_in, &scan);
  scanValues(&e_in, &scan);
  if ((scan.nan || scan.infinite) && un > 1) {
    mexErrMsgTxt("Error in DSTEMR.");
  }

  /* V (8 N k bytes) and the block: where the host's size type cannot count
   * their bytes (32-bit Windows), refused before anything is allocated */
  const size_t bytes = blockSize(un);
  if (bytes == 0 || blockBytes(blockBytes(un, k), sizeof(double)) == 0) {
    mexErrMsgTxt("The input vectors are too long for this platform.");
  }

  /* Scaling.  DSTEVR scales the entries when their largest magnitude lies
   * outside [RMIN, RMAX], RMIN = sqrt(SAFMIN / EPS) and
   * RMAX = min(sqrt(1 / RMIN^2), 1 / sqrt(sqrt(SAFMIN))) (SAFMIN the
   * smallest normal double, EPS the spacing of the doubles at 1).  The
   * bisection that stands in where DSTEMR fails needs more at the bottom:
   * DSTEBZ drops an off-diagonal entry whose square is below SAFMIN, so the
   * bottom is sqrt(SAFMIN) / EPS, as on the other modules' DSTEBZ path.
   * Outside [that, RMAX] the entries are scaled by 2^scale, exact in
   * binary, which brings the largest to [0.5, 1); the vectors are the same
   * for the scaled matrix, the eigenvalues are scaled back. */
  const double safmin = DBL_MIN, eps = DBL_EPSILON;
  const double rlow = sqrt(safmin) / eps;
  const double rmax = fmin(sqrt(eps / safmin), 1 / sqrt(sqrt(safmin)));
  int scale = 0;
  if (scan.top > 0 && (scan.top < rlow || scan.top > rmax)) {
    scale = -ilogb(scan.top) - 1;
  }

  /* prepare: V, which DSTEMR fills column by column, and the block, not
   * zero-filled (every routine writes its arrays before it reads them) */
  plhs[0] = mxCreateDoubleMatrix(un, k, mxREAL);
  double *z = mxGetPr(plhs[0]);
  const Block at = blockOf(un);
  char *block = (char *)mxMalloc(bytes);
  double *d = (double *)(block + at.d);
  double *e = (double *)(block + at.e);
  double *w = (double *)(block + at.w);
  double *work = (double *)(block + at.work);
  LapackInt *iwork = (LapackInt *)(block + at.iwork);
  LapackInt *isuppz = (LapackInt *)(block + at.isuppz);
  readEntries(&d_in, &e_in, un, scale, d, e);

  /* the accuracy DSTEMR's eigenvalues are held to: 16 N EPS ||T||_1, in
   * the scaled units; where one misses it, bisection and inverse iteration,
   * which measured below 1 N EPS ||T||_1 on every family, stand in */
  double norm = 0;
  for (size_t i = 0; i < un; ++i) {
    double row = fabs(d[i]) + (i > 0 ? fabs(e[i - 1]) : 0.0) +
                 (i + 1 < un ? fabs(e[i]) : 0.0);
    norm = fmax(norm, row);
  }
  /* (an infinite entry, N = 1, needs no margin: its eigenvalue is itself) */
  const double tol = isinf(norm) ? 0.0 : 16 * (double)un * eps * norm;

  /* DSTEMR, eigenvectors for the index range, relative accuracy where the
   * matrix defines it (TRYRAC).  VL and VU are not referenced for an index
   * range; they get the address of a zero all the same, which an older
   * DSTEMR that copies them first can read. */
  /* For N = 2 DSTEMR takes the eigenvalue of smaller magnitude for the
   * first and the other for the second, which for an index range of one is
   * the wrong one when both are negative (d = [-1 -1], e = 0.1, index 1
   * gives -0.9, not -1.1).  Both, RANGE "A", come sorted: for N = 2 it
   * computes both in PAIR, and the range is taken from them. */
  const bool both = n == 2;
  const char jobz[] = "V", range[] = "I", all[] = "A";
  const double unused = 0.0;
  const LapackInt nzc = both ? 2 : (LapackInt)k, lwork = 18 * n,
                  liwork = 10 * n;
  double *pair = (double *)(block + at.pair);
  LapackInt tryrac = 1, m = 0, info;
  dstemr(jobz, both ? all : range, &n, d, e, &unused, &unused, &il, &iu, &m, w,
         both ? pair : z, &n, &nzc, isuppz, &tryrac, work, &lwork, iwork,
         &liwork, &info);
  bool found = info == 0 && m == nzc;
  if (found && both) {
    const size_t from = (size_t)il - 1;
    memcpy(z, pair + 2 * from, 2 * k * sizeof(double));
    memmove(w, w + from, k * sizeof(double));
  }
  /* The entries again, for the check and for the stand-in path: DSTEMR
   * wrote over its copies. */
  readEntries(&d_in, &e_in, un, scale, d, e);
  if (found && un > 1) {
    found = dstemrRight(d, e, un, w, z, (size_t)il, (size_t)iu, tol,
                        ldexp(norm, -20));
  }
  if (!found) {
    /* bisection and inverse iteration where DSTEMR failed or missed */
    StebzMatrix t;
    t.d = d;
    t.e = e;
    t.n = un;
    t.scale = scale;
    t.top = scan.top;
    t.finite = true;
    t.block = block;
    t.at.w = at.w;
    t.at.work = at.work;
    t.at.iwork = at.iwork;
    t.at.iblock = at.iwork + 3 * un * sizeof(LapackInt);
    t.at.isplit = at.iwork + 4 * un * sizeof(LapackInt);
    t.at.copies = at.d;
    found = standIn(&t, &n, &il, &iu, z);
  }
  for (size_t j = 0; found && j < k; ++j) {
    signFixed(z + j * un, un);
  }

  /* lambda, when asked for: W scaled back.  An eigenvalue that rounding
   * takes past the scaled realmax by at most tol, the accuracy above,
   * comes back as +-realmax. */
  if (nlhs > 1) {
    plhs[1] = mxCreateDoubleMatrix(k, 1, mxREAL);
    double *lambda = mxGetPr(plhs[1]);
    for (size_t j = 0; j < k; ++j) {
      lambda[j] = found ? scaledBack(w[j], scale, tol) : NAN;
    }
  }

  /* release */
  mxFree(block);

  /* report */
  if (!found) {
    mexErrMsgTxt("Error in DSTEMR.");
  }
}
