## Results of the module named by TESTED_MODULE against Octave's own eig and
## svd: closed-form spectra, random inputs, the shape and class of the
## result, no output requested, Octave's own value types, the inputs left
## as they were, and a LAPACK failure.

%!shared m, info
%! m = getenv ("TESTED_MODULE");
%! info = module_table (m);

## Result shape: d's own dimensions, or 1-by-1 for a scalar result.
%!function check_result (info, r, d, expected, tol, label)
%!  shape = info.dims (d, numel (expected));
%!  assert (isequal (size (r), shape), "%s: result is %s", label, mat2str (size (r)));
%!  assert (isa (r, "double") && isreal (r) && ! issparse (r), "%s: not real full double", label);
%!  err = max ([0; abs(r(:) - expected(:))]);
%!  assert (err <= tol, "%s: off by %g (tolerance %g)", label, err, tol);
%!endfunction

%!test
%! for i = 1:rows (info.closed)
%!   args = info.closed(i, 1:end-1);
%!   expected = info.closed{i, end};
%!   d = args{1};
%!   r = info.raw (args{:});
%!   tol = 16 * numel (d) * eps * max ([1; abs(expected(:))]);
%!   check_result (info, r, d, expected, tol, sprintf ("closed form %d", i));
%! endfor

## Random matrices of several sizes, against Octave's answer for the full
## matrix; rows and columns in every mix.
%!test
%! randn ("state", 42);
%! orient = {@(v) v(:).', @(v) v(:)};
%! for n = [1 2 3 8 40 300]
%!   for od = 1:2
%!     for oe = 1:2
%!       d = orient{od} (randn (n, 1));
%!       e = orient{oe} (randn (n - 1, 1));
%!       expected = info.reference (d, e);
%!       r = info.fn (d, e);
%!       tol = 16 * n * eps * max (1, norm ([d(:); e(:)], Inf) * 3);
%!       check_result (info, r, d, expected, tol, sprintf ("n = %d", n));
%!     endfor
%!   endfor
%! endfor

## The peers the benchmark times the module against: each expression, on
## the module's matrix as the sparse matrix under its name, gives the
## module's values (a wrong expression or matrix in the table would have the
## benchmark time something else).
%!function v = peer_value (info, expr, d, e)
%!  eval ([info.matrix " = info.sparse (d, e);"]);
%!  ## the trailing inputs by their names, as the module got them
%!  t = info.defaults (numel (d));
%!  for i = 1:numel (t)
%!    eval ([info.trailing{i} " = t{i};"]);
%!  endfor
%!  v = eval (expr);
%!endfunction

%!test
%! randn ("state", 5);
%! d = randn (1, 30);
%! e = randn (1, 29);
%! r = info.fn (d, e);
%! assert (issparse (info.sparse (d, e)));
%! assert (rows (info.peers) >= 1 && columns (info.peers) == 3);
%! for i = 1:rows (info.peers)
%!   [method, expr, kind] = info.peers{i, :};
%!   assert (any (strcmp (kind, {"full", "sparse"})), "%s: size %s", method, kind);
%!   v = peer_value (info, expr, d, e);
%!   assert (numel (v) == numel (r), "%s: %s gives %d values", method, expr, numel (v));
%!   err = max (abs (sort (v(:)) - sort (r(:))));
%!   assert (err <= 1e-10 * max (abs (r)), "%s: %s off by %g", method, expr, err);
%! endfor

## Widely spread magnitudes.
%!test
%! d = [1e-8 1 1e8 -3e4];
%! e = [1e-4 2e3 -1];
%! r = info.fn (d, e);
%! check_result (info, r, d, info.reference (d, e), 64 * eps * 1e8, "spread");

## No output asked for: the result still comes back, as ans.
%!test
%! args = info.closed(1, 1:end-1);
%! expected = info.closed{1, end};
%! info.raw (args{:});
%! assert (ans(:), expected(:), 1e-12);

## Octave's own value types that are double vectors for a module: ranges,
## an N-d array of one row, a column given as a permuted row.
%!test
%! cases = {
%!   "range d",   1:4,                   [1 1 1]
%!   "range e",   [4 3 2 1],             0.5:0.5:1.5
%!   "N-d d",     reshape(1:6, 1, 2, 3), ones(1, 1, 5)
%!   "permuted",  permute([3 1 2], [2 1]), [0.5 0.5]
%! };
%! for i = 1:rows (cases)
%!   [label, d, e] = cases{i, :};
%!   r = info.fn (d, e);
%!   check_result (info, r, d, info.reference (full (d), full (e)), 1e-12, label);
%! endfor

## The caller's arrays keep every bit after a call, successful or not.  The
## copies are hex strings, so they cannot share storage with the inputs.
%!test
%! randn ("state", 7);
%! calls = {{randn(1, 6), randn(1, 5)}, {randn(6, 1), randn(5, 1)}};
%! if (! isempty (info.failing))
%!   calls{end+1} = info.failing;
%! endif
%! for i = 1:numel (calls)
%!   [d, e] = calls{i}{:};
%!   d0 = num2hex (d);
%!   e0 = num2hex (e);
%!   try
%!     info.fn (d, e);
%!   end_try_catch
%!   assert (num2hex (d), d0);
%!   assert (num2hex (e), e0);
%! endfor

## A LAPACK failure: the module's own message, and nothing assigned.
%!testif ; ! isempty (module_table (getenv ("TESTED_MODULE")).failing)
%! x = 7;
%! try
%!   x = info.fn (info.failing{:});
%!   error ("no failure");
%! catch err
%!   assert (err.message, [m ": " info.failure]);
%! end_try_catch
%! assert (x, 7);

## NaN and Inf are not refused: the outcome is LAPACK's, values or the
## module's own failure message, never another error.
%!test
%! for bad = {[Inf 1 2], [NaN 1 2], [1 -Inf 2]}
%!   try
%!     r = info.fn (bad{1}, [1 1]);
%!     assert (class (r), "double");
%!     assert (isreal (r));
%!   catch err
%!     assert (err.message, [m ": " info.failure]);
%!   end_try_catch
%! endfor
