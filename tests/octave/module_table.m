## info = module_table (name): what the Octave suite knows of module NAME.
##   fn         handle of the module's function
##   returns    which values of its matrix it returns: "ascending" (every
##              eigenvalue), "descending" (every singular value), "largest"
##              or "smallest" (that eigenvalue alone, 1-by-1)
##   infinite   how it treats infinite entries (N > 1; NaN is on_nan's):
##              "routine" (passed to its LAPACK routine as they are),
##              "refused where stuck" (refused at once where its routine
##              would run to its limit, else passed), "routine fails"
##              (passed, and its routine fails on every one)
##   reference  @(d, e) Octave's own answer for the same matrix, a column,
##              as the module returns it (from matrix and returns)
##   scalar     true when the result is 1-by-1 whatever the shape of d
##   failure    the module's own message for a LAPACK failure
##   own        the module's other messages of its own (cell)
##   failing    {d, e} on which the module's LAPACK routine fails, or {}
##   on_nan     what a NaN entry gives when N > 1: "fails" (the module's
##              failure message) or "nan" (NaN values of d's dimensions)
##   on_inf_e   the same for d = [1 2 3], e = [Inf -Inf]
##   closed     rows {d, e, expected} of spectra known in closed form
##   matrix     the variable that stands for the module's matrix in peers:
##              "T" (symmetric tridiagonal) or "B" (upper bidiagonal)
##   sparse     @(d, e) that matrix, sparse (reference takes full of it)
##   peers      rows {method, expression, size}: what an Octave user would
##              evaluate instead of the module, on the sparse matrix (as the
##              variable in matrix); size "full" when the expression forms
##              the full matrix (the benchmark keeps it to small N), else
##              "sparse"; a method's name is unique over all modules
## An entry that leaves a field out is an error naming the field and the
## module.
function info = module_table (name)
  ## the symmetric tridiagonal and the upper bidiagonal matrix of (d, e)
  tri = @(d, e) spdiags ([[e(:); 0], d(:), [0; e(:)]], -1:1, numel (d), numel (d));
  bid = @(d, e) spdiags ([d(:), [0; e(:)]], 0:1, numel (d), numel (d));
  n = 9;
  k = (1:n)';
  switch (name)
    case "chainroots"
      info.returns = "ascending";
      info.infinite = "refused where stuck";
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
      info.returns = "descending";
      info.infinite = "routine";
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
      info.returns = "largest";
      info.infinite = "routine fails";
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
    case "lowroot"
      info.returns = "smallest";
      info.infinite = "routine fails";
      info.failure = "Error in DSTEBZ.";
      ## the workspace byte count beyond size_t (Windows x86)
      info.own = {"The input vectors are too long for this platform."};
      info.failing = {[1 2 3], [1 Inf]};
      info.on_nan = "fails";
      info.on_inf_e = "fails";
      info.closed = {
        [1 1], 1, 0
        [0 0 0], [1 1], -sqrt(2)
        [3 1], 0, 1
        [2 2], 0, 2
        -5, zeros(1, 0), -5
        2 * ones(1, n), -ones(1, n-1), 2 - 2*cos(pi/(n+1))
      };
      info.matrix = "T";
      info.sparse = tri;
      ## "sa" (smallest algebraic) for a real symmetric matrix
      info.peers = {
        "mineig",  "min (eig (full (T)))",              "full"
        "eigs_sa", "eigs (T, 1, 'sa')",                 "sparse"
        "negpeak", "-peakroot (-diag (T), diag (T, 1))", "sparse"
      };
    otherwise
      error ("module_table: no entry for module '%s'; add one", name);
  endswitch
  fields = {"returns", "infinite", "failure", "own", "failing", "on_nan", ...
            "on_inf_e", "closed", "matrix", "sparse", "peers"};
  for f = fields
    if (! isfield (info, f{1}))
      error ("module_table: the entry for '%s' has no field '%s'; add it", ...
             name, f{1});
    endif
  endfor
  ## the reference from the matrix and which of its values the module returns
  M = info.sparse;
  switch (info.returns)
    case "ascending"
      info.reference = @(d, e) sort (eig (full (M (d, e))), "ascend");
    case "descending"
      info.reference = @(d, e) sort (svd (full (M (d, e))), "descend");
    case "largest"
      info.reference = @(d, e) max (eig (full (M (d, e))));
    case "smallest"
      info.reference = @(d, e) min (eig (full (M (d, e))));
    otherwise
      error ("module_table: '%s' returns '%s', which the table has no reference for", ...
             name, info.returns);
  endswitch
  info.scalar = any (strcmp (info.returns, {"largest", "smallest"}));
  info.fn = str2func (name);
endfunction
