% Tridiagonal and bidiagonal spectra through LAPACK, the matrix never formed.
% Version @PROJECT_VERSION@
%
% Each function takes the diagonal D (N reals) and the off-diagonal E
% (N-1 reals) of the matrix.
%
@CONTENTS_FUNCTIONS@
