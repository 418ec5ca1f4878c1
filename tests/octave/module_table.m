## info = module_table (name): what the Octave suite knows of module NAME.
##   fn         handle of the module's function
##   reference  @(d, e) Octave's own answer for the same matrix, a column,
##              in the module's order
##   scalar     true when the result is 1-by-1 whatever the shape of d
##   failure    the module's own message for a LAPACK failure
##   own        the module's other messages of its own (cell)
##   failing    {d, e} on which the module's LAPACK routine fails, or {}
##   on_nan     what a NaN entry gives when N > 1: "fails" (the module's
##              failure message) or "nan" (NaN values of d's dimensions)
##   on_inf_e   the same for d = [1 2 3], e = [Inf -Inf]
##   closed     rows {d, e, expected} of spectra known in closed form
##   matrix     the variable that stands for the module's matrix in peers
##   sparse     @(d, e) that matrix, sparse (reference takes full of it)
##   peers      rows {method, expression, size}: what an Octave user would
##              evaluate instead of the module, on the sparse matrix (as the
##              variable in matrix); size "full" when the expression forms
##              the full matrix (the benchmark keeps it to small N), else
##              "sparse"
function info = module_table (name)
  ## the symmetric tridiagonal and the upper bidiagonal matrix of (d, e)
  tri = @(d, e) spdiags ([[e(:); 0], d(:), [0; e(:)]], -1:1, numel (d), numel (d));
  bid = @(d, e) spdiags ([d(:), [0; e(:)]], 0:1, numel (d), numel (d));
  n = 9;
  k = (1:n)';
  switch (name)
    case "chainroots"
      info.reference = @(d, e) sort (eig (full (tri (d, e))), "ascend");
      info.scalar = false;
      info.failure = "No convergence in DSTEQR.";
      info.own = {};
      info.failing = {[NaN 1 2], [1 1]};
      info.on_nan = "fails";
      info.on_inf_e = "fails";
      info.closed = {
        [2 2], 1, [1; 3]
        [0 0 0], [1 1], [-sqrt(2); 0; sqrt(2)]
        [3 1 2], [0 0], [1; 2; 3]
        -5, zeros(1, 0), -5
        % 2 on the diagonal, 1 beside it: 2 + 2 cos (k pi / (n+1))
        2 * ones(1, n), ones(1, n-1), flipud(2 + 2*cos(k*pi/(n+1)))
      };
      info.matrix = "T";
      info.sparse = tri;
      info.peers = {"eig", "eig (full (T))", "full"};
    case "ladsing"
      info.reference = @(d, e) sort (svd (full (bid (d, e))), "descend");
      info.scalar = false;
      info.failure = "No convergence in DBDSQR.";
      info.own = {};
      ## no input known that makes DBDSQR fail: NaN and Inf give NaN values
      info.failing = {};
      info.on_nan = "nan";
      info.on_inf_e = "nan";
      info.closed = {
        [1 1], 1, [(1 + sqrt(5)) / 2; (sqrt(5) - 1) / 2]
        [1 0], 1, [sqrt(2); 0]
        [-3 0 2], [0 0], [3; 2; 0]
        [-1 -2], 0, [2; 1]
        [1 2 3], [0 0], [3; 2; 1]
        -5, zeros(1, 0), 5
        % ones on the diagonal and above it: 2 cos (k pi / (2n+1))
        ones(1, n), ones(1, n-1), 2*cos(k*pi/(2*n+1))
      };
      info.matrix = "B";
      info.sparse = bid;
      info.peers = {"svd", "svd (full (B))", "full"};
    case "peakroot"
      info.reference = @(d, e) max (eig (full (tri (d, e))));
      info.scalar = true;
      info.failure = "Error in DSTEBZ.";
      ## the workspace byte count beyond size_t (Windows x86)
      info.own = {"The input vectors are too long for this platform."};
      info.failing = {[NaN 1 2], [1 1]};
      info.on_nan = "fails";
      info.on_inf_e = "fails";
      info.closed = {
        [1 1], 1, 2
        [0 0 0], [1 1], sqrt(2)
        [3 1], 0, 3
        [2 2], 0, 2
        -5, zeros(1, 0), -5
        2 * ones(1, n), ones(1, n-1), 2 + 2*cos(pi/(n+1))
      };
      info.matrix = "T";
      info.sparse = tri;
      ## "la" (largest algebraic): the form this Octave's eigs accepts for a
      ## real symmetric matrix
      info.peers = {
        "maxeig", "max (eig (full (T)))", "full"
        "eigs",   "eigs (T, 1, 'la')",    "sparse"
      };
    otherwise
      error ("module_table: no entry for module '%s'; add one", name);
  endswitch
  info.fn = str2func (name);
endfunction
