"""vectors_scipy_bench: SciPy's eigh_tridiagonal for the k lowest eigenpairs
(select='i', eigenvectors too) with each LAPACK driver it offers for an
index range, on the benchmarks' Weyl inputs (host_bench.cpp), N = 10^3 to
10^5, k = 1, 10, 100; the seconds per call (best of three) and the residual
max_j ||T v_j - lambda_j v_j||, one line each, for reading beside
chainvectors' lines of vectors_peers.txt (the same inputs and k).  A driver
that fails says so.

    python3 bench/vectors_scipy_bench.py OUTFILE [NMAX]
"""
import sys
import time

import numpy as np
import scipy
from scipy.linalg import eigh_tridiagonal


def weyl(n, alpha):
    x = np.arange(1, n + 1, dtype=float) * alpha
    return 2 * (x - np.floor(x)) - 1


def residual(d, e, v, w):
    tv = d[:, None] * v
    tv[:-1] += e[:, None] * v[1:]
    tv[1:] += e[:, None] * v[:-1]
    return float(np.max(np.linalg.norm(tv - v * w[None, :], axis=0)))


def main():
    out = sys.argv[1]
    nmax = int(float(sys.argv[2])) if len(sys.argv) > 2 else 100000
    with open(out, "w") as f:
        f.write("# vectors_scipy_bench, SciPy %s\n" % scipy.__version__)
        f.write("%8s %5s %-8s %12s %10s\n" % ("N", "k", "driver", "seconds", "residual"))
        n = 1000
        while n <= nmax:
            d = weyl(n, 0.6180339887498949)
            e = weyl(n - 1, 0.4142135623730951)
            for k in (1, 10, 100):
                for driver in ("stemr", "stebz"):
                    best = None
                    try:
                        for _ in range(3):
                            t0 = time.perf_counter()
                            w, v = eigh_tridiagonal(d, e, select="i",
                                                    select_range=(0, k - 1),
                                                    lapack_driver=driver)
                            t = time.perf_counter() - t0
                            best = t if best is None else min(best, t)
                        f.write("%8d %5d %-8s %12.4e %10.1e\n" %
                                (n, k, driver, best, residual(d, e, v, w)))
                    except Exception as err:  # a driver's own failure
                        f.write("%8d %5d %-8s failed: %s\n" % (n, k, driver, err))
                    f.flush()
            n *= 10


if __name__ == "__main__":
    main()
