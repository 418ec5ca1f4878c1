%PEAKROOT  Largest eigenvalue of a real symmetric tridiagonal matrix.
%   LMAX = PEAKROOT(D, E) returns the largest eigenvalue of the symmetric
%   tridiagonal matrix T whose main diagonal is D and whose sub- and
%   superdiagonal are both E.  Only that one eigenvalue is computed, by
%   LAPACK's bisection routine DSTEBZ; T is never formed.
%
%   PEAKROOT(D, E) with no output variable leaves the eigenvalue in ANS.
%
%   Inputs
%     D  the N diagonal entries (N >= 1): real double, full or sparse, a
%        row or a column.  An array of one row in more dimensions passes
%        as a vector of all its elements: a 1-by-3-by-2 D has N = 6.
%     E  the N-1 off-diagonal entries: real double, full or sparse, a row
%        or a column whatever the orientation of D.  For N = 1, E is an
%        empty row or column, zeros(1, 0) or zeros(0, 1); the 0-by-0 [] is
%        not a vector.
%   Neither input is modified.
%
%   Result
%     LMAX  real double scalar (1-by-1) whatever the shape of D: max(eig(T))
%           up to DSTEBZ's tolerance, with T = diag(D) + diag(E, 1) +
%           diag(E, -1).
%
%   Errors (the first rule broken is reported)
%     Must have exactly two input arguments.
%     Too many output arguments.
%     Both inputs must be double arrays.    single, integer, logical, char,
%                                           cell or struct input
%     Both inputs must be real.
%     First input must be a vector.         D has neither one row nor one
%                                           column (1-by-3-by-2 has one row)
%     Second input must be a vector.        E has neither one row nor one
%                                           column
%     The input vectors must have length N and N-1.
%     The input vectors are too long for LAPACK.
%                                           N beyond LAPACK's integer
%     The input vectors are too long for this platform.
%                                           DSTEBZ's 60*N-byte workspace
%                                           beyond the platform's sizes
%                                           (Windows x86 only)
%     Error in DSTEBZ.                      DSTEBZ failed or found no
%                                           eigenvalue: with N >= 2,
%                                           always on an Inf entry, and
%                                           at once, without DSTEBZ, on a
%                                           NaN entry
%
%   Accuracy
%     The result is accurate to a small multiple of N*eps times the largest
%     magnitude among the entries (absolute accuracy: DSTEBZ's tolerance
%     is eps times the 1-norm of T), at every scale from subnormal entries
%     up to realmax: outside the range in which DSTEBZ is accurate (largest
%     entry below about 6.7e-139 or above about 8.2e76) DSTEBZ works on
%     copies of D and E scaled by a power of two, and the result is scaled
%     back.  An eigenvalue within that accuracy of realmax is returned as
%     realmax, never as Inf.  A largest eigenvalue far smaller than the
%     largest entry may have no correct digit: peakroot([-1e308 0 0],
%     [0 1]) is 0 (the truth is 1).
%
%   NaN and Inf entries
%     For N = 1 the result is D itself.  For N >= 2 a NaN entry fails with
%     "Error in DSTEBZ." at once, without calling DSTEBZ; infinite entries
%     go to DSTEBZ, which fails on them with the same message.  A sparse D
%     or E gives the same result as full(D), full(E).
%
%   The smallest eigenvalue is LOWROOT(D, E), or -PEAKROOT(-D, E): negating
%   D alone gives a matrix with the eigenvalues of -T (the signs of E do not
%   matter).  It
%   has the same absolute accuracy: -peakroot(-[1e308 0 0], [0 1]) is 0,
%   where the smallest eigenvalue is -1.
%
%   Examples
%     lmax = peakroot([0 0 0], [1 1])
%     % lmax = sqrt(2), that is 1.4142
%
%     % from a full symmetric tridiagonal matrix T, both ends of its spectrum
%     T = [4 1 0; 1 4 1; 0 1 4];
%     lmax = peakroot(diag(T), diag(T, 1))
%     lmin = -peakroot(-diag(T), diag(T, 1))
%     % lmax = 4+sqrt(2), lmin = 4-sqrt(2)
%
%     % from a sparse one: diag keeps it sparse
%     S = gallery('tridiag', 1000);
%     lmax = peakroot(diag(S), diag(S, 1))
%     % lmax = 2 + 2*cos(pi/1001), that is 3.99999
%
%   See also LOWROOT, CHAINROOTS, LADSING, EIG.

% Octave reads the blocks below with "test peakroot" and "demo peakroot".
%!assert (peakroot ([0 0 0], [1 1]), sqrt (2), 1e-12)
%!assert (peakroot ([2; 2], 1), 3, 1e-12)
%!assert (peakroot (-5, zeros (1, 0)), -5)
%!assert (peakroot (2*ones (1, 9), ones (1, 8)), 2 + 2*cos (pi/10), 1e-12)
%!assert (peakroot (sparse ([0 0 0]), sparse ([1 1])), sqrt (2), 1e-12)
%!assert (-peakroot (-[4 4 4], [1 1]), 4 - sqrt (2), 1e-12)
%!assert (peakroot ([0 0 0], [1e-160 1e-160]), sqrt (2) * 1e-160, 1e-174)
%!assert (peakroot ([0 1e308], 0), 1e308)
%!error <Error in DSTEBZ\.> peakroot ([1 NaN], 1)
%!error <Error in DSTEBZ\.> peakroot ([1 Inf], 0)
%!error <Error in DSTEBZ\.> peakroot ([1 2 3], [1 -Inf])
%!assert (peakroot (Inf, zeros (1, 0)), Inf)
%!assert (peakroot ([-1e308 0 0], [0 1]), 0)
%!assert (-peakroot (-[1e308 0 0], [0 1]), 0)
%!assert (abs (peakroot ([-1e308 0 0], [0 1]) - 1) <= 3*eps*1e308)
%!assert (peakroot ([0 0], realmax), realmax)
%!assert (peakroot ([realmax 0], 1), realmax)
%!assert (abs (peakroot (zeros (1, 4), [-1.718906010704563e308 4.978987747914561e307 -5.83199124525917e307]) - realmax) <= 4*eps (realmax))
%!error <Error in DSTEBZ\.> peakroot ([1 1e308 NaN], [1 1])
%!error <Must have exactly two input arguments\.> peakroot ()
%!error <First input must be a vector\.> peakroot (ones (2), [1 1])
%!error <The input vectors must have length N and N-1\.> peakroot (ones (1, 5), ones (1, 5))
%!test
%! d = [4 -1 3];
%! e = [1 2];
%! peakroot (d, e);
%! assert (d, [4 -1 3]);
%! assert (e, [1 2]);
%!demo
%! ## The largest eigenvalue of the 3-by-3 tridiagonal T = [0 1 0; 1 0 1; 0 1 0],
%! ## beside Octave's eig on the full matrix.
%! d = [0 0 0];
%! e = [1 1];
%! lmax = peakroot (d, e)
%! T = diag (d) + diag (e, 1) + diag (e, -1);
%! full_matrix = max (eig (T))
