## The MATLAB branch of tridiagspectra_build, run in Octave with MATLAB's
## functions stood in for: exist says that this is not Octave, computer,
## version, mexext and isunix answer as a given MATLAB release on a given
## platform, and mex records the arguments it is called with.  No MATLAB
## runs here: this shows which options the branch hands to MATLAB's mex
## (the API option per release, the LAPACK, its INTEGER width, no export
## rules of its own, the quoting of a folder with a space) and what it
## refuses, not what MATLAB's mex makes of them.

%!function dir = fake_matlab ()
%!  ## A folder of stand-ins for MATLAB's functions, answering from the
%!  ## global FAKE_MATLAB (arch, version); mex notes each call in it.
%!  dir = tempname ();
%!  mkdir (dir);
%!  files = {
%!    "exist.m", ["function r = exist (varargin)\n" ...
%!                "  if (nargin == 2 && strcmp (varargin{1}, 'OCTAVE_VERSION'))\n" ...
%!                "    r = 0;\n" ...
%!                "  else\n" ...
%!                "    r = builtin ('exist', varargin{:});\n" ...
%!                "  end\n" ...
%!                "end\n"]
%!    "computer.m", ["function a = computer (what)\n" ...
%!                   "  global FAKE_MATLAB\n" ...
%!                   "  a = FAKE_MATLAB.arch;\n" ...
%!                   "end\n"]
%!    "version.m", ["function v = version ()\n" ...
%!                  "  global FAKE_MATLAB\n" ...
%!                  "  v = FAKE_MATLAB.version;\n" ...
%!                  "end\n"]
%!    "mexext.m", ["function e = mexext ()\n" ...
%!                 "  global FAKE_MATLAB\n" ...
%!                 "  e = struct ('glnxa64', 'mexa64', 'win64', 'mexw64', 'win32', 'mexw32').(FAKE_MATLAB.arch);\n" ...
%!                 "end\n"]
%!    "isunix.m", ["function u = isunix ()\n" ...
%!                 "  global FAKE_MATLAB\n" ...
%!                 "  u = strcmp (FAKE_MATLAB.arch, 'glnxa64');\n" ...
%!                 "end\n"]
%!    "mex.m", ["function r = mex (varargin)\n" ...
%!              "  global FAKE_MATLAB\n" ...
%!              "  if (nargin == 0)\n" ...
%!              "    r = struct ('getCompilerConfigurations', @(lang, which) struct ('Name', 'a compiler'));\n" ...
%!              "    return;\n" ...
%!              "  end\n" ...
%!              "  FAKE_MATLAB.calls{end+1} = varargin;\n" ...
%!              "end\n"]
%!  };
%!  for i = 1:rows (files)
%!    fid = fopen (fullfile (dir, files{i, 1}), "w");
%!    fputs (fid, files{i, 2});
%!    fclose (fid);
%!  endfor
%!endfunction

%!function [calls, msg] = build_as (arch, release, varargin)
%!  ## tridiagspectra_build (VARARGIN{:}) in the checkout's toolbox/ as
%!  ## MATLAB RELEASE on ARCH would run it: the mex calls it made, and the
%!  ## error it raised ("" if none).
%!  [calls, msg] = build_in (fullfile (getenv ("SOURCE_DIR"), "toolbox"), arch, release, varargin{:});
%!endfunction

%!function [calls, msg] = build_in (tb, arch, release, varargin)
%!  ## The same with the toolbox/ folder TB.
%!  global FAKE_MATLAB
%!  FAKE_MATLAB = struct ("arch", arch, "version", release, "calls", {{}});
%!  fake = fake_matlab ();
%!  state = warning ("off", "all");
%!  unwind_protect
%!    ## the stand-ins first, ahead of the checkout's toolbox/
%!    msg = error_raised (@() tridiagspectra_build (varargin{:}), {fake, tb});
%!  unwind_protect_cleanup
%!    warning (state);
%!    confirm_recursive_rmdir (false, "local");
%!    rmdir (fake, "s");
%!  end_unwind_protect
%!  calls = FAKE_MATLAB.calls;
%!  clear -global FAKE_MATLAB
%!endfunction

## What each platform and release passes to mex, once per module:
## {arch, version, options, API option, LAPACK argument, LAPACK_INT64}.
## mex takes -R2017b from 9.4 (R2018a) on; R2017b's and earlier ones get
## -largeArrayDims.  Every release links with mex's own export rules.
%!test
%! cases = {
%!   "glnxa64", "9.3.0.713579 (R2017b)", {}, "-largeArrayDims", "-lmwlapack", 1
%!   "glnxa64", "9.4.0.813654 (R2018a)", {}, "-R2017b", "-lmwlapack", 1
%!   "win64", "9.4.0.813654 (R2018a)", {}, "-R2017b", "-lmwlapack", 1
%!   "glnxa64", "24.2.0.2712019 (R2024b)", {}, "-R2017b", "-lmwlapack", 1
%!   "glnxa64", "9.2.0.538062 (R2017a)", {}, "-largeArrayDims", "-lmwlapack", 1
%!   "win64", "9.3.0.713579 (R2017b)", {}, "-largeArrayDims", "-lmwlapack", 1
%!   "win64", "9.13.0.2049777 (R2022b)", {}, "-R2017b", "-lmwlapack", 1
%!   "win32", "8.6.0.267246 (R2015b)", {}, "-largeArrayDims", "-lmwlapack", 0
%!   "win64", "9.13.0.2049777 (R2022b)", {"lapack", "openblas"}, "-R2017b", "-lopenblas", 0
%!   "glnxa64", "9.13.0.2049777 (R2022b)", {"lapack", "/opt/lapack64/liblapack.so", "int64", true}, "-R2017b", "/opt/lapack64/liblapack.so", 1
%! };
%! for i = 1:rows (cases)
%!   [arch, release, opts, api, lapack, wide] = cases{i, :};
%!   [calls, msg] = build_as (arch, release, opts{:});
%!   assert (isempty (msg), "%s %s: %s", arch, release, msg);
%!   assert (numel (calls), numel (strsplit (getenv ("TESTED_MODULES"))));
%!   for c = 1:numel (calls)
%!     args = calls{c};
%!     where = sprintf ("%s %s, call %d: %s", arch, release, c, strjoin (args, " "));
%!     assert (sum (strcmp (args, api)) == 1, where);
%!     assert (! any (ismember ({"-R2017b", "-largeArrayDims", "-R2018a", "-compatibleArrayDims"}, ...
%!                              setdiff (args, {api}))), where);
%!     assert (sum (strcmp (args, lapack)) == 1, where);
%!     assert (sum (strcmp (args, sprintf ("-DLAPACK_INT64=%d", wide))) == 1, where);
%!     assert (! any (strncmp (args, "LINKEXPORT", 10)), where);
%!   endfor
%! endfor

## A build folder with a space in its path (MATLAB's Add-Ons folder on
## Linux is "~/MATLAB Add-Ons"): the include folder, which mex pastes into
## the compiler's command line, is in double quotes; every other argument
## that holds a space is a whole file or folder name mex takes as one.
%!test
%! root = [tempname() " with space"];
%! src = getenv ("SOURCE_DIR");
%! mkdir (root);
%! unwind_protect
%!   for d = [{"toolbox", "gateway"}, strsplit(getenv ("TESTED_MODULES"))]
%!     copyfile (fullfile (src, d{1}), fullfile (root, d{1}));
%!   endfor
%!   tb = fullfile (root, "toolbox");
%!   for arch = {"glnxa64", "win64"}
%!     [calls, msg] = build_in (tb, arch{1}, "9.13.0.2049777 (R2022b)");
%!     assert (isempty (msg), "%s: %s", arch{1}, msg);
%!     assert (numel (calls), numel (strsplit (getenv ("TESTED_MODULES"))));
%!     for c = 1:numel (calls)
%!       args = calls{c};
%!       where = sprintf ("%s, call %d: %s", arch{1}, c, strjoin (args, " | "));
%!       include = args(strncmp (args, "-I", 2));
%!       assert (include, {['-I"' fullfile(tb, "..", "gateway") '"']}, where);
%!       spaced = args(! cellfun (@isempty, strfind (args, " ")));
%!       spaced = setdiff (spaced, include);
%!       assert (all (cellfun (@(a) exist (a, "file") > 0, spaced)), where);
%!       assert (any (strcmp (args, tb)), where);  # the output folder
%!     endfor
%!   endfor
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, "local");
%!   rmdir (root, "s");
%! end_unwind_protect

## On Linux a LAPACK with 32-bit INTEGER would get MATLAB's own LAPACK's
## calls: refused before anything is built.
%!test
%! [calls, msg] = build_as ("glnxa64", "9.13.0.2049777 (R2022b)", "lapack", "openblas");
%! assert (isempty (calls));
%! expected = "tridiagspectra_build: on Linux the modules' LAPACK calls reach MATLAB's own LAPACK (64-bit INTEGER)";
%! assert (strncmp (msg, expected, numel (expected)), msg);
