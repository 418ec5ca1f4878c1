// dense_reference.h: eigenvalues and singular values of small dense
// matrices by cyclic Jacobi rotations, a reference that shares no code with
// LAPACK.  Matrices are n-by-n, column order.
#ifndef TESTS_DENSE_REFERENCE_H
#define TESTS_DENSE_REFERENCE_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace reference {

using Dense = std::vector<double>;

// The symmetric tridiagonal matrix with diagonal d and off-diagonal e.
inline Dense tridiagonal(const std::vector<double> &d,
                         const std::vector<double> &e) {
  size_t n = d.size();
  Dense a(n * n, 0.0);
  for (size_t i = 0; i < n; ++i) a[i * n + i] = d[i];
  for (size_t i = 0; i + 1 < n; ++i)
    a[i * n + i + 1] = a[(i + 1) * n + i] = e[i];
  return a;
}

// The upper bidiagonal matrix with diagonal d and superdiagonal e.
inline Dense bidiagonal(const std::vector<double> &d,
                        const std::vector<double> &e) {
  size_t n = d.size();
  Dense a(n * n, 0.0);
  for (size_t i = 0; i < n; ++i) a[i * n + i] = d[i];
  for (size_t i = 0; i + 1 < n; ++i) a[(i + 1) * n + i] = e[i];  // B(i, i+1)
  return a;
}

// Eigenvalues of a symmetric matrix, ascending (two-sided cyclic Jacobi).
inline std::vector<double> eigenvalues(Dense a, size_t n) {
  auto at = [&](size_t i, size_t j) -> double & { return a[j * n + i]; };
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0, all = 0;
    for (size_t j = 0; j < n; ++j)
      for (size_t i = 0; i < n; ++i) {
        all += at(i, j) * at(i, j);
        if (i != j) off += at(i, j) * at(i, j);
      }
    if (off <= 1e-32 * all) break;
    for (size_t p = 0; p + 1 < n; ++p)
      for (size_t q = p + 1; q < n; ++q) {
        if (at(p, q) == 0) continue;
        double theta = (at(q, q) - at(p, p)) / (2 * at(p, q));
        double t = std::copysign(1.0, theta) /
                   (std::fabs(theta) + std::sqrt(theta * theta + 1));
        double c = 1 / std::sqrt(t * t + 1), s = t * c;
        for (size_t k = 0; k < n; ++k) {  // columns p, q
          double akp = at(k, p), akq = at(k, q);
          at(k, p) = c * akp - s * akq;
          at(k, q) = s * akp + c * akq;
        }
        for (size_t k = 0; k < n; ++k) {  // rows p, q
          double apk = at(p, k), aqk = at(q, k);
          at(p, k) = c * apk - s * aqk;
          at(q, k) = s * apk + c * aqk;
        }
      }
  }
  std::vector<double> w(n);
  for (size_t i = 0; i < n; ++i) w[i] = at(i, i);
  std::sort(w.begin(), w.end());
  return w;
}

// Singular values of a square matrix, descending (one-sided Jacobi), which
// keeps high relative accuracy on graded matrices.
inline std::vector<double> singularValues(Dense a, size_t n) {
  auto col = [&](size_t j) { return a.data() + j * n; };
  for (int sweep = 0; sweep < 100; ++sweep) {
    bool rotated = false;
    for (size_t p = 0; p + 1 < n; ++p)
      for (size_t q = p + 1; q < n; ++q) {
        double alpha = 0, beta = 0, gamma = 0;
        for (size_t k = 0; k < n; ++k) {
          alpha += col(p)[k] * col(p)[k];
          beta += col(q)[k] * col(q)[k];
          gamma += col(p)[k] * col(q)[k];
        }
        if (gamma == 0 || std::fabs(gamma) <= 1e-15 * std::sqrt(alpha * beta))
          continue;
        rotated = true;
        double zeta = (beta - alpha) / (2 * gamma);
        double t = std::copysign(1.0, zeta) /
                   (std::fabs(zeta) + std::sqrt(1 + zeta * zeta));
        double c = 1 / std::sqrt(1 + t * t), s = c * t;
        for (size_t k = 0; k < n; ++k) {
          double x = col(p)[k], y = col(q)[k];
          col(p)[k] = c * x - s * y;
          col(q)[k] = s * x + c * y;
        }
      }
    if (!rotated) break;
  }
  std::vector<double> s(n);
  for (size_t j = 0; j < n; ++j) {
    double sum = 0;
    for (size_t k = 0; k < n; ++k) sum += col(j)[k] * col(j)[k];
    s[j] = std::sqrt(sum);
  }
  std::sort(s.begin(), s.end(), std::greater<double>());
  return s;
}

// The 1-norm of the symmetric tridiagonal matrix, for scaled error bounds.
inline double norm1(const std::vector<double> &d,
                    const std::vector<double> &e) {
  double best = 0;
  for (size_t i = 0; i < d.size(); ++i) {
    double s = std::fabs(d[i]);
    if (i > 0) s += std::fabs(e[i - 1]);
    if (i + 1 < d.size()) s += std::fabs(e[i]);
    best = std::max(best, s);
  }
  return best;
}

// The largest error of got against want, in units of N * eps * ||T||_1, the
// scale of LAPACK's own eigenvalue tests (||T||_1 also bounds ||B||_1).
inline double scaledError(const std::vector<double> &got,
                          const std::vector<double> &want,
                          const std::vector<double> &d,
                          const std::vector<double> &e) {
  const double eps = std::numeric_limits<double>::epsilon();
  double scale = d.size() * eps * std::max(norm1(d, e), 1e-300);
  double worst = 0;
  for (size_t i = 0; i < want.size() && i < got.size(); ++i)
    worst = std::max(worst, std::fabs(got[i] - want[i]) / scale);
  return worst;
}

}  // namespace reference

#endif  // TESTS_DENSE_REFERENCE_H
