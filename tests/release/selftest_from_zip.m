## selftest_from_zip (zipfile, work, modules): what a user without CMake does
## in Octave: unpack the release zip into the fresh folder WORK, add its
## tridiagspectra/ folder to the path, see the overview with help
## tridiagspectra, build the modules there with tridiagspectra_build and run
## tridiagspectra_test on what it built; before the build, and after a
## module file is cut short or removed, the way out it is given.  MODULES:
## the module names, separated by spaces, each of which must then resolve to
## the module just built.  Raises an error on any failure.
function selftest_from_zip (zipfile, work, modules)
  if (exist (work, "dir"))
    confirm_recursive_rmdir (false, "local");
    rmdir (work, "s");
  endif
  mkdir (work);
  unzip (zipfile, work);
  top = fullfile (work, "tridiagspectra");
  addpath (top);
  shown = evalc ("help tridiagspectra");
  if (isempty (strfind (shown, fullfile (top, "Contents.m"))))
    error ("selftest_from_zip: help tridiagspectra does not show %s:\n%s", ...
           fullfile (top, "Contents.m"), shown);
  endif
  names = strsplit (modules);
  ## before the build (the zip holds no .mex): a call says to build
  expect_way_out ("selftest_from_zip", names{1}, "not built");
  tridiagspectra_build ();
  for m = names
    where = which (m{1});
    if (! strcmp (where, fullfile (top, [m{1} ".mex"])))
      error ("selftest_from_zip: %s resolves to '%s', not to the module just built", m{1}, where);
    endif
  endfor
  expect_selftest_passes ("selftest_from_zip");
  expect_way_out ("selftest_from_zip", names{1}, "no load");
  expect_way_out ("selftest_from_zip", names{1}, "not built");
endfunction
