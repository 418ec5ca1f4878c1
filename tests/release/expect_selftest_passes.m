## expect_selftest_passes (who): runs tridiagspectra_test as it stands on the
## path, shows what it printed, and raises an error naming WHO unless it
## ended with its success line and the report block after it.
function expect_selftest_passes (who)
  shown = evalc ("tridiagspectra_test ();");
  printf ("%s", shown);
  if (isempty (regexp (shown, 'tridiagspectra: all \d+ checks passed\n\ntridiagspectra report.*first failure: none\n  error id: +none\s*$', "once")))
    error ("%s: the self-test did not end with its success line and the report block", who);
  endif
endfunction
