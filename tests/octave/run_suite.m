## status = run_suite (file): runs the %! blocks of FILE with Octave's test
## and returns the exit status for CTest: 0 when every block passed.
function status = run_suite (file)
  [n, nmax] = test (file, "quiet", stdout);
  printf ("%s (%s): %d of %d passed\n", file, getenv ("TESTED_MODULE"), n, nmax);
  status = double (nmax == 0 || n < nmax);
endfunction
