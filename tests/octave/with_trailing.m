## varargout = with_trailing (raw, trailing, d, e, ...): RAW (D, E, T{:}),
## T = TRAILING (numel (D)), the module's default trailing inputs for that N,
## asking for as many outputs as the caller (none included).  A call with other than two
## inputs goes to RAW as it is.
function varargout = with_trailing (raw, trailing, varargin)
  args = varargin;
  if (numel (args) == 2)
    t = trailing (numel (args{1}));
    args = [args, t];
  endif
  if (nargout == 0)
    ## asked for no output (nlhs = 0), as the caller was; what the module
    ## left in ans goes on to the caller's ans
    clear ans;
    raw (args{:});
    if (exist ("ans", "var"))
      varargout{1} = ans;
    endif
  else
    [varargout{1:nargout}] = raw (args{:});
  endif
endfunction
