%LOWROOT  Smallest eigenvalue of a real symmetric tridiagonal matrix.
%   LMIN = LOWROOT(D, E) returns the smallest eigenvalue of the symmetric
%   tridiagonal matrix T whose main diagonal is D and whose sub- and
%   superdiagonal are both E.  Only that one eigenvalue is computed, by
%   LAPACK's bisection routine DSTEBZ; T is never formed.
%
%   LOWROOT(D, E) with no output variable leaves the eigenvalue in ANS.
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
%     LMIN  real double scalar (1-by-1) whatever the shape of D: min(eig(T))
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
%                                           eigenvalue; at once, without
%                                           DSTEBZ, on a NaN entry
%
%   Accuracy
%     As PEAKROOT's: a small multiple of N*eps times the largest magnitude
%     among the entries (absolute accuracy), at every scale from subnormal
%     entries up to realmax, with copies of D and E scaled by a power of
%     two outside the range in which DSTEBZ is accurate.  An eigenvalue
%     within that accuracy of -realmax is returned as -realmax, never as
%     -Inf: lowroot([0 0], realmax) is -realmax.  A smallest eigenvalue far
%     smaller in magnitude than the largest entry may have no correct
%     digit: lowroot([1e308 0 0], [0 1]) is 0 (the truth is -1).
%
%   NaN and Inf entries
%     A NaN entry, for N >= 2, fails with "Error in DSTEBZ." at once,
%     without calling DSTEBZ; for N = 1 the result is D itself.  Infinite
%     entries go to DSTEBZ, which fails on them with "Error in DSTEBZ.".
%     A sparse D or E gives the same result as full(D), full(E).
%
%   Examples
%     lmin = lowroot([0 0 0], [1 1])
%     % lmin = -sqrt(2), that is -1.4142
%
%     % from a full symmetric tridiagonal matrix T
%     T = [4 1 0; 1 4 1; 0 1 4];
%     lmin = lowroot(diag(T), diag(T, 1))
%     % lmin = 4-sqrt(2)
%
%     % from a sparse one: diag keeps it sparse
%     S = gallery('tridiag', 1000);
%     lmin = lowroot(diag(S), diag(S, 1))
%     % lmin = 2 - 2*cos(pi/1001), that is 9.85e-06
%
%   See also PEAKROOT, CHAINROOTS, EIG.

% Octave reads the blocks below with "test lowroot" and "demo lowroot".
%!assert (lowroot ([0 0 0], [1 1]), -sqrt (2), 1e-12)
%!assert (lowroot ([2; 2], 1), 1, 1e-12)
%!assert (lowroot (-5, zeros (1, 0)), -5)
%!assert (lowroot (2*ones (1, 9), ones (1, 8)), 2 - 2*cos (pi/10), 1e-12)
%!assert (lowroot (sparse ([0 0 0]), sparse ([1 1])), -sqrt (2), 1e-12)
%!assert (lowroot ([4 4 4], [1 1]), -peakroot (-[4 4 4], [1 1]), 1e-12)
%!assert (lowroot ([0 0 0], [1e-160 1e-160]), -sqrt (2) * 1e-160, 1e-174)
%!assert (lowroot ([0 -1e308], 0), -1e308)
%!assert (lowroot ([0 0], realmax), -realmax)
%!assert (lowroot ([-realmax 0], 1), -realmax)
%!error <Error in DSTEBZ\.> lowroot ([1 NaN], 1)
%!error <Error in DSTEBZ\.> lowroot ([1 2 NaN], [1 1])
%!error <Error in DSTEBZ\.> lowroot ([1 -Inf], 0)
%!error <Error in DSTEBZ\.> lowroot ([1 2 3], [1 -Inf])
%!assert (lowroot (-Inf, zeros (1, 0)), -Inf)
%!assert (lowroot ([1e308 0 0], [0 1]), 0)
%!error <Must have exactly two input arguments\.> lowroot ()
%!error <First input must be a vector\.> lowroot (ones (2), [1 1])
%!error <The input vectors must have length N and N-1\.> lowroot (ones (1, 5), ones (1, 5))
%!test
%! d = [4 -1 3];
%! e = [1 2];
%! lowroot (d, e);
%! assert (d, [4 -1 3]);
%! assert (e, [1 2]);
%!demo
%! ## The smallest eigenvalue of the 3-by-3 tridiagonal T = [0 1 0; 1 0 1; 0 1 0],
%! ## beside Octave's eig on the full matrix.
%! d = [0 0 0];
%! e = [1 1];
%! lmin = lowroot (d, e)
%! T = diag (d) + diag (e, 1) + diag (e, -1);
%! full_matrix = min (eig (T))
