## vectors_peers_bench: chainvectors in GNU Octave against what an Octave
## user would evaluate instead for the k lowest eigenpairs, side by side in
## one run:
##   octave-cli --eval "addpath ('<module dir>', 'bench'); vectors_peers_bench (outfile, nmax)"
## On the benchmarks' Weyl inputs (host_bench.cpp), at N = 10^3 to nmax
## (default 10^5): [V, lambda] = chainvectors (d, e, 1, k) against
## [V, D] = eigs (T, k, 'sa') and [V, D] = eig (full (T)) with the columns
## selected after (up to N = 4000), for k = 1, 10, 100.  Each line holds
## the seconds per call (the best of three, one call where a call takes
## over 5 s), the peer over the module, the largest difference of the
## eigenvalues, and the peer's residual max_j norm (T v_j - lambda_j v_j)
## beside the module's.  T is built sparse before the clock starts.  A peer
## whose first call takes over 120 s is timed once and not at larger N.
function vectors_peers_bench (outfile, nmax = 1e5)
  fid = fopen (outfile, "w");
  fprintf (fid, "# vectors_peers_bench, GNU Octave %s, %s\n", version (), datestr (now (), 31));
  fprintf (fid, "# seconds per call (best of 3); ratio = peer / module; diff = max |peer - module| of the eigenvalues; residuals max_j ||T v_j - lambda_j v_j||\n");
  fprintf (fid, "%8s %5s %12s %-26s %12s %9s %9s %10s %10s\n", "N", "k", "module_s", ...
           "peer", "peer_s", "ratio", "diff", "res_module", "res_peer");
  slow = struct ("eigs", false);
  for n = 10 .^ (3:log10 (nmax))
    [d, e] = weyl_inputs (n);
    T = spdiags ([[e(:); 0], d(:), [0; e(:)]], -1:1, n, n);
    for k = [1 10 100]
      [tm, V, lambda] = timed (@() chainvectors (d, e, 1, k));
      rm = residual (T, V, lambda);
      if (! slow.eigs)
        [tp, W, mu] = timed (@() eigs_sa (T, k));
        row (fid, n, k, tm, "[V,D]=eigs(T,k,'sa')", tp, lambda, mu, rm, residual (T, W, mu));
        slow.eigs = tp > 120;
      endif
      if (n <= 4000)
        [tp, W, mu] = timed (@() eig_selected (T, k));
        row (fid, n, k, tm, "[V,D]=eig(full(T)),V(:,1:k)", tp, lambda, mu, rm, residual (T, W, mu));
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

function [V, lambda] = eigs_sa (T, k)
  [V, D] = eigs (T, k, "sa");
  [lambda, order] = sort (diag (D));
  V = V(:, order);
endfunction

function [V, lambda] = eig_selected (T, k)
  [V, D] = eig (full (T));
  lambda = diag (D)(1:k);
  V = V(:, 1:k);
endfunction

function [t, V, lambda] = timed (fn)
  tic;
  [V, lambda] = fn ();
  t = toc;
  if (t < 5)
    for i = 1:2
      tic;
      [V, lambda] = fn ();
      t = min (t, toc);
    endfor
  endif
endfunction

function r = residual (T, V, lambda)
  r = max (sqrt (sum ((T*V - V*diag (lambda)).^2, 1)));
endfunction

function row (fid, n, k, tm, peer, tp, lambda, mu, rm, rp)
  fprintf (fid, "%8d %5d %12.4e %-26s %12.4e %9.3f %9.1e %10.1e %10.1e\n", n, k, tm, ...
           peer, tp, tp / tm, max (abs (mu(:) - lambda(:))), rm, rp);
endfunction
