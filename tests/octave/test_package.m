## The Octave package round trip: pkg install of the tarball into a
## temporary prefix, pkg load, then every module called and its help shown
## from the installed package, and the self-test run there, with the
## package's overview, NEWS and build command and the way out when a module
## file does not load or is missing; pkg uninstall at the end.  The build
## tree is not on the path, so everything comes from the package.

%!function msg = raised (fn)
%!  ## The message of the error FN () raises, "" if none.
%!  msg = "";
%!  try
%!    fn ();
%!  catch err
%!    msg = err.message;
%!  end_try_catch
%!endfunction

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
%!     args = info.closed(1, 1:end-1);
%!     expected = info.closed{1, end};
%!     r = info.raw (args{:});
%!     assert (r(:), expected(:), 1e-12);
%!     assert (regexp (get_first_help_sentence (m), ['^' upper(m) '  \S'], "once"), 1);
%!     shown = evalc (sprintf ("help %s", m));
%!     assert (! isempty (strfind (shown, "See also")));
%!     ## and the module still runs after help
%!     r = info.raw (args{:});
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
%!   assert (! isempty (regexp (shown, 'tridiagspectra: all \d+ checks passed\n\ntridiagspectra report.*first failure: none\n  error id: +none\s*$', "once")), shown);
%!   ## help tridiagspectra: the overview, naming the modules and the tools
%!   shown = evalc ("help tridiagspectra");
%!   for f = [modules, {"tridiagspectra_build", "tridiagspectra_test"}]
%!     assert (! isempty (regexp (shown, ['^\s*' f{1} '\s+-\s'], "once", "lineanchors")), shown);
%!   endfor
%!   ## news tridiagspectra: NEWS, with a block for the package's version
%!   info = pkg ("list", name){1};
%!   shown = evalc ("news tridiagspectra");
%!   assert (! isempty (strfind (shown, ["\ntridiagspectra " info.version "\n"])), shown);
%!   ## help tridiagspectra_build, and where it sends a package user
%!   shown = evalc ("help tridiagspectra_build");
%!   assert (! isempty (strfind (shown, "The Octave package keeps no sources")), shown);
%!   msg = raised (@() evalc ("tridiagspectra_build ();"));
%!   assert (! isempty (strfind (msg, "unpack the zip and run tridiagspectra_build there")), msg);
%!   ## the file that says where reports go, in the package's folder
%!   assert (isfile (fullfile (info.dir, "REPORTING.md")));
%!   ## a module file the host cannot load: the self-test says so, what to
%!   ## do and the report; with none, a call says to build the modules
%!   m = modules{1};
%!   mexfile = which (m);
%!   clear (m);
%!   fid = fopen (mexfile, "w");
%!   fwrite (fid, uint8 ([127 69 76 70 2 1 1 0]));
%!   fclose (fid);
%!   msg = raised (@() evalc ("tridiagspectra_test ();"));
%!   assert (! isempty (strfind (msg, [mexfile ": failed to load"])), msg);
%!   assert (! isempty (strfind (msg, "  to do:    run tridiagspectra_build")), msg);
%!   assert (! isempty (regexp (msg, '\n\ntridiagspectra report.*first failure: ', "once")), msg);
%!   assert (! isempty (strfind (msg, fullfile (info.dir, "REPORTING.md"))), msg);
%!   clear (m);
%!   delete (mexfile);
%!   rehash ();
%!   msg = raised (@() feval (m, [2 2 2], [1 1]));
%!   assert (! isempty (strfind (msg, [m ": no module file " m ".mex is built for this host; run tridiagspectra_build"])), msg);
%!   pkg ("unload", name);
%!   assert (isempty (which (modules{1})));
%!   pkg ("uninstall", "-local", name);
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, "local");
%!   rmdir (root, "s");
%! end_unwind_protect
