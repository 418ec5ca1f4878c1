## expect_way_out (who, module, what): the way out a user is given, checked
## on MODULE as it resolves on the path; raises an error naming WHO when it
## is not as expected.
##   "not built"  MODULE ([2 2 2], [1 1]) raises the one-line error that says
##                to run tridiagspectra_build (no module file is found)
##   "no load"    MODULE's module file is replaced by a truncated copy; the
##                self-test then fails with the host's own message, the
##                to-do line and the report block; the file is removed
##                afterwards, leaving MODULE not built
function expect_way_out (who, module, what)
  switch (what)
    case "not built"
      msg = raised (@() feval (module, [2 2 2], [1 1]));
      expected = [module ": no module file " module "." mexext() ...
                  " is built for this host; run tridiagspectra_build"];
      if (! strncmp (msg, expected, numel (expected)) || any (msg == "\n"))
        error ("%s: %s ([2 2 2], [1 1]) without its module file raised \"%s\", not one line starting \"%s\"", ...
               who, module, msg, expected);
      endif
    case "no load"
      mexfile = which (module);
      clear (module);
      fid = fopen (mexfile, "w");
      fwrite (fid, uint8 ([127 69 76 70 2 1 1 0]));  # an ELF header cut short
      fclose (fid);
      msg = raised (@() evalc ("tridiagspectra_test ();"));
      clear (module);
      delete (mexfile);
      rehash ();
      for part = {[mexfile ": failed to load"], ...
                  "\n  to do:    run tridiagspectra_build", ...
                  "\n\ntridiagspectra report", "\n  first failure: "}
        if (isempty (strfind (msg, part{1})))
          error ("%s: with %s cut short the self-test's error lacks \"%s\":\n%s", ...
                 who, mexfile, part{1}, msg);
        endif
      endfor
      printf ("%s: a module file that does not load: the host's message, the way out and the report\n", who);
    otherwise
      error ("expect_way_out: unknown check %s", what);
  endswitch
endfunction

function msg = raised (fn)
  msg = "";
  try
    fn ();
  catch err
    msg = err.message;
  end_try_catch
endfunction
