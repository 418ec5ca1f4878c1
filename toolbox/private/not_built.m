function not_built(name)
%NOT_BUILT  Raises the error of a module called without its module file.
%   NOT_BUILT(NAME) is the whole body of the function file NAME.m of a
%   module.  The host runs that file only when it finds no module file
%   NAME.<mexext> beside it (a module file comes first in one folder), so
%   the call stops here, in one line, with the way out.
error('tridiagspectra:notBuilt', '%s: no module file %s.%s is built for this host; %s.', ...
      name, name, mexext(), build_advice());
end
