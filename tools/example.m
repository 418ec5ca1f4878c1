## example.m: the worked example, run by tools/example.sh in
## octave-cli with build/ on the path.  Each module beside Octave's own
## answer for the full matrix.
if (exist ("chainroots") == 3)
  d = [2 2 2];
  e = [1 1];
  T = diag (d) + diag (e, 1) + diag (e, -1);
  printf ("Eigenvalues of the 3-by-3 tridiagonal T, d = [2 2 2], e = [1 1]:\n");
  printf ("  chainroots(d, e) %s\n", mat2str (chainroots (d, e), 12));
  printf ("  eig(T).'         %s\n", mat2str (eig (T).', 12));
  printf ("  2 - sqrt(2), 2, 2 + sqrt(2) = %s\n\n", mat2str ([2-sqrt(2), 2, 2+sqrt(2)], 12));
endif

if (exist ("ladsing") == 3)
  d = [3 -1 2 0.5];
  e = [1 1 -2];
  B = diag (d) + diag (e, 1);
  printf ("Singular values of the 4-by-4 upper bidiagonal B, d = %s, e = %s:\n", ...
          mat2str (d), mat2str (e));
  printf ("  ladsing(d, e)  %s\n", mat2str (ladsing (d, e), 12));
  printf ("  svd(B).'       %s\n\n", mat2str (svd (B).', 12));
endif

if (exist ("peakroot") == 3)
  n = 2000;
  randn ("state", 1);
  d = randn (1, n);
  e = randn (1, n - 1);
  T = diag (d) + diag (e, 1) + diag (e, -1);
  printf ("Largest eigenvalue of a %d-by-%d random tridiagonal T:\n", n, n);
  tic; p = peakroot (d, e); tp = toc;
  tic; q = max (eig (T)); tq = toc;
  printf ("  peakroot(d, e)  %.15g   (%.3f s)\n", p, tp);
  printf ("  max(eig(T))     %.15g   (%.3f s, full matrix)\n\n", q, tq);
  if (exist ("lowroot") == 3)
    printf ("Smallest eigenvalue of the same T:\n");
    tic; p = lowroot (d, e); tp = toc;
    tic; q = min (eig (T)); tq = toc;
    printf ("  lowroot(d, e)   %.15g   (%.3f s)\n", p, tp);
    printf ("  min(eig(T))     %.15g   (%.3f s, full matrix)\n\n", q, tq);
  endif
  if (exist ("rankroots") == 3 && exist ("bandroots") == 3)
    printf ("The 5 largest eigenvalues of the same T, and those in (2, 3]:\n");
    lambda = sort (eig (T));
    tic; r = rankroots (d, e, n - 4, n); tr = toc;
    printf ("  rankroots(d, e, N-4, N)  %s   (%.3f s)\n", mat2str (r, 6), tr);
    printf ("  eig(T)(N-4:N)            %s\n", mat2str (lambda(end-4:end).', 6));
    tic; b = bandroots (d, e, 2, 3); tb = toc;
    printf ("  bandroots(d, e, 2, 3)    %d eigenvalues, %.15g to %.15g   (%.3f s)\n", ...
            numel (b), b(1), b(end), tb);
    inside = lambda(lambda > 2 & lambda <= 3);
    printf ("  eig(T) in (2, 3]         %d eigenvalues, %.15g to %.15g\n\n", ...
            numel (inside), inside(1), inside(end));
  endif
endif

if (exist ("chainvectors") == 3)
  ## Golub and Welsch: the Gauss-Legendre rule of order 20 from the Jacobi
  ## matrix, nodes its eigenvalues, weights twice the squares of the first
  ## entries of its eigenvectors
  n = 20;
  k = 1:n-1;
  [V, x] = chainvectors (zeros (1, n), k ./ sqrt (4*k.^2 - 1), 1, n);
  w = 2 * V(1, :)' .^ 2;
  printf ("Gauss-Legendre of order %d from chainvectors (nodes, weights):\n", n);
  printf ("  largest node  %.15f  (0.993128599185095)\n", x(n));
  printf ("  its weight    %.15f  (0.017614007139152)\n", w(n));
  printf ("  sum(w) - 2 = %.1e, w'*x.^38 - 2/39 = %.1e\n\n", sum (w) - 2, w' * x.^38 - 2/39);
  ## the three lowest modes of a chain of 1000 masses against the closed form
  m = 1000;
  [V, lambda] = chainvectors (2*ones (1, m), -ones (1, m-1), 1, 3);
  exact = 2 - 2*cos ((1:3)' * pi / (m+1));
  printf ("Lowest modes of a chain of %d: chainvectors against 2 - 2*cos(j*pi/%d):\n", m, m+1);
  printf ("  eigenvalue errors %s\n", mat2str ((lambda - exact).', 3));
  printf ("  max |V'*V - I| = %.1e\n\n", max (max (abs (V' * V - eye (3)))));
endif

printf ("A refused call, as Octave shows it:\n");
try
  chainroots ([1 2; 3 4], [1 1]);
catch err
  printf ("  chainroots([1 2; 3 4], [1 1])  ->  error: %s\n", err.message);
end_try_catch
