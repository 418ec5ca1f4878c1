function varargout = chainvectors(varargin)
%CHAINVECTORS  Eigenvectors and eigenvalues of a symmetric tridiagonal matrix for an index range.

% Run only when no module file of this name is found beside this file.
not_built(mfilename());
end
