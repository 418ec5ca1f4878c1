## [out, err] = call_module (fn, args, nout): calls FN (ARGS{:}) asking for
## NOUT outputs (0: as a bare statement).  OUT holds the outputs, ERR the
## error raised (empty when none).
function [out, err] = call_module (fn, args, nout)
  out = cell (1, nout);
  err = [];
  try
    if (nout == 0)
      fn (args{:});
    else
      [out{1:nout}] = fn (args{:});
    endif
  catch e
    err = e;
  end_try_catch
endfunction
