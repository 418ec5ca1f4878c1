"""scipy_bench.py: SciPy's eigh_tridiagonal, the structured peer of the modules
outside the host, on the same inputs as the other benchmarks.

    python3 bench/scipy_bench.py OUTFILE [--smoke]

All eigenvalues (eigvals_only=True) with each driver that can give them
(stemr, which is also what "auto" picks, stebz, sterf, stev), and the largest
one alone (select='i', select_range=(N-1, N-1)) with each driver that can
select (stebz, which "auto" picks there, and stemr); with the same two, the
ten largest (select='i') and those in (1.7, Inf] (select='v'), as rankroots
and bandroots are timed.  One CSV row per driver
and N: seconds per call, the median of a few samples.
"""

import csv
import math
import sys
import time

import numpy as np
from scipy.linalg import eigh_tridiagonal

ALPHA_D = 0.6180339887498949  # (sqrt(5) - 1) / 2
ALPHA_E = 0.4142135623730951  # sqrt(2) - 1


def weyl(n, alpha):
    """2 frac(i alpha) - 1 for i = 1..n, as in host_bench and octave_bench."""
    x = np.arange(1, n + 1, dtype=float) * alpha
    return 2 * (x - np.floor(x)) - 1


def time_call(fn):
    """Seconds per call: a first call, one that sizes the batch (about 50 ms
    per sample), then the median of a few samples; and their spread."""
    fn()
    t0 = time.perf_counter()
    value = fn()
    t1 = time.perf_counter() - t0
    k = max(1, min(100000, round(0.05 / max(t1, 1e-7))))
    samples = 1 if t1 > 2 else 3 if t1 > 0.5 else 5
    ts = []
    for _ in range(samples):
        t0 = time.perf_counter()
        for _ in range(k):
            fn()
        ts.append((time.perf_counter() - t0) / k)
    if t1 > 2:
        ts.append(t1)
    ts.sort()
    med = ts[len(ts) // 2] if len(ts) % 2 else (ts[len(ts) // 2 - 1] + ts[len(ts) // 2]) / 2
    return med, (ts[-1] - ts[0]) / med, k, samples, value


def run(writer, method, sizes, limit, required, make_call, check):
    """Times one method over sizes, up to the first whose time, extrapolated
    from the last two, would pass the limit (five times it when required)."""
    done = []
    for n in sizes:
        if len(done) >= 2:
            (n1, t1), (n2, t2) = done[-2], done[-1]
            p = max(1.0, math.log(t2 / t1) / math.log(n2 / n1))
            predicted = t2 * (n / n2) ** p
            if predicted > limit * (5 if n in required else 1):
                print(f"  {method}: N = {n} skipped (predicted {predicted:.0f} s)")
                break
        d, e = weyl(n, ALPHA_D), weyl(n - 1, ALPHA_E)
        try:
            t, spread, k, samples, value = time_call(make_call(d, e))
        except MemoryError as err:
            # stemr with select asks for an N-by-N workspace even for
            # eigenvalues only: a failure worth a row, then no larger N.
            note = "failed: " + str(err).replace(",", "")
            writer.writerow(["scipy", method, n, "NaN", "0", 0, 0, "NaN", note])
            print(f"  {method:16} N = {n:7d}  {note}")
            break
        note = check(d, e, value)
        writer.writerow(["scipy", method, n, f"{t:.6e}", f"{spread:.4f}", k, samples, "NaN", note])
        print(f"  {method:16} N = {n:7d}  {t:.3e} s  (spread {100 * spread:.1f}%, "
              f"{samples} x {k} calls) {note}")
        done.append((n, t))


def main():
    outfile = sys.argv[1]
    smoke = "--smoke" in sys.argv[2:]
    if smoke:
        sizes, limit, required = [10, 100], 1.0, []
    else:
        # required: the sizes the largest-eigenvalue comparisons are made at
        sizes, limit, required = [10 ** k for k in range(1, 7)], 20.0, [10 ** 4, 10 ** 5]

    def all_values(driver):
        return lambda d, e: lambda: eigh_tridiagonal(d, e, eigvals_only=True, lapack_driver=driver)

    def largest(driver):
        def make(d, e):
            n = len(d)
            return lambda: eigh_tridiagonal(d, e, eigvals_only=True, select="i",
                                            select_range=(n - 1, n - 1), lapack_driver=driver)
        return make

    # The selections of rankroots and bandroots as host_bench and
    # octave_bench time them (their declarations' bench_inputs): the ten
    # largest by index, and those in (1.7, Inf].
    def top10(driver):
        def make(d, e):
            n = len(d)
            return lambda: eigh_tridiagonal(d, e, eigvals_only=True, select="i",
                                            select_range=(max(0, n - 10), n - 1),
                                            lapack_driver=driver)
        return make

    def band(driver):
        return lambda d, e: lambda: eigh_tridiagonal(d, e, eigvals_only=True, select="v",
                                                     select_range=(1.7, np.inf),
                                                     lapack_driver=driver)

    # Each driver's answer against stemr's (all) or stebz's (largest).
    def against(reference):
        def check(d, e, value):
            if len(d) > 10 ** 4:
                return ""
            ref = reference(d, e)()
            if len(ref) == 0 or len(value) != len(ref):
                # an empty selection (an interval beyond the spectrum)
                return f"count={len(value)}/{len(ref)}"
            err = np.max(np.abs(np.sort(value) - np.sort(ref))) / np.max(np.abs(ref))
            return f"reldiff={err:.1e}"
        return check

    with open(outfile, "w", newline="") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(["host", "method", "n", "seconds", "spread", "calls", "samples",
                         "peak_kib", "check"])
        print(f"scipy {__import__('scipy').__version__}, numpy {np.__version__}")
        for driver in ["stemr", "stebz", "sterf", "stev"]:
            run(writer, f"scipy_{driver}", sizes, limit, [], all_values(driver),
                against(all_values("stemr")))
            f.flush()
        for driver in ["stebz", "stemr"]:
            run(writer, f"scipy_{driver}_max", sizes, limit, required, largest(driver),
                against(largest("stebz")))
            f.flush()
        for driver in ["stebz", "stemr"]:
            run(writer, f"scipy_{driver}_top10", sizes, limit, [], top10(driver),
                against(top10("stebz")))
            run(writer, f"scipy_{driver}_band", sizes, limit, [], band(driver),
                against(band("stebz")))
            f.flush()


if __name__ == "__main__":
    main()
