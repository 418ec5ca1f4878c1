## msg = error_raised (fn, dirs): the message of the error that FN () raises
## with the folders DIRS (a cell, the first one first) at the front of the
## path, its output captured and dropped; "" when it raises none.  DIRS
## leave the path again whatever happens.
function msg = error_raised (fn, dirs)
  addpath (dirs{:});
  unwind_protect
    msg = "";
    try
      evalc ("fn ();");
    catch err
      msg = err.message;
    end_try_catch
  unwind_protect_cleanup
    rmpath (dirs{:});
  end_unwind_protect
endfunction
