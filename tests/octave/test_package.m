## The Octave package round trip: pkg install of the tarball into a
## temporary prefix, pkg load, then every module called and its help shown
## from the installed package, and the self-test run there; pkg uninstall at
## the end.  The build tree is not on the path, so everything comes from the
## package.

%!test
%! tarball = getenv ("OCTAVE_PACKAGE");
%! name = getenv ("OCTAVE_PACKAGE_NAME");
%! modules = strsplit (getenv ("TESTED_MODULES"));
%! root = tempname ();
%! mkdir (root);
%! unwind_protect
%!   prefix = fullfile (root, "packages");
%!   pkg ("prefix", prefix, prefix);
%!   pkg ("local_list", fullfile (root, "octave_packages"));
%!   pkg ("install", "-local", tarball);
%!   pkg ("load", name);
%!   for i = 1:numel (modules)
%!     m = modules{i};
%!     info = module_table (m);
%!     where = which (m);
%!     assert (strncmp (where, prefix, numel (prefix)), "%s is %s", m, where);
%!     assert (regexp (where, ['[/\\]' m '\.mex$'], "once") > 0);
%!     [d, e, expected] = info.closed{1, :};
%!     r = info.fn (d, e);
%!     assert (r(:), expected(:), 1e-12);
%!     assert (regexp (get_first_help_sentence (m), ['^' upper(m) '  \S'], "once"), 1);
%!     shown = evalc (sprintf ("help %s", m));
%!     assert (! isempty (strfind (shown, "See also")));
%!     ## and the module still runs after help
%!     r = info.fn (d, e);
%!     assert (r(:), expected(:), 1e-12);
%!   endfor
%!   ## help Contents shows the package's overview, naming every module
%!   assert (strncmp (which ("Contents"), prefix, numel (prefix)), which ("Contents"));
%!   shown = evalc ("help Contents");
%!   for i = 1:numel (modules)
%!     assert (! isempty (regexp (shown, ['^\s*' modules{i} '\s+-\s'], "once", "lineanchors")), shown);
%!   endfor
%!   ## the users' self-test ships in the package and passes there
%!   assert (strncmp (which ("tridiagspectra_test"), prefix, numel (prefix)));
%!   shown = evalc ("tridiagspectra_test ();");
%!   assert (! isempty (regexp (shown, 'tridiagspectra: all \d+ checks passed\s*$', "once")), shown);
%!   pkg ("unload", name);
%!   assert (isempty (which (modules{1})));
%!   pkg ("uninstall", "-local", name);
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, "local");
%!   rmdir (root, "s");
%! end_unwind_protect
