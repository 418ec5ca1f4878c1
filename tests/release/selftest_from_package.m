## selftest_from_package (tarball, modules): what an Octave user does with
## the package: pkg install (offline, from the file) into a temporary prefix,
## pkg load, then tridiagspectra_test from the installed package, and the
## way out it is given after a module file is cut short or removed.  MODULES:
## the module names, separated by spaces, each of which must then resolve
## into the package.  Raises an error on any failure; uninstalls and removes
## the prefix at the end.
function selftest_from_package (tarball, modules)
  root = tempname ();
  mkdir (root);
  unwind_protect
    prefix = fullfile (root, "packages");
    pkg ("prefix", prefix, prefix);
    pkg ("local_list", fullfile (root, "octave_packages"));
    pkg ("install", "-local", tarball);
    pkg ("load", "tridiagspectra");
    for m = [strsplit(modules), {"tridiagspectra_test"}]
      where = which (m{1});
      if (! strncmp (where, prefix, numel (prefix)))
        error ("selftest_from_package: %s resolves to '%s', outside the package", m{1}, where);
      endif
    endfor
    expect_selftest_passes ("selftest_from_package");
    names = strsplit (modules);
    expect_way_out ("selftest_from_package", names{1}, "no load");
    expect_way_out ("selftest_from_package", names{1}, "not built");
    pkg ("unload", "tridiagspectra");
    pkg ("uninstall", "-local", "tridiagspectra");
  unwind_protect_cleanup
    confirm_recursive_rmdir (false, "local");
    rmdir (root, "s");
  end_unwind_protect
endfunction
