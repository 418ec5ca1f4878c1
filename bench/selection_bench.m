## selection_bench: rankroots and bandroots in GNU Octave against what an
## Octave user would evaluate instead, side by side in one run:
##   octave-cli --eval "addpath ('<module dir>', 'bench'); selection_bench (outfile)"
## On the benchmarks' Weyl inputs (host_bench.cpp), at N = 10^3 to 10^6:
## rankroots (d, e, N-k+1, N) against eigs (T, k, 'la'), rankroots (d, e, 1, k)
## against eigs (T, k, 'sa'), for k = 1, 10, 100; bandroots (d, e, vl, Inf)
## for the vl that leaves k eigenvalues above it; and both against
## eig (full (T)) with the selection made after, up to N = 4000.  Each line
## holds the seconds per call (the best of three, one call where a call
## takes over 5 s), the peer over the module, and the largest difference of
## the values.  T is built sparse before the clock starts.
function selection_bench (outfile)
  fid = fopen (outfile, "w");
  fprintf (fid, "# selection_bench, GNU Octave %s, %s\n", version (), datestr (now (), 31));
  fprintf (fid, "# seconds per call (best of 3); ratio = peer / module; diff = max |peer - module|\n");
  fprintf (fid, "%-9s %8s %5s %12s %-28s %12s %9s %9s\n", "module", "N", "k", ...
           "module_s", "peer", "peer_s", "ratio", "diff");
  for n = [1e3 1e4 1e5 1e6]
    [d, e] = weyl_inputs (n);
    T = spdiags ([[e(:); 0], d(:), [0; e(:)]], -1:1, n, n);
    full_ok = n <= 4000;
    if (full_ok)
      lambda = sort (eig (full (T)));
    endif
    for k = [1 10 100]
      ## the k largest
      [tm, top] = timed (@() rankroots (d, e, n - k + 1, n));
      row (fid, "rankroots", n, k, tm, "eigs(T,k,'la')", ...
           @() sort (eigs (T, k, "la")), top, n <= 1e5 || k == 1);
      row (fid, "rankroots", n, k, tm, "eig(full(T))(N-k+1:N)", ...
           @() select_top (T, k), top, full_ok);
      ## the k smallest
      [tm, low] = timed (@() rankroots (d, e, 1, k));
      row (fid, "rankroots", n, k, tm, "eigs(T,k,'sa')", ...
           @() sort (eigs (T, k, "sa")), low, n <= 1e5 || k == 1);
      ## the k largest as an interval: vl between eigenvalues N-k and N-k+1
      if (k < n)
        pair = rankroots (d, e, n - k, n - k + 1);
        vl = (pair(1) + pair(2)) / 2;
        [tb, band] = timed (@() bandroots (d, e, vl, Inf));
        fprintf (fid, "%-9s %8d %5d %12.4e %-28s %12.4e %9.3f %9.1e\n", "bandroots", n, ...
                 numel (band), tb, "rankroots(d,e,N-k+1,N)", tm_top (d, e, n, k), ...
                 tm_top (d, e, n, k) / tb, max (abs (band(:) - top(:))));
        row (fid, "bandroots", n, k, tb, "eig(full(T)) in (vl,Inf]", ...
             @() select_band (T, vl), band, full_ok);
      endif
      fflush (fid);
    endfor
  endfor
  fclose (fid);
endfunction

function [d, e] = weyl_inputs (n)
  x = (1:n) * 0.6180339887498949;
  d = 2 * (x - floor (x)) - 1;
  x = (1:n-1) * 0.4142135623730951;
  e = 2 * (x - floor (x)) - 1;
endfunction

function [t, value] = timed (fn)
  tic;
  value = fn ();
  t = toc;
  if (t < 5)
    for i = 1:2
      tic;
      fn ();
      t = min (t, toc);
    endfor
  endif
endfunction

function t = tm_top (d, e, n, k)
  t = timed (@() rankroots (d, e, n - k + 1, n));
endfunction

function v = select_top (T, k)
  lambda = eig (full (T));
  v = lambda(end-k+1:end);
endfunction

function v = select_band (T, vl)
  lambda = eig (full (T));
  v = lambda(lambda > vl);
endfunction

function row (fid, module, n, k, tm, peer, fn, want, ok)
  if (! ok)
    return;
  endif
  [tp, v] = timed (fn);
  fprintf (fid, "%-9s %8d %5d %12.4e %-28s %12.4e %9.3f %9.1e\n", module, n, k, tm, ...
           peer, tp, tp / tm, max (abs (v(:) - want(:))));
endfunction
