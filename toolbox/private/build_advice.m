function text = build_advice()
%BUILD_ADVICE  What to do when a module has no module file this host loads.
%   TEXT = BUILD_ADVICE() is the one sentence that the function files of the
%   modules and TRIDIAGSPECTRA_TEST give a user whose host finds no module
%   file, or one it cannot load.
text = ['run tridiagspectra_build, which builds the modules from their ' ...
        'sources with this host''s mex, then tridiagspectra_test'];
end
