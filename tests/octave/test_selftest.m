## tridiagspectra_test, the self-test users run: it passes on the modules of
## this build (MODULE_DIR), and on a broken module it stops at the first
## failing check, naming the call, what was expected and what came back.
## The broken modules are small MEX files built here with mkoctfile
## (MKOCTFILE).

%!function dir = broken_module (body)
%!  ## A folder holding chainroots.mex whose mexFunction runs BODY.
%!  dir = tempname ();
%!  mkdir (dir);
%!  src = fullfile (dir, "chainroots.c");
%!  fid = fopen (src, "w");
%!  fprintf (fid, "#include \"mex.h\"\nvoid mexFunction (int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[])\n{ %s }\n", body);
%!  fclose (fid);
%!  [status, out] = system (sprintf ("cd '%s' && '%s' --mex chainroots.c 2>&1", dir, ...
%!                                   getenv ("MKOCTFILE")));
%!  assert (status, 0, out);
%!endfunction

%!function dir = eig_module (after)
%!  ## A chainroots.mex that checks nothing, answers with Octave's eig
%!  ## (through sort_eig.m beside it) and then runs AFTER.
%!  dir = broken_module (["mxArray *in[2] = {(mxArray *) prhs[0], (mxArray *) prhs[1]}; " ...
%!                        "if (nrhs < 2) { plhs[0] = mxCreateDoubleScalar (0); return; } " ...
%!                        "mexCallMATLAB (1, plhs, 2, in, \"sort_eig\"); " after]);
%!  fid = fopen (fullfile (dir, "sort_eig.m"), "w");
%!  fprintf (fid, "function l = sort_eig (d, e)\n  l = reshape (sort (eig (diag (d(:)) + diag (e(:), 1) + diag (e(:), -1))), size (d));\nend\n");
%!  fclose (fid);
%!endfunction

%!function msg = selftest_error (dir)
%!  ## The error tridiagspectra_test raises with DIR first on the path.
%!  unwind_protect
%!    msg = error_raised (@() tridiagspectra_test (), {dir});
%!  unwind_protect_cleanup
%!    clear chainroots
%!    confirm_recursive_rmdir (false, "local");
%!    rmdir (dir, "s");
%!  end_unwind_protect
%!endfunction

## All groups pass, one line each, and the count in the last line is the one
## returned.
%!test
%! addpath (getenv ("MODULE_DIR"));
%! shown = evalc ("k = tridiagspectra_test ();");
%! lines = strsplit (strtrim (shown), "\n");
%! assert (lines{end}, sprintf ("tridiagspectra: all %d checks passed", k));
%! assert (k > 0);
%! modules = strsplit (getenv ("TESTED_MODULES"));
%! groups = {"module", "values", "shapes", "refusals", "inputs"};
%! for m = modules
%!   for group = groups
%!     hit = regexp (lines, ['^' m{1} '\s+' group{1} '\s'], "once");
%!     assert (sum (! cellfun (@isempty, hit)) == 1, "no line for %s %s", m{1}, group{1});
%!   endfor
%! endfor
%! assert (numel (lines), numel (modules) * numel (groups) + 1);

## Wrong values: the first closed form, with what came back.
%!test
%! addpath (getenv ("MODULE_DIR"));
%! msg = selftest_error (broken_module ("plhs[0] = mxDuplicateArray (prhs[0]);"));
%! assert (msg, ["tridiagspectra_test: check failed\n" ...
%!               "  called:   chainroots([2 2 2], [1 1])\n" ...
%!               "  expected: [0.5857864376 2 3.414213562]\n" ...
%!               "  got:      [2 2 2]"]);

## A NaN among right values is a wrong value too.
%!test
%! addpath (getenv ("MODULE_DIR"));
%! msg = selftest_error (eig_module ("if (nrhs == 2) mxGetPr (plhs[0])[1] = mxGetNaN ();"));
%! assert (msg, ["tridiagspectra_test: check failed\n" ...
%!               "  called:   chainroots([2 2 2], [1 1])\n" ...
%!               "  expected: [0.5857864376 2 3.414213562]\n" ...
%!               "  got:      [0.5857864376 NaN 3.414213562]"]);

## An error on a valid call is a failure that shows the message.
%!test
%! addpath (getenv ("MODULE_DIR"));
%! msg = selftest_error (broken_module ("mexErrMsgTxt (\"Broken.\");"));
%! assert (! isempty (strfind (msg, "called:   chainroots([2 2 2], [1 1])")), msg);
%! assert (! isempty (strfind (msg, "got:      the error \"chainroots: Broken.\"")), msg);

## A module that answers right but accepts every call fails the first refusal.
%!test
%! addpath (getenv ("MODULE_DIR"));
%! msg = selftest_error (eig_module (""));
%! assert (msg, ["tridiagspectra_test: check failed\n" ...
%!               "  called:   chainroots([2 2 2])\n" ...
%!               "  expected: the error \"Must have exactly two input arguments.\"\n" ...
%!               "  got:      no error: the call was accepted"]);

## With the help text alone on the path, and no module (the zip in Octave
## before tridiagspectra_build), it says so and what to do.
%!test
%! dir = tempname ();
%! mkdir (dir);
%! copyfile (fullfile (getenv ("MODULE_DIR"), "chainroots.m"), dir);
%! addpath (getenv ("MODULE_DIR"));
%! rmpath (getenv ("MODULE_DIR"));
%! addpath (getenv ("MODULE_DIR"), "-end");
%! msg = selftest_error (dir);
%! assert (msg, ["tridiagspectra_test: check failed\n" ...
%!               "  called:   which('chainroots')\n" ...
%!               "  expected: a compiled module (MEX file) on the path\n" ...
%!               "  got:      " fullfile(dir, "chainroots.m") "\n" ...
%!               "  to do:    build the modules with tridiagspectra_build, then run tridiagspectra_test again"]);

## A module beside the self-test that its table has no row for (a new
## module it does not know yet) fails rather than pass unchecked.
%!test
%! dir = tempname ();
%! mkdir (dir);
%! copyfile (fullfile (getenv ("MODULE_DIR"), "tridiagspectra_test.m"), dir);
%! fid = fopen (fullfile (dir, "unlisted.c"), "w");
%! fprintf (fid, "#include \"mex.h\"\nvoid mexFunction (int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {}\n");
%! fclose (fid);
%! [status, out] = system (sprintf ("cd '%s' && '%s' --mex unlisted.c 2>&1", dir, ...
%!                                  getenv ("MKOCTFILE")));
%! assert (status, 0, out);
%! fid = fopen (fullfile (dir, "unlisted.m"), "w");
%! fprintf (fid, "%%UNLISTED  A module the self-test has no row for.\n");
%! fclose (fid);
%! unwind_protect
%!   msg = selftest_error (dir);
%! unwind_protect_cleanup
%!   clear tridiagspectra_test unlisted
%! end_unwind_protect
%! assert (msg, ["tridiagspectra_test: check failed\n" ...
%!               "  called:   the module unlisted beside tridiagspectra_test\n" ...
%!               "  expected: a row for it in the table of tridiagspectra_test\n" ...
%!               "  got:      none"]);
