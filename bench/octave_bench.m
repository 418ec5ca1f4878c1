## octave_bench: the modules in GNU Octave against what an Octave user would
## call instead, on the same inputs, with time per call and peak memory.
##
##   octave_bench ("time", moddir, outfile, smoke)
##     times every module in moddir (the .mex files and bench_modules.txt) and
##     its dense or sparse peer, writes one CSV row per method and N to
##     outfile.  smoke = true: a few tiny sizes only.
##   octave_bench ("memory", moddir, method, n)
##     one call of one method in a fresh process: prints the peak of the
##     process's resident memory during the call, above what it held before.
##
## Peers: chainroots against eig (full (T)), ladsing against svd (full (B)),
## peakroot against max (eig (full (T))) and eigs (T, 1, "la") on the sparse
## T ("la", largest algebraic, is the form this Octave's eigs accepts for a
## real symmetric matrix).  emptymodule, a module that does nothing, gives
## the host's own cost of a call at N = 1.
##
## The inputs are the Weyl sequences d(i) = 2 frac(i a) - 1 and
## e(i) = 2 frac(i b) - 1 with a = (sqrt(5) - 1)/2 and b = sqrt(2) - 1, the
## same values as in host_bench and scipy_bench.py.

function octave_bench (mode, moddir, varargin)
  addpath (moddir);
  switch (mode)
    case "time"
      time_all (moddir, varargin{1}, varargin{2});
    case "memory"
      printf ("peak_kib=%d\n", peak_kib (varargin{1}, varargin{2}));
    otherwise
      error ("octave_bench: unknown mode %s", mode);
  endswitch
endfunction

function [d, e] = weyl_inputs (n)
  x = (1:n) * 0.6180339887498949;
  d = 2 * (x - floor (x)) - 1;
  x = (1:n-1) * 0.4142135623730951;
  e = 2 * (x - floor (x)) - 1;
endfunction

## What each method evaluates; T and B are sparse, d and e rows.
function expr = expression (method)
  switch (method)
    case "eig"
      expr = "eig (full (T))";
    case "svd"
      expr = "svd (full (B))";
    case "maxeig"
      expr = "max (eig (full (T)))";
    case "eigs"
      expr = "eigs (T, 1, 'la')";
    otherwise
      expr = sprintf ("%s (d, e)", method);
  endswitch
endfunction

function [d, e, T, B] = inputs_for (method, n)
  [d, e] = weyl_inputs (n);
  T = B = [];
  if (any (strcmp (method, {"eig", "maxeig", "eigs"})))
    T = spdiags ([[e 0]' d' [0 e]'], -1:1, n, n);
  elseif (strcmp (method, "svd"))
    B = spdiags ([d' [0 e]'], 0:1, n, n);
  endif
endfunction

## Seconds per call: after a call on a tiny input (which loads the function),
## a first call sizes the batch of calls per sample (about 50 ms), then the
## median of a few samples (for a call over 2 s, the first and one more).
## The call is a statement, as a user types it; its value goes to ans.
function [t, spread, k, samples, value] = time_method (method, n)
  [d, e, T, B] = inputs_for (method, 2);
  expr = expression (method);
  eval ([expr ";"]);
  [d, e, T, B] = inputs_for (method, n);
  tic;
  eval ([expr ";"]);
  t1 = toc;
  value = [];
  if (exist ("ans", "var"))
    value = ans;
  endif
  k = max (1, min (100000, round (0.05 / max (t1, 1e-7))));
  if (t1 > 2)
    samples = 1;
  elseif (t1 > 0.5)
    samples = 3;
  else
    samples = 5;
  endif
  code = sprintf ("for i_ = 1:%d, %s; end", k, expr);
  ts = zeros (1, samples);
  for s = 1:samples
    tic;
    eval (code);
    ts(s) = toc / k;
  endfor
  if (t1 > 2)
    ts(end+1) = t1;
  endif
  t = median (ts);
  spread = (max (ts) - min (ts)) / t;
endfunction

function kib = status_kib (field)
  s = fileread ("/proc/self/status");
  tok = regexp (s, [field ":\\s*(\\d+)"], "tokens", "once");
  kib = str2double (tok{1});
endfunction

## The peak resident memory of one call above what the process held before
## it, from VmHWM after resetting it through /proc/self/clear_refs.  A first
## call on a tiny input loads the module and LAPACK, so that their pages are
## not counted.
function kib = peak_kib (method, n)
  n = str2double (n);
  [d, e, T, B] = inputs_for (method, 2);
  eval ([expression(method) ";"]);
  [d, e, T, B] = inputs_for (method, n);
  fid = fopen ("/proc/self/clear_refs", "w");
  if (fid < 0)
    kib = NaN;
    return;
  endif
  fputs (fid, "5");
  fclose (fid);
  before = status_kib ("VmRSS");
  if (strcmp (method, "emptymodule"))
    eval ([expression(method) ";"]);   # it returns nothing to keep
  else
    eval (["x_ = " expression(method) ";"]);
  endif
  kib = status_kib ("VmHWM") - before;
endfunction

function kib = probe_memory (moddir, method, n)
  here = fileparts (mfilename ("fullpath"));
  cli = fullfile (OCTAVE_HOME (), "bin", "octave-cli");
  ## Large blocks straight from mmap, so that each one shows in the
  ## resident size and none reuses pages freed earlier.
  cmd = sprintf (["MALLOC_MMAP_THRESHOLD_=65536 '%s' -q --no-window-system " ...
                  "--eval \"addpath ('%s'); octave_bench ('memory', '%s', '%s', '%d')\""],
                 cli, here, moddir, method, n);
  [status, out] = system (cmd);
  tok = regexp (out, "peak_kib=(\\S+)", "tokens", "once");
  if (status != 0 || isempty (tok))
    kib = NaN;
  else
    kib = str2double (tok{1});
  endif
endfunction

## The sizes of one method: the candidates in order, up to the first whose
## time, extrapolated from the last two measured, would pass the limit (five
## times the limit for the sizes in required.(method)).
function [rows, times] = run_method (moddir, method, sizes, limit, required, probe_from, peer_of, fid)
  if (isfield (required, method))
    required = required.(method);
  else
    required = [];
  endif
  done = [];
  times = [];
  rows = 0;
  for n = sizes
    if (numel (done) >= 2)
      p = log (times(end) / times(end-1)) / log (done(end) / done(end-1));
      predicted = times(end) * (n / done(end)) ^ max (p, 1);
      if (predicted > limit * (1 + 4 * any (n == required)))
        printf ("  %s: N = %d skipped (predicted over %g s)\n", method, n, limit);
        break;
      endif
    elseif (numel (done) == 1 && times(end) > limit)
      break;
    endif
    [t, spread, k, samples, value] = time_method (method, n);
    kib = NaN;
    if (n >= probe_from)
      kib = probe_memory (moddir, method, n);
    endif
    check = check_value (method, n, value, peer_of);
    fprintf (fid, "octave,%s,%d,%.6e,%.4f,%d,%d,%g,%s\n", method, n, t, spread, ...
             k, samples, kib, check);
    fflush (fid);
    printf ("  %-12s N = %7d  %.3e s  (spread %.1f%%, %d x %d calls)  peak %g KiB %s\n", ...
            method, n, t, 100 * spread, samples, k, kib, check);
    done(end+1) = n;
    times(end+1) = t;
    rows++;
  endfor
endfunction

## A peer's answer against its module's, as the largest difference relative
## to the largest magnitude (the benchmark times the right computation).
function s = check_value (method, n, value, peer_of)
  s = "";
  if (! isfield (peer_of, method))
    return;
  endif
  module = peer_of.(method);
  if (n > 3000 && ! strcmp (module, "peakroot"))
    return;
  endif
  [d, e] = weyl_inputs (n);
  ref = feval (module, d, e);
  switch (method)
    case {"eig", "svd"}
      err = max (abs (sort (value(:)) - sort (ref(:)))) / max (abs (ref(:)));
    otherwise
      err = abs (value - ref) / abs (ref);
  endswitch
  s = sprintf ("reldiff=%.1e", err);
endfunction

function time_all (moddir, outfile, smoke)
  modules = strsplit (strtrim (fileread (fullfile (moddir, "bench_modules.txt"))));
  peers = struct ("chainroots", {{"eig"}}, "ladsing", {{"svd"}}, ...
                  "peakroot", {{"maxeig", "eigs"}});
  peer_of = struct ();
  ## required: the sizes the comparisons are made at, by method
  if (smoke)
    dense = [10 20];
    alone = [10 100];
    limit = 1;
    required = struct ();
    probe_from = 20;
  else
    dense = [10 20 50 100 200 500 1000 2000 3000 4000 6000 8000];
    alone = 10 .^ (1:6);
    limit = 20;
    required = struct ("eig", 2000, "svd", 2000, "chainroots", 1e4, ...
                       "peakroot", [1e4 1e5], "eigs", 1e5);
    probe_from = 1000;
  endif
  fid = fopen (outfile, "w");
  fprintf (fid, "host,method,n,seconds,spread,calls,samples,peak_kib,check\n");
  for i = 1:numel (modules)
    module = modules{i};
    printf ("%s\n", module);
    run_method (moddir, module, union (dense, alone), limit, required, ...
                probe_from, peer_of, fid);
    if (isfield (peers, module))
      for p = peers.(module)
        peer_of.(p{1}) = module;
        if (strcmp (p{1}, "eigs"))
          sizes = union (dense, alone);
        else
          sizes = dense;
        endif
        run_method (moddir, p{1}, sizes, limit, required, probe_from, ...
                    peer_of, fid);
      endfor
    endif
  endfor

  ## The floor of the peak-memory figures: Octave's own, for a call of a
  ## module that does nothing.
  if (! smoke)
    for n = [1e3 1e6]
      kib = probe_memory (moddir, "emptymodule", n);
      fprintf (fid, "octave,emptymodule,%d,NaN,0,0,0,%g,floor\n", n, kib);
      printf ("  %-12s N = %7d  peak %g KiB\n", "emptymodule", n, kib);
    endfor
  endif

  ## The host's cost of a call at N = 1: every module against the empty one,
  ## the same statement in the same loop.
  printf ("per-call overhead at N = 1\n");
  for name = [modules {"emptymodule"}]
    [t, spread, k, samples] = time_method (name{1}, 1);
    fprintf (fid, "octave,%s,1,%.6e,%.4f,%d,%d,NaN,call\n", name{1}, t, spread, k, samples);
    printf ("  %-12s %.3e s\n", name{1}, t);
  endfor
  fclose (fid);
endfunction
